#pragma once

#include <QString>

class IDataGlobal;
struct WorkflowPathRequest;

// The stored path that the user's saving in a program takes, or nothing. Of several, the one on which the
// user stands earliest; for a document over its risk limit, a path for such documents first.
QString FindApprovalPath(const IDataGlobal& caller, const WorkflowPathRequest& request);
