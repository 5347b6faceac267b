/*
 * Exercises the quick change of stock cards and price lists at three levels: the SQL text of a
 * rounding, change objects built in code and run against the company's tables, and the same
 * changes entered by keys and clicks in the forms. Fields travel as indexes into the change's own
 * field lists, so a name is looked up with FieldOf first. The form tests hand their steps to
 * ExpectDialog before RunProgram opens the window, and read the tables again after it returns.
 * Where one window goes through several outcomes, the messages are cleared in between, so that a
 * check sees only what the last step showed.
 */
#include "stock/pricing/screens/quick_change.h"

#include <QScopedValueRollback>

#include "controls/edits/combo_box.h"
#include "controls/edits/custom_edit.h"
#include "controls/edits/list_box.h"
#include "controls/edits/radio_group.h"
#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "platform/ui/containers.h"
#include "stock/pricing/screens/card_quick_change.h"
#include "stock/pricing/screens/price_list_copy.h"
#include "stock/pricing/screens/quick_change_form.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"
#include "tests/support/sql_log.h"

namespace {

using testing::ElementsAre;

// The index is good only for the list it was looked up in: restriction_fields and change_fields
// are separate lists, and another table choice brings other lists. Case is ignored and the first
// match wins.
int FieldOf(const std::vector<QuickField>& fields, const QString& name) {
  for (int i = 0; i < int(fields.size()); ++i)
    if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  // -1 tells that the table does not offer the field, which some tests expect. A test that goes on
  // to use the result as an index has to know that the name is there.
  return -1;
}

// On the card change's restriction page: the change is held to the stock.
void OnlyTheStock(ScreenDriver& screen, const QString& stock) {
  // The ASSERT macros leave only this helper, not the test that calls it, so callers wrap the call
  // in ASSERT_NO_FATAL_FAILURE to stop there as well.
  auto& form = screen.Form<TSHizliDegForm>();
  form.AddRestriction(FieldOf(form.Change().restriction_fields, "STOK_KODU"));
  // AddRestriction only puts the entry into the list. Its editor stays disabled until Space is
  // pressed on the list, so the focus must be there before Value1 can be filled.
  ASSERT_TRUE(screen.Focus("KisitLB"));
  screen.Press(Qt::Key_Space);
  ASSERT_TRUE(screen.Fill("Value1", stock));
  // OKBtn1 stores the entry and closes the editor; until then the lists and the change button stay
  // disabled.
  screen.Click("OKBtn1");
}

// On the card change's change page: an entry of the field, opened in its editor.
void OpenTheEntryOf(ScreenDriver& screen, const QString& field) {
  auto& form = screen.Form<TSHizliDegForm>();
  // The entry is left open on purpose: the caller fills in the value and stores it with OKBtn2. An
  // entry that is never stored stays out of the update statement.
  form.AddChange(FieldOf(form.Change().change_fields, field));
  ASSERT_TRUE(screen.Focus("ChangeLB"));
  screen.Press(Qt::Key_Space);
}

// "Aşağı" and "Yukarı" go to the multiples of the step around the value and stay on a multiple: moving a full
// step first would make a price of 12 a price of 0 at step 10.
// The statements are written for the session's server.
using QuickRoundingText = CompanyTest;

TEST_F(QuickRoundingText, DownAndUpGoToTheStepsAroundTheValue) {
  EXPECT_EQ(QuickRounded("X", qrNone, "C-0.1"), "ROUND(X,1)");
  // The inner ROUND to six decimals pulls a quotient that is a hair off a whole number back onto
  // it before FLOOR or CEILING sees it. Without it a quotient of 122.9999999 at step 0.1 would go
  // down to 122 and give 12.2, although the value stands on 12.3.
  EXPECT_EQ(QuickRounded("X", qrDown, "D-10"), "ROUND(FLOOR(ROUND((X)/10.0,6))*10.0,0)");
  EXPECT_EQ(QuickRounded("X", qrUp, "B-0.01"), "ROUND(CEILING(ROUND((X)/0.01,6))*0.01,2)");
  // To the nearest 250 goes by way of 25: the quotient is rounded to tens and multiplied back.
  // 1130 / 25 is 45.2, which rounds to 50, and 50 * 25 is 1250.
  EXPECT_EQ(QuickRounded("X", qrNone, "250"), "ROUND((X)/25.0,-1)*25.0 ");
  EXPECT_EQ(QuickRounded("X", qrDown, "250"), "ROUND(FLOOR(ROUND((X)/250.0,6))*250.0,0)");
  EXPECT_EQ(QuickRounded("X", qrNone, "25"), "ROUND((X)/25.0,-0)*25.0 ");
  // A step that the rounding does not take, or that is no number at all, leaves the expression as
  // it is instead of failing.
  EXPECT_EQ(QuickRounded("X", qrNone, "0.5"), "X");
  EXPECT_EQ(QuickRounded("X", qrUp, "abc"), "X");
  // With false the two decimal steps, B-0.01 and C-0.1, are left out. The six that remain match
  // the shorter count that the form's step combo is checked for.
  EXPECT_THAT(QuickSteps(false), ElementsAre("A-0", "D-10", "E-100", "F-1000", "G-10000", "H-100000"));
}

// Oracle rounds up with CEIL, and knows no CEILING.
TEST_F(QuickRoundingText, RoundsUpInTheOracleForm) {
  // The guard puts the server type back when the test is left, also by a failed assertion, so that
  // statements written afterwards are not in the Oracle form.
  const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);
  EXPECT_EQ(OracleSql("UPDATE STSABIT SET SATIS_FIAT1 = " + QuickRounded("SATIS_FIAT1", qrUp, "D-10")),
            "UPDATE STSABIT SET SATIS_FIAT1 = ROUND(CEIL(ROUND((SATIS_FIAT1)/10.0,6))*10.0,0)");
  // Rounding down reads the same for both servers, since FLOOR is known to both; only rounding up
  // needs another word.
  EXPECT_EQ(QuickRounded("X", qrDown, "250"), "ROUND(FLOOR(ROUND((X)/250.0,6))*250.0,0)");
}

