#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

#include "platform/base/date_time.h"

enum TApprovalType { KVKK_approval, Commincation_Approval, WorkFlow_Approval };
enum TApprovalStatus { Waiting, Red, Approve };

// The row of the company database that an approval request belongs to.
struct TErpFilter {
  QString TableName;
  QString ColumnName;
  QString WhereStr;  // a condition without WHERE

  QJsonObject ToJson() const;
  static TErpFilter Deserialize(const QJsonObject& object);
};

// Where the online-approval service is: its public address when the settings give one, else host and port.
struct TOnlineApprovalController {
  QString ControllerName = "Approval";
  QString Host;
  int Port = 0;

  QString Address(const QString& operation) const;
  // The service's copy of the request, or nothing for an empty reply; a refusal raises "Error : ...".
  std::optional<struct TOnlineApproval> Generate(const TOnlineApproval& request) const;
  std::optional<TOnlineApproval> UpdateLink(const TOnlineApproval& request) const;
  // Nothing when the reply cannot be read or is no success.
  std::optional<std::vector<TOnlineApproval>> GetAll() const;
};

// A request that an approver answer an approval from the service's web page, with its two links.
struct TOnlineApproval {
  TOnlineApproval();

  int ID = -1;
  QString COMPANY;
  int BRANCHCODE = 0;
  TApprovalType ISLEM_TIPI = WorkFlow_Approval;
  TApprovalStatus DURUM = Waiting;
  TDateTime KAYITTARIHI = 2;
  TDateTime CEVAPTARIHI = 2;
  QString CEVAP_IP;
  int PARENT_ID = 0;
  QString HostUri;
  QString RedLink;
  QString ApproveLink;
  TErpFilter ERPFilter;
  TOnlineApprovalController OnlineApprovalController;
  int USERID = -1;

  // The settings switch it on, and the company's parameter.
  static bool isEnabled();

  std::optional<TOnlineApproval> GenerateLink() const { return OnlineApprovalController.Generate(*this); }
  std::optional<TOnlineApproval> UpdateLink() const { return OnlineApprovalController.UpdateLink(*this); }

  QString Serialize() const;
  static TOnlineApproval Deserialize(const QString& json);
  static TOnlineApproval FromJson(const QJsonObject& object);
};

// The first row of TBLONLINEONAYSETTING. It is read on each use, so that it never outlives a change of
// company.
struct TOnlineApprovalGlobalSettings {
  bool Acitve = false;
  QString PublicUrl;

  static TOnlineApprovalGlobalSettings Instance();
};
