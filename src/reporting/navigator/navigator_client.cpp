/*
 * Sends requests to the web report service and turns its JSON envelopes into plain results.
 * Exchange performs one request and waits for it; Execute builds on it, judges the envelope and
 * sets last_error_ and not_found_; ReadPages repeats Execute for lists that come in pages. Login
 * has to succeed before the calls that use the default credentials, because it obtains the token_
 * they send. LogOut and the destructor give that token back.
 */
#include "reporting/navigator/navigator_client.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "controls/grids/query_json.h"
#include "core/baselib/messages.h"
#include "core/baselib/servers.h"
#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "platform/ui/guard.h"
#include "reporting/navigator/web_report.h"

namespace {

constexpr int kUnknownError = -9635;
constexpr int kHttpOk = 200;
constexpr int kHttpNotFound = 404;
// Limits the silence, not the whole exchange: a long transfer goes on as long as bytes keep
// moving.
constexpr int kLongestSilenceMs = 60'000;

QString ReportPath(int id) { return Format("/api/WebReports/%d", id); }
QString FolderReportsPath(int folder_id) { return Format("/api/WebFolders/%d/Reports", folder_id); }

// Message "Refused" with errors "A" and "B" gives "Refused\r\r1: A\r2: B\r". With neither, only
// the two returns remain, which Fail trims away and replaces by the general text.
QString ErrorOf(const QJsonObject& envelope) {
  QString text = envelope["message"].toString() + "\r\r";
  int number = 0;
  for (const QJsonValue error : envelope["errors"].toArray())
    text += Format("%d: %s\r", ++number, error.toString());
  return text;
}

// A member that is missing or of another type reads as 0, an empty text or false, so an incomplete
// item does not fail the list.
WebReportItem ReportItemOf(const QJsonValue& item) {
  return {.id = item["id"].toInt(),
          .folderId = item["folderId"].toInt(),
          .folderParentId = item["folderParentId"].toInt(),
          .name = item["name"].toString(),
          .folderName = item["folderName"].toString(),
          .syncDate = ParseNavigatorTime(item["syncDate"].toString()),
          .lastUpdDate = ParseNavigatorTime(item["lastUpdDate"].toString()),
          .reportType = item["reportType"].toString(),
          .favorite = item["favorite"].toBool(),
          .createdBy = item["createdBy"].toString()};
}

QJsonObject Equals(const QString& field, const QString& value) {
  return {{"Field", field}, {"Operand", "Equal"}, {"Value", value}};
}

}  // namespace

TWebNavigatorClient TWebNavigatorClient::GetNewClient() {
  // Language 0 is sent as TRTR and any other as ENUS. HeaderStr comes out like "12:true".
  return TWebNavigatorClient(
      {.baseUrl = ReadPrgParam("RAPOR", "WEBNAVIGATORURL").trimmed(),
       .username = Session().Kavrel_User_Name,
       .language = Session().Kavrel_Dil == 0 ? "TRTR" : "ENUS",
       .currentDbName = Session().DataBaseName,
       .HeaderStr = Format("%d:%s", GetSSOUserId(), Session().AdminMi ? "true" : "false")});
}

TWebNavigatorClient::TWebNavigatorClient(TWebConnectionInfo info)
    : info_(std::move(info)), network_(std::make_unique<QNetworkAccessManager>()) {}

TWebNavigatorClient::~TWebNavigatorClient() {
  // An exception that leaves a destructor ends the program, hence the guard around this request.
  // It also means that destroying a logged-in client waits for the service.
  Guarded([this] { LogOut(); });
}

QString TWebNavigatorClient::Address(const QString& resource) const {
  // Resources begin with a slash, so one at the end of the base is cut off.
  return (info_.baseUrl.endsWith('/') ? info_.baseUrl.chopped(1) : info_.baseUrl) + resource;
}

