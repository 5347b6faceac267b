#pragma once

#include "services/workflow/task_queries.h"
#include "services/workflow/workflow_task.h"

class TXQuery;

enum WfBLType { wfBLSystemUpgrade, wfBLRedelegate };

// The path on which an approval waits, and the first user of that path. Empty and 0 when nothing waits.
struct CurrentWorkPath {
  QString path;
  int first_user = 0;
};

// What is done with stored task rows.
struct WFObjProcess {
  // Applies a decision to the dataset's current row of WORKFLOWTRA, whose ACIKLAMA is the approver's note,
  // and writes the exit time and the closing user into it for the caller to post. Refuses a row that no
  // longer waits. True when the decision finished the approval.
  static bool ObjProcess(TWFDurum decision, TXQuery& row,
                         const std::optional<TOperationalBehavior>& behavior = {});

  // Passes on the tasks whose time has run out. An error ends the run, and is shown.
  static void DelegateExpiredWorks();
  // Sends the waiting tasks of a changed path back to those who started them.
  static void DelegateBackToCreators(const QString& path);

  // Before a record that waits for approval is saved again.
  static CurrentWorkPath PrepareUserWorkPath(int approval);
  // After it: starts the approval over on the path that now applies. True when it simply goes on.
  static bool CheckAndUpdatePath(const QString& new_path, int approval, const CurrentWorkPath& current);

  static void UpgradeSystemForObjProcess() { UpgradeDecisionSettings(); }
  // Runs that conversion, or the expiry, under a window that says so.
  static void DoStartWfBL(WfBLType kind);

  // What follows the expiry of a row of OpenTasksSQL, or the change of its path.
  static TOperationalBehavior CreateTheOpBehavior(WfObjProcessCaller caller, const TDataSet& row);
};
