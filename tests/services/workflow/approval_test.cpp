/*
 * Runs the approval workflow against a test company, from saving a record to the last decision on
 * it. Save opens a task on path P and stores the approval number in CARD; Decide hands a user's
 * newest task to ObjProcess, which moves the work to another step, approves the record or throws.
 * Tasks and CardState read the outcome back as short strings. Path steps are added before Save,
 * while delegation and mail settings need only be written before the decision they affect.
 */
#include "core/baselib/warning.h"
#include "core/rights/workflow_path.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/variant.h"
#include "services/workflow/approval_mail.h"
#include "services/workflow/approval_page.h"
#include "services/workflow/object_process.h"
#include "tests/support/company_test.h"
#include "tests/support/mail_server.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

// Users 1, 2 and 3 stand on path P in that order; the record under approval is the one row of CARD.
class Approval : public CompanyTest {
 protected:
  Approval() {
    company.User("AYŞE", 2).User("ALİ", 3).User("CAN", 4);
    company.Execute("CREATE TABLE CARD (ONAYNUM INT, ONAYTIPI CHAR(1))")
        .Execute("INSERT INTO CARD VALUES (0, 'A')");
    company.Insert("TBLWORKPATH", {{"SUBE_KODU", 1}, {"PATHKODU", "P"}, {"ACIKLAMA", "Kart onayı"}});
    for (const int user : {1, 2, 3}) AddStep(user, user);
  }

  // Steps with the same order are open side by side: AddStep(4, 2) puts user 4 beside user 2, and
  // both get a task once user 1 approves.
  void AddStep(int user, int order, const char* path = "P") {
    company.Insert("TBLWORKPATHTRA",
                   {{"SUBE_KODU", 1}, {"PATHKODU", path}, {"KULLANICINO", user}, {"SIRA", order}});
  }

  static int Save() {
    TWorkFlowTra task{
        .PATHKODU = "P", .MODULNO = 4, .PROGRAMNO = 16, .DBOPTYPE = wfOpInsert, .WFONTABLES = "Card"};
    task.ILKACIKLAMA = task.GetUpdInsValue() + "<A&B>";
    const int approval = task.Start();
    ExecuteSQL("UPDATE CARD SET ONAYNUM = #0, ONAYTIPI = 'I'", approval);
    return approval;
  }

  // On the user's latest task.
  static bool Decide(int user, TWFDurum decision = wfDOnaylanmis) {
    // After a rejection user 2 has an old decided task and a new waiting one. Descending INCKEYNO
    // puts the newest first, and that is the row to decide on.
    TXQuery row("SELECT * FROM WORKFLOWTRA WHERE KULLANICINO = #0 ORDER BY INCKEYNO DESC", user);
    return WFObjProcess::ObjProcess(decision, row);
  }

  // Each row's user and state: "1O 2B".
  QString Tasks() const {
    // INCKEYNO keeps the order in which the tasks were made. The tests expect B for a waiting
    // task, O for an approved and R for a rejected one, G for one passed on after its time, S for
    // one closed by deletion and M for one closed by a change of path.
    return company.Rows("SELECT KULLANICINO, DURUMU FROM TBLWORKFLOWTRA ORDER BY INCKEYNO")
        .join(' ')
        .remove('|');
  }
  QString CardState() const { return company.Text("SELECT ONAYTIPI FROM CARD"); }

  static void Configure(TOperationalBehavior settings, int user, const char* status = "O") {
    settings.MasPathCode = "P";
    settings.MasUsercode = user;
    settings.Status = status;
    settings.WriteObjectToDB();
  }

  void WaitingSince(TDateTime moment) {
    company.Update("TBLWORKFLOWTRA", {{"GIRISZAMANI", VarFromDateTime(moment)}});
  }
};

// Approvals by 1 and 2 move the task on, the rejection by 3 sends it back to 2 as a new row, and
// only the second turn of 3 returns true. That makes five rows, in which the signed approval is
// stored as O like a plain one.
TEST_F(Approval, ARecordIsApprovedOnlyAtTheEndOfItsPath) {
  const int approval = Save();
  EXPECT_FALSE(Decide(1));
  EXPECT_FALSE(Decide(2, wfDImzaliOnay));
  EXPECT_FALSE(Decide(3, wfDRed));
  EXPECT_FALSE(Decide(2));
  EXPECT_EQ(CardState(), "I");
  EXPECT_TRUE(Decide(3));
  EXPECT_EQ(Tasks(), "1O 2O 3R 2O 3O");
  EXPECT_EQ(CardState(), "A");
  EXPECT_EQ(company.Count("TBLWORKFLOWTRA", QString("ONAYNUMARASI = %1 AND SUBE_KODU = 1").arg(approval)), 5);
}

