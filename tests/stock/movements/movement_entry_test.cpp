/*
 * Exercises the stock movement screen as a clerk would use it: choose a stock, fill the row, save,
 * change or delete it, and read the list and the totals again. The fixture books three movements,
 * from which the balances expected in its tests follow, and the helpers reach the grid, load a row
 * for editing and read a column as numbers. Checks go through the screen, the recorded messages
 * and the database, so a refusal has to show in the message and also leave the rows unchanged.
 * Some tests hook into the SQL that is sent, to look at transactions, failures and changes by
 * another user. The last ones use the demo company.
 */
#include "controls/grids/sql_grid.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/connection_table.h"
#include "database/driver/connection.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/focus.h"
#include "services/mail/recipient_lists.h"
#include "stock/movements/movement_queries.h"
#include "suite/host/theme.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/mail_server.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/sql_log.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kStockMovements = 18;
constexpr int kBalanceColumn = 6;

// Pending events are processed first, so that the grid has taken in the latest change before it is
// read.
TKavrelGrid2& List(ScreenDriver& screen) {
  SettleEvents();
  return screen.Get<TKavrelGrid2>("sthar_grid");
}

// Moving the focus in the grid is not enough: the space key is what brings the row into the entry
// fields, where later steps change or delete it.
void GoToRow(ScreenDriver& screen, int row) {
  screen.Focus("sthar_grid");
  List(screen).FocusRow(row);
  screen.Press(Qt::Key_Space);
}

// Reads the records that pass the grid's filter, in its order; by default the running balance
// after each row.
std::vector<double> Column(ScreenDriver& screen, int column = kBalanceColumn) {
  std::vector<double> values;
  for (const int record : List(screen).FilteredRecords())
    values.push_back(List(screen).Value(record, column).toDouble());
  return values;
}

// Stock A has 7 in warehouse 1, from a receipt of 10 and an issue of 3, and 4 in warehouse 2.
class MovementEntry : public CompanyTest {
 protected:
  static constexpr int kReceiptRow = 0;
  static constexpr int kIssueRow = 2;

  // The order matters: the tests address these movements by row and key. The running balance
  // covers both warehouses, so it reads 10, 10 + 4 = 14 and 14 - 3 = 11, while warehouse 1 alone
  // has 7. Of the two, just warehouse 1 is set to stop on a negative balance.
  MovementEntry() {
    AddStock(company, "A");
    AddWarehouse(company, 1, kStopsOnNegative);
    AddWarehouse(company, 2);
    AddReceipt(company, "A", 1, 10, {{"STHAR_NF", 2.5}});
    AddReceipt(company, "A", 2, 4);
    AddIssue(company, "A", 1, 3);
    StopOnNegativeBalance(company);
  }

  ScreenDriver OpenStock(const QString& code = "A") {
    auto screen = Open(kStockMovements);
    screen.Fill("STOK_KODU", code);
    return screen;
  }

  // Sets these three fields and saves. Whatever a test typed before, such as a price or a document
  // number, stays in the row and is saved with it.
  static void Enter(ScreenDriver& screen, const char* direction, int warehouse, double quantity) {
    screen.Fill({{"STHAR_GCKOD", direction}, {"DEPO_KODU", warehouse}, {"sthar_gcmik", quantity}});
    screen.Save();
  }

  int Movements() { return company.Count("TBLSTHAR"); }
};

TEST_F(MovementEntry, SavesARowAndShowsTheBalances) {
  // The code is typed in lower case on purpose; the saved row must carry A.
  auto screen = OpenStock("a");
  EXPECT_THAT(Column(screen), ElementsAre(10, 14, 11));

  screen.Fill({{"FISNO", "F1"}, {"STHAR_NF", 4.25}});
  Enter(screen, "G", 1, 2);

  EXPECT_THAT(
      company.Rows(
          "SELECT STOK_KODU, SUBE_KODU, STHAR_HTUR, STHAR_BF, KAYITYAPANKUL FROM STHAR WHERE FISNO = 'F1'"),
      ElementsAre("A|1|A|4.25|ADMIN"));
  EXPECT_THAT(Column(screen), ElementsAre(10, 14, 11, 13));
  EXPECT_EQ(screen.Number("COLUMN5"), 13);
  // 10 x 2.5 + 2 x 4.25 = 33.5. The receipt into warehouse 2 was booked without a price and adds
  // nothing.
  EXPECT_EQ(screen.Number("TOP_GIRIS_TUT"), 33.5);
  EXPECT_EQ(screen.Focused(), "TARIH");
  EXPECT_EQ(screen.Text("FISNO"), "");
  EXPECT_THAT(messages, ShowedNothing());
}

