/*
 * Screen 46 rewrites the lines of an existing invoice from one stock to another, and these tests
 * check that the movement, serial and cell rows move together or not at all. Enter fills the
 * invoice key and the target, the test queues its answers and clicks the save button, and Lines
 * and Serial read back what the tables hold. The target's balance decides many outcomes: B has 5
 * while the two lines need 6.
 */
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kLineTransfer = 46;

// Sales invoice 123 to account C1 holds two lines of A from warehouse 1, the first with a serial number and
// a cell; B has 5 in warehouse 2.
class LineTransfer : public CompanyTest {
 protected:
  // A and B track serials on issue and N does not, so a transfer to N raises the question of what
  // to do with the serial. Warehouse 2 stops on a negative balance and warehouse 1 does not.
  LineTransfer() {
    company.Set("TBLPARAM", {{"YEDEK12", "E"}}).Account("C1");
    AddStock(company, "A", {{"CIKIS_SERI", "E"}});
    AddStock(company, "B", {{"CIKIS_SERI", "E"}});
    AddStock(company, "N");
    AddWarehouse(company, 1);
    AddWarehouse(company, 2, kStopsOnNegative);
    AddReceipt(company, "B", 2, 5);
    for (int line : {1, 2})
      keys_.push_back(AddIssue(company, "A", 1, 3,
                               {{"STHAR_HTUR", "J"},
                                {"STHAR_BGTIP", "F"},
                                {"STHAR_FTIRSIP", "1"},
                                {"FISNO", "000000000000123"},
                                {"STHAR_ACIKLAMA", "C1"},
                                {"SIRA", line},
                                {"STHAR_TARIH", "2026-03-01"}}));
    company.Insert("TBLSERITRA", {{"SUBE_KODU", 1},
                                  {"STOK_KODU", "A"},
                                  {"SERI_NO", "S1"},
                                  {"STRA_INC", keys_[0]},
                                  {"GCKOD", "C"},
                                  {"MIKTAR", 1},
                                  {"DEPOKOD", 1}});
    company.Insert("TBLDEPHAR", {{"STOKKODU", "A"}, {"GC", "C"}, {"STHARINC", keys_[0]}});
    StopOnNegativeBalance(company);
  }

  // A warehouse of 0 leaves DEPO_KODU untouched, which is needed where the field is disabled.
  ScreenDriver Enter(const QString& target, int warehouse = 0) {
    auto screen = Open(kLineTransfer);
    screen.Fill({{"STOK_KODU", "A"},
                 {"TARIH", "01.03.2026"},
                 {"FATURA_NO", "123"},
                 {"CARI_KOD", "C1"},
                 {"FaturaTipRG", "C"},
                 {"STOK_KODU2", target}});
    if (warehouse != 0) screen.Fill("DEPO_KODU", warehouse);
    return screen;
  }

  // Selects by invoice and not by stock, so lines that stayed behind show up as A|1 beside the
  // moved ones.
  QStringList Lines() {
    return company.Rows(
        "SELECT STOK_KODU, DEPO_KODU FROM STHAR WHERE FISNO = '000000000000123' ORDER BY SIRA");
  }
  // With no serial row value(0) gives an empty string, so a comparison fails instead of reading
  // past the end.
  QString Serial() { return company.Rows("SELECT STOK_KODU, DEPOKOD FROM TBLSERITRA").value(0); }

  std::vector<int> keys_;
};

// What keeps the focus says why, and an invoice key that finds no line says so as the focus goes back.
TEST_F(LineTransfer, SaysWhyAFieldKeepsTheFocusOrTheInvoiceHasNoLine) {
  auto screen = Open(kLineTransfer);
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Focused(), "STOK_KODU");
  EXPECT_THAT(messages, Showed(kCommon, 97361));
  EXPECT_FALSE(screen.Fill("STOK_KODU", "YOK"));
  EXPECT_THAT(messages, ShowedText("YOK kodlu stok bulunamadı."));
  // The invoice exists, but for C1; the wrong account alone makes the key fail.
  EXPECT_FALSE(
      screen.Fill({{"STOK_KODU", "A"}, {"TARIH", "01.03.2026"}, {"FATURA_NO", "123"}, {"CARI_KOD", "C9"}}));
  EXPECT_THAT(messages, Showed(kCommon, 98923));
  messages.Clear();
  // The key is now right except for the type, G where Enter uses C, so no line is found once the
  // focus leaves the last key field.
  ASSERT_TRUE(screen.Fill({{"CARI_KOD", "C1"}, {"FaturaTipRG", "G"}}));
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Focused(), "STOK_KODU");
  EXPECT_THAT(messages, ShowedText("Faturada A stokunun satırı bulunamadı."));
}

