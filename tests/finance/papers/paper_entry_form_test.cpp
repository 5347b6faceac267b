/*
 * Drives the paper entry screen the way a clerk would and then checks the rows left in the
 * company's tables and the messages shown. PaperEntry seeds accounts and number series;
 * BordroCancel, MovementDescriptions and GiverChecks derive from it and add their own rows, so the
 * base constructor's settings are in place before theirs. Settings and rows go in before the
 * screen opens, unless a test wants them to change behind an open screen. Dialog handlers and Yes
 * or No answers are queued before the action that raises the dialog or question. Several tests
 * skip the screen and call AlindiBordroSil or TahsilCekSenetGirisi directly.
 */
#include "finance/papers/paper_entry_form.h"

#include <QValidator>

#include "controls/edits/custom_edit.h"
#include "controls/edits/radio_group.h"
#include "controls/grids/string_grid.h"
#include "core/baselib/messages.h"
#include "core/baselib/sibling_exports.h"
#include "core/business/due_dates.h"
#include "core/modules/module_object.h"
#include "core/rights/rights_table.h"
#include "core/session/session.h"
#include "finance/papers/bordro_cancel.h"
#include "platform/base/date_time.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/components.h"
#include "reporting/printing/design_libraries.h"
#include "services/mail/recipient_lists.h"
#include "suite/host/theme.h"
#include "suite/siblings/paper_designs.h"
#include "suite/siblings/sibling_libraries.h"
#include "tests/support/company_test.h"
#include "tests/support/mail_server.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

// The module chooses the table and the series: 9 works on TBLMCEK and MCEKNO, 7 on TBLMSEN and
// MSENNO. The same number is stored as MODULNO with the bordro.
constexpr int kCheques = 9;
constexpr int kNotes = 7;
constexpr int kEntry = 3;
// Used here as the module of messages 1271 and 400, which the customers' paper screens show
// although they are opened under 9 or 7.
constexpr int kOwnCheques = 10;

// Base fixture. MCEKNO and MSENNO hold the next free numbers, so the first cheque saved is
// A00000000000041 on bordro A00000000000007. Expected rows throughout the tests spell these
// numbers out, so another seed here means changing them as well.
class PaperEntry : public CompanyTest {
 protected:
  PaperEntry() {
    // 120.001 is the ordinary giver. 120.009 differs by its C_YEDEK1 of "C", and the screen
    // answers it with message -1369 when it is entered as giver.
    company.Account("120.001", {{"CARI_ISIM", "Güneş Market"}})
        .Account("120.009", {{"C_YEDEK1", "C"}})
        .Set("TBLPARAM", {{"MH_HES_ENT", "E"}})
        .Insert("MCEKNO", {{"SERI", "A"}, {"SIRA_NO", "A00000000000041"}, {"ALB_NO", "A00000000000007"}})
        .Insert("MSENNO", {{"SERI", "S"}, {"SIRA_NO", "S00000000000003"}, {"ALB_NO", "S00000000000002"}});
    // One movement a bordro: the due date asks for no movement description.
    company.Update("TBLMCEKPAR", {{"SC_CARIDETAY", "H"}}).Update("TBLMSENPAR", {{"SC_CARIDETAY", "H"}});
    // Fixes the entry date a new paper gets. Expected entry dates and the average term in days are
    // counted from this day, so they do not depend on when the tests run.
    Session().SetEnt_Kayit_Tar(EncodeDate(2027, 1, 1));
  }

  // One paper of 120.001 taken in on the first of January.
  static void Enter(ScreenDriver& screen, double amount, const QString& due) {
    // From the second paper of a bordro on, the giver is taken from the first and its field is
    // locked, so it is filled only while it can be.
    if (screen.IsEnabled("sc_verenk")) screen.Fill("sc_verenk", "120.001");
    screen.Fill({{"vadetrh", due}, {"tutar", amount}});
    // The result of the save is not checked here, which lets tests of failing saves use this
    // helper too. Callers look at the table instead.
    screen.Save();
  }

  // Gives one string a paper, its columns joined by "|". The ordering by number is what lets
  // callers compare with ElementsAre. The table name goes into the SQL as it stands, so pass a
  // plain table name.
  QStringList Papers(const QString& table = "TBLMCEK") const {
    return company.Rows("SELECT SC_NO, SC_ALB_NO, SC_VERENK, TUTAR, SC_YERI, SC_SONDUR, GIRILDIGIYER FROM " +
                        table + " ORDER BY SC_NO");
  }
};

// Two saves on one opened screen must share one bordro, and the totals panels must follow both of
// them.
TEST_F(PaperEntry, PapersTakeTheNextNumbersOfTheSeriesOnOneBordro) {
  auto screen = Open(kCheques, kEntry);
  EXPECT_EQ(screen.Text("sc_no"), "A00000000000041");
  EXPECT_EQ(screen.Text("sc_alb_no"), "A00000000000007");
  Enter(screen, 1000, "31.01.2027");
  Enter(screen, 3000, "20.02.2027");

  EXPECT_THAT(Papers(), ElementsAre("A00000000000041|A00000000000007|120.001|1000|P|B|2",
                                    "A00000000000042|A00000000000007|120.001|3000|P|B|2"));
  // Two papers were saved but one bordro begun: the paper number moves on by two, from 41 to 43,
  // and the bordro number by one, from 7 to 8.
  EXPECT_THAT(company.Rows("SELECT SIRA_NO, ALB_NO FROM MCEKNO"),
              ElementsAre("A00000000000043|A00000000000008"));
  // Saving papers creates the bordro's row but does not complete it, so BORDROTAMAMLANDI stands at
  // "H". One row for two papers shows that the second save reused it.
  EXPECT_THAT(company.Rows("SELECT BORDROTIP, BORDRONO, MODULNO, BORDROTAMAMLANDI FROM TBLBORDROMAS"),
              ElementsAre("2|A00000000000007|9|H"));
  EXPECT_EQ(screen.Text("Panel1"), "2");
  EXPECT_EQ(screen.Number("Panel3"), 4000);
  // The average term is weighted by amount. 31 January is 30 days after the entry date and 20
  // February is 50, so (1000 * 30 + 3000 * 50) / 4000 = 45 days, and 1 January plus 45 days is 15
  // February.
  EXPECT_EQ(screen.Text("Panel5"), "45");
  EXPECT_EQ(screen.Text("Panel7"), DateToStr(EncodeDate(2027, 2, 15)));
  // The second paper came with the first one's giver and date, which it may not change, and the clerk was
  // told.
  EXPECT_FALSE(screen.IsEnabled("sc_verenk"));
  EXPECT_THAT(messages, Showed(kCheques, 856));
  // Each also holds for an empty list, so this line needs the one before it. Together they say
  // that 856 was shown and nothing else was.
  EXPECT_THAT(messages.Texts(), testing::Each(GetModulMessageText(856, kCheques)));
}

// The screen opens on the bordro number; numbers typed in small letters are the series' own.
TEST_F(PaperEntry, OpensOnTheBordroNumberAndTakesNumbersInCapitals) {
  auto screen = Open(kCheques, kEntry);
  EXPECT_EQ(screen.Focused(), "sc_alb_no");
  // These are the very numbers the screen proposed, in small letters. The stored row below then
  // shows that they were recognised as the series' own and not kept as typed.
  screen.Fill({{"sc_no", "a00000000000041"}, {"sc_alb_no", "a00000000000007"}});
  EXPECT_EQ(screen.Text("sc_no"), "A00000000000041");
  Enter(screen, 1000, "31.01.2027");
  EXPECT_THAT(Papers(), ElementsAre("A00000000000041|A00000000000007|120.001|1000|P|B|2"));
}

// The places of a paper; "V" came with version 9.0.29.
TEST_F(PaperEntry, APaperLiesInOneOfItsPlaces) {
  EXPECT_THAT(Open(kCheques, kEntry).Get<TRadioGroup>("sc_yeri").Values(),
              ElementsAre("C", "T", "E", "P", "I", "V"));
  // "V" is the last of the values, so its caption must be the last of the items; the two lists run
  // in parallel.
  EXPECT_EQ(Open(kNotes, kEntry).Get<TRadioGroup>("sc_yeri").Items().last(), "Vadesi Geçmiş");
  // One step below 9.0.29, the nearest version that must not offer "V". It is set before a new
  // screen is opened, and the list is read from that screen.
  Session().OnayliVer = {9, 0, 28};
  EXPECT_THAT(Open(kCheques, kEntry).Get<TRadioGroup>("sc_yeri").Values(),
              ElementsAre("C", "T", "E", "P", "I"));
}