TEST_F(Approval, TheLibraryNamesThePathOfAUserWhoStandsOnOne) {
  company.Insert("TBLWORKPATHPROGRAM",
                 {{"SUBE_KODU", 1}, {"PATHKODU", "P"}, {"MODULNO", 4}, {"PROGRAMNO", 16}, {"DUZELTME", "H"}});
  EXPECT_EQ(ShowWorkflowPath({1, 4, 16}), "");
  company.Set("TBLPARAM", {{"WORKPLACEVARMI", "E"}});
  EXPECT_EQ(ShowWorkflowPath({1, 4, 16}), "P");
  // DUZELTME is H, so an update has no path here; the next call asks for user 4, who has no step.
  EXPECT_EQ(ShowWorkflowPath({1, 4, 16, WorkflowChange::kUpdate}), "");
  EXPECT_EQ(ShowWorkflowPath({4, 4, 16}), "");
}

TEST_F(Approval, TheFirstDecisionClosesParallelTasksAndALateOneIsRefused) {
  AddStep(4, 2);
  Save();
  // Nobody stands before the first step, so a rejection there has nowhere to go. It must leave the
  // task waiting, as the next line approves that same task.
  EXPECT_THROW(Decide(1, wfDRed), EKavrelWarning);
  Decide(1);
  Decide(4, wfDRed);
  EXPECT_THROW(Decide(2), EKavrelWarning);
  EXPECT_EQ(Tasks(), "1O 2R 4R 1B");
}

TEST_F(Approval, ADelegationSkipsStepsButNeverApprovesByNamingAMissingOne) {
  Save();
  // User 9 has no step on the path. The refusal must change nothing: 1BI is the waiting task 1B
  // followed by the card state I.
  Configure({.DelegationType = wfDelegateToDefine, .DelegatedUser = 9}, 1);
  EXPECT_THROW(Decide(1), EKavrelWarning);
  EXPECT_EQ(Tasks() + CardState(), "1BI");

  Configure({.DelegationType = wfDelegateToLast}, 1);
  Decide(1);
  EXPECT_EQ(Tasks(), "1O 3B");
}

// Only an approval past the path's last step approves the record: one from a user taken off the path is
// refused.
TEST_F(Approval, AnApproverWhoHasNoStepIsRefusedAndApprovesNothing) {
  Save();
  company.Update("TBLWORKFLOWTRA", {{"KULLANICINO", 9}});
  try {
    Decide(9);
    ADD_FAILURE() << "approved";
  } catch (const EKavrelWarning& refusal) {
    EXPECT_EQ(refusal.Message(), "P iş akış yolunda bu işlem için gereken adım tanımlı değil.");
  }
  EXPECT_EQ(Tasks() + CardState(), "9BI");
}

TEST_F(Approval, AStoredTableNameCannotCarrySql) {
  // With one step left, the first decision ends the path and so has to update the table that
  // WFONTABLES names. When that fails, task and card must both stay as they were.
  company.Execute("DELETE FROM TBLWORKPATHTRA WHERE SIRA > 1");
  Save();
  company.Update("TBLWORKFLOWTRA", {{"WFONTABLES", "CARD SET ONAYTIPI = 'X' --"}});
  EXPECT_THROW(Decide(1), Exception);
  EXPECT_EQ(Tasks() + CardState(), "1BI");
}

TEST_F(Approval, DeletingTheRecordClosesItsWaitingTask) {
  const int approval = Save();
  Decide(1);
  TWorkFlowTra::DeleteCondition(approval);
  EXPECT_EQ(Tasks(), "1O 2S");
}

