#include <QStatusBar>

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "platform/ui/containers.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::ElementsAre;

constexpr int kAbcAnalysis = 307;

// A is the usual table: A from 1000, B from 200, C from 0. MAL-01 sells at 25 and uses 20; MAL-02 at 2 and
// uses 50, in warehouse 0 and in warehouse 1.
class AbcAnalysis : public CompanyTest {
 protected:
  AbcAnalysis() {
    company.Insert("TBLREPPARAM", {{"FIYAT", 3}, {"BOLEN", 3}});
    for (const auto& [code, threshold] : {std::pair{"A", 1000}, {"B", 200}, {"C", 0}})
      company.Insert("TBLSTOKABC", {{"ABCKODU", code}, {"TUTAR", threshold}, {"KATSAYI", 1}});
    AddStock(company, "MAL-01", {{"SATIS_FIAT1", 25}});
    AddStock(company, "MAL-02", {{"SATIS_FIAT1", 2}});
    Usage("MAL-01", 0, 20);
    Usage("MAL-02", 0, 50);
    Usage("MAL-02", 1, 50);
  }

  void Usage(const char* stock, int warehouse, double usage) {
    company.Insert(
        "TBLSTOKMADABC",
        {{"STOK_KODU", stock}, {"SUBE_KODU", GV().Kavrel_Sube()}, {"DEPO_KODU", warehouse}, {"MAD", usage}});
  }

  QStringList Codes() const {
    return company.Rows(
        "SELECT STOK_KODU, DEPO_KODU, ABC_KODU FROM STOK_MADABC ORDER BY STOK_KODU, DEPO_KODU");
  }

  ScreenDriver Run(const std::vector<ScreenDriver::Entry>& entries = {}) {
    auto screen = Open(kAbcAnalysis);
    EXPECT_TRUE(screen.Fill(entries));
    screen.Click("RaporBtn1");
    return screen;
  }
};

TEST_F(AbcAnalysis, GivesEachRowTheClassOfItsUsageValue) {
  Run();
  // 20 x 25 = 500 reaches B; 50 x 2 = 100 only C.
  EXPECT_THAT(Codes(), ElementsAre("MAL-01|0|B", "MAL-02|0|C", "MAL-02|1|C"));
}

// With variants each usage row of a card that names no variant takes its own class.
TEST_F(AbcAnalysis, EachVariantsUsageRowTakesItsOwnClass) {
  TurnOnVariants(company);
  AddStock(company, "MAL-03", {{"SATIS_FIAT1", 20}});
  for (const auto& [variant, usage] : {std::pair{"V1", 100}, {"V2", 1}}) {
    AddVariantCode(company, variant, "MAL-03", {});
    company.Insert("TBLSTOKMADABC", {{"STOK_KODU", "MAL-03"},
                                     {"SUBE_KODU", GV().Kavrel_Sube()},
                                     {"DEPO_KODU", 0},
                                     {"YAPKOD", variant},
                                     {"MAD", usage}});
  }
  Run();
  // 100 x 20 = 2000 reaches A; 1 x 20 = 20 only C.
  EXPECT_THAT(
      company.Rows("SELECT YAPKOD, ABC_KODU FROM STOK_MADABC WHERE STOK_KODU = 'MAL-03' ORDER BY YAPKOD"),
      ElementsAre("V1|A", "V2|C"));
}

// After Alt+T the status line says how many rows took which class, and tells of a selection without rows.
TEST_F(AbcAnalysis, SaysHowManyRowsTookWhichClass) {
  auto screen = Open(kAbcAnalysis);
  EXPECT_EQ(screen.Get<TTabSheet>("OnSorguSheet").Caption(), "Genel Kısıtlar");
  const auto run = [&] {
    const auto& status = screen.Get<QStatusBar>("StatusBarInfo");
    const QString before = status.currentMessage();
    screen.Press(Qt::Key_T, Qt::AltModifier);
    // A button's accelerator clicks it a moment later.
    screen.WaitUntil([&] { return status.currentMessage() != before; });
    return status.currentMessage();
  };
  EXPECT_EQ(run(), "İşlem tamamlandı. 3 kullanım satırı sınıflandı: B 1, C 2.");

  company.Execute("UPDATE TBLSTOKABC SET TUTAR = 150 WHERE ABCKODU = 'C'");
  EXPECT_EQ(run(),
            "İşlem tamamlandı. 1 kullanım satırı sınıflandı: B 1. 2 satır hiçbir sınıfın eşiğine ulaşmadı.");

  screen.Fill("Stok_kodu_edit", "MAL-03");
  EXPECT_THAT(run().toStdString(), testing::HasSubstr("önce kullanım hesaplamasını çalıştırın"));
}