TEST_F(MovementEntry, RefusesAnIssueBeyondTheBalance) {
  auto screen = OpenStock();
  Enter(screen, "C", 1, 8);

  EXPECT_THAT(messages, Showed(kCommon, 6808));
  EXPECT_EQ(Movements(), 3);

  // A refused row stays on the screen, so correcting the quantity is enough. Taking exactly the 7
  // that are there is allowed, as the balance ends at 0 and not below.
  screen.Fill("sthar_gcmik", 7);
  screen.Save();
  EXPECT_EQ(Balance(company, "A", 1), 0);
}

TEST_F(MovementEntry, ASaveFinishesTheFieldBeingTypedIn) {
  auto screen = OpenStock();
  screen.Fill({{"STHAR_GCKOD", "C"}, {"sthar_gcmik", 100}});
  screen.Focus("DEPO_KODU");
  // The code is typed but the field is not left, so its own check has not run yet when Save comes.
  // The quantity of 100 would be refused too; the message about the warehouse shows that the field
  // is checked first.
  screen.Type("99");
  screen.Save();
  EXPECT_EQ(screen.Focused(), "DEPO_KODU");
  EXPECT_THAT(messages, Showed(kStock, 3354));
  EXPECT_EQ(Movements(), 3);
  EXPECT_EQ(company.Count("TBLSTHAR", "DEPO_KODU = 99"), 0);
}

TEST_F(MovementEntry, SaysWhyANegativeOrZeroQuantityIsRefused) {
  auto screen = OpenStock();
  Enter(screen, "G", 1, -5);
  EXPECT_THAT(messages, Showed(255, 92901));
  EXPECT_EQ(screen.Focused(), "sthar_gcmik");
  // Without clearing, the first message would still be there and the second check could not tell
  // which save caused it.
  messages.Clear();
  Enter(screen, "G", 1, 0);
  EXPECT_THAT(messages, Showed(255, 97362));
  EXPECT_EQ(screen.Focused(), "sthar_gcmik");
  EXPECT_EQ(Movements(), 3);
}

// A price below zero is refused; a cost row's amount may be, as it takes value off.
TEST_F(MovementEntry, SaysWhyANegativePriceIsRefused) {
  auto screen = OpenStock();
  screen.Fill("STHAR_NF", -4);
  Enter(screen, "G", 1, 2);
  EXPECT_THAT(messages, Showed(255, 97460));
  EXPECT_EQ(screen.Focused(), "STHAR_NF");
  EXPECT_EQ(Movements(), 3);
  // Direction, warehouse and quantity are left over from the refused row; with kind E the negative
  // amount is accepted.
  screen.Fill({{"STHAR_NF", -40}, {"STHAR_HTUR", "E"}});
  screen.Save();
  EXPECT_EQ(company.Count("TBLSTHAR", "STHAR_HTUR = 'E' AND STHAR_NF = -40"), 1);
}

// An empty or unknown stock code keeps the focus and says why, in the user's language.
TEST_F(MovementEntry, AnEmptyOrUnknownStockCodeSaysWhy) {
  company.SetLanguage(Language::kEnglish);
  auto screen = Open(kStockMovements);
  // Fill returns false when the field does not accept its value.
  EXPECT_FALSE(screen.Fill("STOK_KODU", ""));
  EXPECT_THAT(messages.Texts(), ElementsAre("Enter a stock code."));
  messages.Clear();
  EXPECT_FALSE(screen.Fill("STOK_KODU", "YOK"));
  EXPECT_EQ(screen.Focused(), "STOK_KODU");
  EXPECT_THAT(messages.Texts(), ElementsAre("There is no stock YOK."));
  EXPECT_TRUE(screen.Fill("STOK_KODU", "A"));
}

// Another stock asks before it throws the row typed for this one away; kept, the code goes back to this
// stock.
TEST_F(MovementEntry, AnotherStockAsksBeforeTheTypedRowIsThrownAway) {
  AddStock(company, "B");
  auto screen = OpenStock();
  screen.Fill({{"FISNO", "F9"}, {"sthar_gcmik", 2}});
  // The answer is set before the question comes up. On No both the old code and the typed row must
  // survive.
  messages.No();
  screen.Fill("STOK_KODU", "B");
  EXPECT_THAT(messages, Showed(kCommon, 97383));
  EXPECT_EQ(screen.Text("STOK_KODU"), "A");
  EXPECT_EQ(screen.Text("FISNO"), "F9");
  messages.Yes();
  screen.Fill("STOK_KODU", "B");
  EXPECT_EQ(screen.Text("STOK_ADI"), "Stok B");
  messages.Clear();
  screen.Fill("STOK_KODU", "A");
  EXPECT_THAT(messages, ShowedNothing()) << "nothing typed, nothing asked";
}