TEST_F(LineTransfer, AWarehouseOfZeroSaysWhyItStopsTheTransfer) {
  auto screen = Enter("B", 2);
  // A valid warehouse is replaced by 0, so the check at saving is what stops the transfer.
  screen.Fill("DEPO_KODU", 0);
  messages.Yes();
  screen.Click("tamambtn");
  EXPECT_THAT(messages, Showed(kCommon, 96171));
  EXPECT_EQ(screen.Focused(), "DEPO_KODU");
  EXPECT_THAT(Lines(), ElementsAre("A|1", "A|1"));
}

TEST_F(LineTransfer, MovesEveryLineWithItsSerialsAndCells) {
  // Raises B to 6, exactly the 3 + 3 that the lines take. The balance ends at 0, which shows that
  // using up the stock is still allowed.
  AddReceipt(company, "B", 2, 1);
  auto screen = Enter("B", 2);
  EXPECT_EQ(screen.Text("FATURA_NO"), "000000000000123");
  EXPECT_EQ(screen.Number("TUTAR"), 0);
  messages.Yes();
  screen.Click("tamambtn");

  EXPECT_THAT(messages, Showed(kStock, 1120));
  EXPECT_THAT(Lines(), ElementsAre("B|2", "B|2"));
  EXPECT_EQ(Serial(), "B|2");
  EXPECT_EQ(company.Text("SELECT STOKKODU FROM TBLDEPHAR"), "B");
  EXPECT_EQ(Balance(company, "B", 2), 0);
  // A had no receipt, so the invoice alone held it at -6; moving both lines away brings it back to
  // 0.
  EXPECT_EQ(Balance(company, "A", 1), 0);
  EXPECT_FALSE(screen.IsOpen()) << "the invoice has no more lines of A";
}

// The clerk who stands on a later line moves that line and those after it.
TEST_F(LineTransfer, MovesTheLinesFromTheOneShownToTheLast) {
  auto screen = Enter("B", 2);
  // Goes to the last line, so just its 3 are moved, which B's 5 cover without a further receipt.
  screen.Press(Qt::Key_End, Qt::ControlModifier);
  messages.Yes();
  screen.Click("tamambtn");
  EXPECT_THAT(Lines(), ElementsAre("A|1", "B|2"));
  EXPECT_TRUE(screen.IsOpen()) << "the invoice still has a line of A";
}

// Either line alone would fit, 3 against 5, but together they need 6. The check has to add the
// lines up before the first one is written.
TEST_F(LineTransfer, StopsWhenAllLinesTogetherExceedTheTargetsBalance) {
  auto screen = Enter("B", 2);
  messages.Yes();
  screen.Click("tamambtn");

  EXPECT_THAT(messages, Showed(kCommon, 6808));
  EXPECT_THAT(Lines(), ElementsAre("A|1", "A|1"));
  EXPECT_TRUE(screen.IsOpen());
}

TEST_F(LineTransfer, KeepsOrDeletesTheSerialsThatTheTargetDoesNotTrack) {
  // Keeping comes first because deleting removes the serial row that both passes need.
  for (const bool delete_them : {false, true}) {
    auto screen = Enter("N", 1);
    messages.Yes();
    // The second answer is for the serials; the first one confirms the transfer.
    delete_them ? messages.Yes() : messages.No();
    screen.Click("tamambtn");
    EXPECT_EQ(company.Count("TBLSERITRA"), delete_them ? 0 : 1);
    // Gives the lines back to A so that the next pass finds them; the warehouse needs no reset, as
    // the target was warehouse 1 already.
    company.Execute("UPDATE TBLSTHAR SET STOK_KODU = 'A'");
  }
}

TEST_F(LineTransfer, MovesNothingWhenALineFails) {
  auto screen = Enter("N", 1);
  messages.Yes().No();
  // Fails the second update, when the first line has already been changed, so unchanged lines
  // afterwards prove that the first was taken back.
  company.FailSql("UPDATE STHAR", 2);
  screen.Click("tamambtn");

  EXPECT_THAT(messages, Showed(kStock, 1140));
  EXPECT_THAT(Lines(), ElementsAre("A|1", "A|1"));
  EXPECT_EQ(Serial(), "A|1");
}

TEST_F(LineTransfer, LeavesTheWarehouseAndCellsWithoutWarehouseBasedStock) {
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "H"}});
  // The lines stay in warehouse 1, so B needs its 6 there and not in warehouse 2.
  AddReceipt(company, "B", 1, 6);
  auto screen = Enter("B");
  EXPECT_FALSE(screen.IsEnabled("DEPO_KODU"));
  messages.Yes();
  screen.Click("tamambtn");

  EXPECT_THAT(Lines(), ElementsAre("B|1", "B|1"));
  EXPECT_EQ(Serial(), "B|1");
  // The cell row keeps the old stock, though the serial row has moved to B.
  EXPECT_EQ(company.Text("SELECT STOKKODU FROM TBLDEPHAR"), "A");
}

}  // namespace
