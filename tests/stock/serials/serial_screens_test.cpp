/*
 * Works the screens of serial parameters, serial records and barcodes and the two serial reports
 * as a clerk would, then checks the stored rows, the focus and the messages. Expected figures
 * build on the balances that the Serials fixture leaves. Steps for a dialog and answers to a
 * question are set before the action that brings them up. Report rows are compared as text, with
 * their columns joined by bars.
 */
#include <QTemporaryDir>

#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "forms/base_form.h"
#include "platform/ui/form.h"
#include "tests/stock/serials/serial_fixture.h"
#include "tests/support/reports.h"
#include "tests/support/screen_driver.h"
#include "tests/support/workbooks.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr int kBarcodes = 28;
constexpr int kParameters = 276;
constexpr int kRecords = 277;
constexpr int kBalanceList = 278;
constexpr int kAuditList = 279;

using SerialScreens = Serials;

TEST_F(SerialScreens, ParametersKeepTheirDependencies) {
  // 66 is 64 for the barcode and 2 for the expiry date. Clearing cbBarkod takes the 64 away and
  // ticking cbMiktar2 adds 1, which leaves the 3 expected below. Switching GIRIS_OTOMATIK off
  // turns SERIYIL off too, and FIFOSIRA loses its BARKOD once the barcode is no longer kept.
  company.Set("SERIPARAM",
              {{"GIRIS_OTOMATIK", "E"}, {"SERIYIL", "E"}, {"FIFOSIRA", "BARKOD"}, {"OPSIYONEL_SAHALAR", 66}});
  auto screen = Open(kParameters);
  EXPECT_EQ(screen.Value("cbFifoSira"), "BARKOD");
  screen.Fill({{"GIRIS_OTOMATIK", false}, {"cbBarkod", false}, {"cbMiktar2", true}});
  screen.Click("OkBtn");
  EXPECT_THAT(company.Rows("SELECT GIRIS_OTOMATIK, SERIYIL, FIFOSIRA, OPSIYONEL_SAHALAR FROM SERIPARAM"),
              ElementsAre("H|H|NULL|3"));
}

TEST_F(SerialScreens, ParametersKeepAnOptionalFieldTickedAlone) {
  auto screen = Open(kParameters);
  // The fixture has stored 2 already, so the barcode's 64 makes 66; the expiry date must survive
  // the save.
  screen.Fill("cbBarkod", true);
  screen.Click("OkBtn");
  EXPECT_EQ(company.Rows("SELECT OPSIYONEL_SAHALAR FROM SERIPARAM"), QStringList{"66"});
}

TEST_F(SerialScreens, RecordsKeptByHandCountInTheBalance) {
  auto screen = Open(kRecords);
  screen.Fill({{"Skod", "A"}, {"SeriNo", "H1"}, {"Miktar", 2}, {"Dep", 1}});
  screen.Save();
  EXPECT_THAT(
      company.Rows("SELECT KAYIT_TIPI, SERI_NO, GCKOD, MIKTAR, DEPOKOD FROM TBLSERITRA WHERE SERI_NO = 'H1'"),
      ElementsAre("D|H1|G|2|1"));

  SerialList serials;
  // With a line quantity of 0 the entry offers all that is left of H1: the 2 recorded by hand,
  // which the screen stored as a receipt (G) without being told a direction.
  const SerialLine line = IssueLine(0);
  SerialEntry entry(line, serials);
  EXPECT_TRUE(entry.SetSerial(0, "H1"));
  EXPECT_EQ(entry.Rows()[0].quantity, 2);
}

TEST_F(SerialScreens, RecordsRefuseASerialOfAnotherStock) {
  company.Set("SERIPARAM", {{"URUN_BAZINDA", "E"}});
  AddStock(company, "B");
  auto screen = Open(kRecords);
  // S1 came in for stock A in the fixture, and with URUN_BAZINDA on the same number cannot be
  // recorded for B.
  screen.Fill({{"Skod", "B"}, {"SeriNo", "S1"}, {"Miktar", 1}});
  screen.Save();
  EXPECT_EQ(company.Count("TBLSERITRA", "STOK_KODU = 'B'"), 0);
}

