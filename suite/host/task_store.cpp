/*
 * Keeps scheduled tasks as table rows: the whole task as JSON, with some of its fields repeated in
 * columns for filtering and sorting. A form's message becomes an insert, and both lookups go
 * through Read, which adds the signed-in user's id to the condition. A rewrite carries the same
 * limit, so one user's id never reaches another user's row.
 */
#include "suite/host/task_store.h"

#include "core/baselib/servers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "forms/records/record_services.h"
#include "forms/window_messages.h"
#include "platform/ui/messages.h"

namespace {

QString Table() { return KavrelTableName("KAVSCHEDULERTASK"); }

// As the scheduler reads it: the code in Base64. The host signs a task in when it runs it, so no password
// that a form may have put in is kept.
QString StoredJson(TSchedulerTask task) {
  // The parameter is a copy, so the caller's task keeps its readable code and its passwords.
  if (!task.SETTINGS.CODE.isEmpty()) task.SETTINGS.CODE = Base64EncodeAnsi(task.SETTINGS.CODE);
  task.SETTINGS.KAVRELSESSION.DBUSERPASSWORD.clear();
  task.SETTINGS.KAVRELSESSION.USERPASSWORD.clear();
  return task.Serialize();
}

// The condition is joined on right after the user's id, so it must start with a space and go on
// from a WHERE clause, as " AND ..." or " ORDER BY ..." does.
std::vector<StoredTask> Read(const QString& condition) {
  std::vector<StoredTask> tasks;
  for (const auto& row :
       TXQuery(FormatSQL("SELECT ID, DESCRIPTION, RECORDDATE, TASKJSON FROM #0 WHERE SSOUSERID = #1", Table(),
                         GetSSOUserId()) +
               condition))
    tasks.push_back({row["ID"].AsInteger(), row["DESCRIPTION"].AsString(), row["RECORDDATE"].AsDateTime(),
                     TSchedulerTask::Deserialize(row["TASKJSON"].AsString())});
  return tasks;
}

}  // namespace

bool DeliverScheduledTask(TMessage& message) {
  if (message.Msg != host_message::kScheduleTask) return false;
  // The pointer form of any_cast gives null for data of another type instead of throwing, so such
  // a message is declined like one without a task.
  const auto* request = std::any_cast<ScheduleRequest>(&message.Data);
  if (!request || !request->task) return false;
  const TSchedulerTask& task = *request->task;
  ExecuteSQL(
      FormatSQL("INSERT INTO #0 (SSOUSERID, DESCRIPTION, TASKTYPE, RECORDDATE, TASKJSON) VALUES "
                "(#1, $2, #3, #4, $5)",
                Table(), task.SSOUSERID, task.DESCRIPTION, static_cast<int>(task.TASKTYPE),
                DateTimeSecToSQLLiteral(task.RECORDDATE), StoredJson(task)));
  // Set after the insert, so a statement that throws leaves the sender's Result as it was.
  message.Result = 1;
  return true;
}

std::vector<StoredTask> StoredTasksOfUser() { return Read(" ORDER BY RECORDDATE DESC, ID DESC"); }

std::optional<StoredTask> StoredTaskOfUser(int id) {
  std::vector<StoredTask> found = Read(FormatSQL(" AND ID = #0", id));
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

void RewriteStoredTask(int id, const TSchedulerTask& task) {
  // RECORDDATE and TASKTYPE stay as first stored, so an edited task keeps its place in the list.
  // An id that is not the user's matches no row and changes nothing.
  ExecuteSQL(FormatSQL("UPDATE #0 SET DESCRIPTION = $1, TASKJSON = $2 WHERE ID = #3 AND SSOUSERID = #4",
                       Table(), task.DESCRIPTION, StoredJson(task), id, GetSSOUserId()));
}
