#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "services/scheduler/scheduler_task.h"

struct TMessage;

// The host keeps the scheduled tasks that forms hand it, in the system database; it runs none of them. True
// when the message was one of those.
bool DeliverScheduledTask(TMessage& message);

// A task as the host keeps it.
struct StoredTask {
  int id = 0;
  QString description;
  TDateTime recorded = 0;
  TSchedulerTask task;
};

// The signed-in user's tasks, the latest first.
std::vector<StoredTask> StoredTasksOfUser();
// One of the signed-in user's tasks; none when the user has no task of that number.
std::optional<StoredTask> StoredTaskOfUser(int id);
// Writes the task back in place of the user's task of that number.
void RewriteStoredTask(int id, const TSchedulerTask& task);
