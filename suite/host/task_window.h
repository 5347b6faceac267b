#pragma once

class QWidget;

// The user's stored scheduled tasks; a predefined one opens in its parameter window.
void ShowScheduledTasks(QWidget* parent);
// The parameters of one stored predefined task of the user, to be changed before the scheduler runs it. A
// task that has none yet gets those of its kind, with their defaults. False when the user has no such task.
bool ShowTaskParameters(int task_id, QWidget* parent);