// Under workplaces a bordro number whose papers wait for approval elsewhere is not taken.
TEST_F(PaperEntry, ABordroAwaitingApprovalAtAnotherWorkplaceIsRefused) {
  // The row belongs to branch 2, while the tests' other papers are in branch 1. GIRILDIGIYER is 2,
  // as on papers this screen saves, so the kind of entry gives no reason to refuse it.
  company.Insert("TBLMCEK", {{"SUBE_KODU", 2},
                             {"SC_NO", "A00000000000001"},
                             {"SC_ALB_NO", "A00000000000005"},
                             {"TUTAR", 10},
                             {"GIRILDIGIYER", 2}});
  // Both conditions are needed for a refusal: workplaces in use and an approval of "I". Each of
  // the other three rows changes one of the two and must be taken. The list's type is deduced from
  // the first row, so that one has to spell out std::tuple.
  for (const auto& [workplaces, approval, taken] :
       {std::tuple{true, "I", false}, {true, "A", true}, {true, "", true}, {false, "I", true}}) {
    SCOPED_TRACE(std::string(approval) + (workplaces ? " workplaces" : ""));
    Session().WorkPlaceVarMi = workplaces;
    // Changed before the screen opens, so the number is judged by this round's approval and not by
    // the last one's.
    company.Update("TBLMCEK", {{"ONAYTIPI", approval}});
    auto screen = Open(kCheques, kEntry);
    EXPECT_EQ(screen.Fill("sc_alb_no", "A00000000000005"), taken);
    if (taken)
      EXPECT_THAT(messages, ShowedNothing());
    else
      EXPECT_THAT(messages, Showed(11, 1238));
    // Cleared before closing and again after it, because closing may show messages of its own.
    // Anything left over would break ShowedNothing in the next round.
    messages.Clear();
    screen.Close();
    messages.Clear();
  }
  // The last row already leaves the flag off, so this matters as soon as rows are added or put in
  // another order.
  Session().WorkPlaceVarMi = false;
}

// An entry date found empty on entering it is filled as a new paper's is; a payment date falls on a day the
// due-date rules allow.
TEST_F(PaperEntry, TheEntryAndPaymentDatesAreFilledAndMovedByTheirRules) {
  Library& lookup = RegisterLibrary(kLookupLibrary);
  // The rule in force is copied into the guard when the guard is made, so this must stand before
  // the replacement below. The guard puts it back even when an ASSERT leaves the test early.
  const ScopeExit restore([&lookup, rule = lookup.Find(kVadeBul)] { lookup.Add(kVadeBul, rule); });
  lookup.Add(kVadeBul, [](const IDataGlobal&, int, const QString&, int days, TDateTime date) {
    // Qt counts Monday as 1, so 6 is Saturday and 7 is Sunday, and both move on to Monday. With no
    // extra days, 30.01.2027 is a Saturday and becomes 01.02.2027, while 29.01.2027 is a Friday
    // and stays.
    const int weekday = ToQDate(date + days).dayOfWeek();
    return date + days + (weekday == 6 ? 2 : weekday == 7 ? 1 : 0);
  });
  auto screen = Open(kCheques, kEntry);
  // Empties the field directly, so the refilling is left to the focus that enters it on the next
  // line.
  screen.Get<TCustomEdit>("sc_giristrh").Clear();
  ASSERT_TRUE(screen.Focus("sc_giristrh"));
  EXPECT_EQ(screen.Text("sc_giristrh"), "01.01.2027");
  // The payment date comes after the due date because a changed due date is copied into it, which
  // would overwrite a value typed earlier.
  screen.Fill({{"sc_verenk", "120.001"}, {"vadetrh", "29.01.2027"}, {"sc_odetrh", "30.01.2027"}});
  EXPECT_EQ(screen.Text("sc_odetrh"), "01.02.2027") << "a Saturday moves to the Monday";
  screen.Fill("tutar", 100.0);
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT SC_GIRTRH, VADETRH, SC_ODETRH FROM TBLMCEK"),
              ElementsAre("2027-01-01|2027-01-29|2027-02-01"));
}

// A new paper begun on a saved one takes that paper's values, and the clerk is told so.
TEST_F(PaperEntry, ANewPaperBegunOnASavedOneTakesItsValues) {
  auto screen = Open(kCheques, kEntry);
  // A bank typed by hand, not one the giver brings along, so finding it on the next paper shows
  // that it was carried over.
  screen.Fill("Yeri", "0010/ZİRAAT");
  Enter(screen, 1000, "31.01.2027");
  EXPECT_THAT(messages, Showed(kCheques, 856));
  EXPECT_EQ(screen.Text("Yeri"), "0010/ZİRAAT");
  // The second paper gets another bank, so it can be told later which of the two a new paper was
  // begun on.
  screen.Fill("Yeri", "0062/GARANTİ");
  Enter(screen, 2000, "28.02.2027");
  // 856 was already shown after the saves. Without clearing, the check after New would pass on the
  // old message.
  messages.Clear();
  // F6 goes to the bordro's stored papers, landing on the last one, and Ctrl+Home then goes to the
  // first.
  screen.Press(Qt::Key_F6);
  screen.Press(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(screen.Text("sc_no"), "A00000000000041");
  screen.New();
  EXPECT_THAT(messages, Showed(kCheques, 856));
  EXPECT_EQ(screen.Text("Yeri"), "0010/ZİRAAT");
  // The values come from the paper on view, number 41, but the number comes from the series: 41
  // and 42 are used, so 43 is next.
  EXPECT_EQ(screen.Text("sc_no"), "A00000000000043");
}

// A stored paper is found through its bordro: its number typed for a new paper says which bordro holds it.
TEST_F(PaperEntry, AStoredPapersNumberSaysWhereThePaperIs) {
  auto screen = Open(kCheques, kEntry);
  Enter(screen, 1000, "31.01.2027");
  // Fill gives false when the field refuses the value. The refusal comes on leaving the field,
  // before any save, and the focus stays there.
  EXPECT_FALSE(screen.Fill("sc_no", "A00000000000041"));
  EXPECT_THAT(messages, Showed(kCommon, 97466));
  // The message names the bordro and not just the clash, since the bordro number is what leads the
  // clerk to the stored paper.
  EXPECT_THAT(messages, ShowedText("A00000000000007"));
  EXPECT_EQ(screen.Focused(), "sc_no");
  messages.Clear();
  // A number that is free is taken even though it passes over 42 to 44. Nothing has been saved by
  // it, so the table still holds one paper.
  EXPECT_TRUE(screen.Fill("sc_no", "A00000000000045"));
  EXPECT_EQ(company.Count("TBLMCEK"), 1);
}

// The same screen and the same steps under the other module must write to TBLMSEN with numbers of
// the "S" series and leave the cheques' table untouched.
TEST_F(PaperEntry, NotesHaveTheirOwnTableAndSeries) {
  auto screen = Open(kNotes, kEntry);
  Enter(screen, 500, "31.01.2027");
  EXPECT_THAT(Papers("TBLMSEN"), ElementsAre("S00000000000003|S00000000000002|120.001|500|P|B|2"));
  EXPECT_EQ(company.Count("TBLMCEK"), 0);
  EXPECT_EQ(company.Count("TBLBORDROMAS", "MODULNO = 7"), 1);
}

// The numbers on view are a proposal and are settled at the save. When the series has moved on in
// between, the paper takes the current numbers and the clerk is told which one was given up.
TEST_F(PaperEntry, ANumberTakenMeanwhileIsReplacedAndTheClerkIsTold) {
  auto screen = Open(kCheques, kEntry);
  // Done after opening, so the screen still shows 41 and 7 while the series stands at 50 and 9.
  company.Update("MCEKNO", {{"SIRA_NO", "A00000000000050"}, {"ALB_NO", "A00000000000009"}});
  Enter(screen, 1000, "31.01.2027");
  // The message may come only after the save has returned, so events are run until it is there.
  // Checking at once could find nothing.
  screen.WaitUntil([&] { return !messages.Empty(); });

  EXPECT_THAT(Papers(), ElementsAre("A00000000000050|A00000000000009|120.001|1000|P|B|2"));
  // The series goes on from the numbers really given, 50 and 9, not from the proposed ones. The
  // step from 9 to 10 keeps the full width of the number.
  EXPECT_THAT(company.Rows("SELECT SIRA_NO, ALB_NO FROM MCEKNO"),
              ElementsAre("A00000000000051|A00000000000010"));
  EXPECT_THAT(messages, Showed(kCheques, 858));
  EXPECT_THAT(messages, ShowedText("Bordro numarası A00000000000007"));
}

// Another clerk saved a paper of another giver under the bordro number proposed here: the paper is not added
// to that bordro, but takes a bordro of its own with its own giver.
TEST_F(PaperEntry, ABordroProposedAndTakenMeanwhileIsReplacedInsteadOfExtended) {
  company.Account("120.002", {{"CARI_ISIM", "Ay Gıda"}});
  auto screen = Open(kCheques, kEntry);
  // Written after the screen has proposed 41 and 7, which are now another giver's. The series
  // moves on with it, as the other clerk's own save would have left it.
  company
      .Insert("TBLMCEK", {{"SUBE_KODU", 1},
                          {"SC_NO", "A00000000000041"},
                          {"SC_ALB_NO", "A00000000000007"},
                          {"SC_VERENK", "120.002"},
                          {"SC_GIRTRH", "2027-01-01"},
                          {"VADETRH", "2027-01-31"},
                          {"TUTAR", 500},
                          {"GIRILDIGIYER", 2}})
      .Update("MCEKNO", {{"SIRA_NO", "A00000000000042"}, {"ALB_NO", "A00000000000008"}});
  // The clerk leaves the proposed number as it stands.
  screen.Focus("sc_alb_no");
  Enter(screen, 1000, "31.01.2027");
  screen.WaitUntil([&] { return !messages.Empty(); });

  // Each giver has a bordro of his own. Had the proposed number been kept, 120.001's paper would
  // stand on bordro 7 beside that of 120.002.
  EXPECT_THAT(Papers(), ElementsAre("A00000000000041|A00000000000007|120.002|500|P|B|2",
                                    "A00000000000042|A00000000000008|120.001|1000|P|B|2"));
  EXPECT_THAT(messages, ShowedText("Bordro numarası A00000000000007"));
}

// The paper, the advance of the series and the bordro's row stand or fall together. A failure
// while writing the paper must leave no gap in the numbers and no bordro without papers.
TEST_F(PaperEntry, AFailedSaveGivesItsNumbersBack) {
  auto screen = Open(kCheques, kEntry);
  // Errors have to be allowed before the save that raises one. FailSql then makes the insert of
  // the paper fail.
  messages.AllowErrors();
  company.FailSql("INSERT INTO TBLMCEK");
  Enter(screen, 1000, "31.01.2027");

  EXPECT_EQ(company.Count("TBLMCEK"), 0);
  EXPECT_THAT(company.Rows("SELECT SIRA_NO, ALB_NO FROM MCEKNO"),
              ElementsAre("A00000000000041|A00000000000007"));
  EXPECT_EQ(company.Count("TBLBORDROMAS"), 0);
}

// Starts from a paper that would be accepted, spoils one field and saves. Nothing may be stored,
// and the message must be the one for that field.
TEST_F(PaperEntry, APaperIsRefusedUntilItsFieldsHold) {
  struct Case {
    const char* field;
    QString value;
    int module;
    int message;  // 0: refused without a word
  };
  // Messages belong to a module, so a number is checked together with it. The negative numbers
  // here are those of kCommon, the positive ones those of the cheques' module.
  const Case cases[] = {
      {"sc_verenk", "", kCheques, 850},
      {"sc_verenk", "999", kCheques, 851},
      {"sc_verenk", "120.009", kCommon, -1369},
      {"tutar", "0", kCommon, -97989},
      {"sc_alb_no", "A00000000000099", kCheques, 1077},
      {"sc_no", "123", kCommon, -97422},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.field + (" = " + test.value).toStdString());
    auto screen = Open(kCheques, kEntry);
    // Every field is valid at this point, so a refusal further down can be laid to the one value
    // filled next.
    screen.Fill({{"sc_verenk", "120.001"}, {"vadetrh", "31.01.2027"}, {"tutar", 100.0}});
    // The result is left unread on purpose of the table: a value may be refused on leaving its
    // field or at the save, and either way no paper may be stored.
    screen.Fill(test.field, test.value);
    screen.Save();
    EXPECT_EQ(company.Count("TBLMCEK"), 0);
    if (test.message != 0)
      EXPECT_THAT(messages, Showed(test.module, test.message));
    else
      EXPECT_THAT(messages, ShowedNothing());
    messages.Clear();
    screen.Close();
    messages.Clear();
  }
}

