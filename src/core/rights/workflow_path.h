#pragma once

#include <QString>
#include <QStringList>

#include "core/support/keyed_tree.h"
#include "platform/system/library.h"

class IDataGlobal;
class TXQuery;

// What is being done to the record whose approval path is asked for.
enum class WorkflowChange { kUpdate = 2, kInsert = 3 };

struct WorkflowPathRequest {
  int user = 0;
  int module = 0;
  int program = 0;
  WorkflowChange change = WorkflowChange::kInsert;
  TXQuery* record = nullptr;
  QString table;
  bool unattended = false;  // from the programming interface or the web
  bool risk_approval = false;
};

inline constexpr char kWorkflowLibrary[] = "WorkFlow.DLL";
inline constexpr Export<QString(const IDataGlobal&, const WorkflowPathRequest&)> kPathGoster{"PathGoster"};

// The approval path of a record; empty when it needs no approval or the workflow library is missing.
QString ShowWorkflowPath(const WorkflowPathRequest& request);

// The place of a letter among the statuses "BORGSNIM", or among the operations "IUN"; 0 when absent.
int WorkflowObjKindOf(const QString& letter);
int WorkflowOpKindOf(const QString& letter);

// The sign-in name of a user of this branch; empty when unknown. `known` remembers the answers.
QString GetUserDisplayName(int user, TBinaryTree* known = nullptr);

bool IsOnlineApprovalOn();
bool IsWorkflowSameJobContinue();

// The tables on which approval policies can be set in the session's program family.
QStringList WorkflowPolicyTables();
