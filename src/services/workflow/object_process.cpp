#include "services/workflow/object_process.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/rights/workflow_path.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/scope_exit.h"
#include "services/workflow/approval_mail.h"

namespace {

// Of the workflow module.
constexpr int kExpiryFailed = 202;

constexpr double kMinutesPerDay = 1440;

TWFProcessType StepOf(TWFDurum decision) {
  switch (decision) {
    case wfDOnaylanmis:
    case wfDImzaliOnay:
      return wfProOnay;
    case wfDRed:
      return wfProRed;
    case wfDDelayed:
      return wfProDelayed;
    case wfPathTreeChanged:
      return wfProBackAssignment;
    default:
      return wfProNone;
  }
}

bool Decide(TWFDurum decision, TWorkFlowTra& task, const std::optional<TOperationalBehavior>& behavior) {
  task.WFPROCESSTYPE = StepOf(decision);
  task.DURUMU = decision;
  task.OpBehavior = behavior;
  // Asked for first: the step may change what the document's tables show.
  const QString document = IsAkisPDFYolu(task);
  const bool finished = task.ExecMainProcess();
  task.KAPKULLANICINO = task.KULLANICINO;
  MailAfterCommit({.task = task, .step = task.WFPROCESSTYPE, .finished = finished, .attachments = document});
  return finished;
}

// A row of a batch may have been closed since it was read: by its parallel row, or by its user.
void DecideIfWaiting(TWFDurum decision, WfObjProcessCaller caller, const TDataSet& row) {
  Transaction transaction;
  TWorkFlowTra task = TWorkFlowTra::Of(row);
  if (LockIfWaiting(task.ONAYNUMARASI, task.INCKEYNO))
    Decide(decision, task, WFObjProcess::CreateTheOpBehavior(caller, row));
  transaction.Commit();
}

void SendBack(const QString& path, int approval) {
  for (const auto& row : TXQuery(OpenTasksSQL(wfCallPathChange, path, approval)))
    DecideIfWaiting(wfPathTreeChanged, wfCallPathChange, row);
}

bool IsDayOff(TDateTime day) {
  return QueryExists("SELECT * FROM #0 WHERE TARIH=$1", KavrelTableName("TAKVIMTRA"), SqlDate(day));
}

TDateTime DeadlineOf(const TDataSet& row) {
  TDateTime deadline = row["GIRISZAMANI"].AsDateTime() + row["DELAYTIME"].AsInteger() / kMinutesPerDay;
  if (row["TAKVIMEBAKILSIN"].IsYes())
    while (IsDayOff(DateOf(deadline))) deadline = DateOf(deadline) + 1;
  return deadline;
}

}  // namespace

bool WFObjProcess::ObjProcess(TWFDurum decision, TXQuery& row,
                              const std::optional<TOperationalBehavior>& behavior) {
  TWorkFlowTra task = TWorkFlowTra::Of(row);
  const bool finished = Decide(decision, task, behavior);
  if (task.CIKISZAMANI > 0) row["CIKISZAMANI"].SetAsDateTime(task.CIKISZAMANI);
  row["KAPKULLANICINO"] = task.KULLANICINO;
  return finished;
}

void WFObjProcess::DelegateExpiredWorks() {
  try {
    const QScopedValueRollback as_administrator(Session().AdminMi, true);
    for (const auto& row : TXQuery(OpenTasksSQL(wfCallRedelegate)))
      if (!row["ISADMIN"].IsYes() && Now() > DeadlineOf(row))
        DecideIfWaiting(wfDDelayed, wfCallRedelegate, row);
  } catch (const Exception& error) {
    ShowInfo(GetModulMessageText(kExpiryFailed, ModulNo(nmWorkFlow)) + " " + error.Message());
  }
}

void WFObjProcess::DelegateBackToCreators(const QString& path) { SendBack(path, 0); }

CurrentWorkPath WFObjProcess::PrepareUserWorkPath(int approval) {
  const QString path = QueryString(
      "SELECT PATHKODU FROM WORKFLOWTRA WHERE #0 AND ONAYNUMARASI = #1 AND DURUMU = 'B' ORDER BY INCKEYNO "
      "DESC",
      Session().WhereXValue(), approval);
  const QList<PathStep> steps = StepsOf(path);
  return {path, steps.isEmpty() ? 0 : steps.first().user};
}

bool WFObjProcess::CheckAndUpdatePath(const QString& new_path, int approval, const CurrentWorkPath& current) {
  if (new_path.isEmpty()) return false;
  if (current.path.isEmpty()) return true;
  const bool same_path = DBCompareStr(new_path, current.path) == 0;
  if (same_path && IsWorkflowSameJobContinue()) return true;

  Transaction transaction;
  SendBack(current.path, approval);
  if (!same_path)
    ExecuteSQL(
        "UPDATE WORKFLOWTRA SET PATHKODU = $0 WHERE PATHKODU = $1 AND #2 AND KULLANICINO = #3 "
        "AND ONAYNUMARASI = #4 AND DURUMU = 'B'",
        new_path, current.path, Session().WhereXValue(), current.first_user, approval);
  transaction.Commit();
  return false;
}

TOperationalBehavior WFObjProcess::CreateTheOpBehavior(WfObjProcessCaller caller, const TDataSet& row) {
  auto behavior = TOperationalBehavior::Read(row["PATHKODU"].AsString(), DurumLetter(wfDOnaylanmis),
                                             row["KULLANICINO"].AsInteger());
  behavior.DelegationType = wfDelegateToDefine;
  behavior.EmailReceiver = -1;
  if (caller == wfCallPathChange) {
    behavior.DelegatedUser = GetTheOrderOfPathCreator(row["INCKEYNO"].AsInteger());
    behavior.EmailType = wfmailPreEveryone;
  } else if (row["ADMINORNEXT"].AsString() == "Y") {
    behavior.DelegatedUser = behavior.EmailReceiver = kAdministratorOrder;
    behavior.Email = true;
    behavior.EmailType = wfmailDefine;
  } else {
    behavior.DelegationType = wfDelegateToNext;
    behavior.DelegatedUser = -1;
    behavior.EmailType = wfmailNext;
  }
  return behavior;
}
