#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkRequest>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/base/exception.h"

class QHttpMultiPart;
class QNetworkAccessManager;

// A reply with an error status, or a request that got no reply at all (status 0).
class ERestError : public Exception {
 public:
  ERestError(const QString& message, int status, QByteArray body, QString content_type);

  int Status() const { return status_; }
  const QByteArray& Body() const { return body_; }
  const QString& ContentType() const { return content_type_; }

 private:
  int status_;
  QByteArray body_;
  QString content_type_;
};

// One HTTP request at a time, with a JSON, form or empty body, whose reply is read as a JSON object. A
// reply that is empty or no JSON object gives nothing. Errors are thrown as ERestError. Custom header
// lines ("Name: value") stay for the next request until a request brings others.
class LRestClient {
 public:
  using Reply = std::optional<QJsonObject>;

  LRestClient();
  ~LRestClient();

  bool DebugFiddler() const { return debug_fiddler_; }
  void SetDebugFiddler(bool on) { debug_fiddler_ = on; }
  // How long a request may wait for the next bytes of its reply.
  int TimeoutMs() const { return timeout_ms_; }
  void SetTimeoutMs(int timeout_ms) { timeout_ms_ = timeout_ms; }

  // Prepares the next request: the debugging proxy, JSON content and accept headers.
  void Init(const QString& url);

  Reply GET2JSON(const QString& url, const QString& header, const QString& body = {});
  Reply GET2JSON(const QString& url, const QStringList* headers, const QString& body = {});
  Reply GET2JSONStrHeader(const QString& url, const QStringList* headers);
  Reply POST2JSON(const QString& url, const QString& data, const QString& header);
  Reply POST2JSON(const QString& url, const QStringList* headers, const QString& data);
  // The reply as any JSON value, an object, an array or a plain value; undefined when it is empty or no JSON.
  QJsonValue POST2JSONValue(const QString& url, const QString& data, const QString& header);
  // The form goes with its own multipart content type; the custom headers stay as they are.
  Reply POST2JSONFormData(const QString& url, QHttpMultiPart& form);
  Reply PUT2JSON(const QString& url, const QString& data, const QString& header);
  Reply PATCH2JSON(const QString& url, const QString& data, const QString& header);
  Reply DELETE2JSON(const QString& url, const QString& body, const QString& header);
  // The reply's text as it came, with the settings of the previous request.
  bool PerformGETMethod(const QString& url, QString& response_content);

  // Whether the error is an error reply in JSON; its body then goes to result_json.
  bool IsRestException(const std::exception& error, QString& result_json) const;
  // "ResponseCode", "ResponseMessage" and, for a JSON error reply, "ResponseData".
  QJsonObject ExceptionDetail(const std::exception& error) const;

  // The custom header lines that go with the next request.
  const QStringList& CustomHeaders() const { return custom_headers_; }

 private:
  void SetHeader(const QString& line);
  void SetHeaders(const QStringList* lines);
  QByteArray Send(const QString& url, const QByteArray& verb, const QByteArray& body,
                  QHttpMultiPart* form = nullptr);

  std::unique_ptr<QNetworkAccessManager> network_;
  QNetworkRequest request_;
  QStringList custom_headers_;
  bool debug_fiddler_ = false;
  int timeout_ms_;
  int last_status_ = 0;
  QString last_content_type_;
};