// As the database computes them: no division of integers shows.
TEST(QuickRounding, TheDatabaseGivesTheValuesOfTheSteps) {
  // A plain TEST without a fixture, so it opens a company of its own to have a database that can
  // compute the expressions.
  Company company;
  struct Case {
    const char* x;
    QuickRounding rounding;
    const char* step;
    double result;
  };
  // The values are given as SQL text, several as bare integers, because the divisor's ".0" is what
  // keeps the fraction: 17 / 10.0 is 1.7 and goes up to 2, so 20, while an integer division would
  // give 1 and end at 10. Further: 1120 / 250.0 is 4.48, down to 4 is 1000 and up to 5 is 1250;
  // 12.344 / 0.01 is 1234.4, up to 1235 is 12.35. Values already on a step, such as 10 or 1000,
  // must stay.
  const Case cases[] = {
      {"17", qrDown, "D-10", 10},    {"12", qrDown, "D-10", 10},        {"10", qrDown, "D-10", 10},
      {"17", qrUp, "D-10", 20},      {"10", qrUp, "D-10", 10},          {"17", qrNone, "D-10", 20},
      {"1120", qrDown, "250", 1000}, {"1120", qrUp, "250", 1250},       {"1000", qrDown, "250", 1000},
      {"1130", qrNone, "250", 1250}, {"12.344", qrUp, "B-0.01", 12.35}, {"12.3", qrDown, "C-0.1", 12.3},
      {"7", qrUp, "A-0", 7},         {"7.2", qrUp, "A-0", 8},           {"1234", qrDown, "E-100", 1200},
      {"1234", qrUp, "F-1000", 2000}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(company.Number("SELECT " + QuickRounded(c.x, c.rounding, c.step)), c.result)
        << c.x << " " << c.step << " " << c.rounding;
}

// The demo's cards of group BAKLIYAT.
class QuickChangeStories : public DemoTest {
 protected:
  // Builds a fresh change for the card table: within the group, the sales price becomes the
  // purchase price plus 30 percent, rounded as asked. Nothing is written until the caller runs
  // Change().
  QuickChange Cards(const QString& expression_step, QuickRounding rounding) {
    QuickChange change = StockQuickChange(0);
    change.restrictions.push_back(
        {.field = FieldOf(change.restriction_fields, "GRUP_KODU"), .value1 = "BAKLIYAT"});
    // Both field and based_on are indexes into change_fields, whereas the restriction above is
    // looked up in restriction_fields. Mixing the two lists would silently address another column.
    change.changes.push_back({.field = FieldOf(change.change_fields, "SATIS_FIAT1"),
                              .based_on = FieldOf(change.change_fields, "ALIS_FIAT1"),
                              .calculation = qkPercent,
                              .constant = "30",
                              .rounding = rounding,
                              .step = expression_step});
    return change;
  }
  double Price(const char* stock) const {
    return company.Number(QString("SELECT SATIS_FIAT1 FROM TBLSTSABIT WHERE STOK_KODU = '") + stock + "'");
  }
};

TEST_F(QuickChangeStories, CardsOfAGroupTakeTheirPurchasePricePlusAShareRounded) {
  // Cleared first, so that the mark 'X' found later can only come from the change. Comparing its
  // count with the size of the group shows that the update reached as many cards as the
  // restriction names.
  company.Execute("UPDATE TBLSTSABIT SET UPDATE_KODU = NULL");
  const double other = company.Number("SELECT SATIS_FIAT1 FROM TBLSTSABIT WHERE GRUP_KODU <> 'BAKLIYAT'");
  Cards("C-0.1", qrNone).Change();
  EXPECT_DOUBLE_EQ(Price("BAK-001"), 80.6);
  EXPECT_DOUBLE_EQ(Price("BAK-003"), 35.8);
  EXPECT_EQ(company.Count("TBLSTSABIT", "UPDATE_KODU = 'X'"),
            company.Count("TBLSTSABIT", "GRUP_KODU = 'BAKLIYAT'"));
  EXPECT_DOUBLE_EQ(company.Number("SELECT SATIS_FIAT1 FROM TBLSTSABIT WHERE GRUP_KODU <> 'BAKLIYAT'"), other);
  // A repeated change does not build on the previous result, because it starts from the purchase
  // price again. The value before rounding stays 80.6: 8.06 steps of ten go down to 8, which is
  // 80, and up to 9, which is 90.
  Cards("D-10", qrDown).Change();
  EXPECT_DOUBLE_EQ(Price("BAK-001"), 80);
  Cards("D-10", qrUp).Change();
  EXPECT_DOUBLE_EQ(Price("BAK-001"), 90);
}

// The cards are restricted by their own branch and tax fields, the extension and the planning rows by the
// user fields.
TEST_F(QuickChangeStories, EachTableOffersItsOwnRestrictionFields) {
  const QuickChange cards = StockQuickChange(0);
  EXPECT_EQ(cards.restriction_fields.size(), 42u);
  EXPECT_EQ(FieldOf(cards.restriction_fields, "KULL1N"), -1);
  EXPECT_EQ(cards.restriction_fields.back().caption, GetMessageText(1588));
  // The lookup of the user field points to STSABITEK for both choices, so it follows the field
  // that is restricted and not the table that is changed.
  for (const int choice : {1, 2}) {
    const QuickChange other = StockQuickChange(choice);
    EXPECT_EQ(FieldOf(other.restriction_fields, "ALIS_KDV_KODU"), -1) << choice;
    const int user = FieldOf(other.restriction_fields, "KULL1N");
    // Fatal, unlike the checks around it, because the index is used to reach into the list on the
    // next line.
    ASSERT_GE(user, 0) << choice;
    EXPECT_EQ(other.restriction_fields[user].caption, GetMessageText(1682));
    EXPECT_EQ(other.LookupTable(user), "STSABITEK");
  }
}

TEST_F(QuickChangeStories, AConstantThatIsNoNumberIsRefusedAndNothingChanges) {
  QuickChange change = Cards("", qrNone);
  // The valid constant is replaced after the change has been built, so the refusal must come from
  // Change() itself. The price is read before and after to show that the exception came ahead of
  // the write.
  change.changes.front().constant = "otuz";
  const double before = Price("BAK-001");
  EXPECT_THROW(change.Change(), EKavrelWarning);
  EXPECT_DOUBLE_EQ(Price("BAK-001"), before);
  EXPECT_FALSE(CodeConstantExists("GRUP_KODU", "YOK"));
  EXPECT_TRUE(CodeConstantExists("GRUP_KODU", "BAKLIYAT"));
}

// A wide integer changes as a number, refused when its constant is none; a long text takes its constant as
// text.
TEST_F(QuickChangeStories, AWideIntegerIsANumberAndALongTextATextField) {
  QuickChange change;
  change.table = "TBLINTERNALLOG";
  change.primary = "INCKEYNO";
  // The first query describes the restriction fields and the second the change fields. WHERE 1=2
  // returns no rows, since only the columns' names and types are wanted, and the CAST supplies a
  // wide integer column without needing one in the table.
  change.ReadFields("SELECT INCKEYNO FROM TBLINTERNALLOG WHERE 1=2", {},
                    "SELECT CAST(0 AS BIGINT) BUYUK, YENI_DEGER FROM TBLINTERNALLOG WHERE 1=2", {});
  ASSERT_EQ(change.change_fields.size(), 2u);
  EXPECT_TRUE(IsComputedField(change.change_fields[0].type));
  EXPECT_FALSE(IsComputedField(change.change_fields[1].type));
  // The type of the field decides how the constant is written: the number goes in with a decimal
  // part and without quotes, the text between quotes. That is why the same "on iki" is refused for
  // field 0 and accepted for field 1.
  EXPECT_EQ(change.SetItem({.field = 0, .constant = "12"}), "BUYUK = 12.0");
  EXPECT_THROW(change.SetItem({.field = 0, .constant = "on iki"}), EKavrelWarning);
  EXPECT_EQ(change.SetItem({.field = 1, .constant = "on iki"}), "YENI_DEGER = 'on iki'");
}

TEST_F(QuickChangeStories, ParenthesesAndOrJoinTheRestrictions) {
  QuickChange change = StockQuickChange(0);
  const int code = FieldOf(change.restriction_fields, "STOK_KODU");
  // Parentheses are entries of the same list as the conditions, told apart by their marker, so the
  // order of the list is the order of the WHERE text. and_ = false joins an entry to the one
  // before it with OR. No card has both codes, so an AND here would return no rows.
  change.restrictions = {{.marker = kOpen},
                         {.field = code, .value1 = "BAK-001"},
                         {.field = code, .value1 = "BAK-005", .and_ = false},
                         {.marker = kClose}};
  // An ordering can be appended because this change has no order entry; with one, KisitSQLVer()
  // already writes an ordering of its own.
  EXPECT_THAT(company.Rows(change.KisitSQLVer() + " ORDER BY 1"), ElementsAre("BAK-001", "BAK-005"));
  EXPECT_TRUE(change.WhereText().contains("OR")) << change.WhereText();
}

TEST_F(QuickChangeStories, AListIsCopiedToANewDateAndTheStocksAlreadyThereAreChanged) {
  QuickChange change = PriceListQuickChange();
  // The price is based on itself: field 0 times 1.08. In the copy the base is the price that the
  // stock has at the new date, when it has a row there already.
  change.changes.push_back(
      {.field = 0, .based_on = 0, .calculation = qkMultiply, .constant = "1.08", .step = "B-0.01"});
  const int year = ToQDate(Today()).year();
  // This stock already has a row at the new date, with a price unlike the one it gets in January.
  // The two prices tell an update of the existing row from a copy of the old one.
  company.Insert("TBLSTOKFIAT", {{"STOKKODU", "BAK-003"},
                                 {"A_S", "S"},
                                 {"BASTAR", QString("%1-04-01").arg(year)},
                                 {"FIYAT1", 85.00},
                                 {"SUBE_KODU", -1}});
  // The earlier rows go before the January row is inserted, since this DELETE covers every date
  // before April and would take that row as well. Afterwards 30 is the stock's only price before
  // April.
  company.Execute("DELETE FROM TBLSTOKFIAT WHERE STOKKODU = 'BAK-003' AND BASTAR < '" +
                  QString::number(year) + "-04-01'");
  company.Insert("TBLSTOKFIAT", {{"STOKKODU", "BAK-003"},
                                 {"A_S", "S"},
                                 {"BASTAR", QString("%1-01-01").arg(year)},
                                 {"FIYAT1", 30},
                                 {"SUBE_KODU", -1}});
  HizliFiyatListesiDegistir(change, {.old_side = u'S',
                                     .old_start = EncodeDate(year, 1, 1),
                                     .new_side = u'S',
                                     .new_start = EncodeDate(year, 4, 1)});
  // Reads one stock's price at the new date for the sales side. Rows without a price group are
  // asked for, so that a group's own price does not appear as a second element.
  const auto april = [&](const char* stock) {
    return company.Rows(
        QString(
            "SELECT FIYAT1 FROM TBLSTOKFIAT WHERE A_S = 'S' AND FIYATGRUBU IS NULL AND BASTAR = '%1-04-01' "
            "AND STOKKODU = '%2'")
            .arg(year)
            .arg(stock));
  };
  EXPECT_THAT(april("BAK-001"), ElementsAre("90.4"));
  EXPECT_THAT(april("BAK-005"), ElementsAre("59.78"));
  // 85 * 1.08 is 91.8, so the row already in April was raised. A copy of January would have given
  // 30 * 1.08, which is 32.4.
  EXPECT_THAT(april("BAK-003"), ElementsAre("91.8"));
  // Without old_start there is no list to copy from, and the refusal comes before any row of the
  // new date is written, as the count below shows.
  EXPECT_THROW(HizliFiyatListesiDegistir(
                   change, {.old_side = u'S', .new_side = u'S', .new_start = EncodeDate(year, 5, 1)}),
               EKavrelWarning);
  EXPECT_EQ(company.Count("TBLSTOKFIAT", QString("BASTAR = '%1-05-01'").arg(year)), 0);
}

}  // namespace