// GIRILDIGIYER tells the kinds of entry apart. This screen writes 2 and the stored paper has 1, so
// its bordro may not be extended here, although branch and series fit.
TEST_F(PaperEntry, ABordroNumberOfTheOtherEntryIsRefused) {
  company.Insert("TBLMCEK", {{"SUBE_KODU", 1},
                             {"SC_NO", "A00000000000001"},
                             {"SC_ALB_NO", "A00000000000005"},
                             {"TUTAR", 10},
                             {"GIRILDIGIYER", 1}});
  auto screen = Open(kCheques, kEntry);
  EXPECT_FALSE(screen.Fill("sc_alb_no", "A00000000000005"));
  EXPECT_THAT(messages, Showed(kCheques, 855));
}

// Adds a completed bordro: two papers of 1250, one movement of 2500 on the giver's account, a part
// and the bordro's own row marked "E". It lies outside the number proposed for new papers, which
// is still A00000000000007.
class BordroCancel : public PaperEntry {
 protected:
  BordroCancel() {
    for (const char* paper : {"A00000000000001", "A00000000000002"})
      company.Insert("TBLMCEK", {{"SUBE_KODU", 1},
                                 {"SC_NO", paper},
                                 {"SC_ALB_NO", "A00000000000003"},
                                 {"SC_VERENK", "120.001"},
                                 {"SC_GIRTRH", "2027-01-01"},
                                 {"VADETRH", "2027-02-01"},
                                 {"TUTAR", 1250}});
    // ENT_REF_KEY is strung together from "09", "A", the bordro number and the account code. It
    // must agree with the numbers in the other rows, or the movement would not belong to this
    // bordro.
    company
        .Insert("TBLCAHAR", {{"SUBE_KODU", 1},
                             {"CARI_KOD", "120.001"},
                             {"TARIH", "2027-01-01"},
                             {"ALACAK", 2500},
                             {"HAREKET_TURU", "G"},
                             {"ENT_REF_KEY", "09AA00000000000003120.001"}})
        .Insert("TBLMCEKPARCA", {{"SUBE_KODU", 1}, {"A_V", "A"}, {"BORDRO_NO", "A00000000000003"}})
        .Insert("TBLBORDROMAS", {{"SUBE_KODU", 1},
                                 {"BORDROTIP", 2},
                                 {"BORDRONO", "A00000000000003"},
                                 {"MODULNO", 9},
                                 {"BORDROTAMAMLANDI", "E"}});
  }

  // Counts whole tables: 2 papers, 1 movement, 1 part and 1 bordro row make 5 at the start, and 0
  // means that the bordro has gone entirely. Rows a test adds to these tables are counted as well.
  int Left() const {
    return company.Count("TBLMCEK") + company.Count("TBLCAHAR") + company.Count("TBLMCEKPARCA") +
           company.Count("TBLBORDROMAS");
  }
};

// While a paper remains, the bordro stays and so does its movement. What changes is the mark, from
// "E" back to "H", because the movement of 2500 no longer matches the one paper left.
TEST_F(BordroCancel, DeletingOneOfTwoPapersLeavesTheBordroToBeCompletedAgain) {
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_alb_no", "A00000000000003");
  EXPECT_EQ(screen.Text("Panel1"), "2");
  screen.Press(Qt::Key_F6);
  EXPECT_EQ(screen.Text("sc_no"), "A00000000000002");
  // The answer is queued before the deletion that asks for it.
  messages.Yes();
  screen.Delete();

  EXPECT_EQ(company.Count("TBLMCEK"), 1);
  EXPECT_EQ(company.Count("TBLCAHAR"), 1);
  EXPECT_EQ(company.Text("SELECT BORDROTAMAMLANDI FROM TBLBORDROMAS"), "H");
}

// Deleting the only paper left cancels the bordro as a whole, so the movement, the part and the
// bordro's row must go with it.
TEST_F(BordroCancel, TheLastPaperTakesItsBordroAndEverythingPostedForItAlong) {
  // Leaves one paper, so the deletion on the screen is that of the last.
  company.Execute("DELETE FROM TBLMCEK WHERE SC_NO = 'A00000000000002'");
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_alb_no", "A00000000000003");
  screen.Press(Qt::Key_F6);
  // Three answers are queued because deleting the last paper asks more than a plain deletion, for
  // which one is enough.
  messages.Yes().Yes().Yes();
  screen.Delete();

  EXPECT_THAT(messages, Showed(kOwnCheques, 1271));
  EXPECT_THAT(messages, Showed(kCheques, 1272));
  EXPECT_EQ(Left(), 0);
  // The cancelled bordro's number is not kept on the screen: a new paper is begun under the number
  // the series proposes.
  EXPECT_EQ(screen.Text("sc_alb_no"), "A00000000000007");
  EXPECT_EQ(company.Number("SELECT CM_ALACT FROM TBLCASABIT WHERE CARI_KOD = '120.001'"), 0);
}

// One of the two papers is moved to place "T". The lock goes by the paper on view, so the test
// first makes sure that F6 has landed on that one.
TEST_F(BordroCancel, APaperAtTheBankCanNeitherBeChangedNorDeleted) {
  company.Update("TBLMCEK", {{"SC_YERI", "T"}}, "SC_NO = 'A00000000000002'");
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_alb_no", "A00000000000003");
  screen.Press(Qt::Key_F6);
  ASSERT_EQ(screen.Text("sc_no"), "A00000000000002");
  EXPECT_FALSE(screen.IsEnabled("tutar"));
  // The question is answered with yes, so the paper is kept by the rule behind message 1494 and
  // not because the clerk said no.
  messages.Yes();
  screen.Delete();
  EXPECT_THAT(messages, Showed(kCheques, 1494));
  EXPECT_EQ(company.Count("TBLMCEK"), 2);
}

