/*
 * Drives the stock movement screen as a user would and then checks the rows and balances in the
 * database. A variant reaches a movement by a code typed into the row, by the wizard, or by the
 * combination entry, whose lines are posted when the screen is saved. The combination entry opens
 * with free rows, a quantity followed by a value for each feature; tbSabitGec switches to the
 * fixed entry, with one row for each possible combination and its code in column 2. Dialog
 * handlers and answers to questions must be registered before the click that needs them, because
 * the dialog runs inside that click.
 */
#include <QToolButton>

#include "controls/grids/list_grid.h"
#include "stock/variants/bound_code_frame.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::ElementsAre;

constexpr int kStockMovements = 18;

// Stock A comes in colours and sizes; warehouse 1 holds nothing yet.
class VariantEntry : public CompanyTest {
 protected:
  // Only A gets a profile. B serves as the stock without variants until a test gives it one.
  VariantEntry() {
    TurnOnVariants(company);
    AddStock(company, "A");
    AddStock(company, "B");
    AddWarehouse(company, 1);
    AddFeature(company, "RENK", {"K", "M"});
    AddFeature(company, "BEDEN", {"S", "L"});
    AddProfile(company, "A", {"RENK", "BEDEN"});
  }

  // The handler copies its arguments, as it runs later, inside the click on sbWizard. cbOzellik1
  // is the first feature of the profile, here the colour.
  static void ChooseInWizard(ScreenDriver& screen, const char* colour, const char* size) {
    ExpectDialog([=](ScreenDriver& wizard) {
      wizard.Fill({{"cbOzellik1", colour}, {"cbOzellik2", size}});
      wizard.Click("OkBtn");
    });
    screen.Click("sbWizard");
  }

  // The stock must be chosen before the first call; it stays on the screen from one save to the
  // next.
  static void Receive(ScreenDriver& screen, double quantity, const char* colour, const char* size) {
    screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", quantity}});
    ChooseInWizard(screen, colour, size);
    screen.Save();
  }
};

TEST_F(VariantEntry, KeepsTheBalanceOfEachVariantAndOfTheirTotal) {
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "A");
  Receive(screen, 5, "K", "S");
  Receive(screen, 3, "M", "L");
  Receive(screen, 2, "K", "S");

  // Sorting by description puts "K, S" first, so codes[0] is that variant. Two codes for three
  // receipts show that the third one reused the first code.
  const QStringList codes = company.Rows("SELECT YAPKOD FROM TBLESNYAPMAS ORDER BY YAPACIK");
  ASSERT_EQ(codes.size(), 2);
  EXPECT_THAT(company.Rows("SELECT YAPACIK FROM TBLESNYAPMAS ORDER BY YAPACIK"), ElementsAre("K, S", "M, L"));
  // The receipts of 5 and 2 add up to 7; with the 3 of the other variant the stock holds 10.
  EXPECT_EQ(Balance(company, "A", 1, codes[0]), 7);
  EXPECT_EQ(Balance(company, "A", 1, codes[1]), 3);
  EXPECT_EQ(Balance(company, "A", 1), 10);
  EXPECT_EQ(Balance(company, "A"), 10);
}

TEST_F(VariantEntry, RefusesAConfigurableStocksRowWithoutAStoredCode) {
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "A");
  EXPECT_TRUE(screen.IsEnabled("dbeYapKod"));
  screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 2}});
  // An unknown code is refused by the field itself, while an empty one may be left and is held
  // back only by the save.
  EXPECT_FALSE(screen.Fill("dbeYapKod", "NONE"));
  EXPECT_TRUE(screen.Fill("dbeYapKod", ""));
  screen.Save();
  EXPECT_EQ(company.Count("TBLSTHAR"), 0);

  messages.Yes();  // the row typed for A goes
  // B has no profile, so choosing it turns the variant field off.
  EXPECT_TRUE(screen.Fill("STOK_KODU", "B"));
  EXPECT_FALSE(screen.IsEnabled("StharEsnekYap"));
}

}  // namespace