namespace {

using QuickChangeForms = DemoTest;

TEST_F(QuickChangeForms, TheCardAndListChangesOpenOnTheDemo) {
  for (const int program : {100}) {  // 297 is offered without detailed lists
    int pages = 0;
    // The steps are registered first and run while RunProgram has the window open. pages starts at
    // 0, so the check after RunProgram also fails if the window never came.
    ExpectDialog([&](ScreenDriver& screen) {
      pages = screen.Get<TPageControl>("HizDegPageControl").count();
      // The decimal steps come with the approved version 3.0.2.
      EXPECT_EQ(screen.Get<TKavComboBox>("YuvarlaCombo").count(), Session().Ver302() ? 8 : 6);
      screen.Screenshot("quick-change-" + QString::number(program));
      screen.Close();
    });
    company.RunProgram(program);
    EXPECT_EQ(pages, 4) << program;
  }
}

// The buttons that change stand on the change page only; with nothing to change the window closes without a
// word.
TEST_F(QuickChangeForms, TheCardChangeShowsItsButtonsOnTheChangePageAndClosesQuietlyWithNothingToDo) {
  ExpectDialog([](ScreenDriver& screen) {
    EXPECT_EQ(screen.Form().windowTitle(), "Stok Hızlı Değişiklik");
    EXPECT_FALSE(screen.IsVisible("ChangeBtn1"));
    screen.Click("TabSheet1");
    EXPECT_FALSE(screen.IsVisible("BrowseBtn3"));
    screen.Click("ChangeTabSheet");
    EXPECT_TRUE(screen.IsVisible("ChangeBtn1"));
    screen.Click("ChangeBtn1");
    EXPECT_FALSE(screen.IsOpen());
    // Only reached with an open window if the expectation above failed. Closing it lets RunProgram
    // come back and the rest of the test report.
    if (screen.IsOpen()) screen.Close();
  });
  company.RunProgram(100);
  EXPECT_THAT(messages, ShowedNothing());
}

TEST_F(QuickChangeForms, TheCardChangeOffersValuesParenthesesAndChecksItsCodes) {
  ExpectDialog([this](ScreenDriver& screen) {
    auto& form = screen.Form<TSHizliDegForm>();
    screen.Click("KisitTabSheet");
    // Only "(" may open the list; "And (" and "Or (" need a condition before them.
    EXPECT_TRUE(screen.IsEnabled("mnParAc"));
    EXPECT_FALSE(screen.IsEnabled("mnAndParAc"));
    EXPECT_FALSE(screen.IsEnabled("tbParBitir"));
    // The opened parenthesis alone does not enable the closing button; a condition has to stand
    // inside first, which the following checks show once GRUP_KODU is added.
    screen.Click("tbParBasla");
    EXPECT_TRUE(screen.IsEnabled("mnNotParAc"));
    form.AddRestriction(FieldOf(form.Change().restriction_fields, "GRUP_KODU"));
    EXPECT_TRUE(screen.IsEnabled("mnOrParAc"));
    EXPECT_TRUE(screen.IsEnabled("tbParBitir"));
    EXPECT_FALSE(screen.IsEnabled("Value1")) << "the editor opens on the entry";
    ASSERT_TRUE(screen.Focus("KisitLB"));
    screen.Press(Qt::Key_Space);
    EXPECT_FALSE(screen.IsEnabled("KisitLB")) << "the lists wait while an entry is edited";
    EXPECT_FALSE(screen.IsEnabled("ChangeBtn1"));
    // The answer is laid down before the click, because the lookup opens and takes it within
    // ClickLookup.
    ChooseInLookup("BAKLIYAT");
    screen.ClickLookup("Value1");
    EXPECT_EQ(screen.Text("Value1"), "BAKLIYAT");
    screen.Click("OKBtn1");
    EXPECT_TRUE(screen.IsEnabled("KisitLB"));
    EXPECT_FALSE(screen.IsEnabled("Value1"));
    screen.Click("tbParBitir");
    EXPECT_FALSE(screen.IsEnabled("tbParBitir")) << "every parenthesis is closed";
    screen.Screenshot("quick-change-restrictions");
    // The query is run rather than compared as text, which proves that the parenthesis and its
    // condition form a valid statement.
    EXPECT_THAT(company.Rows(form.Change().KisitSQLVer()), testing::Contains("BAK-001"));

    screen.Click("ChangeTabSheet");
    ASSERT_NO_FATAL_FAILURE(OpenTheEntryOf(screen, "GRUP_KODU"));
    EXPECT_FALSE(screen.IsEnabled("AccordingCombo")) << "a text takes a constant only";
    // Fill returns false when the edit refuses the value. The check against the existing groups
    // happens on entry, long before the change is run.
    EXPECT_FALSE(screen.Fill("ConstValueEdit", "YOK")) << "no such group";
    EXPECT_TRUE(screen.Fill("ConstValueEdit", "BAKLIYAT"));
    screen.Screenshot("quick-change-changes");
    // The browse button opens a second window on top of the form, so its steps have to be
    // registered before the click, as with the form itself.
    ExpectDialog([](ScreenDriver& values) {
      EXPECT_THAT(values.Get<TGrid>("DataDisp_Grid").RecordCount(), testing::Gt(1));
      values.Close();
    });
    screen.Click("BrowseBtn2");
    screen.Click("OKBtn2");
    EXPECT_THAT(form.Change().UpdateSql().toStdString(), testing::HasSubstr("GRUP_KODU = 'BAKLIYAT'"));

    // This entry is no column to be set: its value is a list of branches that is picked in a
    // window of its own and kept in excluded_branches. The button for it is shown for this field.
    ASSERT_NO_FATAL_FAILURE(OpenTheEntryOf(screen, "HARIC_SUBE"));
    EXPECT_TRUE(screen.IsVisible("ConstValRehBtn"));
    EXPECT_FALSE(screen.IsEnabled("OnayButton1"));
    ExpectDialog([](ScreenDriver& branches) {
      auto& list = branches.Get<TDBCheckListBox>("cbSubeList");
      ASSERT_GT(list.count(), 0);
      // Ticks the first branch by its position in the list; the checks below expect its code, "2",
      // both in the change and in the edit.
      list.SetChecked(0, true);
      branches.Click("OkBtn");
    });
    screen.Click("ConstValRehBtn");
    EXPECT_THAT(form.Change().excluded_branches, testing::ElementsAre("2"));
    EXPECT_EQ(screen.Text("ConstValueEdit"), "2");
    // Closed without ChangeBtn1, so that the entries collected here are never written to the demo.
    screen.Close();
  });
  company.RunProgram(100);
}

// A field added to the change list but never given its value changes nothing: the names of the cards stay.
TEST_F(QuickChangeForms, AChangeEntryWithoutItsValueChangesNothing) {
  // Counts the cards without a name. If the entry without a value went into the update, it would
  // blank the names and raise this count.
  const QString names = "SELECT COUNT(*) FROM TBLSTSABIT WHERE STOK_ADI IS NULL OR STOK_ADI = ''";
  const double empty_before = company.Number(names);
  ExpectDialog([](ScreenDriver& screen) {
    auto& form = screen.Form<TSHizliDegForm>();
    screen.Click("ChangeTabSheet");
    // Added but never opened, so it is not stored. OpenTheEntryOf adds and opens a second entry,
    // which alone gets a value.
    form.AddChange(FieldOf(form.Change().change_fields, "STOK_ADI"));
    ASSERT_NO_FATAL_FAILURE(OpenTheEntryOf(screen, "GRUP_KODU"));
    ASSERT_TRUE(screen.Fill("ConstValueEdit", "BAKLIYAT"));
    screen.Click("OKBtn2");
    const QString update = form.Change().UpdateSql();
    EXPECT_TRUE(update.contains("GRUP_KODU = 'BAKLIYAT'")) << update;
    EXPECT_FALSE(update.contains("STOK_ADI")) << update;
    screen.Click("ChangeBtn1");
    if (screen.IsOpen()) screen.Close();
  });
  company.RunProgram(100);
  EXPECT_EQ(company.Number(names), empty_before);
  // With no restriction every card takes the group. This shows that the update did run, so the
  // unchanged names are not merely the result of a change that never happened.
  EXPECT_EQ(company.Count("TBLSTSABIT", "GRUP_KODU = 'BAKLIYAT'"), company.Count("TBLSTSABIT"));
}

// By keys: a change of the planning table reaches every planning row of the chosen stock, with or without an
// account or a variant code, as its approved change does; another stock keeps its rows.
TEST_F(QuickChangeForms, APlanningChangeReachesEveryPlanningRowOfTheChosenStock) {
  const auto lead_times = [this](const char* stock) {
    return company.Rows(
        QString("SELECT TEDARIK_SURESI FROM TBLCARISTOK WHERE STOK_KODU = '%1' ORDER BY 1").arg(stock));
  };
  const QStringList other = lead_times("PAK-001");
  // Checked up front, because the expected result lists three values. With fewer rows in the demo
  // the test would no longer cover rows with and without the optional codes.
  ASSERT_EQ(lead_times("BAK-001").size(), 3);
  ExpectDialog([](ScreenDriver& screen) {
    auto& form = screen.Form<TSHizliDegForm>();
    // The table is chosen before any entry is made, since the choice decides which fields are
    // offered and the helpers look their indexes up in the lists of that moment.
    ASSERT_TRUE(screen.Fill("DegisRG", GetMessageText(2141)));
    screen.Click("KisitTabSheet");
    ASSERT_NO_FATAL_FAILURE(OnlyTheStock(screen, "BAK-001"));
    screen.Click("ChangeTabSheet");
    const QuickChange& change = form.Change();
    ASSERT_NO_FATAL_FAILURE(OpenTheEntryOf(screen, "TEDARIK_SURESI"));
    // The lead time is based on itself and still ends at 9 in all three rows, whatever they held.
    // The base is named because a number entry is not accepted without one.
    ASSERT_TRUE(screen.Fill(
        {{"AccordingCombo", change.change_fields[FieldOf(change.change_fields, "TEDARIK_SURESI")].caption},
         {"HesapTipiCombo", GetMessageText(1531)},
         {"ConstValueEdit", "9"}}));
    screen.Click("OKBtn2");
    screen.Click("ChangeBtn1");
    if (screen.IsOpen()) screen.Close();
  });
  company.RunProgram(100);
  EXPECT_THAT(messages, Showed(100, 501));
  EXPECT_THAT(lead_times("BAK-001"), ElementsAre("9", "9", "9"));
  EXPECT_EQ(lead_times("PAK-001"), other);
}

// By keys: a number entry needs the field it is based on and its calculation, for a fixed value too; without
// them the editor says so and stays open.
TEST_F(QuickChangeForms, ANumberEntryNeedsItsBaseAndItsCalculation) {
  ExpectDialog([this](ScreenDriver& screen) {
    auto& form = screen.Form<TSHizliDegForm>();
    screen.Click("ChangeTabSheet");
    ASSERT_NO_FATAL_FAILURE(OpenTheEntryOf(screen, "SATIS_FIAT1"));
    ASSERT_TRUE(screen.Fill("ConstValueEdit", "5"));
    // Announced before the click that raises the error, so that the message counts as expected.
    messages.AllowErrors();
    screen.Click("OKBtn2");
    EXPECT_THAT(messages, ShowedText(GetModulMessageText(502, 100).arg(GetMessageText(-97843).trimmed(),
                                                                       GetMessageText(-97918).trimmed())));
    EXPECT_TRUE(screen.IsEnabled("ConstValueEdit"));
    // The entry is in the list from the moment it was added; stored is what tells that it has been
    // accepted. The refusal must leave it false.
    EXPECT_FALSE(form.Change().changes.front().stored);
    screen.Close();
  });
  company.RunProgram(100);
}

// By keys: a price that the column cannot hold is refused before anything is written, in the user's words,
// and the set-up stays for the user to mend.
TEST_F(QuickChangeForms, AValueTheColumnCannotHoldIsRefusedAndTheFormStays) {
  const QString price = "SELECT SATIS_FIAT1 FROM TBLSTSABIT WHERE STOK_KODU = 'BAK-001'";
  const double before = company.Number(price);
  ExpectDialog([this](ScreenDriver& screen) {
    auto& form = screen.Form<TSHizliDegForm>();
    screen.Click("KisitTabSheet");
    QStringList captions;
    for (const QuickField& field : form.Change().restriction_fields) captions << field.caption;
    EXPECT_THAT(captions, testing::Contains("Üretici Kodu"));
    ASSERT_NO_FATAL_FAILURE(OnlyTheStock(screen, "BAK-001"));
    screen.Click("ChangeTabSheet");
    ASSERT_NO_FATAL_FAILURE(OpenTheEntryOf(screen, "SATIS_FIAT1"));
    ASSERT_TRUE(screen.Fill({{"AccordingCombo", GetMessageText(1113)},
                             {"HesapTipiCombo", GetMessageText(1531)},
                             {"ConstValueEdit", "9999999999999999999999999"}}));
    screen.Click("OKBtn2");
    messages.AllowErrors();
    screen.Press(Qt::Key_D, Qt::AltModifier);  // "&Değiştir", which clicks itself a moment later
    // The shortcut returns before the button's click has happened, so the test waits for the
    // message; checking at once could find none and an unchanged window.
    screen.WaitUntil([this] { return !messages.Empty(); }, 2000);
    EXPECT_TRUE(screen.IsOpen());
    EXPECT_THAT(messages, ShowedText(GetMessageText(1113) + " bu değeri tutamaz"));
    EXPECT_EQ(form.Change().changes.size(), 1u);
    // A failure of the database does not close it either.
    form.Change().changes.front().constant = "5";
    // The constant is now one that the column can hold, so the change gets as far as the UPDATE,
    // and that statement is made to fail. The same window thus meets a refusal before the write
    // and a failure during it, and the price must survive both.
    company.FailSql("UPDATE STSABIT SET");
    messages.Clear();
    screen.Click("ChangeBtn1");
    EXPECT_TRUE(screen.IsOpen());
    EXPECT_THAT(messages, Showed(255, 439));
    screen.Close();
  });
  company.RunProgram(100);
  EXPECT_DOUBLE_EQ(company.Number(price), before);
}

// By keys: the sales price of a card from its purchase price plus 30 percent, 80.6, rounded "Aşağı" by "D-10"
// is 80, the step below it, not a full step lower.
TEST_F(QuickChangeForms, RoundingDownByAStepTakesTheMultipleBelowTheValue) {
  const QString price = "SELECT SATIS_FIAT1 FROM TBLSTSABIT WHERE STOK_KODU = 'BAK-001'";
  ExpectDialog([](ScreenDriver& screen) {
    auto& form = screen.Form<TSHizliDegForm>();
    const QuickChange& change = form.Change();
    screen.Click("KisitTabSheet");
    ASSERT_NO_FATAL_FAILURE(OnlyTheStock(screen, "BAK-001"));
    screen.Click("ChangeTabSheet");
    ASSERT_NO_FATAL_FAILURE(OpenTheEntryOf(screen, "SATIS_FIAT1"));
    // The same change as Cards("D-10", qrDown) makes, but put together from what the user sees:
    // combos are chosen by caption or message text, so the index is only used to find the caption.
    ASSERT_TRUE(screen.Fill(
        {{"AccordingCombo", change.change_fields[FieldOf(change.change_fields, "ALIS_FIAT1")].caption},
         {"HesapTipiCombo", GetMessageText(2440)},
         {"ConstValueEdit", "30"},
         {"YuvarTip", GetMessageText(-1494)},
         {"YuvarlaCombo", "D-10"}}));
    screen.Click("OKBtn2");
    screen.Click("ChangeBtn1");
    if (screen.IsOpen()) screen.Close();
  });
  company.RunProgram(100);
  EXPECT_DOUBLE_EQ(company.Number(price), 80);
}

// The editors by keys: several fields are added at once, a stored entry opens again as it was, the second
// value stands only for BETWEEN, and an order entry's direction can be turned.
TEST_F(QuickChangeForms, AnEntryOpensAgainAsItWasAndAnOrderCanBeTurned) {
  ExpectDialog([](ScreenDriver& screen) {
    auto& form = screen.Form<TSHizliDegForm>();
    const QuickChange& change = form.Change();
    screen.Click("KisitTabSheet");
    auto& fields = screen.Get<TListBox>("SahaLB1");
    // Two fields are selected together and one click on IncBtn1 adds both, which the size below
    // confirms.
    for (const char* name : {"STOK_KODU", "GRUP_KODU"})
      fields.item(FieldOf(change.restriction_fields, name))->setSelected(true);
    screen.Click("IncBtn1");
    ASSERT_EQ(change.restrictions.size(), 2u);

    ASSERT_TRUE(screen.Focus("KisitLB"));
    screen.Press(Qt::Key_Space);
    EXPECT_TRUE(screen.IsEnabled("AndOrRadioGroup"));
    EXPECT_FALSE(screen.IsVisible("Value2"));
    // The kind of condition comes first, because Value2 is hidden until BETWEEN is chosen and
    // could not be filled before that.
    ASSERT_TRUE(screen.Fill({{"KisitTurCombo", GetMessageText(-1235)},
                             {"Value1", "A"},
                             {"Value2", "C"},
                             {"AndOrRadioGroup", GetMessageText(-1217)},
                             {"NotRadioGroup", GetMessageText(-1219)}}));
    screen.Click("OKBtn1");
    EXPECT_THAT(change.WhereText().toStdString(), testing::HasSubstr("BETWEEN 'A' AND 'C')"));
    ASSERT_TRUE(screen.Focus("KisitLB"));
    screen.Press(Qt::Key_Space);
    // The editor is filled from the stored entry, not from what was left in its controls: it was
    // closed by OKBtn1 and opened again, and both groups must be back on their second choice.
    EXPECT_EQ(screen.Get<TRadioGroup>("AndOrRadioGroup").ItemIndex(), 1);
    screen.Screenshot("quick-change-entry-again");
    EXPECT_EQ(screen.Text("Value1"), "A");
    EXPECT_EQ(screen.Text("Value2"), "C");
    EXPECT_EQ(screen.Get<TRadioGroup>("NotRadioGroup").ItemIndex(), 1);
    screen.Click("CancelBtn1");
    EXPECT_FALSE(screen.IsEnabled("Value1"));
    // The entry opened so far was the second one, which can be joined to the one before it. Going
    // back to the first also shows that the BETWEEN of the other entry does not leave its second
    // value visible.
    screen.Get<TListBox>("KisitLB").SetItemIndex(0);
    ASSERT_TRUE(screen.Focus("KisitLB"));
    screen.Press(Qt::Key_Space);
    EXPECT_FALSE(screen.IsVisible("Value2"));
    EXPECT_FALSE(screen.IsEnabled("AndOrRadioGroup")) << "the first entry joins nothing";
    screen.Click("CancelBtn1");

    screen.Click("TabSheet1");
    // The order list offers the restriction fields in the same sequence, so an index from
    // restriction_fields picks the right line here too.
    screen.Get<TListBox>("OrderSahaLB").SetItemIndex(FieldOf(change.restriction_fields, "STOK_KODU"));
    screen.Click("BitBtn1");
    EXPECT_FALSE(screen.IsEnabled("SiralamaRG"));
    ASSERT_TRUE(screen.Focus("OrderLB"));
    screen.Press(Qt::Key_Space);
    ASSERT_TRUE(screen.Fill("SiralamaRG", "Azalan"));
    screen.Click("SiraOkBtn");
    EXPECT_FALSE(screen.IsEnabled("SiralamaRG"));
    EXPECT_THAT(change.KisitSQLVer().toStdString(), testing::HasSubstr("STOK_KODU DESC"));
    screen.Close();
  });
  company.RunProgram(100);
}

// The list copy of the older price lists: a code of the stock mask must exist, and the current prices are
// taken on a base date.
TEST_F(QuickChangeForms, TheListCopyChecksItsMaskAndNamesTheBaseDate) {
  // The parameter is set in the table and in GV() together, so that the program finds the older
  // price lists in whichever of the two it reads.
  company.Set("TBLPARAM", {{"DETAYLI_FIAT_LISTESI", "H"}});
  GV().Detay_Fiyat_Listesi = false;
  ExpectDialog([](ScreenDriver& screen) {
    EXPECT_FALSE(screen.Fill("grupkodu", "YOK")) << "no such group";
    EXPECT_TRUE(screen.Fill("grupkodu", "BAKLIYAT"));
    EXPECT_FALSE(screen.Fill("kod5", "YOK"));
    // The refused code is taken out again, so that the steps after it start from a mask that holds
    // only an existing group.
    screen.Get<TCustomEdit>("kod5").Clear();
    // The box is ticked and then cleared: the label has to follow in both directions, since the
    // same date edit serves as base date and as start date.
    screen.Click("ChbGuncel");
    EXPECT_EQ(screen.Text("ebastarLabel"), "Baz Tarihi");
    screen.Click("ChbGuncel");
    EXPECT_EQ(screen.Text("ebastarLabel"), "Baş. Tarihi");
    screen.Close();
  });
  company.RunProgram(297);
}

// The list copy by keys: without a valid new start date the price page shows with the focus on that date;
// without a change entry "Değiştir" does nothing and the form stays; a copy that fails keeps the form and its
// set-up and writes nothing; a copy goes through with a card common to all branches that has not moved here.
class QuickListCopy : public DemoTest {
 protected:
  QuickListCopy() {
    company.Set("TBLPARAM", {{"DETAYLI_FIAT_LISTESI", "H"}});
    GV().Detay_Fiyat_Listesi = false;
  }
  // Fills the old and the new start date in one step. An empty new_start stands for the date the
  // user has not given.
  static void Dates(ScreenDriver& screen, const QString& new_start) {
    ASSERT_TRUE(screen.Fill({{"ebastar", "01.01.2027"}, {"ybastar", new_start}, {"ChbSil", true}}));
  }
  // Adds the form's first change field and raises it by ten percent of the price chosen as its
  // base. The entry is stored, so the copy can be started right away.
  static void RaiseByTenPercent(ScreenDriver& screen) {
    auto& form = screen.Form<TfHizliDegForm>();
    screen.Click("ChangeTabSheet");
    form.AddChange(0);
    ASSERT_TRUE(screen.Focus("ChangeLB"));
    screen.Press(Qt::Key_Space);
    ASSERT_TRUE(screen.Fill({{"AccordingCombo", GetMessageText(511)},
                             {"HesapTipiCombo", GetMessageText(2440)},
                             {"ConstValueEdit", "10"}}));
    screen.Click("OKBtn2");
  }
  // Each row comes back as one string with its columns joined by "|", in stock order, for the very
  // date that the tests give as the new start.
  QStringList NewList() const {
    return company.Rows(
        "SELECT STOKKODU, FIYAT1 FROM TBLSTOKFIAT WHERE A_S = 'A' AND BASTAR = '2027-06-01' ORDER BY 1");
  }
};

TEST_F(QuickListCopy, WithoutANewDateOrAChangeNothingHappensAndTheFormStays) {
  const int rows = company.Count("TBLSTOKFIAT");
  ExpectDialog([this](ScreenDriver& screen) {
    Dates(screen, "");
    // The change page is opened on purpose, so that the jump back to the page with the dates can
    // be seen after the refusal.
    screen.Click("ChangeTabSheet");
    screen.Click("ChangeBtn1");
    EXPECT_THAT(messages, ShowedText(GetMessageText(-97965)));
    EXPECT_EQ(screen.Get<TPageControl>("HizDegPageControl").ActivePage()->objectName(), "fiatTabSheet");
    EXPECT_EQ(screen.Focused(), "ybastar");
    screen.Screenshot("quick-change-297");
    messages.Clear();
    Dates(screen, "01.06.2027");
    screen.Click("ChangeTabSheet");
    // Now the date is there but no change entry is. Unlike the card change, which closes when
    // there is nothing to do, this form stays open, and equally without a message.
    screen.Click("ChangeBtn1");
    EXPECT_TRUE(screen.IsOpen());
    EXPECT_THAT(messages, ShowedNothing());
    screen.Close();
  });
  company.RunProgram(297);
  EXPECT_EQ(company.Count("TBLSTOKFIAT"), rows);
}

TEST_F(QuickListCopy, AFailedCopyKeepsTheFormAndACommonCardIsCopied) {
  ExpectDialog([this](ScreenDriver& screen) {
    Dates(screen, "01.06.2027");
    RaiseByTenPercent(screen);
    messages.AllowErrors();
    // The failure strikes once: the second click below sends the same statement and goes through.
    // Nothing is entered again in between, which shows that the form kept its dates and its entry.
    company.FailSql("insert into TBLSTOKFIAT");
    screen.Click("ChangeBtn1");
    EXPECT_TRUE(screen.IsOpen());
    EXPECT_THAT(messages, Showed(255, 439));
    // The old list is untouched by the check, but the new date must be empty: a copy that fails
    // midway may not leave some of its rows behind.
    EXPECT_THAT(NewList(), testing::IsEmpty());
    messages.Clear();
    screen.Click("ChangeBtn1");
    EXPECT_FALSE(screen.IsOpen());
    if (screen.IsOpen()) screen.Close();
  });
  company.RunProgram(297);
  EXPECT_THAT(messages, Showed(100, 501));
  // 19.8 is what ten percent on top of 18 gives.
  EXPECT_THAT(NewList(), testing::Contains("PAK-010|19.8"));
}

TEST(QuickBranchConstant, ABranchOrUnitMustExistUnlessItIsCommon) {
  Company company;
  // -1 stands for all branches and is accepted without a branch of that number. 77 is refused as
  // unknown and "on" because it is no number, with the field's name given in lower case. For a
  // field that holds no branch, such as STOK_ADI, any constant passes, since there is nothing to
  // look up.
  EXPECT_TRUE(BranchConstantExists("SUBE_KODU", "-1"));
  EXPECT_TRUE(BranchConstantExists("SUBE_KODU", "1"));
  EXPECT_FALSE(BranchConstantExists("SUBE_KODU", "77"));
  EXPECT_FALSE(BranchConstantExists("isletme_kodu", "on"));
  EXPECT_TRUE(BranchConstantExists("STOK_ADI", "77"));
}

}  // namespace
