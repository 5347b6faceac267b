#include "core/baselib/messages.h"
#include "forms/base_form.h"
#include "platform/ui/components.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kQuickEntry = 102;

// A has 10 in warehouse 1, which stops on a negative balance; warehouse 2 does not.
class QuickEntry : public CompanyTest {
 protected:
  QuickEntry() {
    for (const char* code : {"A", "B", "C"}) AddStock(company, code);
    AddWarehouse(company, 1, kStopsOnNegative);
    AddWarehouse(company, 2);
    AddReceipt(company, "A", 1, 10);
    StopOnNegativeBalance(company);
  }

  struct Line {
    QString stock;
    int warehouse = 1;
    double quantity = 0;
  };

  ScreenDriver Enter(const Line& issue, const Line& receipt) {
    auto screen = Open(kQuickEntry);
    screen.Fill({{"STOK_KODU__1", issue.stock},
                 {"STHAR_TARIH__1", "01.03.2026"},
                 {"STHAR_HTUR__1", "D"},
                 {"DEPO_KODU__1", issue.warehouse},
                 {"STHAR_GCMIK__1", issue.quantity},
                 {"FISNO__1", "Q1"},
                 {"STOK_KODU__2", receipt.stock},
                 {"DEPO_KODU__2", receipt.warehouse},
                 {"STHAR_GCMIK__2", receipt.quantity}});
    return screen;
  }

  // Ordering by INCKEYNO gives the rows in the order they were written: issue, receipt, then
  // difference.
  QStringList Stored() {
    return company.Rows(
        "SELECT STOK_KODU, DEPO_KODU, STHAR_GCKOD, STHAR_GCMIK, STHAR_HTUR, FISNO, STHAR_TARIH FROM STHAR "
        "WHERE FISNO = 'Q1' ORDER BY INCKEYNO");
  }
};

// Closing asks before typed lines are thrown away, and not once they are saved.
TEST_F(QuickEntry, ClosingAsksWhileTypedLinesAreNotSaved) {
  auto screen = Enter({"A", 1, 4}, {"B", 2, 4});
  // Asks the form without closing it, so the same screen can be asked again after the save.
  const auto may_close = [&screen] { return screen.Form<TBasisKavForm>().MayThrowAwayTypedChanges(); };
  messages.No();
  EXPECT_FALSE(may_close());
  EXPECT_THAT(messages, Showed(kCommon, 92902));
  screen.Click("tamambtn");
  ASSERT_EQ(Stored().size(), 2);
  EXPECT_TRUE(may_close());
}

// A value chosen in a lookup counts as typed: closing asks before it is thrown away.
TEST_F(QuickEntry, ClosingAsksAboutAValueChosenInALookup) {
  auto screen = Open(kQuickEntry);
  // The choice is set before the click, since the lookup opens and is answered within it.
  ChooseInLookup("B");
  screen.ClickLookup("STOK_KODU__1");
  EXPECT_EQ(screen.Text("STOK_KODU__1"), "B");
  messages.No();
  EXPECT_FALSE(screen.Form<TBasisKavForm>().MayThrowAwayTypedChanges());
  EXPECT_THAT(messages, Showed(kCommon, 92902));
}

// Each line's labels look as enabled as its fields, though the three lines' labels share their names.
TEST_F(QuickEntry, TheLabelsOfALineFollowItsOwnFields) {
  auto screen = Open(kQuickEntry);
  // Reaches the label through its field, as a search by the label's name could hit another line's.
  const auto label_enabled = [&screen](const char* field) {
    return LabelOf(screen.Get<QWidget>(field))->isEnabled();
  };
  for (const char* field : {"STOK_KODU__1", "STHAR_TARIH__1", "STHAR_GCMIK__1", "STOK_KODU__2"})
    EXPECT_TRUE(label_enabled(field)) << field;
  EXPECT_FALSE(label_enabled("STOK_KODU__3"));
  EXPECT_FALSE(label_enabled("STHAR_GCMIK__3"));
}

TEST_F(QuickEntry, BooksTheDifferenceOnAThirdStock) {
  auto screen = Enter({"A", 1, 10}, {"B", 2, 8});
  EXPECT_TRUE(screen.IsEnabled("STOK_KODU__3"));
  EXPECT_EQ(screen.Number("STHAR_GCMIK__3"), 2);
  screen.Fill("STOK_KODU__3", "C");
  screen.Click("tamambtn");

  EXPECT_THAT(Stored(),
              ElementsAre("A|1|C|10|D|Q1|2026-03-01", "B|2|G|8|D|Q1|2026-03-01", "C|1|G|2|D|Q1|2026-03-01"));
  EXPECT_EQ(screen.Text("STOK_KODU__1"), "");
  EXPECT_FALSE(screen.IsEnabled("STOK_KODU__3"));
  EXPECT_EQ(screen.Focused(), "STOK_KODU__1");
}

