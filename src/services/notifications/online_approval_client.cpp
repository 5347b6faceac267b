#include "services/notifications/online_approval_client.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "core/baselib/servers.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "services/rest/rest_client.h"

namespace {

constexpr TDateTime kEmptyDate = 2;
const QString kDateFormat = "yyyy-MM-dd HH:mm:ss";

QString DateText(TDateTime value) { return ToQDateTime(value).toString(kDateFormat); }

TDateTime DateOf(const QJsonValue& value) {
  const QDateTime read = QDateTime::fromString(value.toString().trimmed(), kDateFormat);
  if (!read.isValid() || read.date().year() <= 2001) return kEmptyDate;
  return FromQDateTime(read);
}

// The keys keep the service's order, which QJsonObject would sort.
QString Raw(const QJsonValue& value) {
  const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

QString TrustedKeyLine() { return "Trustedkey: " + BuildServiceToken(); }

std::optional<TOnlineApproval> Post(const TOnlineApprovalController& controller, const QString& operation,
                                    const TOnlineApproval& request) {
  LRestClient client;
  const auto reply = client.POST2JSON(controller.Address(operation), request.Serialize(), TrustedKeyLine());
  if (!reply) return std::nullopt;
  if (!(*reply)["IsSuccessful"].toBool()) throw Exception("Error : " + (*reply)["ErrorDesc"].toString());
  return TOnlineApproval::FromJson((*reply)["Data"].toObject());
}

}  // namespace

QJsonObject TErpFilter::ToJson() const {
  return {{"TableName", TableName}, {"ColumnName", ColumnName}, {"WhereStr", WhereStr}};
}

TErpFilter TErpFilter::Deserialize(const QJsonObject& object) {
  return {object["TableName"].toString(), object["ColumnName"].toString(), object["WhereStr"].toString()};
}

QString TOnlineApprovalController::Address(const QString& operation) const {
  const QString public_url = TOnlineApprovalGlobalSettings::Instance().PublicUrl.trimmed();
  const QString base = public_url.isEmpty() ? QString("http://%1:%2").arg(Host).arg(Port) : public_url;
  return base + "/api/" + ControllerName + "/" + operation;
}

std::optional<TOnlineApproval> TOnlineApprovalController::Generate(const TOnlineApproval& request) const {
  return Post(*this, "Generate", request);
}

std::optional<TOnlineApproval> TOnlineApprovalController::UpdateLink(const TOnlineApproval& request) const {
  return Post(*this, "UpdateLink", request);
}

std::optional<std::vector<TOnlineApproval>> TOnlineApprovalController::GetAll() const {
  LRestClient client;
  const auto reply = client.GET2JSON(Address("All"), TrustedKeyLine());
  if (!reply || !(*reply)["IsSuccessful"].toBool() || !(*reply)["Data"].isArray()) return std::nullopt;
  std::vector<TOnlineApproval> requests;
  for (const QJsonValue item : (*reply)["Data"].toArray())
    requests.push_back(TOnlineApproval::FromJson(item.toObject()));
  return requests;
}

TOnlineApproval::TOnlineApproval() {
  COMPANY = Session().DataBaseName;
  BRANCHCODE = Session().KavrelPrg == npDazid ? GV().Kavrel_Sube() : 0;
  OnlineApprovalController.Host = Session().ServerName;
  OnlineApprovalController.Port = GetNotificationPort() + 1;
}

bool TOnlineApproval::isEnabled() {
  return TOnlineApprovalGlobalSettings::Instance().Acitve &&
         GetCachedQuery(PRM_GENEL).Yes("ONLINE_ONAY_SISTEMI");
}

QString TOnlineApproval::Serialize() const {
  QStringList members{"\"ID\":" + Raw(ID),
                      "\"COMPANY\":" + Raw(COMPANY),
                      "\"BRANCHCODE\":" + Raw(BRANCHCODE),
                      "\"CEVAP_IP\":" + Raw(CEVAP_IP),
                      "\"HostUri\":" + Raw(HostUri),
                      "\"RedLink\":" + Raw(RedLink),
                      "\"ApproveLink\":" + Raw(ApproveLink),
                      "\"PARENT_ID\":" + Raw(PARENT_ID),
                      "\"USERID\":" + Raw(USERID),
                      "\"ISLEM_TIPI\":" + Raw(static_cast<int>(ISLEM_TIPI)),
                      "\"DURUM\":" + Raw(static_cast<int>(DURUM))};
  if (KAYITTARIHI > kEmptyDate) members << "\"KAYITTARIHI\":" + Raw(DateText(KAYITTARIHI));
  if (CEVAPTARIHI > kEmptyDate) members << "\"CEVAPTARIHI\":" + Raw(DateText(CEVAPTARIHI));
  members << "\"ERPFilter\":{\"TableName\":" + Raw(ERPFilter.TableName) +
                 ",\"ColumnName\":" + Raw(ERPFilter.ColumnName) + ",\"WhereStr\":" + Raw(ERPFilter.WhereStr) +
                 "}";
  return "{" + members.join(',') + "}";
}

TOnlineApproval TOnlineApproval::FromJson(const QJsonObject& object) {
  TOnlineApproval request;
  request.ID = object["ID"].toInt(-1);
  request.COMPANY = object["COMPANY"].toString();
  request.BRANCHCODE = object["BRANCHCODE"].toInt();
  request.CEVAP_IP = object["CEVAP_IP"].toString();
  request.HostUri = object["HostUri"].toString();
  request.RedLink = object["RedLink"].toString();
  request.ApproveLink = object["ApproveLink"].toString();
  request.PARENT_ID = object["PARENT_ID"].toInt();
  request.USERID = object["USERID"].toInt(-1);
  request.ISLEM_TIPI = static_cast<TApprovalType>(std::clamp(object["ISLEM_TIPI"].toInt(2), 0, 2));
  request.DURUM = static_cast<TApprovalStatus>(std::clamp(object["DURUM"].toInt(), 0, 2));
  request.KAYITTARIHI = DateOf(object["KAYITTARIHI"]);
  request.CEVAPTARIHI = DateOf(object["CEVAPTARIHI"]);
  request.ERPFilter = TErpFilter::Deserialize(object["ERPFilter"].toObject());
  return request;
}

TOnlineApproval TOnlineApproval::Deserialize(const QString& json) {
  return FromJson(QJsonDocument::fromJson(json.toUtf8()).object());
}

TOnlineApprovalGlobalSettings TOnlineApprovalGlobalSettings::Instance() {
  const TXQuery row("SELECT *  FROM TBLONLINEONAYSETTING");
  if (!row.Found()) return {};
  return {.Acitve = row["ACTIVE"].AsInteger() > 0, .PublicUrl = row["ONLINEURL"].AsString()};
}