// Anywhere but to the grid, an empty or unknown stock code keeps the focus and says why.
TEST_F(SerialScreens, RecordsLetTheFocusGoToTheGridFromAnEmptyStockCode) {
  auto screen = Open(kRecords);
  ASSERT_EQ(screen.Focused(), "Skod");
  screen.Focus("SeriGrid");
  EXPECT_NE(screen.Focused(), "Skod");
  EXPECT_THAT(messages, ShowedNothing());
  screen.Focus("Skod");
  screen.Focus("SeriNo");
  EXPECT_EQ(screen.Focused(), "Skod");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97361)));
  messages.Clear();
  EXPECT_FALSE(screen.Fill("Skod", "YOK"));
  EXPECT_THAT(messages, Showed(1, 693));
}

// A row without its serial, or with a quantity below zero, is not saved, and the clerk is told why.
TEST_F(SerialScreens, RecordsSayWhyARowIsNotSaved) {
  auto screen = Open(kRecords);
  screen.Fill({{"Skod", "A"}, {"Miktar", 1}});
  screen.Save();
  EXPECT_EQ(screen.Focused(), "SeriNo");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97382)));
  messages.Clear();
  // The stock code is still A from the first try; with the serial supplied, the negative quantity
  // is the one reason left to refuse the row.
  screen.Fill({{"SeriNo", "H1"}, {"Miktar", -3}});
  screen.Save();
  EXPECT_EQ(screen.Focused(), "Miktar");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-92901)));
  EXPECT_EQ(company.Count("TBLSERITRA", "KAYIT_TIPI = 'D'"), 0);
}

// A workbook row of a stock that is not there fails, with a text of why; the others are kept.
TEST_F(SerialScreens, RecordsImportedFromAWorkbookNameWhyARowFails) {
  QTemporaryDir folder;
  const QString path = folder.filePath("seri.xlsx");
  const std::vector<QVariantList> cells{
      {"Stok Kodu", "Seri No", "G/C", "Miktar"}, {"A", "X1", "G", 1}, {"YOK", "X2", "G", 1}};
  WriteWorkbook(path, "Seri", cells);

  auto screen = Open(kRecords);
  screen.Form<TBasisKavForm>().DataImportWizardShow(path);
  // The call returns with the wizard still open, as the last of the open forms, so the test can
  // step through it.
  ScreenDriver wizard(*OpenForms().back());
  wizard.Click("btnIleri");
  wizard.Click("btnIleri");
  wizard.Close();
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, SERI_NO FROM TBLSERITRA WHERE KAYIT_TIPI = 'D'"),
              ElementsAre("A|X1"));
}

TEST_F(SerialScreens, BalanceListShowsEachSerialOnce) {
  const std::vector<std::string> rows = ReportRows(Open(kBalanceList), {{"Tarih__1", "01.01.2025"}});
  EXPECT_THAT(rows, Contains("A|Stok A|AD|S1||1|4|0|4"));
  // The last four figures are warehouse, received, issued and left: 5 of S2 came in, 2 went out
  // and 3 remain.
  EXPECT_THAT(rows, Contains("A|Stok A|AD|S2||1|5|2|3"));
  EXPECT_THAT(ReportRows(Open(kBalanceList), {{"Tarih__1", "01.01.2025"}, {"SeriNo", "S2"}}),
              Not(Contains("A|Stok A|AD|S1||1|4|0|4")));
}

TEST_F(SerialScreens, AuditListPutsMovementsBesideSerials) {
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}});
  // This receipt has no serials, so the movements bring in 5 + 4 + 6 + 3 = 18 against 15 by
  // serial. The report row ends with the differences: 18 - 15 = 3 for receipts and 2 - 2 = 0 for
  // issues.
  AddReceipt(company, "A", 1, 3, {{"STHAR_TARIH", "2025-03-06"}});
  // Serials of days outside the range count no more than the movements of those days.
  AddSerialMovement(company, "G", "A", 1, "2024-12-20", {{"S9", 2}});
  const std::vector<std::string> rows =
      ReportRows(Open(kAuditList), {{"Tar__1", "01.01.2025"}, {"Tar__2", "31.12.2025"}});
  EXPECT_THAT(rows, Contains("A|Stok A|1|18|2|15|2|3|0"));
}