TWebNavigatorClient::Reply TWebNavigatorClient::Exchange(const Request& request) {
  QNetworkRequest http{QUrl(Address(request.resource))};
  http.setTransferTimeout(kLongestSilenceMs);
  // The token must not follow a redirection to another server.
  http.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  http.setRawHeader("Accept", "application/json");
  if (request.method == "POST") http.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  if (request.credentials == Credentials::kToken)
    http.setRawHeader("Authorization", "Bearer " + token_.toUtf8());
  if (request.credentials == Credentials::kUserHeader && !info_.HeaderStr.isEmpty())
    http.setRawHeader("X-KAVREL-USER", info_.HeaderStr.toUtf8());

  // toLatin1 would lose characters outside Latin-1, so this counts on ToAsciiJson having escaped
  // them.
  const QByteArray body = request.body ? ToAsciiJson(*request.body).toLatin1() : QByteArray();
  const std::unique_ptr<QNetworkReply> reply(network_->sendCustomRequest(http, request.method, body));
  // The local event loop makes the asynchronous request a waiting call. User input is held back
  // meanwhile, so a second click cannot start another action, but timers and other events still
  // run. A reply that has already finished must skip the loop, since its signal would not come
  // again.
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
          reply->isOpen() ? reply->readAll() : QByteArray(), reply->errorString()};
}

std::optional<QJsonValue> TWebNavigatorClient::Execute(const Request& request) {
  const Reply reply = Exchange(request);
  const QJsonObject envelope = QJsonDocument::fromJson(reply.text).object();
  // The member "succeeded" marks an answer of the service itself. A 404 without it, such as a web
  // server's own error page, does not count as not found.
  const bool understood = envelope.contains("succeeded");
  last_error_.clear();
  not_found_ = understood && reply.status == kHttpNotFound;

  // The envelope is examined before the status, so that the service's own message wins over the
  // general one. After that, any status but 200 fails. A 200 with an empty body succeeds and gives
  // an undefined value, which is not the same as nothing.
  if (reply.status == 0)
    Fail(GetMessageText(kUnknownError) + kLineBreak + reply.transport_error);
  else if (understood && !envelope["succeeded"].toBool())
    Fail(ErrorOf(envelope));
  else if (reply.status != kHttpOk || !(understood || reply.text.isEmpty()))
    Fail();
  return last_error_.isEmpty() ? std::optional(envelope["data"]) : std::nullopt;
}

bool TWebNavigatorClient::Fail(const QString& error) {
  // Execute takes an empty last_error_ as success, so a blank error must be replaced by a text
  // here.
  last_error_ = error.trimmed().isEmpty() ? GetMessageText(kUnknownError) : error;
  return false;
}

bool TWebNavigatorClient::isServiceOk() {
  // This goes around Execute, so the old error is cleared here, while not_found_ keeps its value
  // from the last Execute.
  last_error_.clear();
  return Exchange({.method = "GET", .resource = "/api/Health", .credentials = Credentials::kNone}).status ==
             kHttpOk ||
         Fail();
}

bool TWebNavigatorClient::Login() {
  const QJsonObject login{{"username", info_.username},
                          {"password", info_.password},
                          {"language", info_.language},
                          {"companies", QJsonArray{info_.currentDbName}}};
  const auto data = Execute({"POST", "/api/Auth/Token", login, Credentials::kUserHeader});
  if (!data) return false;
  token_ = (*data)["accessToken"].toString();
  // A successful answer without a token still counts as a failed login.
  return !token_.isEmpty() || Fail();
}

bool TWebNavigatorClient::LogOut() {
  // Without a token there is nothing to revoke, so calling this again, as the destructor does,
  // sends nothing.
  if (token_.isEmpty()) return true;
  const bool revoked = Exchange({"POST", "/api/Auth/Token/Revoke"}).status == kHttpOk;
  // Dropped even when the service refused, so that the revocation is not tried a second time.
  token_.clear();
  return revoked;
}

bool TWebNavigatorClient::ReadPages(const QString& resource, const QString& member,
                                    const std::function<void(const QJsonValue&)>& take) {
  // The resource must end in "?" or "&", because the paging parameters are appended as they are.
  // Sorting by id keeps the order steady from page to page. Items go to take as each page arrives,
  // so a failure on page 3 comes after those of pages 1 and 2 were handed over.
  for (int page = 1;; ++page) {
    const auto data = Execute({"GET", resource + Format("sort=id&page=%d&pageSize=1000", page)});
    if (!data) return false;
    const QJsonValue list = member.isEmpty() ? *data : (*data)[member];
    if (!list["items"].isArray()) return Fail();
    const QJsonArray items = list["items"].toArray();
    for (const QJsonValue item : items) take(item);
    // An empty page ends the reading even if the service announces another.
    if (items.isEmpty() || !(*data)["hasNextPage"].toBool()) return true;
  }
}