TEST_F(QuickEntry, IssuesTheSurplusOfTheReceiptAndWritesNoDifferenceWithoutOne) {
  Enter({"A", 1, 4}, {"B", 2, 4}).Click("tamambtn");
  EXPECT_EQ(Stored().size(), 2);

  auto screen = Enter({"A", 1, 3}, {"B", 2, 5});
  screen.Fill("STOK_KODU__3", "C");
  EXPECT_EQ(screen.Number("DEPO_KODU__3"), 1);
  screen.Click("tamambtn");
  EXPECT_THAT(messages, Showed(kCommon, 6808)) << "C has nothing in warehouse 1";

  // C has nothing in warehouse 2 either, but that warehouse does not stop on a negative balance.
  screen.Fill("DEPO_KODU__3", 2);
  screen.Click("tamambtn");
  EXPECT_EQ(Stored().last(), "C|2|C|2|D|Q1|2026-03-01");
}

TEST_F(QuickEntry, StoresNoRowWhenTheThirdInsertFails) {
  auto screen = Enter({"A", 1, 10}, {"B", 2, 8});
  screen.Fill("STOK_KODU__3", "C");
  // The third insert is the difference row; issue and receipt are already written and have to be
  // taken back.
  company.FailSql("INSERT INTO STHAR", 3);
  screen.Click("tamambtn");

  EXPECT_THAT(messages, Showed(kStock, 678));
  EXPECT_THAT(Stored(), IsEmpty());
  EXPECT_EQ(Balance(company, "B"), 0);
  EXPECT_EQ(screen.Text("STOK_KODU__1"), "") << "the entry starts anew";
}

TEST_F(QuickEntry, StopsAnIssueBeyondTheBalanceThatOnlyItsOwnReceiptOffsets) {
  // Warehouse 1 has 10 and would fall to -2. The 12 that come in go to warehouse 2 and do not
  // help.
  auto screen = Enter({"A", 1, 12}, {"A", 2, 12});
  screen.Click("tamambtn");
  EXPECT_THAT(messages, Showed(kCommon, 6808));
  EXPECT_THAT(Stored(), IsEmpty());
  EXPECT_EQ(screen.Text("STOK_KODU__1"), "A") << "the entry stays for correction";

  // With the receipt in the same warehouse, 10 - 12 + 12 leaves 10, so both lines together pass
  // the check.
  screen.Fill("DEPO_KODU__2", 1);
  screen.Click("tamambtn");
  EXPECT_EQ(Balance(company, "A", 1), 10);
  EXPECT_EQ(Stored().size(), 2);
}

TEST_F(QuickEntry, WarnsWhereTheWarehouseOnlyWatches) {
  // With this mark a warehouse warns but lets the issue through: 1 - 3 = -2 is stored.
  company.Update("TBLSTOKDP", {{"C_YEDEK2", "E"}}, "DEPO_KODU = 2");
  AddReceipt(company, "B", 2, 1);
  Enter({"B", 2, 3}, {"C", 2, 3}).Click("tamambtn");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(3375, "B", 2)));
  EXPECT_EQ(Balance(company, "B", 2), -2);
}

// Each refusal keeps or sends the focus to its field and says why.
TEST_F(QuickEntry, ChecksTheLinesBeforeSaving) {
  AddStock(company, "L", {{"KILIT", "E"}});
  company.Update("TBLSTOKDP", {{"DEPO_KILITLE", "E"}}, "DEPO_KODU = 2");
  auto screen = Open(kQuickEntry);
  // Expects exactly one message and then clears it, so each refusal is judged on its own.
  const auto refused_with = [this](const QString& why) {
    EXPECT_THAT(messages.Texts(), ElementsAre(why));
    messages.Clear();
  };

  EXPECT_FALSE(screen.Fill("STOK_KODU__1", ""));
  refused_with(GetMessageText(-97361));
  EXPECT_FALSE(screen.Fill("STOK_KODU__1", "YOK"));
  refused_with(GetMessageText(-95401, "YOK"));
  EXPECT_FALSE(screen.Fill("STOK_KODU__1", "L"));
  refused_with(GetModulMessageText(1112, kStock));
  EXPECT_FALSE(screen.IsEnabled("STHAR_GCMIK__1"));
  screen.Fill("STOK_KODU__1", "A");
  EXPECT_TRUE(screen.IsEnabled("STHAR_GCMIK__1")) << "another stock opens the line again";

  screen.Fill("STHAR_TARIH__1", "01.03.2026");
  // Fill succeeds although the warehouse is locked: the value is replaced by 0 and the focus may
  // leave, unlike the refused stock codes above.
  EXPECT_TRUE(screen.Fill("DEPO_KODU__1", 2));
  EXPECT_THAT(messages, Showed(kCommon, 97431));
  EXPECT_EQ(screen.Number("DEPO_KODU__1"), 0) << "a locked warehouse";
  screen.Fill({{"STHAR_GCMIK__1", -1}, {"STOK_KODU__2", "B"}, {"DEPO_KODU__2", 1}, {"STHAR_GCMIK__2", -1}});
  // Saves, checks the reason and returns the focused field. Each correction below uncovers the
  // next check, so the order of the calls follows the order of the checks: warehouse, negative
  // quantity, negative STHAR_NF, then a quantity of zero.
  const auto saving_says = [&](int message) {
    messages.Clear();
    screen.Click("tamambtn");
    EXPECT_THAT(messages, Showed(kCommon, message));
    return screen.Focused();
  };
  EXPECT_EQ(saving_says(96171), "DEPO_KODU__1");
  screen.Fill("DEPO_KODU__1", 1);
  EXPECT_EQ(saving_says(92901), "STHAR_GCMIK__1");
  screen.Fill({{"STHAR_GCMIK__1", 0}, {"STHAR_GCMIK__2", 0}, {"STHAR_NF__2", -3}});
  EXPECT_EQ(saving_says(97460), "STHAR_NF__2");
  screen.Fill("STHAR_NF__2", 3);
  EXPECT_EQ(saving_says(97362), "STHAR_GCMIK__1");
  // The opening receipt is still the only movement, so none of the attempts wrote anything.
  EXPECT_EQ(company.Count("TBLSTHAR"), 1);
}