TEST_F(Approval, MailGoesAfterTheCommitAndNotAtAllAfterARollback) {
  MailServer server(company);
  company.ProgramParameter("WORKFLOW", "URL", "https://is.example");
  Configure({.Email = true, .EmailType = wfmailNext}, 1);
  Save();
  {
    // Leaving the block without Commit rolls the decision back, so the same task can be decided
    // again below.
    const Transaction undone;
    Decide(1);
  }
  EXPECT_EQ(Tasks(), "1B");

  Transaction transaction;
  Decide(1);
  // The mail waits for the commit, and an empty server here also shows that the undone decision
  // sent nothing.
  EXPECT_TRUE(server.Take().empty());
  transaction.Commit();

  const auto mails = server.Take();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0].to + " " + mails[0].subject, "user2@example.com İş Akışı Bildirimi");
  for (const char* part : {"P/Kart onayı", "[Yeni Kayıt] &lt;A&amp;B&gt;", "ADMIN tarafından onaylanmıştır",
                           "https://is.example/OutPage.aspx?sirket=TEST&amp;onaynum=1&amp;accept=0"})
    EXPECT_TRUE(mails[0].body.contains(part)) << part;
}

TEST_F(Approval, ADecisionStandsWhenItsMailFails) {
  MailServer(company).Stop();
  Configure({.Email = true, .EmailType = wfmailEveryone}, 1);
  Save();
  Decide(1);
  EXPECT_EQ(Tasks(), "1O 2B");
  EXPECT_THAT(messages, Showed(kCommon, 6787));
}

TEST_F(Approval, AWaitingApproverGetsPersonalLinks) {
  MailServer server(company);
  const int approval = Save();
  Decide(1);
  const TWorkFlowTra task{.PATHKODU = "P",
                          .ONAYNUMARASI = approval,
                          .KAPKULLANICINO = 1,
                          .OpBehavior = TOperationalBehavior{.EmailType = wfmailEveryone}};
  // The address carries the user's number, so a body shows for whom its link was made: user 2,
  // whose task is waiting, finds yes2.
  const auto links = [](int user) {
    return TApprovalLink{QString("https://x/yes%1").arg(user), "https://x/no"};
  };
  IsAkisEPostaGonder({task, wfProOnay}, OnlineApprovalRequest{5, links});

  const auto mails = server.Take();
  ASSERT_EQ(mails.size(), 2);
  EXPECT_EQ(mails[0].to + " " + mails[1].to, "user3@example.com user2@example.com");
  EXPECT_FALSE(mails[0].body.contains("https://x/"));
  EXPECT_TRUE(mails[1].body.contains("href=\"https://x/yes2\""));
}

TEST_F(Approval, ThePageBreaksBeforeClosingItsTableAndBeforeTheButtons) {
  const TWorkFlowTra task{.PATHKODU = "P", .ONAYNUMARASI = 1, .OpBehavior = TOperationalBehavior{}};
  // Whitespace is removed so that the checks do not depend on the page's layout, hence the
  // expected Ahref.
  const QString page = ApprovalPage({task, wfProOnay}, TApprovalLink{"https://x/yes", "https://x/no"})
                           .GetBuffer()
                           .remove(QRegularExpression("\\s"));
  EXPECT_TRUE(page.contains("<BR></TABLE><HR>")) << page.toStdString();
  EXPECT_TRUE(page.contains("<BR><HR><Ahref=\"https://x/yes\"")) << page.toStdString();
  // A task not yet left shows when it came; a link is one quoted attribute whatever it holds.
  const TWorkFlowTra waiting{.PATHKODU = "P",
                             .ONAYNUMARASI = 1,
                             .GIRISZAMANI = EncodeDate(2027, 3, 5),
                             .OpBehavior = TOperationalBehavior{}};
  const QString first =
      ApprovalPage({waiting, wfProOnay}, TApprovalLink{"https://x/y?a=1&b=\"2\"", "https://x/no"})
          .GetBuffer();
  EXPECT_TRUE(first.contains(LocalizationConvert::DateToLocalStr(EncodeDate(2027, 3, 5))))
      << first.toStdString();
  EXPECT_TRUE(first.contains("href=\"https://x/y?a=1&amp;b=&quot;2&quot;\"")) << first.toStdString();
}

TEST_F(Approval, TheApprovalFilterIsPutBackWhenTheDocumentCannotBePrinted) {
  const MailServer server(company);
  company.Update("TBLWORKPATH", {{"DZNKOD", 5}});
  QString while_printing;
  // The lambda reads the filter during printing and then fails: H at that moment and E afterwards
  // give HE. It holds a reference to a local, so it has to be unregistered before the test
  // returns.
  RegisterLibrary(kInvoiceLibrary).Add(kPDFPath, [&](auto&&...) -> QString {
    while_printing = QueryString("SELECT V$WORKPLACEVARMI FROM KAVCONTEXT");
    throw Exception("No printer");
  });
  const TWorkFlowTra task{.PATHKODU = "P", .FromKavApi = true, .OpBehavior = TOperationalBehavior{}};
  EXPECT_THROW(IsAkisEPostaGonder({task}, std::nullopt), Exception);
  UnregisterLibrary(kInvoiceLibrary);
  EXPECT_EQ(while_printing + QueryString("SELECT V$WORKPLACEVARMI FROM KAVCONTEXT"), "HE");
}

