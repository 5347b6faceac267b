/*
 * Carries an approval from one user's task to the next by closing and inserting rows of
 * TBLWORKFLOWTRA. ExecMainProcess opens the transaction and either inserts the first row through
 * InsertRow or hands the task to RunStep. RunStep locks the task, works out the next users, closes
 * the waiting rows and inserts one row per next user. If an approved or delayed task has no later
 * user, it marks the record's tables as approved instead. A refusal leaves before the commit is
 * reached.
 */
#include "services/workflow/workflow_task.h"

#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/rights/workflow_path.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "services/workflow/approval_mail.h"
#include "services/workflow/object_process.h"
#include "services/workflow/task_queries.h"

namespace {

namespace msg {
constexpr int kNewRecord = -2714;
constexpr int kChange = -541;
// Of the workflow module.
constexpr int kNoEarlierStep = 185;
constexpr int kNoLongerWaiting = 9001;
constexpr int kNoSuchStep = 9002;
}  // namespace msg

constexpr int kNoteLength = 255;

// Must not return: NextUsers ends on a call of it without a return value, and RunStep relies on it
// to stop before the first write.
template <typename... Args>
[[noreturn]] void Refuse(int message, const Args&... args) {
  RaiseWarning(GetModulMessageText(message, ModulNo(nmWorkFlow), args...));
}

// They come from a stored row, and go into SQL.
QStringList CheckedTables(const TWorkFlowTra& task) {
  QStringList tables;
  // "TBLA, TBLB," gives TBLA and TBLB. One bad name throws for the whole list, so no caller has
  // yet run SQL for the names before it.
  for (const QString& name : task.WFONTABLES.split(',', Qt::SkipEmptyParts)) {
    if (!IsIdentifier(name.trimmed())) throw Exception("Invalid table name in a workflow task: " + name);
    tables << name.trimmed();
  }
  return tables;
}

void InsertRow(TWorkFlowTra& task) {
  // Called for its exception alone, so that a bad name stops the row from being stored instead of
  // surfacing at the final approval.
  CheckedTables(task);
  TXQuery row;
  // The condition matches no row: the query is opened for its columns, to insert into.
  row.SetSQL("SELECT * FROM TBLWORKFLOWTRA WHERE 1=2");
  row.SetTable("TBLWORKFLOWTRA", {"INCKEYNO"});
  row.RightChecking = false;
  row.GetLastRecordId = true;
  row.SequenceName = "TBLWORKFLOWTRA_SEQ";
  row.Open();
  row.Insert();
  row["PATHKODU"] = task.PATHKODU;
  row["ONAYNUMARASI"] = task.ONAYNUMARASI;
  row["MODULNO"] = task.MODULNO;
  row["PROGRAMNO"] = task.PROGRAMNO;
  row["DURUMU"] = DurumLetter(task.DURUMU);
  row["GIRISZAMANI"].SetAsDateTime(task.GIRISZAMANI);
  if (task.CIKISZAMANI > 0) row["CIKISZAMANI"].SetAsDateTime(task.CIKISZAMANI);
  row["ACIKLAMA"] = task.ACIKLAMA;
  row["KULLANICINO"] = task.KULLANICINO;
  // Left unset while nobody has closed the task, and also for a task that came through the
  // programming interface.
  if (task.KAPKULLANICINO > 0 && !task.FromKavApi) row["KAPKULLANICINO"] = task.KAPKULLANICINO;
  // The enum value is the index: wfOpInsert, 0, gives 'I' and wfOpNone, 2, gives 'N'. The order of
  // TWFDBOpType must therefore follow the string.
  row["DBOPTYPE"] = "IUN"[task.DBOPTYPE];
  row["ILKACIKLAMA"] = task.ILKACIKLAMA;
  row["ONCEKIINCKEYNO"] = task.ONCEKIINCKEYNO;
  row["WFONTABLES"] = task.WFONTABLES;
  row["S_YEDEK1"] = task.S_YEDEK1;
  row["S_YEDEK2"] = task.S_YEDEK2;
  row["RISKONAY"] = YesNoLetter(task.RISKONAY);
  row.Post();

  task.INCKEYNO = row.LastRecordId;
  // A later row brings the approval's number along and stops here. The first one has 0 and takes
  // its own key: with INCKEYNO 812 the approval becomes 812, in memory and in the row.
  if (task.ONAYNUMARASI > 0) return;
  task.ONAYNUMARASI = task.INCKEYNO;
  ExecuteSQL("UPDATE TBLWORKFLOWTRA SET ONAYNUMARASI = #0 WHERE INCKEYNO = #0", task.INCKEYNO);
}

void MailAfterInsert(TWorkFlowTra& task, TWFProcessType mail_as) {
  // Needs the approval number, so InsertRow has to come first. If a waiting task is found, its
  // behavior replaces the one read from the path.
  const TXQuery waiting(OpenTasksSQL(wfCallPathChange, task.PATHKODU, task.ONAYNUMARASI));
  if (waiting.Found()) task.OpBehavior = WFObjProcess::CreateTheOpBehavior(wfCallRedelegate, waiting);
  MailAfterCommit({.task = task, .step = mail_as});
}

// Several users can share an order, and each of them gets a task. An order that nobody has gives
// an empty list.
QList<int> UsersAt(const QList<PathStep>& steps, int order) {
  QList<int> users;
  for (const PathStep& step : steps)
    if (step.order == order) users << step.user;
  return users;
}

QList<int> DelegatedUsers(const QList<PathStep>& steps, const TOperationalBehavior& behavior) {
  if (steps.isEmpty()) return {};
  // DelegatedUser is matched against the order of a step here, not against a user's number.
  if (behavior.DelegationType == wfDelegateToDefine) return UsersAt(steps, behavior.DelegatedUser);
  return UsersAt(steps, (behavior.DelegationType == wfDelegateToFirst ? steps.first() : steps.last()).order);
}

QList<int> LaterUsers(const QList<PathStep>& steps, int own_order) {
  if (own_order >= kAdministratorOrder) return {};
  // With orders 1, 2, 2, 3 and own order 1, both users at 2 are returned; from 3 the result is
  // empty, which ends the approval. The nearest step is found because the list runs in ascending
  // order.
  for (const PathStep& step : steps)
    if (step.order > own_order) return UsersAt(steps, step.order);
  return {};
}

// The last step rejects to whoever handed it the task; anything else goes back to the first step.
QList<int> EarlierUsers(const TWorkFlowTra& task, const QList<PathStep>& steps, int own_order) {
  if (task.WFPROCESSTYPE == wfProRed && own_order == steps.last().order) {
    // A task made by Of has no ONCEKIINCKEYNO, so its predecessor is then looked up by its own
    // key.
    const auto owner =
        OwnerOfTask(task.ONCEKIINCKEYNO != 0 ? task.ONCEKIINCKEYNO : PreviusInckeyno(task.INCKEYNO));
    // An owner who is no longer on the path gives an empty list, which NextUsers turns into a
    // refusal.
    return owner && OrderOf(steps, *owner) ? QList<int>{*owner} : QList<int>();
  }
  return steps.first().order < own_order ? UsersAt(steps, steps.first().order) : QList<int>();
}

// Whose tasks the step opens. Only a step forwards from the end of the path opens none.
QList<int> NextUsers(const TWorkFlowTra& task) {
  const QList<PathStep> steps = StepsOf(task.PATHKODU);
  QList<int> users;
  // A delegation to anything but the next step decides alone: neither the user's place on the path
  // nor the kind of step is looked at.
  if (task.OpBehavior->DelegationType != wfDelegateToNext) {
    users = DelegatedUsers(steps, *task.OpBehavior);
  } else if (const auto own_order = OrderOf(steps, task.KULLANICINO)) {
    if (task.WFPROCESSTYPE == wfProOnay || task.WFPROCESSTYPE == wfProDelayed)
      return LaterUsers(steps, *own_order);
    users = EarlierUsers(task, steps, *own_order);
  }
  // Only the return above may hand back an empty list; from here on it means that the step has
  // nowhere to go.
  if (!users.isEmpty()) return users;
  if (task.WFPROCESSTYPE == wfProRed) Refuse(msg::kNoEarlierStep);
  Refuse(msg::kNoSuchStep, task.PATHKODU);
}

// The result is written to all waiting rows of the approval, not just to the one acted on.
// Approval falls under the default.
TWFDurum ClosingState(TWFProcessType step) {
  switch (step) {
    case wfProRed:
      return wfDRed;
    case wfProDelayed:
      return wfDDelayed;
    case wfProBackAssignment:
      return wfPathTreeChanged;
    default:
      return wfDOnaylanmis;
  }
}

// The copy keeps the path, approval number, tables and descriptions. As the number is already set,
// InsertRow does not replace it with the new key.
void OpenNextTask(const TWorkFlowTra& closed, int user) {
  TWorkFlowTra next = closed;
  next.KULLANICINO = user;
  next.DURUMU = wfDBeklemede;
  next.GIRISZAMANI = Now();
  next.ONCEKIINCKEYNO = closed.INCKEYNO;
  next.KAPKULLANICINO = 0;
  next.RISKONAY = false;
  InsertRow(next);
}

void MarkApproved(const TWorkFlowTra& task) {
  static const QStringList kPaperTables{"TBLMCEK", "TBLBCEK", "TBLMSEN", "TBLBSEN"};
  for (const QString& table : CheckedTables(task)) {
    // The list is in capitals while stored names may be mixed, such as "TblMCek". These tables
    // have a second pair of approval columns, set in addition to the common pair below.
    if (kPaperTables.contains(AsciiUpper(table)))
      ExecuteSQL("UPDATE #0 SET VONAYTIPI = 'A' WHERE VONAYNUM = #1", table, task.ONAYNUMARASI);
    ExecuteSQL("UPDATE #0 SET ONAYTIPI = 'A' WHERE ONAYNUM = #1", table, task.ONAYNUMARASI);
  }
}

// Closes every waiting row of the approval and opens those of the next step; true when there is none.
bool RunStep(TWorkFlowTra& task) {
  // Comes first, so that a task closed by someone else in the meantime is refused before anything
  // is written.
  if (!LockIfWaiting(task.ONAYNUMARASI, task.INCKEYNO)) Refuse(msg::kNoLongerWaiting);
  const QList<int> users = NextUsers(task);

  task.CIKISZAMANI = Now();
  task.KAPKULLANICINO = task.KULLANICINO;
  // Has to run before OpenNextTask: it changes every row of the approval in state 'B', and the new
  // rows are inserted in that state.
  TWorkFlowTra::UpdateCondition(
      task.ONAYNUMARASI,
      FormatSQL("CIKISZAMANI = $0, DURUMU = $1, KAPKULLANICINO = #2", SqlDateTime(task.CIKISZAMANI),
                DurumLetter(ClosingState(task.WFPROCESSTYPE)), task.KULLANICINO));
  for (const int user : users) OpenNextTask(task, user);
  if (users.isEmpty()) MarkApproved(task);
  return users.isEmpty();
}

}  // namespace

