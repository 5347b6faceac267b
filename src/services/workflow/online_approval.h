#pragma once

#include <QString>
#include <functional>
#include <optional>

// One approver's personal links.
struct TApprovalLink {
  QString ApproveLink;
  QString RedLink;
};

// An approval as the online-approval service knows it.
struct OnlineApprovalRequest {
  int id = -1;
  std::function<std::optional<TApprovalLink>(int user)> LinksFor;
};

// Registers the approval's waiting rows with the service; nothing when the company does not use it.
std::optional<OnlineApprovalRequest> DoOnlineApprovalSystemOperations(int approval);