// Copies stay on the bordro of the paper they are made from, but take numbers from the series,
// count the cheque number on and step the due date by months.
TEST_F(BordroCancel, BulkCopiesTakeTheirOwnNumbersAndMonthlyDueDates) {
  // The stored papers are marked as posted, so that copies standing at "H" below show that the
  // mark is not copied along.
  company.Update("TBLMCEK", {{"GIRIS_BORDRO", "E"}});
  // Both values sit on an edge: the 31st does not exist in every month, and 0099 has to carry into
  // the next digit.
  company.Update("TBLMCEK", {{"VADETRH", "2027-01-31"}, {"CEKSERI", "0099"}}, "SC_NO = 'A00000000000002'");
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_alb_no", "A00000000000003");
  screen.Press(Qt::Key_F6);
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill({{"neAdet", 3}, {"rgVadeTip", 1}, {"neGun", 31}});
    dialog.Click("OkBtn");
  });
  screen.Click("opluekGirii1");

  // Due dates run from 31 January to 28 February, 31 March and 30 April. A short month cuts the
  // day for itself alone: stepping from the cut date would have given 28 March. The cheque number
  // goes from 0099 to 0100 and keeps its four digits.
  EXPECT_THAT(
      company.Rows("SELECT SC_NO, SC_ALB_NO, VADETRH, SC_ODETRH, CEKSERI, TUTAR FROM TBLMCEK WHERE SC_NO "
                   "> 'A00000000000002' ORDER BY SC_NO"),
      ElementsAre("A00000000000041|A00000000000003|2027-02-28|2027-02-28|0100|1250",
                  "A00000000000042|A00000000000003|2027-03-31|2027-03-31|0101|1250",
                  "A00000000000043|A00000000000003|2027-04-30|2027-04-30|0102|1250"));
  // Three copies took 41 to 43, so the next paper gets 44.
  EXPECT_EQ(company.Text("SELECT SIRA_NO FROM MCEKNO"), "A00000000000044");
  // The copies stand unposted: the bordro is open again, and closing the screen says so.
  EXPECT_THAT(company.Rows("SELECT DISTINCT GIRIS_BORDRO FROM TBLMCEK WHERE SC_NO > 'A00000000000002'"),
              ElementsAre("H"));
  EXPECT_EQ(company.Text("SELECT BORDROTAMAMLANDI FROM TBLBORDROMAS"), "H");
  // The two stored papers and the three copies; the panel follows without the bordro being opened
  // again.
  EXPECT_EQ(screen.Text("Panel1"), "5");
  messages.Yes();
  screen.Close();
  EXPECT_THAT(messages, Showed(kCheques, 889));
}

// Only a changed due date is copied into the payment date: passing over it leaves the payment date as it is.
TEST_F(BordroCancel, PassingOverTheDueDateLeavesThePaymentDate) {
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_alb_no", "A00000000000003");
  screen.Press(Qt::Key_F6);
  ASSERT_EQ(screen.Text("sc_no"), "A00000000000002");
  // The stored papers have no payment date. This is checked first, as otherwise an empty field
  // later on would prove nothing.
  ASSERT_EQ(screen.Text("sc_odetrh"), "");
  // Enters the due date and leaves it again with its value untouched, which must not count as a
  // change.
  ASSERT_TRUE(screen.Focus("vadetrh"));
  ASSERT_TRUE(screen.Focus("tutar"));
  EXPECT_EQ(screen.Text("sc_odetrh"), "");
  screen.Fill("vadetrh", "15.02.2027");
  EXPECT_EQ(screen.Text("sc_odetrh"), "15.02.2027");
}

// The lock is set on the form itself, with no voucher behind it. It closes the commands that
// change giver or project across the bordro, and leaves the list, bulk copies and the entry date
// open.
TEST_F(BordroCancel, ABordroLockedByItsVoucherStillTakesBulkCopiesAndANewEntryDate) {
  GV().Proje_Uygulamasi = true;
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_alb_no", "A00000000000003");
  screen.Press(Qt::Key_F6);
  screen.Form<TMusGiris>().SetIntegrationLocked(true);
  EXPECT_TRUE(screen.IsEnabled("CekSenet"));
  EXPECT_TRUE(screen.IsEnabled("opluekGirii1"));
  EXPECT_TRUE(screen.IsEnabled("mnGirTarihDegis"));
  EXPECT_FALSE(screen.IsEnabled("VerenKoduDeiiklii1"));
  EXPECT_FALSE(screen.IsEnabled("TopluProjeKoduDegisikligi"));

  // Taking the lock off brings both commands back, which shows that the lock had closed them and
  // not some setting of this test.
  screen.Form<TMusGiris>().SetIntegrationLocked(false);
  EXPECT_TRUE(screen.IsEnabled("VerenKoduDeiiklii1"));
  EXPECT_TRUE(screen.IsEnabled("TopluProjeKoduDegisikligi"));
}

// Both commands work on the whole bordro, not on the paper in view. The date change is taken
// through a no, a failure halfway and a success, in that order, so the date stays the seeded one
// until the last step.
TEST_F(BordroCancel, TheEntryDateAndTheProjectChangeOnEveryPaperOfTheBordro) {
  GV().Proje_Uygulamasi = true;
  // The fixture's papers carry no kind of entry. They are marked 2 here, the value this screen
  // gives to papers it saves.
  company.Update("TBLMCEK", {{"GIRILDIGIYER", 2}}, "1 = 1");
  company.Insert("TBLPROJE", {{"PROJE_KODU", "P1"}, {"TUR", "M"}})
      .Insert("TBLCEKSENLOG",
              {{"TURU", 1}, {"SC_NO", "A00000000000001"}, {"ISLEM", 1}, {"SC_ALB_NO", "A00000000000003"}});
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_alb_no", "A00000000000003");
  screen.Press(Qt::Key_F6);
  // Answering no changes nothing.
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("YeniTarih", "05.01.2027");
    dialog.Click("OkBtn");
  });
  // The dialog itself is accepted, so it is the question after it that stops the change.
  messages.No();
  screen.Click("mnGirTarihDegis");
  EXPECT_THAT(company.Rows("SELECT DISTINCT SC_GIRTRH FROM TBLMCEK"), ElementsAre("2027-01-01"));

  // The papers and their log rows change together or not at all.
  const auto new_date = [&](const char* day) {
    // Called for each attempt, because a dialog handler and an answer serve one run of the
    // command.
    ExpectDialog([day](ScreenDriver& dialog) {
      dialog.Fill("YeniTarih", day);
      dialog.Click("OkBtn");
    });
    messages.Yes();
    screen.Click("mnGirTarihDegis");
  };
  messages.AllowErrors();
  // Fails the update of the log rows. The papers must then still have their old date, so neither
  // half is kept without the other.
  company.FailSql("UPDATE CEKSENLOG SET TARIH");
  new_date("04.01.2027");
  // Ends the forced failure; without this the next attempt would fail in the same way.
  company.ObserveSql({});
  EXPECT_THAT(company.Rows("SELECT DISTINCT SC_GIRTRH FROM TBLMCEK"), ElementsAre("2027-01-01"));

  new_date("05.01.2027");
  EXPECT_THAT(company.Rows("SELECT DISTINCT SC_GIRTRH FROM TBLMCEK"), ElementsAre("2027-01-05"));
  EXPECT_THAT(company.Rows("SELECT TARIH FROM TBLCEKSENLOG"), ElementsAre("2027-01-05"));
  // A changed entry date opens the completed bordro again: the mark goes from "E" to "H".
  EXPECT_EQ(company.Text("SELECT BORDROTAMAMLANDI FROM TBLBORDROMAS"), "H");

  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("ProjeKodu", "P1");
    dialog.Click("OkBtn");
  });
  messages.Yes();
  screen.Click("TopluProjeKoduDegisikligi");
  EXPECT_THAT(company.Rows("SELECT DISTINCT PROJE_KODU FROM TBLMCEK"), ElementsAre("P1"));
}