// A serial received without a warehouse and issued from two is one row: what came in, all that went out and
// what is left.
TEST_F(SerialScreens, BalanceListSumsTheIssuesOfASerialInOneRow) {
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "H"}});
  AddSerialMovement(company, "G", "A", 0, "2025-03-06", {{"S5", 3}});
  AddSerialMovement(company, "C", "A", 5, "2025-03-07", {{"S5", 1}});
  AddSerialMovement(company, "C", "A", 7, "2025-03-08", {{"S5", 1}});
  const std::vector<std::string> rows =
      ReportRows(Open(kBalanceList), {{"Tarih__1", "01.01.2025"}, {"Tarih__2", "31.12.2025"}});
  // Finding the right row is not enough, since a second one for warehouse 5 or 7 could stand
  // beside it. The bars make the search match a whole column.
  EXPECT_EQ(std::ranges::count_if(rows, [](const std::string& row) { return row.find("|S5|") != row.npos; }),
            1);
  EXPECT_THAT(rows, Contains("A|Stok A|AD|S5||0|3|2|1"));
}

TEST_F(SerialScreens, ASerialThatCannotBeStoredTakesItsMovementBack) {
  auto screen = Open(18);
  screen.Fill("STOK_KODU", "A");
  ExpectDialog([](ScreenDriver& dialog) {
    // S3 has exactly 6 left, so the issue is within the balance and the SQL failure set below is
    // what stops the save.
    dialog.Get<TGrid>("cgSeri").EnterValue(0, 2, "S3");
    dialog.Click("OkBtn");
  });
  screen.Fill({{"STHAR_GCKOD", "C"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 6}});
  company.FailSql("INSERT INTO SERITRA");
  messages.AllowErrors();
  screen.Save();
  // The fixture made four movements with one serial row each; a fifth in either table would mean
  // that half of the save stayed behind.
  EXPECT_EQ(company.Count("TBLSTHAR"), 4);
  EXPECT_EQ(company.Count("TBLSERITRA"), 4);
  // The error says what failed.
  EXPECT_THAT(messages, ShowedText("SERITRA"));
}

TEST_F(SerialScreens, BarcodesRefuseOneThatNamesAStock) {
  AddStock(company, "B", {{"BARKOD1", "8690000000001"}});
  auto screen = Open(kBarcodes);
  screen.Fill({{"STOK_KODU", "A"}, {"BARKOD", "8690000000001"}});
  screen.Save();
  EXPECT_THAT(messages, Showed(kStock, 1354));
  // The refused save leaves stock A in place, so a new barcode is enough. BARTIP and I_YEDEK1 are
  // not filled here; their values come with the save.
  screen.Fill("BARKOD", "8690000000002");
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, BARKOD, BARTIP, I_YEDEK1 FROM TBLSTOKBAR"),
              ElementsAre("A|8690000000002|A|1"));
}

// Anywhere but to the grid, an empty or unknown stock code keeps the focus and says why; so does a save
// without a barcode.
TEST_F(SerialScreens, BarcodesLetTheFocusGoToTheGridFromAnUnknownStockCode) {
  auto screen = Open(kBarcodes);
  EXPECT_FALSE(screen.Fill("STOK_KODU", ""));
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97361)));
  messages.Clear();
  screen.Fill("STOK_KODU", "NONE");
  EXPECT_EQ(screen.Focused(), "STOK_KODU");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-95401, "NONE")));
  messages.Clear();
  // The unknown code is still in the box, yet the way to the grid is open.
  screen.Focus("BarkodGrid2");
  EXPECT_NE(screen.Focused(), "STOK_KODU");
  EXPECT_THAT(messages, ShowedNothing());

  screen.Fill({{"STOK_KODU", "A"}, {"S_YEDEK1", "kutu"}});
  screen.Save();
  EXPECT_EQ(screen.Focused(), "BARKOD");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97381)));
}