TEST_F(MovementEntry, EveryTabStopButTheLastIsAControlThatShows) {
  auto screen = OpenStock();
  auto& form = screen.Form();
  form.resize(1280, 720);
  SettleEvents();
  // Collects names instead of failing at the first one, so a failure lists all the stops at fault.
  // A control narrower than 4 pixels counts as hidden, since the focus would seem to vanish there.
  QStringList hidden;
  for (QWidget* stop : TabStops(form))
    if (stop->objectName() != "golge_text" && (!stop->isVisibleTo(&form) || stop->width() < 4))
      hidden << stop->objectName();
  EXPECT_THAT(hidden, testing::IsEmpty());
  // The clerk names the direction, the warehouse and the quantity before the price.
  screen.Focus("TARIH");
  QStringList order;
  for (int stop = 0; stop < 7; ++stop) {
    screen.Press(Qt::Key_Tab);
    order << screen.Focused();
  }
  EXPECT_THAT(order, ElementsAre("FISNO", "STHAR_HTUR", "STHAR_GCKOD", "DEPO_KODU", "sthar_gcmik", "STHAR_NF",
                                 "STHAR_ACIKLAMA"));
}

// The stop after the row's last field saves the row and starts the next one at its date.
TEST_F(MovementEntry, EnterFromTheRowsLastFieldSavesItAndGoesBackToTheDate) {
  auto screen = OpenStock();
  screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 2}, {"STHAR_ACIKLAMA", "son"}});
  // No Save is called here: the key alone has to move on and save the row, which takes warehouse 1
  // from 7 to 9.
  screen.Press(Qt::Key_Return);
  EXPECT_THAT(messages, ShowedNothing());
  EXPECT_EQ(Movements(), 4);
  EXPECT_EQ(company.Count("TBLSTHAR", "STHAR_ACIKLAMA = 'son'"), 1);
  EXPECT_EQ(Balance(company, "A", 1), 9);
  EXPECT_EQ(screen.Focused(), "TARIH");
}

TEST_F(MovementEntry, OnlyWarnsWhereTheWarehouseDoesNotStop) {
  auto screen = OpenStock();
  // Warehouse 2 holds 4, so this issue takes it to -1 without a word.
  Enter(screen, "C", 2, 5);
  EXPECT_THAT(messages, ShowedNothing());

  company.Update("TBLSTOKDP", {{"C_YEDEK2", "E"}});
  // With C_YEDEK2 set, the next issue warns but is still saved, which gives -2.
  Enter(screen, "C", 2, 1);
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-6981)));
  EXPECT_EQ(Balance(company, "A", 2), -2);
}

// A warehouse of a group answers with the group's balance, a consignment warehouse with its own.
TEST_F(MovementEntry, StopsByTheBalanceOfTheWarehousesGroup) {
  company.Update("TBLSTOKDP", {{"S_YEDEK2", "G"}});
  auto screen = OpenStock();
  // Warehouse 1 has 7 but the group has 7 + 4 = 11, so an issue of 9 passes and leaves warehouse 1
  // at -2.
  Enter(screen, "C", 1, 9);
  EXPECT_THAT(messages, ShowedNothing());
  EXPECT_EQ(Balance(company, "A", 1), -2);

  company.Update("TBLSTOKDP", {{"EMANETDEPO", "E"}}, "DEPO_KODU = 1");
  // The group still has 2 and would cover this 1. As a consignment warehouse, though, it is
  // measured by its own -2, and the issue is refused.
  Enter(screen, "C", 1, 1);
  EXPECT_THAT(messages, Showed(kCommon, 6808));
  EXPECT_EQ(Balance(company, "A", 1), -2);
}

