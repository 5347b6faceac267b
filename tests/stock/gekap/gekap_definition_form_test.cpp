/*
 * Tests program 363, which keeps the GEKAP fees in GEKAPURUNLER and the stocks matched to them in
 * GEKAPSTOK. The fixture provides a delivered fee, a fee of the user's own that takes a deposit,
 * two stocks that may be matched and one that may not. The tests edit both kinds of fee, match
 * stocks by hand through OpenOnMatchings, and import matchings from a workbook, where faulty rows
 * must be dropped before the wizard goes on.
 */
#include <QTemporaryDir>

#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "platform/ui/form.h"
#include "stock/gekap/gekap_definition_form.h"
#include "stock/gekap/gekap_items.h"
#include "tests/support/company_test.h"
#include "tests/support/gekap.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/workbooks.h"

namespace {

using testing::ElementsAre;

constexpr int kDefinitions = 363;

class GekapDefinitions : public CompanyTest {
 protected:
  GekapDefinitions() {
    // The second unit of A is a box of 12. A and B carry a STOKMEVZUAT and can be matched; PLAIN
    // has none and is refused.
    AddStock(company, "A", {{"STOKMEVZUAT", 5}, {"OLCU_BR2", "KOLI"}, {"PAYDA_1", 12}});
    AddStock(company, "B", {{"STOKMEVZUAT", 6}});
    AddStock(company, "PLAIN");
    // KAYITTIPI S marks the delivered fee, which is locked except for its amount. OWN has DEPOZITO
    // set, so its matchings may carry a deposit code.
    AddGekapFee(company, "DELIVERED", 2, {{"KAYITTIPI", "S"}, {"AD", "Teslim"}});
    AddGekapFee(company, "OWN", 3, {{"DEPOZITO", 1}});
  }

  // A definition has to be loaded before the tab is opened, because the matchings entered there
  // are stored under its code.
  ScreenDriver OpenOnMatchings(const char* definition) {
    auto screen = Open(kDefinitions);
    screen.Fill("Kod", definition);
    screen.Click("tsEslestirme");
    return screen;
  }
};

TEST_F(GekapDefinitions, ADeliveredFeeChangesOnlyItsAmountAndStays) {
  auto screen = Open(kDefinitions);
  screen.Fill("Kod", "DELIVERED");
  EXPECT_FALSE(screen.IsEnabled("ACIKLAMA"));
  EXPECT_FALSE(screen.IsEnabled("FIYATBIRIM"));
  screen.Fill("TUTAR", 2.75);
  screen.Save();
  EXPECT_EQ(company.Number("SELECT TUTAR FROM GEKAPURUNLER WHERE KOD = 'DELIVERED'"), 2.75);

  // The delivered fee outlives this call, as the last check shows; the same call removes OWN once
  // the question is answered with Yes.
  screen.Delete();
  screen.New();
  screen.Fill("Kod", "OWN");
  messages.Yes();
  EXPECT_TRUE(screen.IsEnabled("ACIKLAMA"));
  screen.Delete();
  EXPECT_THAT(company.Rows("SELECT KOD FROM GEKAPURUNLER"), ElementsAre("DELIVERED"));
}

TEST_F(GekapDefinitions, ANewFeeIsTheUsersOwnAndNeedsACode) {
  auto screen = Open(kDefinitions);
  screen.New();
  screen.Fill({{"ACIKLAMA", "Pil"}, {"TUTAR", 4}});
  screen.Save();
  // Without a code nothing is added: the count is still the two fees of the fixture.
  EXPECT_EQ(company.Count("GEKAPURUNLER"), 2);
  screen.Fill({{"Kod", "PIL"}, {"ACIKLAMA", "Pil"}, {"TUTAR", 4}});
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT KAYITTIPI, TUTAR FROM GEKAPURUNLER WHERE KOD = 'PIL'"),
              ElementsAre("K|4"));
}

TEST_F(GekapDefinitions, MatchesAStockInAUnitWithItsDeposit) {
  auto screen = OpenOnMatchings("OWN");
  EXPECT_EQ(screen.Text("DBNEdit3"), "Ücret OWN");
  EXPECT_FALSE(screen.Fill("STOK_KODU", "PLAIN"));
  // ABC001 is one digit short. The whole matching is held back and the focus goes to the deposit,
  // so no half-valid row reaches GEKAPSTOK.
  screen.Fill({{"STOK_KODU", "A"}, {"cmbOlcuBr", "KOLI"}, {"DEPOZITO", "ABC001"}});
  screen.Save();
  EXPECT_EQ(screen.Focused(), "DEPOZITO");
  EXPECT_EQ(company.Count("GEKAPSTOK"), 0);
  screen.Fill("DEPOZITO", "ABC0001");
  screen.Save();
  // The unit is chosen by name but stored by its number, 2, which the grid turns back into KOLI.
  EXPECT_THAT(company.Rows("SELECT KOD, STOK_KODU, OLCUBR, DEPOZITO FROM GEKAPSTOK"),
              ElementsAre("OWN|A|2|ABC0001"));
  EXPECT_EQ(screen.Get<TGrid>("grdEslestirme").CellText(0, 4), "KOLI");
  screen.Screenshot("gekap_matching");
}