// The state is the index: wfDRed, 2, gives 'R' and wfPathTreeChanged, 7, gives 'M'. A new state
// needs its letter at the same place.
QString DurumLetter(TWFDurum state) { return QString(QLatin1Char("BORGSNIM"[state])); }

int TWorkFlowTra::SessionUser() { return Session().Kavrel_User; }

// Fields not named here keep their defaults. WFPROCESSTYPE is then wfProNone, so the caller has to
// set it before ExecMainProcess closes or opens anything.
TWorkFlowTra TWorkFlowTra::Of(const TDataSet& row) {
  return {.PATHKODU = row["PATHKODU"].AsString(),
          .ONAYNUMARASI = row["ONAYNUMARASI"].AsInteger(),
          .MODULNO = row["MODULNO"].AsInteger(),
          .PROGRAMNO = row["PROGRAMNO"].AsInteger(),
          .INCKEYNO = row["INCKEYNO"].AsInteger(),
          .ACIKLAMA = row["ACIKLAMA"].AsString(),
          .KULLANICINO = row["KULLANICINO"].AsInteger(),
          .DBOPTYPE = static_cast<TWFDBOpType>(WorkflowOpKindOf(row["DBOPTYPE"].AsString())),
          .ILKACIKLAMA = row["ILKACIKLAMA"].AsString(),
          .WFONTABLES = row["WFONTABLES"].AsString(),
          .S_YEDEK1 = row["S_YEDEK1"].AsString(),
          .S_YEDEK2 = row["S_YEDEK2"].AsString()};
}