// A bordro typed by its number is extended: the new paper is begun on its last paper, whose giver, entry date
// and bank it takes, and the clerk is told so.
TEST_F(BordroCancel, ABordroExtendedByItsNumberCarriesItsLastPaperAndSaysSo) {
  // Only the last paper gets a bank, so finding it on the new paper shows which paper was taken as
  // the model.
  company.Update("TBLMCEK", {{"YERI", "0010/ZİRAAT"}}, "SC_NO = 'A00000000000002'");
  auto screen = Open(kCheques, kEntry);
  screen.Focus("sc_alb_no");
  // Typed key by key and left with Tab, as a clerk does it; the bordro is taken up on leaving the
  // field.
  screen.Type("A00000000000003");
  screen.Press(Qt::Key_Tab);
  EXPECT_THAT(messages, Showed(kCheques, 856));
  EXPECT_EQ(screen.Text("Panel1"), "2");
  // The giver, date and bank come from the stored paper, but the paper number is the next of the
  // series.
  EXPECT_EQ(screen.Text("sc_no"), "A00000000000041");
  EXPECT_EQ(screen.Text("sc_verenk"), "120.001");
  EXPECT_FALSE(screen.IsEnabled("sc_verenk"));
  EXPECT_EQ(screen.Text("sc_giristrh"), "01.01.2027");
  EXPECT_EQ(screen.Text("Yeri"), "0010/ZİRAAT");
}

// Opened from elsewhere with the number of a bordro that has papers, the screen only puts the number into its
// field: the new paper carries nothing of that bordro's, until the clerk leaves the field and takes it up.
TEST_F(BordroCancel, AScreenOpenedWithABordrosNumberOnlyPutsItIntoTheField) {
  // The form is built directly, as a caller holding a bordro number would do it. The driver refers
  // to the form, so the form is declared first and outlives it.
  const auto form = std::make_unique<TMusGiris>(
      FormOrigin{.modul = kCheques, .program = kEntry, .text_modul = kCheques}, "A00000000000003");
  ScreenDriver screen(*form);
  EXPECT_THAT(messages, ShowedNothing());
  EXPECT_EQ(screen.Text("sc_alb_no"), "A00000000000003");
  EXPECT_EQ(screen.Text("sc_verenk"), "");
  EXPECT_TRUE(screen.IsEnabled("sc_verenk"));
  // With the number given, the focus begins at the entry date, whereas a screen opened without one
  // begins at the bordro number.
  EXPECT_EQ(screen.Focused(), "sc_giristrh");

  // Nothing is typed: going through the field and leaving it is enough to take the bordro up.
  screen.Focus("sc_alb_no");
  screen.Press(Qt::Key_Tab);
  EXPECT_THAT(messages, Showed(kCheques, 856));
  EXPECT_EQ(screen.Text("Panel1"), "2");
  EXPECT_EQ(screen.Text("sc_verenk"), "120.001");
}

// One saved paper leaves a bordro that is not completed. A no to the question keeps the screen
// open, a yes lets it close with the bordro still open.
TEST_F(BordroCancel, ClosingOnAnOpenBordroAsksFirst) {
  auto screen = Open(kCheques, kEntry);
  screen.Fill({{"sc_verenk", "120.001"}, {"vadetrh", "31.01.2027"}, {"tutar", 100.0}});
  screen.Save();
  messages.No();
  screen.Close();
  EXPECT_TRUE(screen.IsOpen());
  EXPECT_THAT(messages, Showed(kCheques, 889));
  messages.Yes();
  screen.Close();
  EXPECT_FALSE(screen.IsOpen());
}

// A no to closing must leave the screen on the bordro it is working on, and which one that is
// changes when another is taken up.
TEST_F(BordroCancel, StayingOnAnOpenBordroPutsBackTheNumberTypedOverButNeverAnOlderBordros) {
  auto screen = Open(kCheques, kEntry);
  Enter(screen, 100, "31.01.2027");
  screen.Focus("sc_alb_no");
  // The number is typed but the field is not left, so it has not been taken up when the closing
  // begins.
  screen.Type("A00000000000005");
  messages.No();
  screen.Close();
  ASSERT_TRUE(screen.IsOpen());
  EXPECT_EQ(screen.Text("sc_alb_no"), "A00000000000007");

  // Taken to the papers of another bordro, the new paper belongs to that one.
  ASSERT_TRUE(screen.Fill("sc_alb_no", "A00000000000003"));
  messages.No();
  screen.Close();
  ASSERT_TRUE(screen.IsOpen());
  // The number of the bordro taken up last stays. Putting back A00000000000007, the one saved
  // first, would move the new paper to the wrong bordro.
  EXPECT_EQ(screen.Text("sc_alb_no"), "A00000000000003");
  messages.Yes();
  screen.Close();
}

// Cancelling reports to the addresses entered for this kind of process. The server is set up
// before the cancellation, so the mail sent during it can be taken afterwards.
TEST_F(BordroCancel, TheFollowersOfCancellationsGetThePapersByMail) {
  MailServer server(company);
  company.Insert("TBLKULEMAIL", {{"SUBE_KODU", 1}, {"ISLEMTIPI", ProcessKindCode(8)}, {"EMAILKULID", "1"}});
  // The paper kind is given twice, as the table's name without its prefix and as the module, and
  // the two have to match: "MCEK" with 9, "MSEN" with 7.
  AlindiBordroSil("A00000000000003", "MCEK", kCheques, false);

  const std::vector<ReceivedMail> mails = server.Take();
  // Ends the test here if the number of mails is wrong, because the lines below read the first
  // one.
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].subject, "Senet/Çek İptali");
  EXPECT_THAT(mails[0].body.toStdString(), testing::HasSubstr("A00000000000002"));
}

// Entry and exit series may give a bordro the same number: cancelling the entry bordro takes its own parts
// and leaves the exit bordro's.
TEST_F(BordroCancel, CancellingAnEntryBordroLeavesTheExitBordrosPartsOfTheSameNumber) {
  // Differs from the fixture's part in A_V and account but shares its number and branch, so a
  // deletion by number alone would take it too.
  company.Insert(
      "TBLMCEKPARCA",
      {{"SUBE_KODU", 1}, {"A_V", "V"}, {"BORDRO_NO", "A00000000000003"}, {"CARI_KODU", "320.001"}});
  AlindiBordroSil("A00000000000003", "MCEK", kCheques, false);
  EXPECT_THAT(company.Rows("SELECT A_V, CARI_KODU FROM TBLMCEKPARCA"), ElementsAre("V|320.001"));
  EXPECT_EQ(company.Count("TBLMCEK"), 0);
}

// Cancelling a bordro of customers' notes takes the guarantors of its papers with it, and only theirs.
TEST_F(BordroCancel, CancellingABordroOfNotesTakesItsGuarantors) {
  company.Insert("TBLMSEN", {{"SUBE_KODU", 1},
                             {"SC_NO", "S00000000000001"},
                             {"SC_ALB_NO", "S00000000000002"},
                             {"SC_VERENK", "120.001"},
                             {"SC_GIRTRH", "2027-01-01"},
                             {"VADETRH", "2027-02-01"},
                             {"TUTAR", 500}});
  // One guarantor on the bordro to be cancelled and one on another, so a deletion that takes too
  // much shows as well as one that takes nothing.
  for (const char* bordro : {"S00000000000002", "S00000000000009"})
    company.Insert("TBLKEFILTRA", {{"SUBE_KODU", 1}, {"BORDRO_NO", bordro}, {"KEFIL_ADI", bordro}});
  AlindiBordroSil("S00000000000002", "MSEN", kNotes, false);
  EXPECT_EQ(company.Count("TBLMSEN"), 0);
  EXPECT_THAT(company.Rows("SELECT BORDRO_NO FROM TBLKEFILTRA"), ElementsAre("S00000000000009"));
}

// The right is looked up for the module and program current in the session. Inserting and changing
// do not stand in for deleting.
TEST_F(BordroCancel, TakesTheRightToDeleteOfTheProgram) {
  Session().SetKavrel_Modul(kCheques);
  Session().SetKavrel_Program(kEntry);
  company.User("AYSE", 12).Grant(12, kEntry, kRightView | kRightInsert | kRightUpdate, kCheques);
  company.SignIn("AYSE");
  AlindiBordroSil("A00000000000003", "MCEK", kCheques, false);
  // Without the right the call returns quietly and all five rows stay, unlike the refusal for a
  // paper at the bank, which throws.
  EXPECT_EQ(Left(), 5) << "changing papers is not deleting them";

  company.Grant(12, kEntry, kRightView | kRightDelete, kCheques);
  // Signing in again follows the new grant, and the module and program are set once more before
  // the second try.
  company.SignIn("AYSE");
  Session().SetKavrel_Modul(kCheques);
  Session().SetKavrel_Program(kEntry);
  AlindiBordroSil("A00000000000003", "MCEK", kCheques, false);
  EXPECT_EQ(Left(), 0);
}

// A single paper at place "T" holds the whole bordro. The other paper and the postings must
// survive as well, so the count stays at 5 after the exception.
TEST_F(BordroCancel, ABordroWithAPaperAtTheBankStaysWhole) {
  company.Update("TBLMCEK", {{"SC_YERI", "T"}}, "SC_NO = 'A00000000000002'");
  EXPECT_ANY_THROW(AlindiBordroSil("A00000000000003", "MCEK", kCheques, false));
  EXPECT_EQ(Left(), 5);
}

}  // namespace