// Tab past the row's last field saves the row and goes back to the stock code.
TEST_F(SerialScreens, BarcodesAreSavedByTabPastTheLastField) {
  auto screen = Open(kBarcodes);
  screen.Fill({{"STOK_KODU", "A"}, {"BARKOD", "8690000000002"}, {"S_YEDEK1", "kutu"}});
  screen.Focus("S_YEDEK1");
  // Nothing here calls Save, so the row found below can only have come from the Tab.
  screen.Press(Qt::Key_Tab);
  EXPECT_THAT(company.Rows("SELECT BARKOD, S_YEDEK1 FROM TBLSTOKBAR"), ElementsAre("8690000000002|kutu"));
  EXPECT_EQ(screen.Focused(), "STOK_KODU");
}

// Another stock asks before it throws a typed barcode away; kept, the code goes back to the stock shown.
TEST_F(SerialScreens, BarcodesAskBeforeAnotherStockThrowsATypedBarcodeAway) {
  AddStock(company, "B");
  auto screen = Open(kBarcodes);
  screen.Fill({{"STOK_KODU", "A"}, {"BARKOD", "8690000000002"}, {"S_YEDEK1", "kutu"}});
  messages.No();
  screen.Fill("STOK_KODU", "B");
  EXPECT_THAT(messages, Showed(kCommon, 97383));
  EXPECT_EQ(screen.Text("STOK_KODU"), "A");
  // Saving now shows that the typed row is whole and still belongs to A, not just that the code on
  // the screen went back.
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, BARKOD, S_YEDEK1 FROM TBLSTOKBAR"),
              ElementsAre("A|8690000000002|kutu"));
}

// The same for a serial row.
TEST_F(SerialScreens, RecordsAskBeforeAnotherStockThrowsATypedRowAway) {
  AddStock(company, "B");
  auto screen = Open(kRecords);
  screen.Fill({{"Skod", "A"}, {"SeriNo", "H7"}, {"BelgeNo", "B1"}});
  messages.No();
  screen.Fill("Skod", "B");
  EXPECT_THAT(messages, Showed(kCommon, 97383));
  EXPECT_EQ(screen.Text("Skod"), "A");
  EXPECT_EQ(screen.Text("BelgeNo"), "B1");
  // The row is still unsaved; Yes lets the same change through, and B's name shows that the new
  // stock was loaded.
  messages.Yes();
  screen.Fill("Skod", "B");
  EXPECT_EQ(screen.Text("StokAdi"), "Stok B");
}

TEST_F(SerialScreens, BarcodesListOnlyThoseOfTheStockEntered) {
  AddStock(company, "B");
  company.Insert("TBLSTOKBAR", {{"STOK_KODU", "A"}, {"BARKOD", "111"}})
      .Insert("TBLSTOKBAR", {{"STOK_KODU", "B"}, {"BARKOD", "222"}})
      .Insert("TBLSTOKBAR", {{"STOK_KODU", "B"}, {"BARKOD", "333"}});
  auto screen = Open(kBarcodes);
  auto& grid = screen.Get<TGrid>("BarkodGrid2");
  // B comes first with its two barcodes, so the single row for A afterwards proves that the list
  // is narrowed anew and not added to.
  screen.Fill({{"STOK_KODU", "B"}, {"BARKOD", ""}});
  EXPECT_EQ(grid.ViewRowCount(), 2);
  screen.Fill({{"STOK_KODU", "A"}, {"BARKOD", ""}});
  EXPECT_EQ(grid.ViewRowCount(), 1);
  EXPECT_THAT(screen.Form<TBasisKavForm>().GetLogKeyData(), ElementsAre("A", ""))
      << "the stock and the variant";
}

}  // namespace