int TWorkFlowTra::Start() {
  DURUMU = wfDBeklemede;
  WFPROCESSTYPE = wfProInsert;
  ExecMainProcess();
  return ONAYNUMARASI;
}

bool TWorkFlowTra::ExecMainProcess(TWFProcessType mail_as) {
  // Must precede NextUsers, which dereferences OpBehavior without a test.
  if (!OpBehavior) OpBehavior = TOperationalBehavior::Read(PATHKODU, DurumLetter(DURUMU), KULLANICINO);
  Transaction transaction;
  bool finished = false;
  if (WFPROCESSTYPE == wfProInsert) {
    InsertRow(*this);
    if (mail_as != wfProNone) MailAfterInsert(*this, mail_as);
  } else if (WFPROCESSTYPE != wfProNone) {
    finished = RunStep(*this);
  }
  // Placed after the insert, since a new approval has no number before it.
  if (FromKavApi && (MODULNO == ModulNo(nmFatura) || MODULNO == ModulNo(nmTeklif)))
    MailDocumentAfterCommit(ONAYNUMARASI);
  transaction.Commit();
  return finished;
}

void TWorkFlowTra::KavApiMailGonderimi() const { MailAfterCommit({.task = *this, .step = WFPROCESSTYPE}); }

QString TWorkFlowTra::GetUpdInsValue() const {
  // Empty, so that a caller can put the result before a description without a test.
  if (DBOPTYPE == wfOpNone) return {};
  return "[" + GetMessageText(DBOPTYPE == wfOpInsert ? msg::kNewRecord : msg::kChange) + "] ";
}

// Deletes no row: the waiting ones are set to wfDSilindi, with a note that names the session's
// user.
void TWorkFlowTra::DeleteCondition(int approval, const QString& join_sql) {
  const QString note = "Kayıt \"" + Session().Kavrel_User_Name + "\" isimli kullanıcı tarafından silindi.";
  UpdateCondition(approval,
                  FormatSQL("DURUMU = $0, ACIKLAMA = $1", DurumLetter(wfDSilindi), note.left(kNoteLength)),
                  join_sql);
}

// `assignments` and `join_sql` go in as ready SQL, so values in them must already be formatted. A
// given `join_sql` replaces `approval` altogether. Closed rows stay as they are because of the
// test for 'B'.
void TWorkFlowTra::UpdateCondition(int approval, const QString& assignments, const QString& join_sql) {
  ExecuteSQL("UPDATE TBLWORKFLOWTRA SET #0 WHERE ONAYNUMARASI IN (#1) AND #2 AND DURUMU = 'B'", assignments,
             join_sql.isEmpty() ? QString::number(approval) : join_sql, Session().WhereXValue());
}