TEST_F(MovementEntry, ChecksAChangedIssueByTheDifference) {
  auto screen = OpenStock();
  // The issue of 3 is already in the balance of 7, so the change alone is checked. Raising it to
  // 11 needs 8 more and is refused, while 10 needs exactly 7 more and leaves 0. Checking the full
  // quantity would refuse both.
  for (const auto [quantity, balance] : {std::pair(11, 7), std::pair(10, 0)}) {
    GoToRow(screen, kIssueRow);
    screen.Fill("sthar_gcmik", quantity);
    screen.Save();
    EXPECT_EQ(Balance(company, "A", 1), balance);
  }
  EXPECT_EQ(messages.Texts().size(), 1);
  // The second change shows in the running balance: 14 - 10 = 4.
  EXPECT_THAT(Column(screen), ElementsAre(10, 14, 4));
  EXPECT_EQ(screen.Number("sthar_gcmik"), 0) << "after the last row comes a new one";
}

TEST_F(MovementEntry, KeepsAReceiptThatHasBeenIssuedFrom) {
  auto screen = OpenStock();
  GoToRow(screen, kReceiptRow);
  messages.Yes();
  // Deleting the receipt of 10, or moving it to warehouse 2, would leave warehouse 1 with just its
  // issue of 3, that is -3. Both are refused and the balance stays at 7.
  screen.Delete();
  screen.Fill("DEPO_KODU", 2);
  screen.Save();
  EXPECT_EQ(Balance(company, "A", 1), 7);

  // The refused warehouse 2 is still in the field, so it is put back first. A receipt of 3 is the
  // least that covers the issue of 3.
  screen.Fill({{"DEPO_KODU", 1}, {"sthar_gcmik", 3}});
  screen.Save();
  EXPECT_EQ(Balance(company, "A", 1), 0);
  EXPECT_EQ(screen.Number("sthar_gcmik"), 4) << "the next row follows";

  messages.Yes();
  // The row now loaded is the receipt of 4 in warehouse 2, from which nothing was issued, so it
  // may go. What remains is 3 and 3 - 3 = 0.
  screen.Delete();
  EXPECT_THAT(Column(screen), ElementsAre(3, 0));
  EXPECT_EQ(screen.Number("TOP_GIRIS_MIK"), 3);
}

TEST_F(MovementEntry, ChecksAndPostsInOneTransactionThatAFailureEnds) {
  auto screen = OpenStock();
  // Counts the locking reads and the inserts into STHAR that run outside a transaction. A balance
  // checked outside it could change before the row is written.
  int unguarded = 0;
  company.ObserveSql([&](const QString& sql) {
    if (sql.contains("UPDLOCK") || sql.contains("INSERT INTO STHAR", Qt::CaseInsensitive))
      unguarded += !SessionConnection()->InTransaction();
  });
  Enter(screen, "C", 1, 1);
  EXPECT_EQ(unguarded, 0);

  messages.AllowErrors();
  company.FailSql("INSERT INTO STHAR");
  Enter(screen, "C", 1, 1);
  EXPECT_FALSE(SessionConnection()->InTransaction());
  // The first issue brought 7 down to 6; the failed one must leave no trace, neither in the
  // balance nor as an open transaction.
  EXPECT_EQ(Balance(company, "A", 1), 6);
}

// What another user does to the card while a row is being saved shows once the save is done, and a card
// locked by then takes the row back.
TEST_F(MovementEntry, ReadsTheCardAgainWithTheRowWritten) {
  auto screen = OpenStock();
  // Runs the given change once, at the first insert into STHAR, to play the other user. The text
  // is copied into the observer, which is called after this lambda has returned, and done is kept
  // in the observer itself, which is why that is mutable.
  const auto during_the_insert = [&](const QString& change) {
    company.ObserveSql([&, change, done = false](const QString& sql) mutable {
      if (!done && sql.contains("INSERT INTO STHAR", Qt::CaseInsensitive)) {
        done = true;
        company.Execute(change);
      }
    });
  };
  during_the_insert("UPDATE TBLSTSABIT SET YAPILANDIR = 'E' WHERE STOK_KODU = 'A'");
  Enter(screen, "G", 1, 2);
  // The first change does not block the save: the row stays, the balance becomes 11 + 2 = 13, and
  // the field for the variant opens.
  EXPECT_EQ(Movements(), 4);
  EXPECT_EQ(screen.Number("COLUMN5"), 13);
  EXPECT_TRUE(screen.IsEnabled("StharEsnekYap"));

  during_the_insert("UPDATE TBLSTSABIT SET KILIT = 'E' WHERE STOK_KODU = 'A'");
  Enter(screen, "G", 1, 2);
  EXPECT_THAT(messages, Showed(kStock, 1112));
  // The second row was written and then taken back, so count and balance stay as after the first
  // save and the screen turns read-only.
  EXPECT_EQ(Movements(), 4);
  EXPECT_EQ(screen.Number("COLUMN5"), 13);
  EXPECT_FALSE(screen.IsEnabled("TARIH"));
}

