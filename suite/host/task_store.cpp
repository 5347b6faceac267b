#include "suite/host/task_store.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "forms/records/record_services.h"
#include "forms/window_messages.h"
#include "platform/ui/messages.h"
#include "services/scheduler/scheduler_task.h"

bool DeliverScheduledTask(TMessage& message) {
  if (message.Msg != host_message::kScheduleTask) return false;
  const auto* request = std::any_cast<ScheduleRequest>(&message.Data);
  if (!request || !request->task) return false;
  // As the scheduler reads it: the code in Base64. The host signs a task in when it runs it, so no password
  // that a form may have put in is kept.
  TSchedulerTask task = *request->task;
  if (!task.SETTINGS.CODE.isEmpty()) task.SETTINGS.CODE = Base64EncodeAnsi(task.SETTINGS.CODE);
  task.SETTINGS.KAVRELSESSION.DBUSERPASSWORD.clear();
  task.SETTINGS.KAVRELSESSION.USERPASSWORD.clear();
  ExecuteSQL(
      FormatSQL("INSERT INTO #0 (SSOUSERID, DESCRIPTION, TASKTYPE, RECORDDATE, TASKJSON) VALUES "
                "(#1, $2, #3, #4, $5)",
                KavrelTableName("KAVSCHEDULERTASK"), task.SSOUSERID, task.DESCRIPTION,
                static_cast<int>(task.TASKTYPE), DateTimeSecToSQLLiteral(task.RECORDDATE), task.Serialize()));
  message.Result = 1;
  return true;
}