namespace {

TEST_F(VariantEntry, PostsARowForEachVariantOfACombination) {
  company.ProgramParameter("STOK", "OTOYAPKOD", "E");
  AddVariantCode(company, "A1", "A", {{"RENK", "K"}, {"BEDEN", "S"}});
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "A");
  screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 1}});
  ExpectDialog([](ScreenDriver& entry) {
    entry.Click("tbSabitGec");
    auto& grid = entry.Get<TKavrelCxGrid>("ncGiris");
    // Two colours times two sizes give four rows, sorted by value: K L, K S, M L, M S.
    ASSERT_EQ(grid.RecordCount(), 4);
    EXPECT_EQ(grid.Value(1, 2).toString(), "A1");  // K and S, after K and L
    // Row 1 already has the code A1. Row 2, M and L, has none, so one is made for it when the
    // entry is stored.
    grid.EnterValue(1, 0, 2.0);
    grid.EnterValue(2, 0, 5.0);
    entry.Click("btnOK");
  });
  EXPECT_EQ(screen.Get<QToolButton>("sbCombination").toolTip(), "Yapılandırılabilir Ürün Girişi");
  screen.Click("sbCombination");
  screen.Save();

  // Rows left without a quantity post nothing: four rows give two movements, 2 + 5 = 7 in all.
  EXPECT_EQ(company.Count("TBLSTHAR"), 2);
  EXPECT_EQ(Balance(company, "A", 1, "A1"), 2);
  EXPECT_EQ(Balance(company, "A", 1), 7);
  // A1 keeps the description it was stored with, while the new code is described by its values.
  EXPECT_THAT(company.Rows("SELECT YAPACIK FROM TBLESNYAPMAS ORDER BY YAPACIK"),
              testing::ElementsAre("Kod A1", "M, L"));
}

// A line that is refused stays, with those after it, for the next save; the lines stored are stored once.
TEST_F(VariantEntry, ACombinationsLinesAreStoredOnceWhenOneIsRefused) {
  company.ProgramParameter("STOK", "OTOYAPKOD", "E");
  // The warehouse is set to stop on negative balances, and the call after it turns the stop on for
  // the company.
  company.Update("TBLSTOKDP", kStopsOnNegative, "DEPO_KODU = 1");
  StopOnNegativeBalance(company);
  AddVariantCode(company, "A1", "A", {{"RENK", "K"}, {"BEDEN", "S"}});
  AddReceipt(company, "A", 1, 5, {{"YAPKOD", "A1"}});
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "A");
  // C makes this an issue, so the quantities entered are taken out of stock.
  screen.Fill({{"STHAR_GCKOD", "C"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 1}});
  ExpectDialog([](ScreenDriver& entry) {
    entry.Click("tbSabitGec");
    auto& grid = entry.Get<TKavrelCxGrid>("ncGiris");
    grid.EnterValue(1, 0, 2.0);  // K and S, of A1
    grid.EnterValue(2, 0, 5.0);  // M and L, of which nothing is held
    entry.Click("btnOK");
  });
  screen.Click("sbCombination");
  // The first save issues 2 of A1, leaving 5 - 2 = 3, and stops at the second line, which would
  // end at -5. The second save tries only that line again; if A1 were posted twice its balance
  // would be 1.
  for (int save = 0; save < 2; ++save) {
    SCOPED_TRACE(save);
    screen.Save();
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].contains("eksiye")) << messages.Texts()[0].toStdString();
    // Cleared in each round, so that the count of one message holds for that save alone.
    messages.Clear();
    EXPECT_EQ(Balance(company, "A", 1, "A1"), 3);
    EXPECT_EQ(Balance(company, "A", 1), 3);
  }
}