bool TWebNavigatorClient::GetWebFolders(std::vector<WebFolder>& folders) {
  std::vector<WebFolder> taken;
  // Starts with the root so that top-level folders find their parent. A folder whose parent has
  // not been accepted before it is left out, and so is whatever hangs below it: with 5 under the
  // root, 8 under 5 is kept, but 9 under an unseen 7 is not.
  QSet<int> ids{WebFolder::kRoot};
  const bool read = ReadPages("/api/WebFolders?showEmptyFolders=true&", {}, [&](const QJsonValue& item) {
    const WebFolder folder{item["id"].toInt(), item["parentId"].toInt(), item["name"].toString(),
                           item["reportCount"].toInt()};
    if (folder.id != WebFolder::kRoot && !ids.contains(folder.parentId)) return;
    ids.insert(folder.id);
    taken.push_back(folder);
  });
  if (read) folders = std::move(taken);
  return read;
}

bool TWebNavigatorClient::AddWebFolder(int parent_id, const QString& name) {
  return Execute({"POST", "/api/WebFolders", QJsonObject{{"parentId", parent_id}, {"name", name}}})
      .has_value();
}

bool TWebNavigatorClient::GetWebReports(std::vector<WebReportItem>& reports) {
  reports.clear();
  std::vector<WebFolder> folders;
  if (!GetWebFolders(folders)) return false;
  QSet<int> ids;
  // Reads the folders one after another. A failure halfway returns false with the reports of the
  // earlier folders still in the list. For a report met twice, the first entry stays.
  for (const WebFolder& folder : folders) {
    std::vector<WebReportItem> of_folder;
    if (!GetWebReports(folder.id, of_folder)) return false;
    for (const WebReportItem& report : of_folder) {
      if (!ids.contains(report.id)) reports.push_back(report);
      ids.insert(report.id);
    }
  }
  return true;
}

bool TWebNavigatorClient::GetWebReports(int folder_id, std::vector<WebReportItem>& reports) {
  reports.clear();
  return ReadPages(FolderReportsPath(folder_id) + '?', "reports",
                   [&](const QJsonValue& item) { reports.push_back(ReportItemOf(item)); });
}

int TWebNavigatorClient::GetLastCreatedReportId(int folder_id, const QString& creator, const QString& name) {
  // The filters travel as JSON inside the address, so their quotes and brackets must be
  // percent-encoded.
  const QJsonDocument filters(QJsonArray{Equals("createdBy", creator), Equals("name", name)});
  const auto data = Execute({"GET", FolderReportsPath(folder_id) + "?sort=-id&filters=" +
                                        filters.toJson(QJsonDocument::Compact).toPercentEncoding()});
  // The sort by descending id puts the newest first. In an empty list item 0 is undefined and
  // reads as 0.
  return data ? (*data)["reports"]["items"][0]["id"].toInt() : 0;
}

bool TWebNavigatorClient::GetWebReportInfo(int id, QJsonObject& info) {
  const auto data = Execute({"GET", ReportPath(id)});
  // On failure info keeps what it held.
  if (data) info = data->toObject();
  return data.has_value();
}

bool TWebNavigatorClient::CreateWebReport(const QJsonObject& report, int& id) {
  const auto data = Execute({"POST", "/api/WebReports", report});
  // The data is the bare id. Going through QVariant accepts 42 as well as "42", where QJsonValue's
  // own toInt would make the text 0.
  id = data ? data->toVariant().toInt() : 0;
  return data && (id > 0 || Fail());
}

bool TWebNavigatorClient::SendWebReportData(int id, const QJsonObject& data) {
  return Execute({"POST", ReportPath(id) + "/Data", data}).has_value();
}

bool TWebNavigatorClient::DeleteWebReport(int id) { return Execute({"DELETE", ReportPath(id)}).has_value(); }

void TWebNavigatorClient::OpenWebReport(int id) const { ShellOpen(Address(Format("/reports/view/%d", id))); }
