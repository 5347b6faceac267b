#pragma once

#include <QList>
#include <QString>
#include <optional>

// Everything here is limited to the session's branch.

enum WfObjProcessCaller { wfCallDefault, wfCallRedelegate, wfCallPathChange };

// The waiting rows with their steps (THEORDER, DELAYTIME, TAKVIMEBAKILSIN, ADMINORNEXT, ISADMIN): all, those
// that can expire, or those of a path and, unless it is 0, of one approval.
QString OpenTasksSQL(WfObjProcessCaller caller, const QString& path = {}, int approval = 0);

// Whether the approval has a waiting row, with that key unless it is 0. Locks the approval's rows until the
// caller's transaction ends.
bool LockIfWaiting(int approval, int key);

// The row whose closing opened this one; 0 when there is none.
int PreviusInckeyno(int key);
// The order of the step at which the row's chain began; 1 when that is not known.
int GetTheOrderOfPathCreator(int key);
std::optional<int> OwnerOfTask(int key);

struct PathStep {
  int user;
  int order;
};

// In ascending order; steps of equal order are parallel.
QList<PathStep> StepsOf(const QString& path);
std::optional<int> OrderOf(const QList<PathStep>& steps, int user);