// Another stock's code is not offered, so the entry of this stock is stored with codes of its own.
TEST_F(VariantEntry, TheFixedEntryOffersOnlyCodesTheMovementTakes) {
  company.ProgramParameter("STOK", "OTOYAPKOD", "E");
  // B gets the same profile as A, so one of its combinations has exactly the values of A's code
  // A1.
  AddProfile(company, "B", {"RENK", "BEDEN"});
  AddVariantCode(company, "A1", "A", {{"RENK", "K"}, {"BEDEN", "S"}});
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "B");
  screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 1}});
  ExpectDialog([](ScreenDriver& entry) {
    entry.Click("tbSabitGec");
    auto& grid = entry.Get<TKavrelCxGrid>("ncGiris");
    // The row has the values of A1 but shows no code, since A1 belongs to stock A.
    EXPECT_EQ(grid.Value(1, 2).toString(), "");  // K and S
    grid.EnterValue(1, 0, 2.0);
    grid.EnterValue(2, 0, 5.0);
    entry.Click("btnOK");
  });
  screen.Click("sbCombination");
  screen.Save();
  // Both lines are posted for B, 2 + 5 = 7, under codes other than A1.
  EXPECT_EQ(company.Count("TBLSTHAR", "STOK_KODU = 'B'"), 2);
  EXPECT_EQ(Balance(company, "B", 1), 7);
  EXPECT_EQ(company.Count("TBLSTHAR", "YAPKOD = 'A1'"), 0);
}

// Leaving an entry that holds quantities asks once, however many rows hold one.
TEST_F(VariantEntry, LeavingTypedQuantitiesAsksOnce) {
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "A");
  screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 1}});
  ExpectDialog([this](ScreenDriver& entry) {
    entry.Click("tbSabitGec");
    auto& grid = entry.Get<TKavrelCxGrid>("ncGiris");
    // Three rows hold 2, 3 and 4, so a question asked for each row would show up as three
    // messages.
    for (int row = 0; row < 3; ++row) grid.EnterValue(row, 0, 2.0 + row);
    messages.Yes();
    entry.Click("btnIpt");
  });
  screen.Click("sbCombination");
  EXPECT_EQ(messages.Texts().size(), 1);
}

TEST_F(VariantEntry, KeepsTypedRowsApartByEachValue) {
  // With C_YEDEK1 set to E a feature takes typed values that are not stored yet, as the sizes and
  // numbers below are.
  company.Update("TBLESNOZMAS", {{"C_YEDEK1", "E"}}, "OZKOD = 'BEDEN'");
  AddFeature(company, "NO", {"0"}, {{"C_YEDEK1", "E"}});
  // The profile of the fixture has to go first, or the colour would still be one of the columns.
  company.Execute("DELETE FROM TBLESNYAPPROF");
  AddProfile(company, "A", {"BEDEN", "NO"});
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "A");
  screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 1}});
  ExpectDialog([](ScreenDriver& entry) {
    auto& grid = entry.Get<TKavrelCxGrid>("ncGiris");
    grid.SetRowCount(3);
    // Rows 0 and 1 both read 123 when their values are simply joined, yet 1 with 23 and 12 with 3
    // are different variants. Row 2 repeats row 0 and is merged with it, so two movements remain.
    for (const auto& [record, size, number] : {std::tuple{0, "1", "23"}, {1, "12", "3"}, {2, "1", "23"}}) {
      grid.EnterValue(record, 0, 1.0);
      grid.EnterValue(record, 1, size);
      grid.EnterValue(record, 2, number);
    }
    entry.Click("btnOK");
  });
  screen.Click("sbCombination");
  screen.Save();

  EXPECT_EQ(company.Count("TBLSTHAR"), 2);
  // The typed values join the stored 0, with 23 stored once although two rows use it. The order is
  // that of text, which puts 23 before 3.
  EXPECT_THAT(company.Rows("SELECT DEGERKOD FROM TBLESNOZTRA WHERE OZKOD = 'NO' ORDER BY 1"),
              testing::ElementsAre("0", "23", "3"));
}