TEST_F(GekapDefinitions, AStockMatchedElsewhereIsToldButMayBeMatchedAgain) {
  MatchToGekap(company, "DELIVERED", "B");
  auto screen = OpenOnMatchings("OWN");
  // Fill reports false because a message came up, yet the stock stays in the field: the next field
  // accepts input and the save adds a second matching for B.
  EXPECT_FALSE(screen.Fill("STOK_KODU", "B"));
  EXPECT_THAT(messages, Showed(4, 3267));
  EXPECT_TRUE(screen.Fill("cmbOlcuBr", "AD"));
  screen.Save();
  EXPECT_EQ(company.Count("GEKAPSTOK", "STOK_KODU = 'B'"), 2);
}

TEST(GekapDepositCode, HasThreeLettersAndANumberOtherThanZero) {
  EXPECT_TRUE(IsValidDepositCode("ABC0001"));
  // Each code breaks one part of the rule: number zero, two letters, too few digits, a letter
  // among the digits, too many digits, a sign, a space. The last two would pass a lenient
  // conversion to a number.
  for (const char* code : {"ABC0000", "AB10001", "ABC001", "ABC00X1", "ABC00011", "ABC+001", "ABC 001"})
    EXPECT_FALSE(IsValidDepositCode(code)) << code;
}

TEST_F(GekapDefinitions, ImportsMatchingsFromASheetAndNamesEachBadRow) {
  QTemporaryDir folder;
  const QString path = folder.filePath("gekap.xlsx");
  // After the headings come one good row and five bad ones: a stock without STOKMEVZUAT, an
  // unknown unit, a deposit on a fee that takes none, a malformed deposit and an unknown fee.
  const std::vector<QVariantList> rows{{"GEKAP Kodu", "Stok Kodu", "Ölçü Birimi", "Depozito Kodu"},
                                       {"OWN", "A", 1, "ABC0001"},
                                       {"OWN", "PLAIN", 1, ""},
                                       {"OWN", "B", 7, ""},
                                       {"DELIVERED", "B", 1, "ABC0001"},
                                       {"OWN", "B", 1, "AB10001"},
                                       {"NONE", "B", 1, ""}};
  WriteWorkbook(path, "Eşleştirme", rows);

  auto screen = Open(kDefinitions);
  screen.Form<TfrmGekapTanim>().DataImportWizardShow(path);
  // The wizard is the form opened last, so it is taken from the end of the list.
  ScreenDriver wizard(*OpenForms().back());
  auto& grid = wizard.Get<TGrid>("grdPreview");
  const auto texts = [&grid] {
    QStringList found;
    for (int record = 0; record < grid.RecordCount(); ++record)
      for (int column = 0; column < 2; ++column) found << grid.CellText(record, column);
    return found;
  };
  wizard.Click("btnIleri");
  const QStringList statuses = texts();
  // The faulty rows stand in the way until they are dropped.
  EXPECT_FALSE(wizard.IsEnabled("btnIleri"));
  // Records 4 to 1 are dropped from the bottom up, so that a deletion does not shift the ones
  // still to come. Record 0 is the good row; record 5, with the unknown fee, is left in on
  // purpose.
  for (int record = 4; record > 0; --record) {
    grid.FocusRecord(record);
    wizard.Click("btnDelRow");
  }
  wizard.Click("btnIleri");
  const QStringList imported = texts();
  wizard.Close();

  EXPECT_THAT(company.Rows("SELECT KOD, STOK_KODU, DEPOZITO FROM GEKAPSTOK"), ElementsAre("OWN|A|ABC0001"));
  EXPECT_THAT(statuses, testing::IsSupersetOf({QString("Geçersiz Stok Kodu - Mevzuat Tipi"),
                                               QString("Geçersiz Ölçü Birimi"), QString("Depozito Girilemez"),
                                               QString("Geçersiz Depozito Formatı")}));
  // The unknown fee does not block the first step; it is reported by the import itself, which
  // still stores the good row.
  EXPECT_TRUE(imported.contains("Geçersiz GEKAP Kodu"));
}

}  // namespace