namespace {

// The rate is quoted for BIRIM units. 3100 for 100 yen makes 31 a unit, and 100 yen at 31 give an
// amount of 3100.
TEST_F(PaperEntry, APaperInACurrencyTakesItsAmountFromTheRateOfItsEntryDate) {
  company.Set("TBLPARAM", {{"DOVIZ_TAKIBI", "E"}});
  company.Insert("KAVREL..KUR", {{"SIRA", 20}, {"ISIM", "Yen"}, {"BIRIM", 100}});
  // The two rates differ so that the one used can be told: DOV_ALIS would give 30 and an amount of
  // 3000.
  company.Insert("KAVREL..YTLDOVIZ",
                 {{"SIRA", 20}, {"TARIH", "2027-01-01"}, {"DOV_ALIS", 3000}, {"DOV_SATIS", 3100}});
  auto screen = Open(kCheques, kEntry);
  screen.Fill({{"sc_verenk", "120.001"}, {"vadetrh", "31.01.2027"}});
  ExpectDialog([](ScreenDriver& dialog) {
    EXPECT_EQ(dialog.Form().windowTitle(), "Döviz Bilgileri");
    // An unknown currency is refused inside the dialog, which stays open for the right one.
    EXPECT_FALSE(dialog.Fill("doviz_tipi", 77));
    dialog.Fill({{"doviz_tipi", 20}, {"cevrim_tipi", 1}, {"Tarih", "01.01.2027"}, {"tutar", 100.0}});
    EXPECT_EQ(dialog.Number("kur"), 31);
    dialog.Screenshot("paper_currency");
    dialog.Click("tamam");
  });
  // Entering the amount is what opens the currency dialog, so its handler had to be set before
  // this.
  screen.Focus("tutar");
  screen.Save();

  EXPECT_THAT(company.Rows("SELECT TUTAR, DOVTIP, DOVTUT FROM TBLMCEK"), ElementsAre("3100|20|100"));
  EXPECT_THAT(messages, Showed(kCommon, -209));
}

}  // namespace

namespace {

// Two separate entries: one matches the giver by name, the other the debtor by identity number.
// Each must raise the message by itself.
TEST_F(PaperEntry, TheBlacklistIsToldOfTheGiverAndTheDebtor) {
  company.Insert("TBLKARALISTE", {{"ISIM", "Güneş Market"}})
      .Insert("TBLKARALISTE", {{"TCKIMLIKNO", "12345678901"}});
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_verenk", "120.001");
  EXPECT_THAT(messages, Showed(kCheques, 854));
  messages.Clear();
  // The debtor's fields open with this value. His name stays empty, so the second hit can come
  // only from the identity number.
  screen.Fill("as_c", "C");
  EXPECT_TRUE(screen.IsEnabled("ABorcluTCKIMLIK1"));
  EXPECT_EQ(screen.Text("sc_aborclu"), "");
  screen.Fill("ABorcluTCKIMLIK1", "12345678901");
  // The identity number is checked on leaving its field.
  screen.Focus("vadetrh");
  EXPECT_THAT(messages, Showed(kCheques, 854));
}

}  // namespace

namespace {

// The collection's window may have no module of its own: the record keys work all the same.
TEST_F(PaperEntry, F5SavesACollectedPaper) {
  // Two windows are nested. The handler for the inner one is set inside the outer one before the
  // save, because that save goes straight on to complete the bordro.
  ExpectDialog([](ScreenDriver& entry) {
    ExpectDialog([](ScreenDriver& form) { form.Click("tamam"); });
    entry.Fill({{"vadetrh", "31.01.2027"}, {"tutar", 1000.0}});
    entry.Save();
    entry.WaitUntil([&] { return !entry.IsOpen(); });
  });
  // The caller gets the number of the paper saved. The paper stands at GIRIS_BORDRO "E" at once,
  // whereas the entry screen waits for the clerk to complete the bordro.
  EXPECT_EQ(TahsilCekSenetGirisi(kCheques, "120.001", "", ""), "A00000000000041");
  EXPECT_THAT(company.Rows("SELECT SC_NO, GIRIS_BORDRO FROM TBLMCEK"), ElementsAre("A00000000000041|E"));
  EXPECT_THAT(messages, Showed(kCheques, 878));
}

// The collection's window stands in the middle of the screen, whatever window is in front, and can be sized.
TEST_F(PaperEntry, TheCollectionOpensSizeableInTheMiddleOfTheScreen) {
  auto front = Open(kCheques, kEntry);
  // Starts with a value the call cannot give, so the empty string at the end is known to come from
  // closing without a save.
  QString paper = "none";
  const DialogPlace place = PlaceOfNextDialog(
      front.Form(), [&] { paper = TahsilCekSenetGirisi(kCheques, "120.001", "", ""); },
      [](ScreenDriver& entry) {
        entry.Screenshot("paper_entry_collection");
        entry.Close();
      });
  // The window nearly fills the screen: over the window in front it would stand at the screen's left edge.
  EXPECT_LE(std::abs(place.off_centre.x()), 4);
  EXPECT_TRUE(place.sizeable);
  EXPECT_EQ(paper, "");
}

}  // namespace

namespace {

// A bordro completed with a movement a paper: each paper's movement description is asked on its due date.
class MovementDescriptions : public PaperEntry {
 protected:
  MovementDescriptions() {
    // Turns the setting the base fixture had switched off back on. The movement's BELGE_NO is the
    // paper's number, which ties a description to its paper.
    company.Update("TBLMCEKPAR", {{"SC_CARIDETAY", "E"}})
        .Insert("TBLMCEK", {{"SUBE_KODU", 1},
                            {"SC_NO", "A00000000000001"},
                            {"SC_ALB_NO", "A00000000000003"},
                            {"SC_VERENK", "120.001"},
                            {"SC_GIRTRH", "2027-01-01"},
                            {"VADETRH", "2027-01-31"},
                            {"TUTAR", 1000},
                            {"GIRILDIGIYER", 2}})
        .Insert("TBLCAHAR", {{"SUBE_KODU", 1},
                             {"CARI_KOD", "120.001"},
                             {"BELGE_NO", "A00000000000001"},
                             {"ACIKLAMA", "Mart kirası"},
                             {"HAREKET_TURU", "G"},
                             {"ALACAK", 1000},
                             {"ENT_REF_KEY", "09AA00000000000003120.001"}})
        // A note's movement of the same number is none of the cheque's.
        .Insert("TBLCAHAR", {{"SUBE_KODU", 1},
                             {"CARI_KOD", "120.001"},
                             {"BELGE_NO", "A00000000000001"},
                             {"ACIKLAMA", "Senet"},
                             {"HAREKET_TURU", "E"}});
  }

  // The description dialog shows `shown` and is left with `typed`.
  static void Describe(const QString& shown, const QString& typed) {
    // Both texts are captured by value because the handler runs after this function has returned,
    // when the references may be gone.
    ExpectDialog([shown, typed](ScreenDriver& dialog) {
      EXPECT_EQ(dialog.Text("HAcik"), shown);
      dialog.Fill("HAcik", typed);
      // Moving on from the text ends the dialog, so no button is pressed.
      dialog.Focus("Edit1");
    });
  }
};

// A typed description is held by the screen until the bordro is completed, and it has to outlast
// moving between papers and a refused closing.
TEST_F(MovementDescriptions, AnExtendedBordroKeepsItsDescriptionsAndTheCompletionWritesTheChangedOnes) {
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_alb_no", "A00000000000003");
  // A paper without a movement is offered a standard text. The handler comes before the filling
  // because leaving the due date opens the dialog.
  Describe("Müşteri Çeki Girişi", "Nisan kirası");
  screen.Fill({{"vadetrh", "28.02.2027"}, {"tutar", 500.0}});
  screen.Save();
  // The paper added to the bordro came with its giver and entry date.
  EXPECT_THAT(company.Rows("SELECT SC_NO, SC_ALB_NO, SC_VERENK, SC_GIRTRH FROM TBLMCEK ORDER BY SC_NO"),
              ElementsAre("A00000000000001|A00000000000003|120.001|2027-01-01",
                          "A00000000000041|A00000000000003|120.001|2027-01-01"));
  // The paper before it shows the description its movement has.
  screen.Press(Qt::Key_F6);
  // Goes back from 41 to the paper stored before it.
  screen.Press(Qt::Key_PageUp);
  ASSERT_EQ(screen.Text("sc_no"), "A00000000000001");
  // Left with the text it came with, so of the two papers only the new one has a changed
  // description.
  Describe("Mart kirası", "Mart kirası");
  screen.Focus("vadetrh");
  screen.Focus("tutar");

  // The description typed for paper 41 is not written yet, and closing would lose it. The question
  // says so, and no keeps the screen.
  messages.No();
  screen.Close();
  EXPECT_THAT(messages, ShowedText(GetModulMessageText(1458, kCheques)));
  messages.Clear();

  messages.Yes();
  ExpectDialog([](ScreenDriver& form) { form.Click("tamam"); });
  screen.Click("BordroTamamla");
  // The completion replaced the old movement by one for each paper, with its own amount: the
  // stored text for the first and the typed text for the second.
  EXPECT_THAT(
      company.Rows("SELECT BELGE_NO, ACIKLAMA, ALACAK FROM TBLCAHAR WHERE HAREKET_TURU = 'G' ORDER BY "
                   "BELGE_NO"),
      ElementsAre("A00000000000001|Mart kirası|1000", "A00000000000041|Nisan kirası|500"));
  // Nothing is left to ask about.
  screen.Close();
  EXPECT_FALSE(screen.IsOpen());
}

// The dialog is passed without typing. Closing then asks about the open bordro, 889, but not about
// unsaved descriptions, 1458.
TEST_F(MovementDescriptions, LeavingADescriptionAsItWasIsNoChange) {
  auto screen = Open(kCheques, kEntry);
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Screenshot("movement_description");
    dialog.Focus("Edit1");
  });
  screen.Fill({{"sc_verenk", "120.001"}, {"vadetrh", "31.01.2027"}, {"tutar", 100.0}});
  screen.Save();
  messages.Yes();
  screen.Close();
  EXPECT_THAT(messages, Showed(kCheques, 889));
  EXPECT_THAT(messages, testing::Not(ShowedText(GetModulMessageText(1458, kCheques))));
}

