/*
 * Tells the users of an approval path by mail about a step, once the database transaction has been
 * committed. MailAfterCommit checks whether a mail is wanted and queues RegisterAndSend, which
 * tries to get personal approval links and passes them to IsAkisEPostaGonder. That function picks
 * the recipients, attaches the document and sends. MailDocumentAfterCommit instead leaves the
 * whole mail to the invoice library.
 */
#include "services/workflow/approval_mail.h"

#include "core/baselib/siblings.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/trace.h"
#include "core/baselib/versions.h"
#include "core/session/data_global.h"
#include "core/session/session.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/xquery.h"
#include "database/driver/connection.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/guard.h"
#include "services/mail/recipient_lists.h"
#include "services/workflow/approval_page.h"
#include "services/workflow/task_queries.h"

namespace {

constexpr int kFirstOrder = 1;

// The result can be empty, so callers test it before they call it.
template <typename Signature>
std::function<Signature> InvoiceExport(Export<Signature> entry) {
  return GuardedExport(LoadDLL(Session().Prog_Dir + kInvoiceLibrary), entry);
}

// The session's user must stand on the path. For wfProRed the first place does not count: order 1
// gives false there but true for any other step.
bool IsCurrentUserInTheWorkPath(const QString& path, TWFProcessType step) {
  const auto order = OrderOf(StepsOf(path), Session().Kavrel_User);
  return order && (step != wfProRed || *order != kFirstOrder);
}

// The users of the approval's rows that meet the condition.
QList<int> TaskUsers(const TWorkFlowTra& task, const QString& condition) {
  QList<int> users;
  // The condition goes into the statement as SQL text, so pass only fixed strings, as both callers
  // do.
  for (const auto& row : TXQuery(
           "SELECT KULLANICINO FROM TBLWORKFLOWTRA #0 WHERE #1 AND PATHKODU=$2 AND ONAYNUMARASI=#3 AND #4",
           NoLockHint(), Session().WhereXValue(), task.PATHKODU, task.ONAYNUMARASI, condition))
    users << row["KULLANICINO"].AsInteger();
  return users;
}

// Decides for one place on the path. With wfmailNext and a decider at order 2, wfProOnay and
// wfProDelayed tell order 3, wfProRed tells order 1, and other steps tell everyone. OpBehavior
// must not be null; MailAfterCommit checks that.
bool IsTold(int order, int decider_order, const ApprovalNews& news) {
  const TOperationalBehavior& behavior = *news.task.OpBehavior;
  switch (behavior.EmailType) {
    case wfmailPreEveryone:
      return order < decider_order;
    case wfmailFirst:
      return order == kFirstOrder;
    case wfmailDefine:
      return order == behavior.EmailReceiver;
    case wfmailNext:
      if (news.step == wfProOnay || news.step == wfProDelayed) return order == decider_order + 1;
      return news.step != wfProRed || order == decider_order - 1;
    default:
      return true;
  }
}

QList<int> Recipients(const ApprovalNews& news) {
  const TWorkFlowTra& task = news.task;
  QList<int> users;
  if (task.OpBehavior->EmailType == wfmailRecordOwner) {
    users = TaskUsers(task, "ONCEKIINCKEYNO=0");
  } else {
    const QList<PathStep> steps = StepsOf(task.PATHKODU);
    // When the decider is not on the path there is no order to compare with, so everyone on it is
    // told. Prepending reverses the path: steps 1, 2, 3 give users 3, 2, 1.
    const auto decider_order = OrderOf(steps, task.KAPKULLANICINO);
    for (const PathStep& step : steps)
      if (!decider_order || IsTold(step.order, *decider_order, news)) users.prepend(step.user);
  }
  // The one who decided gets no mail about it, however many rows name them.
  users.removeAll(task.KAPKULLANICINO);
  return users;
}

void SetWorkPlaceFilter(const char* letter) {
  ExecuteSQL("UPDATE KAVCONTEXT SET V$WORKPLACEVARMI=$0", letter);
}

// Returns an empty path when the approval path has no design, the version is below 7.0.0 or the
// library lacks the entry.
QString DocumentOf(const TWorkFlowTra& task, bool lift_filter) {
  const int design = QueryInt("SELECT DZNKOD FROM WORKPATH WHERE #0 AND PATHKODU=$1", Session().WhereXValue(),
                              task.PATHKODU);
  if (design <= 0 || !IsVersionAtLeast(7, 0, 0)) return {};
  const auto pdf_path = InvoiceExport(kPDFPath);
  if (!pdf_path) return {};

  // The database hides a record that waits for approval from the library that is to print it.
  if (lift_filter) SetWorkPlaceFilter("H");
  // Set up before the export is called, so the filter comes back even when the export throws.
  const ScopeExit restore([&] {
    if (lift_filter) Guarded([] { SetWorkPlaceFilter("E"); });
  });
  return pdf_path(CreateDataGlobal(), task.MODULNO, task.PROGRAMNO, task.INCKEYNO, design);
}

void RegisterAndSend(const ApprovalNews& news) {
  std::optional<OnlineApprovalRequest> request;
  try {
    // If this throws, request stays empty and everyone gets the plain mail.
    request = DoOnlineApprovalSystemOperations(news.task.ONAYNUMARASI);
  } catch (const Exception& error) {
    // The mail still goes, without personal links.
    DebugTrace("OnlineApproval", error.Message());
  }
  IsAkisEPostaGonder(news, request);
}

}  // namespace