// A number that its column cannot hold is refused in the user's words, naming the field by its caption and
// without the statement; the screen stays.
TEST_F(MovementEntry, RefusesANumberItsColumnCannotHoldInTheUsersWords) {
  messages.AllowErrors();
  auto screen = OpenStock();
  screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", "99999999999999999999"}});
  screen.Save();
  EXPECT_THAT(messages, ShowedText("Girilen sayı Miktar alanının tutabileceğinden büyük."));
  EXPECT_THAT(messages, testing::Not(ShowedText("SQL")));
  EXPECT_TRUE(screen.IsOpen());
  EXPECT_EQ(Movements(), 3);
}

// Each field that keeps the row back says why, in the user's language.
TEST_F(MovementEntry, LeadsToWhatIsMissingAndSaysWhy) {
  // This parameter makes the project a required field; without it the row could be saved with no
  // project.
  company.Set("TBLPARAM", {{"YEDEK11", "E"}}).Insert("TBLPROJE", {{"PROJE_KODU", "P1"}});
  company.SetLanguage(Language::kEnglish);
  auto screen = OpenStock();
  // Joins the focused field and the message, so one comparison checks where the clerk is led and
  // what he is told.
  const auto saving_says = [&] {
    messages.Clear();
    screen.Save();
    return screen.Focused() + ": " + messages.Texts().join("");
  };
  const auto leaving_says = [&](const char* name, const char* value) {
    messages.Clear();
    EXPECT_FALSE(screen.Fill(name, value)) << name;
    return messages.Texts().join("");
  };

  // The missing fields are reported one at a time in a fixed order: quantity, then warehouse, then
  // project. Each step below repairs one of them to reach the next.
  EXPECT_EQ(saving_says(), "sthar_gcmik: The quantity must be above zero.");
  screen.Fill("sthar_gcmik", -1);
  EXPECT_EQ(saving_says(), "sthar_gcmik: The quantity cannot be below zero.");
  screen.Fill("sthar_gcmik", 1);
  EXPECT_EQ(saving_says(), "DEPO_KODU: Enter a warehouse code.");
  EXPECT_EQ(leaving_says("DEPO_KODU", "9"), "The warehouse is not defined.");
  // The choice has to be set before the lookup is opened. It also replaces the refused 9 in the
  // field.
  ChooseInLookup("2");
  screen.ClickLookup("DEPO_KODU");
  EXPECT_EQ(saving_says(), "proje_kodu: Enter a project code.");
  EXPECT_EQ(leaving_says("proje_kodu", "P2"), "There is no project P2.");
  screen.Fill("proje_kodu", "P1");
  EXPECT_EQ(leaving_says("STHAR_HTUR", "H"), "Only the movement kinds A to F can be entered here.");
  EXPECT_EQ(Movements(), 3);

  // With D in place of the refused H nothing is missing any more, and warehouse 2 goes from 4 to
  // 5.
  screen.Fill("STHAR_HTUR", "D");
  screen.Save();
  EXPECT_EQ(Balance(company, "A", 2), 5);
}

TEST_F(MovementEntry, AnUnknownRepresentativeSaysWhy) {
  company.Set("TBLPARAM", {{"PLASIYER_VAR", "E"}});
  auto screen = OpenStock();
  EXPECT_FALSE(screen.Fill("PLASIYER_KODU", "ZZ"));
  EXPECT_THAT(messages, Showed(kCommon, 94310));
  EXPECT_EQ(screen.Focused(), "PLASIYER_KODU");
}

TEST_F(MovementEntry, ACostRowHasNoQuantity) {
  auto screen = OpenStock();
  // The quantity is typed before the kind, so choosing E has to disregard the 5 as well as disable
  // the field.
  screen.Fill({{"sthar_gcmik", 5}, {"STHAR_NF", 100}, {"STHAR_HTUR", "E"}});
  EXPECT_FALSE(screen.IsEnabled("sthar_gcmik"));
  screen.Fill("DEPO_KODU", 1);
  screen.Save();

  // The balance stays at 11 while the amount grows by the cost: 25 + 100 = 125.
  EXPECT_EQ(screen.Number("COLUMN5"), 11);
  EXPECT_EQ(screen.Number("TOP_GIRIS_TUT"), 125);
  EXPECT_TRUE(screen.IsEnabled("sthar_gcmik"));
}