TEST_F(Approval, AnExpiredTaskIsPassedOnUnlessDaysOffDelayIt) {
  constexpr int kFortyDays = 40 * 24 * 60;
  AddStep(4, 2);
  company.Update("TBLWORKPATHTRA", {{"SURE", kFortyDays}, {"TAKVIMEBAKILSIN", "E"}});
  Save();
  Decide(1);
  WaitingSince(Now() - 39);
  WFObjProcess::DelegateExpiredWorks();
  // SURE is in minutes, here forty days. At 39 days nothing has run out; at 41 days and some hours
  // the tasks would have, but yesterday and today are days off and push the limit to 42. Once the
  // calendar is emptied, both parallel tasks become G and step 3 opens.
  WaitingSince(Today() - 41);
  company.Insert("KAVREL..TAKVIMTRA", {{"TARIH", VarFromDateTime(Today() - 1)}});
  company.Insert("KAVREL..TAKVIMTRA", {{"TARIH", VarFromDateTime(Today())}});
  WFObjProcess::DelegateExpiredWorks();
  EXPECT_EQ(Tasks(), "1O 2B 4B");

  company.Execute("DELETE FROM KAVREL..TAKVIMTRA");
  WFObjProcess::DelegateExpiredWorks();
  EXPECT_EQ(Tasks(), "1O 2G 4G 3B");
  EXPECT_THAT(messages, ShowedNothing());
}

TEST_F(Approval, AnExpiredTaskMayGoToTheAdministratorStep) {
  AddStep(4, kAdministratorOrder);
  company.Update("TBLWORKPATHTRA", {{"SURE", 1}, {"OVERDUETIPI", "Y"}});
  Save();
  // The first run passes the task of 1 to user 4 on the administrator step; the second finds that
  // task overdue too and must leave it there. The approval by 4 then ends the path, though 2 and 3
  // never decided.
  for (int run = 0; run < 2; ++run) {
    WaitingSince(Now() - 1);
    WFObjProcess::DelegateExpiredWorks();
  }
  EXPECT_EQ(Tasks(), "1G 4B");
  EXPECT_TRUE(Decide(4));
}

TEST_F(Approval, SavingAWaitingRecordStartsItsApprovalOverOnTheNewPath) {
  AddStep(4, 2);
  const int approval = Save();
  Decide(1);
  const CurrentWorkPath current = WFObjProcess::PrepareUserWorkPath(approval);
  // The name p counts as path P, so with this setting the approval simply goes on. Path Q closes
  // the waiting tasks of 2 and 4 with M and opens a new one for user 1, while the earlier O stays.
  company.ProgramParameter("WORKFLOW", "ISAKISYOLU_AYNI_ISE_DEVAM_EDILSIN");
  EXPECT_TRUE(WFObjProcess::CheckAndUpdatePath("p", approval, current));

  EXPECT_FALSE(WFObjProcess::CheckAndUpdatePath("Q", approval, current));
  EXPECT_EQ(Tasks(), "1O 2M 4M 1B");
  EXPECT_EQ(WFObjProcess::PrepareUserWorkPath(approval).path, "Q");
}

TEST_F(Approval, OlderMailSettingsAreConvertedOnce) {
  company.Update("TBLWORKPATH", {{"C_YEDEK1", "E"}, {"GONDERIMSEKLI", 1}});
  ExpectDialog([](ScreenDriver& window) { window.WaitUntil([&] { return !window.IsOpen(); }); });
  WFObjProcess::DoStartWfBL(wfBLSystemUpgrade);
  // After two calls there are four rows and not eight, so converting again adds nothing.
  WFObjProcess::UpgradeSystemForObjProcess();
  EXPECT_THAT(company.Rows("SELECT MASUSERCODE, EMAIL, EMAILTYPE FROM TBLWORKPATHOPERATOR WHERE STATUS = 'R' "
                           "ORDER BY MASUSERCODE"),
              ElementsAre("-1|E|3", "1|H|1", "2|H|1", "3|E|3"));
}

}  // namespace
