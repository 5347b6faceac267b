#include "services/workflow/task_queries.h"

#include <QSet>

#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "services/workflow/decision_settings.h"

namespace {

QString TaskSQL(int key) {
  return FormatSQL("SELECT * FROM TBLWORKFLOWTRA WHERE #0 AND INCKEYNO = #1", Session().WhereXValue(), key);
}

}  // namespace

QString OpenTasksSQL(WfObjProcessCaller caller, const QString& path, int approval) {
  QString sql = FormatSQL(
      "SELECT T.*, S.SIRA THEORDER, S.SURE DELAYTIME, S.TAKVIMEBAKILSIN, S.OVERDUETIPI ADMINORNEXT, "
      "S.C_YEDEK1 ISADMIN FROM WORKFLOWTRA T LEFT JOIN WORKPATHTRA S ON (S.SUBE_KODU = T.SUBE_KODU "
      "AND S.PATHKODU = T.PATHKODU AND S.KULLANICINO = T.KULLANICINO) WHERE T.DURUMU = 'B' AND T.SUBE_KODU = "
      "#0",
      Session().GetValueState());
  if (caller == wfCallRedelegate) sql += FormatSQL(" AND S.SURE > 0 AND S.SIRA < #0", kAdministratorOrder);
  if (caller == wfCallPathChange) {
    sql += FormatSQL(" AND T.PATHKODU = $0", path);
    if (approval != 0) sql += FormatSQL(" AND T.ONAYNUMARASI = #0", approval);
  }
  return sql + " ORDER BY T.INCKEYNO";
}

bool LockIfWaiting(int approval, int key) {
  const QString rows = FormatSQL("#0 AND ONAYNUMARASI = #1", Session().WhereXValue(), approval);
  QString sql = "SELECT INCKEYNO FROM TBLWORKFLOWTRA WHERE " + rows + " AND DURUMU = 'B'";
  if (key != 0) sql += FormatSQL(" AND INCKEYNO = #0", key);
  return TXQuery().RecSQLLocked(sql, "TBLWORKFLOWTRA", rows);
}

int PreviusInckeyno(int key) { return TXQuery(TaskSQL(key))["ONCEKIINCKEYNO"].AsInteger(); }

int GetTheOrderOfPathCreator(int key) {
  constexpr int kFirstOrder = 1;
  TXQuery task(TaskSQL(key));
  for (QSet<int> seen; task.Found() && !seen.contains(key); task.RecSQL(TaskSQL(key))) {
    seen.insert(key);
    key = task["ONCEKIINCKEYNO"].AsInteger();
    if (key == 0)
      return OrderOf(StepsOf(task["PATHKODU"].AsString()), task["KULLANICINO"].AsInteger())
          .value_or(kFirstOrder);
  }
  return kFirstOrder;
}

std::optional<int> OwnerOfTask(int key) {
  const TXQuery task(TaskSQL(key));
  return task.Found() ? std::optional(task["KULLANICINO"].AsInteger()) : std::nullopt;
}

QList<PathStep> StepsOf(const QString& path) {
  QList<PathStep> steps;
  for (const auto& row : TXQuery("SELECT KULLANICINO, SIRA FROM TBLWORKPATHTRA #0 WHERE #1 AND PATHKODU = $2 "
                                 "ORDER BY SIRA, KULLANICINO",
                                 NoLockHint(), Session().WhereXValue(), path))
    steps.append({row["KULLANICINO"].AsInteger(), row["SIRA"].AsInteger()});
  return steps;
}

std::optional<int> OrderOf(const QList<PathStep>& steps, int user) {
  for (const PathStep& step : steps)
    if (step.user == user) return step.order;
  return std::nullopt;
}