TEST_F(MovementEntry, ShowsADocumentsRowAndALockedStockReadOnly) {
  // This movement belongs to a document, so it is shown as row 3 but cannot be changed here.
  AddIssue(company, "A", 1, 1, {{"STHAR_HTUR", "J"}, {"STHAR_FTIRSIP", "1"}, {"STHAR_BGTIP", "F"}});
  AddStock(company, "B", {{"KILIT", "E"}});
  auto screen = OpenStock();
  GoToRow(screen, 3);
  // The delete must do nothing; the balance of 11 - 1 = 10 at the end of the test shows that the
  // row is still there.
  screen.Delete();
  EXPECT_FALSE(screen.IsEnabled("sthar_gcmik"));
  EXPECT_TRUE(screen.IsEnabled("FISNO_L"));
  screen.New();
  EXPECT_TRUE(screen.IsEnabled("sthar_gcmik"));

  screen.Click("tbSonraki");
  EXPECT_THAT(messages, Showed(kStock, 1112));
  EXPECT_FALSE(screen.IsEnabled("TARIH"));
  // B is the last stock, so a further step forward stays on it.
  screen.Click("tbSonraki");
  EXPECT_EQ(screen.Text("STOK_KODU"), "B");
  screen.Click("tbOnceki");
  EXPECT_EQ(screen.Number("COLUMN5"), 10);
}

// Placing a row in cells is offered by the right and the row's warehouse, whether or not the company keeps
// its stock by warehouse.
TEST_F(MovementEntry, OffersCellPlacementWhereTheWarehouseTracksLocations) {
  GV().Local_Depo = false;
  company.Execute("UPDATE TBLSTOKDP SET C_YEDEK1 = 'E' WHERE DEPO_KODU = 1");
  auto screen = OpenStock();
  // Cells are tracked in warehouse 1 alone. Row 0 lies there and row 1 in warehouse 2, so the menu
  // item shows for both but is enabled for the first.
  for (const auto& [row, enabled] : {std::pair{kReceiptRow, true}, {1, false}}) {
    GoToRow(screen, row);
    EXPECT_TRUE(screen.IsVisible("mnuHcYerlestirTopla")) << row;
    EXPECT_EQ(screen.IsEnabled("mnuHcYerlestirTopla"), enabled) << row;
  }
  EXPECT_EQ(screen.Text("mnuHcYerlestirTopla"), GetMessageText(2483));
}

TEST_F(MovementEntry, KeepsARowThatHasCellMovements) {
  // Key 3 is the third movement of the fixture, the issue that is then loaded and deleted.
  company.Insert("TBLDEPHAR", {{"GC", "C"}, {"STHARINC", 3}});
  auto screen = OpenStock();
  GoToRow(screen, kIssueRow);
  messages.Yes();
  screen.Delete();

  EXPECT_THAT(messages, Showed(kStock, 2687));
  EXPECT_EQ(Movements(), 3);
}

TEST_F(MovementEntry, FindsAStockByItsBarcodeAndDropsItForAnUnknownCode) {
  AddStock(company, "B", {{"BARKOD1", "8690001"}});
  auto screen = OpenStock("8690001");
  EXPECT_EQ(screen.Text("STOK_KODU"), "B");

  screen.Fill("STOK_KODU", "A");
  EXPECT_FALSE(screen.Fill("STOK_KODU", "NONE"));
  // An unknown code must also empty the list, or the rows of A would stand under a code they do
  // not belong to.
  EXPECT_EQ(List(screen).RecordCount(), 0);
}

TEST_F(MovementEntry, IncludesOtherBranchesOnRequestAndHidesInvoicedWaybills) {
  company.Branch(2);
  AddReceipt(company, "A", 0, 100, {{"SUBE_KODU", 2}});
  // The three issues have quantity 0, so they cannot move the balance; what tells them apart from
  // hidden rows is the length of the list. Branch 1 has six rows and four are shown.
  AddIssue(company, "A", 1, 0, {{"STHAR_HTUR", "N"}});
  AddIssue(company, "A", 1, 0, {{"STHAR_HTUR", "H"}, {"STHAR_FTIRSIP", "E"}});
  AddIssue(company, "A", 1, 0, {{"STHAR_HTUR", "H"}});
  auto screen = OpenStock();
  EXPECT_THAT(Column(screen), ElementsAre(10, 14, 11, 11));

  screen.Click("tbSubeDahil");
  // The receipt of 100 from branch 2 comes in ahead of the waybill still shown: 11 + 100 = 111,
  // then 111 again.
  EXPECT_THAT(Column(screen), ElementsAre(10, 14, 11, 111, 111));
  EXPECT_EQ(screen.Number("COLUMN5"), 111);
}