// The description is typed while the paper is still number 41, and the save gives it 50. Held
// under the old number, it would be lost when the movements are written.
TEST_F(MovementDescriptions, ADescriptionFollowsItsPaperToTheNumberItWasGiven) {
  auto screen = Open(kCheques, kEntry);
  Describe("Müşteri Çeki Girişi", "Depozito");
  screen.Fill({{"sc_verenk", "120.001"}, {"vadetrh", "31.01.2027"}, {"tutar", 100.0}});
  // Only the paper number moves on; the bordro number stays 7, which is why the key searched for
  // below still carries it.
  company.Update("MCEKNO", {{"SIRA_NO", "A00000000000050"}});
  screen.Save();
  screen.WaitUntil([&] { return !messages.Empty(); });
  messages.Yes();
  ExpectDialog([](ScreenDriver& form) { form.Click("tamam"); });
  screen.Click("BordroTamamla");
  EXPECT_THAT(
      company.Rows("SELECT BELGE_NO, ACIKLAMA FROM TBLCAHAR WHERE ENT_REF_KEY LIKE '09AA00000000000007%'"),
      ElementsAre("A00000000000050|Depozito"));
}

// The printing goes through a separate library, and its absence must be reported without undoing
// the save.
TEST_F(PaperEntry, ANoteOnPrintedFormsIsPrintedAsSoonAsItIsSaved) {
  company.Update("TBLMSENPAR", {{"MATBU_CEK", "E"}});
  // The record of calls is shared beyond this test, so it is emptied before the exact comparison.
  PaperDesignCalls().clear();
  auto screen = Open(kNotes, kEntry);
  Enter(screen, 500, "31.01.2027");
  EXPECT_THAT(PaperDesignCalls(), ElementsAre("CekSenetBasim 12 MSEN 1 S00000000000003"));

  UnregisterLibrary(kBordroDesignLibrary);
  // Registers the libraries again at the end of the test, whichever way it ends.
  const ScopeExit restore(RegisterSiblingLibraries);
  Enter(screen, 600, "28.02.2027");
  EXPECT_THAT(messages, Showed(kOwnCheques, 400));
  EXPECT_EQ(company.Count("TBLMSEN"), 2);
  // Cheques have no printed form here.
  company.Update("TBLMCEKPAR", {{"MATBU_CEK", "E"}});
  messages.Clear();
  auto cheques = Open(kCheques, kEntry);
  Enter(cheques, 700, "31.01.2027");
  // The library is still unregistered here, so any attempt to print the cheque would have shown
  // message 400.
  EXPECT_THAT(messages, testing::Not(Showed(kOwnCheques, 400)));
}

}  // namespace

namespace {

// 120.001 books through its sub-code 120.002, whose accounting class "K" asks for a reference code.
class GiverChecks : public PaperEntry {
 protected:
  // The steps from giver to reference code: 120.001 has sub-code 120.002, whose M_KOD leads to a
  // ledger account of class "K", and "K" is among the letters of CREF2, "XK". The sub-code of TIP
  // 1 leads to an account that is not set up, so taking the wrong one would show.
  GiverChecks() {
    company.Account("120.002", {{"CARI_ISIM", "Güneş Market Şube"}, {"M_KOD", "120-01-002"}})
        .Insert("TBLMUPLAN", {{"HESAP_KODU", "120-01-002"}, {"AGM", "M"}, {"HS_BLKZ", "K"}})
        .Set("TBLMUHAPRM", {{"REF", "E"}, {"CREF2", "XK"}})
        .Insert("TBLCARIALTKOD", {{"CARI_KOD", "120.001"}, {"CALTKOD", "120.005"}, {"TIP", 1}})
        .Insert("TBLCARIALTKOD", {{"CARI_KOD", "120.001"}, {"CALTKOD", "120.002"}, {"TIP", 2}});
  }
};

// Choosing an agreement replaces the giver typed, and everything that hangs on the giver has to be
// worked out again for the new one.
TEST_F(GiverChecks, TheAgreementOfAnotherAccountMakesItTheGiverAndGoesOnThePaper) {
  company.Update("TBLMCEKPAR", {{"SC_CARIDETAY", "E"}})
      .Insert("TBLMUHAREF", {{"GRUP_KOD", "R1"}})
      .Insert("TBLBAGLANTI", {{"BAGLANTINO", 7},
                              {"CARI_KOD", "120.001"},
                              {"TUTAR", 100000},
                              {"DEVIRKAP", 100000},
                              {"TIPI", "S"}});
  Session().PrgParam.AddPrgItem("CEKSENET", "BAGLANTI_CEKNO");
  auto screen = Open(kCheques, kEntry);
  EXPECT_FALSE(screen.IsEnabled("ref_kodu"));
  ExpectDialog([](ScreenDriver& list) {
    auto& grid = list.Get<TStrGrid>("BaglantiListesi");
    // The double click takes the current row, so the first data row is made current before it.
    grid.SetRow(grid.DataRowStart());
    grid.DblClick();
  });
  screen.Fill("sc_verenk", "120.001");
  EXPECT_EQ(screen.Text("sc_verenk"), "120.002");
  EXPECT_THAT(messages, ShowedText("İade Girişi Yapılabilir !..")) << "a paper is taken on the purchase side";
  EXPECT_TRUE(screen.IsEnabled("ref_kodu")) << "the new giver's class needs a reference code";
  ExpectDialog([](ScreenDriver& dialog) { dialog.Focus("Edit1"); });
  screen.Fill({{"vadetrh", "31.01.2027"}, {"tutar", 1000}, {"ref_kodu", "R1"}});
  // The next paper of the bordro asks again; this one is left without an agreement.
  ExpectDialog([](ScreenDriver& list) { list.Close(); });
  // The save begins the next paper of the same bordro, which is why the list opens once more and
  // needs the handler above.
  screen.Save();
  // YEDEK9 holds the agreement's number, 7, and the giver stored is the one the agreement led to.
  EXPECT_THAT(company.Rows("SELECT SC_VERENK, YEDEK9, REFKOD FROM TBLMCEK"), ElementsAre("120.002|7|R1"));
}

// "Z" is not among the letters "XK", and 120.001 has no ledger account. The giver that needs a
// code stands between two that do not, so the field must both open and close again.
TEST_F(GiverChecks, AReferenceCodeOnlyForAClassThatNeedsOne) {
  company.Account("120.003", {{"M_KOD", "120-01-003"}})
      .Insert("TBLMUPLAN", {{"HESAP_KODU", "120-01-003"}, {"AGM", "M"}, {"HS_BLKZ", "Z"}});
  auto screen = Open(kCheques, kEntry);
  for (const auto& [giver, needed] :
       std::vector<std::pair<QString, bool>>{{"120.001", false}, {"120.002", true}, {"120.003", false}}) {
    screen.Fill("sc_verenk", giver);
    EXPECT_EQ(screen.IsEnabled("ref_kodu"), needed) << giver.toStdString();
  }
}

// Where the giver's class needs a reference code, a paper takes a known one; it is not saved without its
// project and reference code, and says why.
TEST_F(GiverChecks, AReferenceCodeThatIsNeededIsKnownAndGiven) {
  GV().Proje_Uygulamasi = true;
  company.Insert("TBLMUHAREF", {{"GRUP_KOD", "R1"}}).Insert("TBLPROJE", {{"PROJE_KODU", "P7"}, {"TUR", "M"}});
  auto screen = Open(kCheques, kEntry);
  screen.Fill({{"sc_verenk", "120.002"}, {"vadetrh", "31.01.2027"}, {"tutar", 100}});
  // Filling the fields may show messages too. They are dropped, since the list after the save is
  // compared as a whole.
  messages.Clear();
  screen.Save();
  EXPECT_THAT(messages.Texts(), ElementsAre(GetModulMessageText(850, kCheques)));
  EXPECT_EQ(screen.Focused(), "proje_kodu");
  ASSERT_TRUE(screen.Fill("proje_kodu", "P7"));
  messages.Clear();
  // The project is checked before the reference code, so the second refusal appears once the first
  // field is right.
  screen.Save();
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-94312)));
  EXPECT_EQ(screen.Focused(), "ref_kodu");
  EXPECT_FALSE(screen.Fill("ref_kodu", "YOK"));
  EXPECT_THAT(messages.Texts().last(), GetMessageText(-94311, "YOK"));
  ASSERT_TRUE(screen.Fill("ref_kodu", "R1"));
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT SC_VERENK, PROJE_KODU, REFKOD FROM TBLMCEK"),
              ElementsAre("120.002|P7|R1"));
}

