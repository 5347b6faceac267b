#pragma once

#include <QJsonObject>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/date_time.h"

class QNetworkAccessManager;

struct TWebConnectionInfo {
  QString baseUrl;
  QString username;
  QString password;
  QString language;
  QString currentDbName;
  QString HeaderStr;  // "sign-on id:whether an administrator"
};

struct WebFolder {
  static constexpr int kRoot = -1;

  int id = 0;
  int parentId = kRoot;
  QString name;
  int reportCount = 0;
};

// A line of a folder's list of reports.
struct WebReportItem {
  int id = 0;
  int folderId = 0;
  int folderParentId = 0;
  QString name;
  QString folderName;
  std::optional<TDateTime> syncDate;
  std::optional<TDateTime> lastUpdDate;
  QString reportType;
  bool favorite = false;
  QString createdBy;
};

// The REST client of the web report navigator. It lives for one use: log in, do one or two things, and show
// LastError when one answers false. Each call waits for its answer, and none throws.
class TWebNavigatorClient {
 public:
  // For the session's user, at the address of the program parameter RAPOR / WEBNAVIGATORURL.
  static TWebNavigatorClient GetNewClient();
  explicit TWebNavigatorClient(TWebConnectionInfo info);
  // Logs out.
  ~TWebNavigatorClient();

  const QString& LastError() const { return last_error_; }
  // Whether the service itself answered the last request that it has no such thing.
  bool NotFound() const { return not_found_; }

  bool isServiceOk();
  bool Login();
  bool LogOut();

  // Parents come before their folders. A failure leaves the list as it was.
  bool GetWebFolders(std::vector<WebFolder>& folders);
  bool AddWebFolder(int parent_id, const QString& name);

  // Of all folders, each report once; and of one folder.
  bool GetWebReports(std::vector<WebReportItem>& reports);
  bool GetWebReports(int folder_id, std::vector<WebReportItem>& reports);
  // 0 when there is none, or the request fails.
  int GetLastCreatedReportId(int folder_id, const QString& creator, const QString& name);

  bool GetWebReportInfo(int id, QJsonObject& info);
  bool CreateWebReport(const QJsonObject& report, int& id);
  bool SendWebReportData(int id, const QJsonObject& data);
  bool DeleteWebReport(int id);
  // In the user's browser; needs no login.
  void OpenWebReport(int id) const;

 private:
  enum class Credentials { kNone, kUserHeader, kToken };
  struct Request {
    QByteArray method;
    QString resource;
    std::optional<QJsonObject> body = {};
    Credentials credentials = Credentials::kToken;
  };
  struct Reply {
    int status = 0;  // 0 when no answer came
    QByteArray text;
    QString transport_error;
  };

  QString Address(const QString& resource) const;
  Reply Exchange(const Request& request);
  // The answer's data; nothing when the request failed.
  std::optional<QJsonValue> Execute(const Request& request);
  // The items lie in the answer's data, or in that member of them.
  bool ReadPages(const QString& resource, const QString& member,
                 const std::function<void(const QJsonValue&)>& take);
  // Notes the error and answers false.
  bool Fail(const QString& error = {});

  TWebConnectionInfo info_;
  std::unique_ptr<QNetworkAccessManager> network_;
  QString token_;
  QString last_error_;
  bool not_found_ = false;
};
