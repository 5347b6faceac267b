#include "services/workflow/online_approval.h"

#include "core/baselib/sql_dialect.h"
#include "core/rights/workflow_path.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "services/notifications/online_approval_client.h"

namespace {

// Has the service register the rows of TBLWORKFLOWTRA that meet the condition.
std::optional<OnlineApprovalRequest> GenerateLink(const QString& condition) {
  TOnlineApproval request;
  request.COMPANY = IsOracle() ? Session().DB_UserName : Session().DataBaseName;
  request.KAYITTARIHI = Now();
  request.USERID = Session().Kavrel_User;
  request.ERPFilter = {"TBLWORKFLOWTRA", "ONLINE_ONAY_ID", condition};
  const auto registered = request.GenerateLink();
  if (!registered) return std::nullopt;
  return OnlineApprovalRequest{registered->ID,
                               [stored = *registered](int user) -> std::optional<TApprovalLink> {
                                 TOnlineApproval asked = stored;
                                 asked.USERID = user;
                                 const auto updated = asked.UpdateLink();
                                 if (!updated) return std::nullopt;
                                 return TApprovalLink{updated->ApproveLink, updated->RedLink};
                               }};
}

}  // namespace

std::optional<OnlineApprovalRequest> DoOnlineApprovalSystemOperations(int approval) {
  if (!TOnlineApproval::isEnabled() || !IsOnlineApprovalOn()) return std::nullopt;
  const QString waiting = FormatSQL("ONAYNUMARASI=#0 AND DURUMU='B'", approval);
  auto request = GenerateLink(waiting);
  if (request) {
    TXQuery update;
    update.SetLog(true);
    update.Execute("UPDATE WORKFLOWTRA SET ONLINE_ONAY_ID=#0 WHERE #1", {request->id, waiting});
  }
  return request;
}