void MailAfterCommit(const ApprovalNews& news) {
  const TWorkFlowTra& task = news.task;
  if (!Session().EPosta_Uygulamasi || !task.OpBehavior || !task.OpBehavior->Email) return;
  if (!IsCurrentUserInTheWorkPath(task.PATHKODU, task.WFPROCESSTYPE)) return;
  // The lambda holds its own copy of news, because the caller's object may be gone by the time it
  // runs.
  SessionConnection()->AfterCommit([news] { Guarded([&] { RegisterAndSend(news); }); });
}

void MailDocumentAfterCommit(int approval) {
  SessionConnection()->AfterCommit([approval] {
    try {
      if (const auto send = InvoiceExport(kSendMailFromWorkFlowObject)) send(CreateDataGlobal(), approval);
    } catch (const Exception& error) {
      // Nobody is there to be told: the record came through the programming interface.
      DebugTrace("SendMailFromWorkFlowObject", error.Message());
    }
  });
}

void IsAkisEPostaGonder(const ApprovalNews& news, const std::optional<OnlineApprovalRequest>& request) {
  const TWorkFlowTra& task = news.task;
  // Personal links go only to users who have a row with status B; without a request nobody is
  // looked up.
  const QList<int> waiting = request ? TaskUsers(task, "DURUMU='B'") : QList<int>();
  QStringList plain;
  std::vector<std::pair<QString, TApprovalLink>> personal;
  for (const int user : Recipients(news)) {
    const QString address = KullaniciMailBilgisi(user).ToAdr;
    if (address.isEmpty()) continue;
    if (const auto links = waiting.contains(user) ? request->LinksFor(user) : std::nullopt)
      personal.emplace_back(address, *links);
    else
      plain << address;
  }
  // Users who share an address get one plain mail. Personal mails are not merged, since each
  // carries the links of one user.
  plain.removeDuplicates();
  if (plain.isEmpty() && personal.empty()) return;

  // Made only after it is known that someone will get a mail, as printing the document is wasted
  // otherwise. Attachments that came with the news replace it.
  const QString files =
      news.attachments.isEmpty() ? DocumentOf(task, task.FromKavApi && IsMsSQL()) : news.attachments;
  // Plain recipients share one mail, their addresses joined by semicolons; each holder of links
  // gets a separate one, so no one sees another's links.
  if (!plain.isEmpty())
    ApprovalPage(news, std::nullopt).SendIt(plain.join(';'), {}, ApprovalMailSubject(), files);
  for (const auto& [address, links] : personal)
    ApprovalPage(news, links).SendIt(address, {}, ApprovalMailSubject(), files);
}

// Leaves the filter alone, so a record that the database hides stays hidden from the library here.
QString IsAkisPDFYolu(const TWorkFlowTra& task) { return DocumentOf(task, false); }