// Another branch's warehouse is not the clerk's to move from: it becomes 0, and the clerk is told why.
TEST_F(QuickEntry, TakesOnlyAWarehouseOfTheSessionsBranch) {
  company.Insert("TBLSTOKDP", {{"DEPO_KODU", 3}, {"SUBE_KODU", 2}, {"DEPO_ISMI", "Depo 3"}});
  auto screen = Open(kQuickEntry);
  screen.Fill({{"STOK_KODU__1", "A"}, {"STHAR_TARIH__1", "01.03.2026"}});
  // The warehouse exists, but in branch 2, and gets the same message and the same 0 as a locked
  // one.
  EXPECT_TRUE(screen.Fill("DEPO_KODU__1", 3));
  EXPECT_THAT(messages, Showed(kCommon, 97431));
  EXPECT_EQ(screen.Number("DEPO_KODU__1"), 0);
}

TEST_F(QuickEntry, AnUnknownOrMissingProjectSaysWhy) {
  // Opens the project fields, which are disabled without this parameter, as the next test shows.
  company.Set("TBLPARAM", {{"YEDEK11", "E"}});
  auto screen = Enter({"A", 1, 4}, {"B", 2, 4});
  EXPECT_FALSE(screen.Fill("PROJE_KODU__1", "P9"));
  EXPECT_THAT(messages, Showed(kCommon, 96175));
  EXPECT_FALSE(screen.Fill("PROJE_KODU__1", ""));
  EXPECT_THAT(messages, Showed(kCommon, 97363));
  // The field was left empty after its refusal, so saving has to check it again and send the focus
  // back.
  screen.Click("tamambtn");
  EXPECT_EQ(screen.Focused(), "PROJE_KODU__1");
  EXPECT_THAT(Stored(), IsEmpty());
}

TEST_F(QuickEntry, WritesNoWarehouseOrProjectThatTheCompanyDoesNotKeep) {
  // Without warehouses the entry needs none, and the rows are stored with 0 for the warehouse and
  // NULL for the project.
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "H"}});
  auto screen = Open(kQuickEntry);
  EXPECT_FALSE(screen.IsEnabled("DEPO_KODU__1"));
  EXPECT_FALSE(screen.IsEnabled("PROJE_KODU__1"));
  screen.Fill({{"STOK_KODU__1", "A"},
               {"STHAR_GCMIK__1", 1},
               {"FISNO__1", "Q1"},
               {"STOK_KODU__2", "B"},
               {"STHAR_GCMIK__2", 1}});
  screen.Click("tamambtn");
  // The missing date is the first thing refused, so neither warehouse nor project was asked for.
  EXPECT_EQ(screen.Focused(), "STHAR_TARIH__1");
  EXPECT_THAT(messages, Showed(kCommon, 2577));
  messages.Clear();
  screen.Fill("STHAR_TARIH__1", "01.03.2026");
  screen.Click("tamambtn");
  EXPECT_THAT(company.Rows("SELECT DEPO_KODU, PROJE_KODU FROM STHAR WHERE FISNO = 'Q1'"),
              ElementsAre("0|NULL", "0|NULL"));
}

TEST_F(QuickEntry, WritesTheVariantOfAConfigurableStock) {
  TurnOnVariants(company);
  AddStock(company, "V");
  AddFeature(company, "RENK", {"K"});
  AddProfile(company, "V", {"RENK"});
  AddVariantCode(company, "V1", "V", {{"RENK", "K"}});
  // V is the receipt into warehouse 2, and saving it without a variant has to write neither line.
  auto screen = Enter({"A", 1, 2}, {"V", 2, 2});
  screen.Click("tamambtn");
  EXPECT_THAT(Stored(), IsEmpty()) << "V needs its variant";

  ScreenDriver(screen.Get<QWidget>("EsnYap2")).Fill("neYapKod", "V1");
  screen.Click("tamambtn");
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, YAPKOD FROM STHAR WHERE FISNO = 'Q1' ORDER BY INCKEYNO"),
              ElementsAre("A|NULL", "V|V1"));
  EXPECT_EQ(Balance(company, "V", 2, "V1"), 2);
}

}  // namespace