// The typed value of a dynamic feature keeps to the feature's value type.
TEST_F(VariantEntry, TakesATypedValueOnlyOfItsFeaturesType) {
  // One typed value with the DEGERTIP it is tried against, and the text the cell should hold
  // afterwards.
  struct Case {
    int value_type;
    const char* typed;
    const char* stored;  // empty: refused
  };
  // Type 2 takes 12 but not letters, type 3 turns the decimal comma into a point, type 0 takes one
  // character but not two, and type 1 takes text with a space and Turkish letters.
  const Case cases[] = {{2, "abc", ""}, {2, "12", "12"}, {3, "1,5", "1.5"},
                        {0, "AB", ""},  {0, "X", "X"},   {1, "Kırk iki", "Kırk iki"}};
  company.Execute("DELETE FROM TBLESNYAPPROF");
  AddFeature(company, "NO", {"0"}, {{"C_YEDEK1", "E"}});
  AddProfile(company, "A", {"NO"});
  messages.AllowErrors();  // a refused cell says why
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "A");
  for (const Case& entry : cases) {
    SCOPED_TRACE(std::to_string(entry.value_type) + " " + entry.typed);
    // The type changes while the movement screen stays open, so the entry has to read it each time
    // it opens.
    company.Update("TBLESNOZMAS", {{"DEGERTIP", entry.value_type}}, "OZKOD = 'NO'");
    screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 1}});
    // Counted anew for each case, because the values stored by earlier cases stay in the table.
    const int before = company.Count("TBLESNOZTRA", "OZKOD = 'NO'");
    ExpectDialog([&](ScreenDriver& dialog) {
      auto& grid = dialog.Get<TKavrelCxGrid>("ncGiris");
      grid.EnterValue(0, 0, 1.0);
      // The value is typed key by key and confirmed with Return, so that it passes through the
      // cell's own editing and its check.
      dialog.Focus("ncGiris");
      grid.FocusRecord(0);
      grid.FocusColumn(1);
      dialog.Type(entry.typed);
      dialog.Press(Qt::Key_Return);
      EXPECT_EQ(grid.Value(0, 1).toString(), entry.stored);
      // The refused row still holds the quantity 1, so leaving the entry asks for confirmation.
      if (!*entry.stored) messages.Yes();  // sure to leave
      dialog.Click(*entry.stored ? "btnOK" : "btnIpt");
    });
    screen.Click("sbCombination");
    if (*entry.stored) screen.Save();
    EXPECT_EQ(company.Count("TBLESNOZTRA", "OZKOD = 'NO'"), before + (*entry.stored ? 1 : 0));
    if (*entry.stored)
      EXPECT_EQ(company.Count("TBLESNOZTRA", QString("DEGERKOD = '%1'").arg(entry.stored)), 1);
  }
}

}  // namespace

namespace {

// The texts of a column, row by row.
QStringList Column(const TKavrelCxGrid& grid, int column) {
  QStringList texts;
  for (int record = 0; record < grid.RecordCount(); ++record) texts << grid.Value(record, column).toString();
  return texts;
}

// Alt and the arrows sort the fixed entry by the current column, and a row keeps its combination.
TEST_F(VariantEntry, SortsTheFixedEntryByTheCurrentColumn) {
  AddVariantCode(company, "A2", "A", {{"RENK", "K"}, {"BEDEN", "S"}});
  AddVariantCode(company, "A1", "A", {{"RENK", "M"}, {"BEDEN", "L"}});
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "A");
  screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 1}});
  ExpectDialog([](ScreenDriver& entry) {
    entry.Click("tbSabitGec");
    auto& grid = entry.Get<TKavrelCxGrid>("ncGiris");
    entry.Focus("ncGiris");
    grid.FocusColumn(2);
    entry.Press(Qt::Key_Down, Qt::AltModifier);
    // Alt and Down sorts from high to low. Rows without a code count as the lowest and come last
    // here, and first after Alt and Up.
    EXPECT_THAT(Column(grid, 2), ElementsAre("A2", "A1", "", ""));
    entry.Press(Qt::Key_Up, Qt::AltModifier);
    EXPECT_THAT(Column(grid, 2), ElementsAre("", "", "A1", "A2"));
    grid.FocusColumn(0);
    entry.Press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_THAT(Column(grid, 2), ElementsAre("", "", "A1", "A2")) << "the quantity does not sort";
    // Record 3 is now A2, K and S. Before sorting the last row was M and S, so the balance of A2
    // checked below proves that the quantity followed the row shown.
    grid.EnterValue(3, 0, 4.0);
    entry.Click("btnOK");
  });
  screen.Click("sbCombination");
  screen.Save();
  EXPECT_EQ(Balance(company, "A", 1, "A2"), 4);
}

