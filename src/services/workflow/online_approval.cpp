#include "services/workflow/online_approval.h"

#include "core/baselib/not_available.h"
#include "core/rights/workflow_path.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"

namespace {

// Has the service register the rows of TBLWORKFLOWTRA that meet the condition.
std::optional<OnlineApprovalRequest> GenerateLink(const QString& /*condition*/) {
  if (GetCachedQuery(PRM_GENEL).Yes("ONLINE_ONAY_SISTEMI")) NotAvailable("TOnlineApproval");
  return std::nullopt;
}

}  // namespace

std::optional<OnlineApprovalRequest> DoOnlineApprovalSystemOperations(int approval) {
  if (!IsOnlineApprovalOn()) return std::nullopt;
  const QString waiting = FormatSQL("ONAYNUMARASI=#0 AND DURUMU='B'", approval);
  auto request = GenerateLink(waiting);
  if (request) {
    TXQuery update;
    update.SetLog(true);
    update.Execute("UPDATE WORKFLOWTRA SET ONLINE_ONAY_ID=#0 WHERE #1", {request->id, waiting});
  }
  return request;
}
