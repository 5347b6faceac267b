#include "controls/grids/list_grid.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::ElementsAre;

constexpr int kStockMovements = 18;
constexpr int kFeatures = 339;
constexpr int kWizard = 352;

class VariantScreens : public CompanyTest {
 protected:
  VariantScreens() {
    TurnOnVariants(company);
    AddStock(company, "A", {{"YAPILANDIR", "E"}});
    AddWarehouse(company, 1);
  }

  static void DefineFeature(ScreenDriver& screen, const QString& code, const QStringList& values) {
    screen.Click("tsSabit");
    screen.Fill({{"dbOzKod", code}, {"OZACIK", "Özellik " + code}});
    screen.Save();
    screen.Fill("dbOzKod", code);
    screen.Click("tsDetay");
    for (const QString& value : values) {
      screen.Fill({{"dbDegKod", value}, {"DEGERACIK", value + " değeri"}});
      screen.Save();
    }
  }

  static void AddProfileLine(ScreenDriver& wizard, int position, const char* feature, bool column) {
    wizard.Fill({{"SiraNo", position}, {"OzellikKodu", feature}, {"cbSutun", column}});
    wizard.Focus("golge_text");
  }
};

TEST_F(VariantScreens, DefineFeaturesAndAProfileAndMakeTheCodesOfTheirCombinations) {
  auto features = Open(kFeatures);
  DefineFeature(features, "RENK", {"K", "M"});
  DefineFeature(features, "BEDEN", {"S", "L"});
  features.Close();
  EXPECT_EQ(company.Count("TBLESNOZTRA"), 4);

  auto wizard = Open(kWizard);
  wizard.Click("tbKayitlariGetir");
  wizard.Click("tbTumunuSec");
  wizard.Click("btnIleri");
  AddProfileLine(wizard, 1, "RENK", false);
  AddProfileLine(wizard, 2, "BEDEN", true);
  EXPECT_THAT(company.Rows("SELECT SIRANO, OZKOD, C_YEDEK1 FROM TBLESNYAPPROF ORDER BY SIRANO"),
              ElementsAre("1|RENK|H", "2|BEDEN|E"));
  wizard.Click("btnIleri");
  wizard.Click("tbtnTumunuSec");
  wizard.Click("btnIleri");
  EXPECT_EQ(wizard.Get<TKavrelCxGrid>("gridYapilandirma").RecordCount(), 2);
  wizard.Click("tbTumSec");
  wizard.Click("btnIleri");
  wizard.WaitUntil([&] { return !wizard.Text("lblDurum").isEmpty(); });

  EXPECT_THAT(company.Rows("SELECT T1.DEGERKOD, T2.DEGERKOD FROM TBLESNYAPMAS M "
                           "JOIN TBLESNYAPTRA T1 ON T1.YAPKOD = M.YAPKOD AND T1.OZKOD = 'RENK' "
                           "JOIN TBLESNYAPTRA T2 ON T2.YAPKOD = M.YAPKOD AND T2.OZKOD = 'BEDEN' "
                           "WHERE M.YPLNDRSTOKKOD = 'A' ORDER BY 1, 2"),
              ElementsAre("K|L", "K|S", "M|L", "M|S"));
  EXPECT_EQ(company.Count("TBLESNSTMAS", "STOKKODU = 'A'"), 4);
  wizard.Close();

  const auto code = [&](const char* colour, const char* size) {
    return company.Text(QString("SELECT T1.YAPKOD FROM TBLESNYAPTRA T1 JOIN TBLESNYAPTRA T2 ON T2.YAPKOD = "
                                "T1.YAPKOD WHERE T1.DEGERKOD = '%1' AND T2.DEGERKOD = '%2'")
                            .arg(colour, size));
  };
  auto movements = Open(kStockMovements);
  movements.Fill("STOK_KODU", "A");
  for (const auto& [variant, quantity] : {std::pair{code("K", "S"), 6.0}, {code("M", "L"), 4.0}}) {
    movements.Fill(
        {{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", quantity}, {"dbeYapKod", variant}});
    movements.Save();
  }
  EXPECT_EQ(Balance(company, "A", 1, code("K", "S")), 6);
  EXPECT_EQ(Balance(company, "A", 1, code("M", "L")), 4);
  EXPECT_EQ(Balance(company, "A", 1), 10);
}

TEST_F(VariantScreens, RefusesASecondDefaultValueAndDeletingAFeatureThatAProfileUses) {
  AddFeature(company, "RENK", {"K", "M"});
  company.Update("TBLESNOZTRA", {{"ONDEGERMI", "E"}}, "DEGERKOD = 'K'");
  AddProfile(company, "A", {"RENK"});

  auto screen = Open(kFeatures);
  screen.Fill("dbOzKod", "RENK");
  messages.Yes();
  screen.Delete();
  EXPECT_THAT(messages, Showed(4, 3392));
  screen.Click("tsDetay");
  screen.Fill({{"dbDegKod", "M"}, {"ONDEGERMI", true}});
  screen.Save();
  EXPECT_THAT(messages, Showed(4, 2462));
  EXPECT_EQ(company.Count("TBLESNOZTRA", "ONDEGERMI = 'E'"), 1);
  EXPECT_EQ(company.Count("TBLESNOZMAS"), 1);
}

}  // namespace