TEST_F(MovementEntry, ShowsTheRunningBalanceOnlyInTheOrderOfDates) {
  // 103 rows in all, with the last at index 102. The balance there is 11 + 100 = 111.
  for (int row = 0; row < 100; ++row) AddReceipt(company, "A", 1, 1);
  auto screen = OpenStock();
  TKavrelGrid2& list = List(screen);
  list.FocusRow(102);
  EXPECT_EQ(Column(screen).back(), 111);

  // A running balance holds only if each row follows the one before it by date. The column
  // therefore has to disappear for a reversed order and for a search that leaves rows out, and
  // come back with the date order.
  const auto shown = [&] { return List(screen).ColumnAt(kBalanceColumn).ColVisible; };
  list.SortBy({{0, true}});
  EXPECT_FALSE(shown());
  list.SortBy({{0, false}});
  EXPECT_TRUE(shown());
  list.SetFindText("10");
  EXPECT_FALSE(shown());
}

TEST_F(MovementEntry, ListsInWaybillOrderWithNetCurrencyPrices) {
  company.ProgramParameter("STOK", "HAREKET_SIRALAMADA_IRSALIYE_DIKKATEAL")
      .ProgramParameter("STOK", "DOVIZ_FIYAT_NET_OLUSTURULSUN");
  company.Execute("DELETE FROM STHAR WHERE INCKEYNO = 1");
  // The new receipt gets a later key than the others, but its waybill key 1 puts it first in the
  // list, where the deleted one stood: 20, 24, 21.
  AddReceipt(company, "A", 1, 20,
             {{"IRS_INCKEYNO", 1}, {"STHAR_NF", 80}, {"STHAR_BF", 100}, {"STHAR_DOVFIAT", 5}});
  auto screen = OpenStock();
  GoToRow(screen, 0);
  EXPECT_THAT(Column(screen), ElementsAre(20, 24, 21));
  // The currency price is reduced in the ratio of net to gross: 5 x 80 / 100 = 4. The other rows
  // have no currency price and show 0.
  EXPECT_THAT(Column(screen, 13), ElementsAre(4, 0, 0));

  screen.Fill("sthar_gcmik", 30);
  screen.Save();
  // Changing the quantity must not cost the row its place or its waybill key.
  EXPECT_THAT(Column(screen), ElementsAre(30, 34, 31));
}

TEST_F(MovementEntry, TakesThePriceFromTheCurrencyDialog) {
  company.Set("TBLPARAM", {{"DOVIZ_TAKIBI", "E"}});
  // The rate of 5000 is for 100 units, so one Yen is worth 50 and a price of 3 becomes 150 in
  // STHAR_NF.
  company.Insert("KAVREL..KUR", {{"SIRA", 20}, {"ISIM", "Yen"}, {"BIRIM", 100}});
  company.Insert("KAVREL..YTLDOVIZ", {{"SIRA", 20}, {"TARIH", "2020-01-01"}, {"DOV_ALIS", 5000}});
  auto screen = OpenStock();

  // Choosing kind D opens the dialog, so the handler is registered first. Currency 21 is not
  // defined and must be refused, and the C chosen here becomes the direction of the row.
  ExpectDialog([](ScreenDriver& dialog) {
    EXPECT_FALSE(dialog.Fill("Doviz_Tipi", 21));
    dialog.Fill({{"Doviz_Tipi", 20}, {"Tutar", 3}, {"BA_RG", "C"}});
    dialog.Screenshot("movement_currency");
    dialog.Click("tamam");
  });
  screen.Fill("STHAR_HTUR", "D");
  EXPECT_EQ(screen.Focused(), "sthar_gcmik");
  screen.Fill({{"sthar_gcmik", 1}, {"DEPO_KODU", 1}});
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT STHAR_GCKOD, STHAR_NF, STHAR_DOVFIAT, CLC_DOVIZ_ISIM FROM STHAR_EKR WHERE "
                           "STHAR_DOVTIP = 20"),
              ElementsAre("C|150|3|Yen"));

  ExpectDialog([](ScreenDriver& dialog) { dialog.Press(Qt::Key_Return); });
  screen.Fill("STHAR_HTUR", "D");
}