TEST_F(VariantEntry, InsertAndDeleteAddAndRemoveDynamicRows) {
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "A");
  screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 1}});
  ExpectDialog([](ScreenDriver& entry) {
    auto& grid = entry.Get<TKavrelCxGrid>("ncGiris");
    grid.EnterValue(0, 0, 3.0);
    entry.Focus("ncGiris");
    // Each Insert adds a row at the end and moves to it, so two of them lead from one row to
    // three, with record 2 focused.
    entry.Press(Qt::Key_Insert);
    entry.Press(Qt::Key_Insert);
    EXPECT_EQ(grid.RecordCount(), 3);
    EXPECT_EQ(grid.FocusedRecord(), 2);
    grid.FocusRecord(0);
    // Deleting twice from the top removes the row that holds 3 and then the next, leaving one
    // empty row.
    entry.Press(Qt::Key_Delete);
    entry.Press(Qt::Key_Delete);
    EXPECT_EQ(grid.RecordCount(), 1);
    grid.EnterValue(0, 0, 5.0);
    entry.Press(Qt::Key_Delete);
    EXPECT_EQ(grid.RecordCount(), 1) << "the only row is cleared";
    EXPECT_TRUE(grid.Value(0, 0).isNull());
    // With the last quantity cleared the entry holds nothing to lose, so no answer is prepared for
    // leaving it.
    entry.Click("btnIpt");
  });
  screen.Click("sbCombination");
}

// Filtered to the stock's configurations, a value is offered once for each configuration that uses it.
TEST_F(VariantEntry, OffersAValueOnceForEachStoredConfiguration) {
  // This parameter limits the values offered to those of the stock's stored configurations.
  company.ProgramParameter("STOK", "YAPKOD_URUNGIRISI_MEVCUTKAYITFILTRE", "E");
  AddVariantCode(company, "A1", "A", {{"RENK", "K"}, {"BEDEN", "S"}});
  AddVariantCode(company, "A2", "A", {{"RENK", "K"}, {"BEDEN", "L"}});
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "A");
  screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 1}});
  ExpectDialog([](ScreenDriver& entry) {
    std::vector<QString> values;
    for (const DropDownItem& item : entry.Get<TKavrelCxGrid>("ncGiris").ColumnAt(1).Items)
      values.push_back(item.value.toString());
    // K is used by A1 and by A2 and so appears twice; M is used by neither and is missing.
    EXPECT_THAT(values, ElementsAre("K", "K"));
    entry.Click("btnIpt");
  });
  screen.Click("sbCombination");
}