// The project is proposed from the giver's own entry in TBLREFPROJE. A giver without one must not
// empty what is already there.
TEST_F(PaperEntry, TheGiversReferenceProjectComesAlongWhereProjectsAreInUse) {
  company.Insert("TBLPROJE", {{"PROJE_KODU", "P7"}, {"TUR", "M"}})
      .Insert("TBLREFPROJE", {{"CARI_KOD", "120.001"}, {"PROJE_KODU", "P7"}});
  GV().Proje_Uygulamasi = true;
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_verenk", "120.001");
  EXPECT_EQ(screen.Text("proje_kodu"), "P7");
  screen.Fill("sc_verenk", "120.009");
  EXPECT_EQ(screen.Text("proje_kodu"), "P7") << "a giver without a reference project leaves it";
}

// A negative amount and an empty or unknown project keep the focus and say why.
TEST_F(PaperEntry, ARefusedAmountOrProjectSaysWhy) {
  GV().Proje_Uygulamasi = true;
  auto screen = Open(kCheques, kEntry);
  screen.Fill("sc_verenk", "120.001");
  // The expected texts are complete sentences, not numbers, so the name put into the message is
  // checked along with it.
  const struct {
    const char* field;
    const char* value;
    QString message;
  } refusals[] = {
      {"tutar", "-5", GetMessageText(-97989)},
      {"proje_kodu", "", GetModulMessageText(850, kCheques)},
      {"proje_kodu", "YOK", GetMessageText(-96175).replace("%s", "YOK")},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(std::string(refusal.field) + " " + refusal.value);
    messages.Clear();
    EXPECT_FALSE(screen.Fill(refusal.field, refusal.value));
    EXPECT_EQ(screen.Focused(), refusal.field);
    EXPECT_THAT(messages.Texts(), ElementsAre(refusal.message));
    // Puts an accepted amount back so that its field lets go before the next case. Whatever this
    // shows is cleared at the start of the next round.
    screen.Fill(refusal.field, refusal.field == std::string("tutar") ? "100" : "");
  }
}

// The strict round has to come first: the program parameter is added for the second round and not
// taken away again.
TEST_F(PaperEntry, IdentityAndTaxNumbersTakeDigitsUnlessTheCompanyAllowsMore) {
  for (const bool free : {false, true}) {
    if (free) Session().PrgParam.AddPrgItem("CARI", "VERGITCKIMLIKNOKONTROLETME");
    auto screen = Open(kCheques, kEntry);
    for (const char* name : {"ABorcluVERGI_DNo", "ABorcluTCKIMLIK1"}) {
      const QValidator* digits = screen.Get<TCustomEdit>(name).validator();
      EXPECT_EQ(digits == nullptr, free) << name;
      // With the parameter set there is no validator to ask, so the checks below apply to the
      // strict round.
      if (!digits) continue;
      QString typed = "12a";
      // The cursor position, which validate takes by reference and may change.
      int at = 3;
      EXPECT_EQ(digits->validate(typed, at), QValidator::Invalid);
      typed = "12345678901";
      EXPECT_EQ(digits->validate(typed, at), QValidator::Acceptable);
    }
    screen.Close();
  }
}

}  // namespace

namespace {

// Where a local-money giver's papers may take no currency, the currency dialog has nothing to ask.
TEST_F(PaperEntry, ALocalMoneyPaperThatCannotTakeACurrencyGoesStraightToItsAmount) {
  // No dialog handler is set in this test: the amount must be reached without the currency dialog,
  // and the paper is stored with currency 0 and no currency amount.
  company.Set("TBLPARAM", {{"DOVIZ_TAKIBI", "E"}}).Update("TBLCARIPARAM", {{"DOVCARI_BELGEDE", "E"}});
  auto screen = Open(kCheques, kEntry);
  screen.Fill({{"sc_verenk", "120.001"}, {"vadetrh", "31.01.2027"}, {"tutar", 250}});
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT TUTAR, DOVTIP, DOVTUT FROM TBLMCEK"), ElementsAre("250|0|0"));
}

// The room of a form in the desktop on a laptop's screen of 1366 by 768.
constexpr QSize kDesktopPage{1090, 640};

// Run in both languages, as captions of other lengths move the fields beside them. The theme is
// applied first because it bears on the sizes measured.
TEST_F(PaperEntry, TheBordrosPapersAndTotalsStayInSightOnALaptopScreen) {
  ApplyDesktopTheme();
  company.Set("TBLPARAM", {{"DOVIZ_TAKIBI", "E"}}).Update("TBLMCEKPAR", {{"YEDEK4", "E"}});
  for (const Language language : {Language::kTurkish, Language::kEnglish}) {
    company.SetLanguage(language);
    auto screen = Open(kCheques, kEntry);
    auto& form = screen.Form<QWidget>();
    form.resize(kDesktopPage);
    // The layout follows the new size only when its events have run. Measuring before that would
    // read the old places.
    SettleEvents();
    const auto in_sight = [&](const QString& name) {
      const auto& widget = screen.Get<QWidget>(name);
      // The widget's corner is turned into the form's coordinates, and the whole rectangle must
      // lie inside, so a field cut off at the edge counts as out of sight.
      return form.rect().contains(QRect(widget.mapTo(&form, QPoint()), widget.size()));
    };
    EXPECT_TRUE(in_sight("CekSenet")) << int(language);
    // Being inside the form is not enough for the list, which could be squeezed flat; it must have
    // room for at least four lines of text.
    EXPECT_GE(screen.Get<QWidget>("CekSenet").height(), 4 * form.fontMetrics().height());
    // The places of a paper stand in one line beside its fields.
    for (const char* name :
         {"sc_yeri", "edtsonIslemTrh", "aciklama3", "nedtIBAN", "Panel9", "Panel2_3", "BordroTamamla"})
      EXPECT_TRUE(in_sight(name)) << name << ' ' << int(language);
    screen.Screenshot(language == Language::kTurkish ? "cheque_entry" : "cheque_entry_en");
    screen.Close();
  }
}

}  // namespace

namespace {

// The screen is titled as its program in the menu; the currency fields show only where papers may take one.
TEST_F(PaperEntry, IsTitledAsItsProgramAndShowsTheCurrencyOnlyWherePapersTakeOne) {
  EXPECT_EQ(Open(kCheques, kEntry).Form<TForm>().Caption(), "Müşteri Çeki Giriş/İzleme");
  EXPECT_EQ(Open(kNotes, kEntry).Form<TForm>().Caption(), "Müşteri Senedi Giriş/İzleme");
  // The fields show when currencies are tracked and papers are not limited to local money. The
  // middle row tracks them but has the limit, so the tracking alone is not enough.
  for (const auto& [tracked, local_only, shown] :
       {std::tuple{"H", "H", false}, {"E", "E", false}, {"E", "H", true}}) {
    company.Set("TBLPARAM", {{"DOVIZ_TAKIBI", tracked}}).Update("TBLMCEKPAR", {{"SADECE_TL", local_only}});
    auto screen = Open(kCheques, kEntry);
    for (const char* name : {"dovtip", "Dovtut", "kurfarki"})
      EXPECT_EQ(screen.IsVisible(name), shown) << tracked << local_only << name;
  }
}

// A paper's currency and the bordro's are shown by their type's number, and in English their captions say so:
// "Currency 0" beside "Currency Amount" would read as a sum of nothing.
TEST_F(PaperEntry, TheCurrencyIsShownByItsTypeAndCaptionedSo) {
  company.Set("TBLPARAM", {{"DOVIZ_TAKIBI", "E"}}).Update("TBLMCEKPAR", {{"SADECE_TL", "H"}});
  company.SetLanguage(Language::kEnglish);
  auto screen = Open(kCheques, kEntry);
  for (const char* name : {"dovtip", "Panel2_1"}) {
    const QLabel* label = LabelOf(screen.Get<QWidget>(name));
    // Stops here when a field has no label, because the next line reads through the pointer.
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->text(), "Currency Type") << name;
  }
  EXPECT_EQ(screen.Text("Panel2_1"), "0");
}

}  // namespace