TEST_F(MovementEntry, ShowsTheOtherFieldsOfARow) {
  AddReceipt(company, "A", 1, 1,
             {{"STHAR_HTUR", "J"},
              {"STHAR_FTIRSIP", "2"},
              {"FISNO", "F7"},
              {"STHAR_NF", 120},
              {"STHAR_DOVFIAT", 3},
              {"STHAR_SATISK", 0.00015}});
  auto screen = OpenStock();
  GoToRow(screen, 3);

  ExpectDialog([](ScreenDriver& view) {
    view.Screenshot("movement_details");
    // The rate is not stored but worked out from the two prices: 120 / 3 = 40.
    EXPECT_EQ(view.Number("Kur"), 40);
    EXPECT_EQ(view.Text("GIB_FATIRS_NO"), "F7");
    // The stored fraction of 0.00015 is shown multiplied by 100000.
    EXPECT_EQ(view.Number("STHAR_SATISK"), 15);
    view.Click("CloseBtn");
  });
  screen.Click("StokHareketDierBilgiler1");
  screen.Click("YevmiyeDetay1");
  EXPECT_THAT(messages, Showed(5, 755));
}

TEST_F(MovementEntry, MailsADeletedRowToItsSubscribers) {
  MailServer server(company);
  // Subscribes one user to this kind of event in branch 1, so exactly one mail is expected.
  company.Insert("TBLKULEMAIL", {{"SUBE_KODU", 1}, {"ISLEMTIPI", ProcessKindCode(82)}, {"EMAILKULID", "1"}});
  // The remark contains markup, which has to reach the mail body escaped so that it reads as text.
  company.Update("TBLSTHAR", {{"STHAR_ACIKLAMA", "<b>fire"}});
  auto screen = OpenStock();
  GoToRow(screen, kIssueRow);
  messages.Yes();
  screen.Delete();

  const std::vector<ReceivedMail> mails = server.Take();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_TRUE(mails[0].body.contains("&lt;b&gt;fire"));
}

TEST_F(MovementEntry, AsksOracleForTheBalanceThroughAFunction) {
  // The database type belongs to the shared session; the rollback restores it when the test ends,
  // even after a failure.
  const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);
  EXPECT_TRUE(
      OracleSql(BalanceBeforeSql("A'", Today(), 3, 1, false)).startsWith("SELECT STOKBAKIYEBUL('A''', "));
  EXPECT_FALSE(OracleSql(FormatSQL(MovementTotalsSql(false), "A")).contains("NOLOCK"));
}

using DemoMovements = DemoTest;

TEST_F(DemoMovements, NeverTakeMoreThanThereIs) {
  // Checked on the stored totals of all the demo's stocks, before the screen is opened.
  EXPECT_EQ(company.Count("TBLSTOKPH", "TOP_CIKIS_MIK > TOP_GIRIS_MIK"), 0);
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "BAK-002");
  EXPECT_EQ(screen.Number("COLUMN5"), Balance(company, "BAK-002", 1) + Balance(company, "BAK-002", 2));
  screen.Form().resize(1100, 640);
  screen.Screenshot("movements");
}

}  // namespace

namespace {

// The room of a form in the desktop on a laptop's screen of 1366 by 768.
constexpr QSize kDesktopPage{1090, 640};

// The demo has variants and branches: the frame of the variant and the branches' button come along.
class MovementScreen : public DemoTest {};

// The theme is applied before the screen opens, so that the form is measured with the fonts and
// spacing it has in the desktop.
TEST_F(MovementScreen, NothingIsCutOffOnALaptopScreen) {
  ApplyDesktopTheme();
  auto screen = Open(kStockMovements);
  auto& form = screen.Form();
  form.resize(kDesktopPage);
  screen.Fill("STOK_KODU", "BAK-001");
  SettleEvents();
  // Resizing alone proves little, as contents that need more room would be cut off or squeezed;
  // the least width the layout asks for has to fit as well.
  EXPECT_LE(form.minimumSizeHint().width(), kDesktopPage.width());
  for (const char* name : {"tbSubeDahil", "sbYapKodDetay", "STHAR_ACIKLAMA", "sthar_grid"}) {
    const auto& widget = screen.Get<QWidget>(name);
    ASSERT_TRUE(widget.isVisibleTo(&form)) << name;
    // The position is converted to the form's coordinates, because a widget's own position is
    // relative to its parent.
    EXPECT_TRUE(form.rect().contains(QRect(widget.mapTo(&form, QPoint()), widget.size()))) << name;
  }
  screen.Screenshot("stock_movements_laptop");
}

}  // namespace