// A row without a value withdraws the output and the values typed for it, and says nothing.
TEST_F(VariantEntry, ARowWithoutAValueWithdrawsTheTypedValues) {
  company.Execute("DELETE FROM TBLESNYAPPROF");
  AddFeature(company, "NO", {"0"}, {{"C_YEDEK1", "E"}});
  AddProfile(company, "A", {"RENK", "NO"});
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "A");
  screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 1}});
  ExpectDialog([](ScreenDriver& entry) {
    auto& grid = entry.Get<TKavrelCxGrid>("ncGiris");
    // The first row is complete, the second lacks its NO value. That one gap withdraws both rows,
    // so the new value 23 does not reach the value table.
    grid.SetRowCount(2);
    grid.EnterValue(0, 0, 1.0);
    grid.EnterValue(0, 1, "K");
    grid.EnterValue(0, 2, "23");
    grid.EnterValue(1, 0, 1.0);
    grid.EnterValue(1, 1, "M");
    entry.Click("btnOK");
  });
  screen.Click("sbCombination");
  EXPECT_EQ(company.Count("TBLESNOZTRA", "OZKOD = 'NO' AND DEGERKOD = '23'"), 0);
  // The entry is given up quietly: this message must not have been shown.
  EXPECT_THAT(messages, testing::Not(Showed(4, 2399)));
}

// A combination is entered into the row's warehouse and then stands for the row's quantity. A variant brings
// its own project.
TEST_F(VariantEntry, ACombinationTakesTheRowsWarehouseAndAVariantItsProject) {
  company.ProgramParameter("STOK", "OTOYAPKOD", "E");
  company.Set("TBLPARAM", {{"YEDEK11", "E"}}).Insert("TBLPROJE", {{"PROJE_KODU", "P1"}});
  company.Insert("TBLPROJE", {{"PROJE_KODU", "P2"}});
  AddVariantCode(company, "A1", "A", {{"RENK", "K"}, {"BEDEN", "S"}});
  // Ties the variant A1 of this stock to project P2, while the row below is typed with P1.
  company.Insert("TBLREFPROJE", {{"STOK_KODU", "A"}, {"YAPKOD", "A1"}, {"PROJE_KODU", "P2"}});
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "A");
  screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", 1}, {"proje_kodu", "P1"}});
  screen.Fill("dbeYapKod", "A1");
  screen.Focus("TARIH");
  // The variant's own project replaces the one typed into the row.
  EXPECT_EQ(screen.Text("proje_kodu"), "P2");

  // The single code is taken out of the row again, since the combination brings its own codes.
  screen.Fill("dbeYapKod", "");
  ExpectDialog([&](ScreenDriver& entry) {
    // The warehouse is read while the entry is open, to show that it came from the row.
    EXPECT_EQ(screen.Get<TDBEsnekYap>("StharEsnekYap").DepoKodu, "1");
    entry.Click("tbSabitGec");
    entry.Get<TKavrelCxGrid>("ncGiris").EnterValue(1, 0, 2.0);
    entry.Click("btnOK");
  });
  screen.Click("sbCombination");
  // The lines now carry the quantities, so the row's own can no longer be edited. The balance
  // below is the 2 entered there and not the 1 typed in the row.
  EXPECT_FALSE(screen.IsEnabled("sthar_gcmik"));
  screen.Save();
  EXPECT_EQ(Balance(company, "A", 1, "A1"), 2);
}

// Each line would need its serials: the row is entered line by line.
TEST_F(VariantEntry, NoCombinationWhereTheLinesNeedSerials) {
  company.Set("TBLPARAM", {{"YEDEK12", "E"}});
  // Serials are required for what comes in, and the movement below is a receipt.
  company.Update("TBLSTSABIT", {{"GIRIS_SERI", "E"}}, "STOK_KODU = 'A'");
  auto screen = Open(kStockMovements);
  screen.Fill("STOK_KODU", "A");
  screen.Fill({{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}});
  // No dialog handler is prepared, because the click must end in a message and not open the entry.
  screen.Click("sbCombination");
  // The quantity stays open for typing, unlike in a row that has taken a combination.
  EXPECT_TRUE(screen.IsEnabled("sthar_gcmik"));
  EXPECT_THAT(messages, Showed(kCommon, 97437));
}

}  // namespace