TEST_F(AbcAnalysis, TakesTheHighestThresholdNotAboveTheValueWhateverTheCodesSay) {
  company.Execute("UPDATE TBLSTOKABC SET TUTAR = 100 WHERE ABCKODU = 'A'");
  company.Execute("UPDATE TBLSTOKABC SET TUTAR = 1000 WHERE ABCKODU = 'B'");
  company.Execute("UPDATE TBLSTOKABC SET TUTAR = 50 WHERE ABCKODU = 'C'");
  company.Execute("UPDATE TBLSTOKMADABC SET MAD = 200 WHERE STOK_KODU = 'MAL-01'");
  company.Execute("UPDATE TBLSTOKMADABC SET MAD = 10 WHERE STOK_KODU = 'MAL-02'");
  Run();
  // 5000 reaches B's 1000 before A's 100; 20 reaches none.
  EXPECT_THAT(Codes(), ElementsAre("MAL-01|0|B", "MAL-02|0|", "MAL-02|1|"));
}

TEST_F(AbcAnalysis, ValuesAtTheLastReceiptOfTheRowsWarehouse) {
  GV().Local_Depo = true;
  company.Execute("UPDATE TBLREPPARAM SET FIYAT = 2");
  AddWarehouse(company, 1);
  AddReceipt(company, "MAL-02", 1, 5, {{"STHAR_NF", 30}});
  // Only warehouse 1 of MAL-02 has a receipt; the others are worth nothing.
  Run({{"DepoKod__1", "1"}, {"DepoKod__2", "1"}, {"DepoGrup", "Detaylı"}});
  EXPECT_THAT(Codes(), ElementsAre("MAL-01|0|NULL", "MAL-02|0|NULL", "MAL-02|1|A"));
}

// Any of the quick restrictions narrows the stocks, code 3 as much as the group code.
TEST_F(AbcAnalysis, EveryQuickRestrictionNarrowsTheStocks) {
  company.Execute("UPDATE TBLSTSABIT SET KOD_3 = 'X' WHERE STOK_KODU = 'MAL-01'");
  Run({{"kod3", "X"}});
  EXPECT_THAT(Codes(), ElementsAre("MAL-01|0|B", "MAL-02|0|NULL", "MAL-02|1|NULL"));
}

// The branches taken together are the rows that the usage run writes for them: those of the head office.
TEST_F(AbcAnalysis, TheBranchesTogetherAreTheHeadOfficesRows) {
  GV().MerkezMi = true;
  GV().MerkezKodu = GV().Kavrel_Sube();
  company.Insert("TBLSTOKMADABC",
                 {{"STOK_KODU", "MAL-01"}, {"SUBE_KODU", 0}, {"DEPO_KODU", 0}, {"MAD", 100}});
  Run({{"SubeDah", true}, {"SubeAra__1", "0"}, {"SubeAra__2", "9"}, {"SubeGrup", GetMessageText(1856)}});
  EXPECT_THAT(company.Rows("SELECT SUBE_KODU, ABC_KODU FROM TBLSTOKMADABC WHERE STOK_KODU = 'MAL-01' "
                           "ORDER BY SUBE_KODU"),
              ElementsAre("0|NULL", QString::number(GV().Kavrel_Sube()) + "|B"));
}

// A run that fails half-way leaves every row as it was.
TEST_F(AbcAnalysis, ARunThatFailsChangesNoRow) {
  company.FailSql("UPDATE STOK_MADABC SET ABC_KODU", 2);
  messages.AllowErrors();
  Run();
  EXPECT_THAT(Codes(), ElementsAre("MAL-01|0|NULL", "MAL-02|0|NULL", "MAL-02|1|NULL"));
}

TEST_F(AbcAnalysis, RefusesARangeThatIsNoNumber) {
  GV().Local_Depo = true;
  ScreenDriver screen = Run({{"DepoKod__1", "1"}, {"DepoKod__2", "x"}});
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "DepoKod__2");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-93602).replace("%s", "x"))) << "and says why";
  EXPECT_THAT(Codes(), ElementsAre("MAL-01|0|NULL", "MAL-02|0|NULL", "MAL-02|1|NULL"));
}

}  // namespace
