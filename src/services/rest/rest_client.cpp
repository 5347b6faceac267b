#include "services/rest/rest_client.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QUrl>

#include "core/baselib/switches.h"

namespace {

constexpr int kDefaultTimeoutMs = 30'000;
const QString kDebugProxyHost = "127.0.0.1";
constexpr quint16 kDebugProxyPort = 8888;

int ConfiguredTimeoutMs() {
  bool valid = false;
  const int seconds = ReadPrgParam("REST", "TIMEOUT").trimmed().toInt(&valid);
  return valid && seconds > 0 ? seconds * 1000 : kDefaultTimeoutMs;
}

LRestClient::Reply Parse(const QString& text) {
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  if (!document.isObject()) return std::nullopt;
  return document.object();
}

LRestClient::Reply ParseUtf8(const QByteArray& bytes) {
  if (bytes.isEmpty()) return std::nullopt;
  return Parse(QString::fromUtf8(bytes));
}

// The reply's text by the character set that its content type declares.
QString DeclaredText(const QByteArray& bytes, const QString& content_type) {
  const qsizetype at = content_type.indexOf("charset=", 0, Qt::CaseInsensitive);
  if (at < 0) return QString::fromUtf8(bytes);
  const QString name = content_type.mid(at + 8).section(';', 0, 0).trimmed().remove('"');
  QStringDecoder decoder(name.toLatin1().constData());
  return decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes);
}

}  // namespace

ERestError::ERestError(const QString& message, int status, QByteArray body, QString content_type)
    : Exception(message), status_(status), body_(std::move(body)), content_type_(std::move(content_type)) {}

LRestClient::LRestClient()
    : network_(std::make_unique<QNetworkAccessManager>()), timeout_ms_(ConfiguredTimeoutMs()) {}

LRestClient::~LRestClient() = default;

void LRestClient::Init(const QString&) {
  debug_fiddler_ = HasParamSwitch("DEBUGFIDDLER");
  if (debug_fiddler_)
    network_->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, kDebugProxyHost, kDebugProxyPort));
  request_ = QNetworkRequest();
  request_.setHeader(QNetworkRequest::ContentTypeHeader, "application/json; charset=utf-8");
  request_.setRawHeader("Accept", "application/json, application/octet-stream");
}

void LRestClient::SetHeader(const QString& line) {
  if (line.isEmpty()) return;
  custom_headers_ = {line};
}

void LRestClient::SetHeaders(const QStringList* lines) {
  if (lines && !lines->isEmpty()) custom_headers_ = *lines;
}

QByteArray LRestClient::Send(const QString& url, const QByteArray& verb, const QByteArray& body,
                             QHttpMultiPart* form) {
  QNetworkRequest request = request_;
  request.setUrl(QUrl(url));
  request.setTransferTimeout(timeout_ms_);
  for (const QString& line : custom_headers_) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0)
      request.setRawHeader(line.left(colon).trimmed().toUtf8(), line.mid(colon + 1).trimmed().toUtf8());
  }
  if (form) request.setHeader(QNetworkRequest::ContentTypeHeader, QVariant());

  const std::unique_ptr<QNetworkReply> reply(form ? network_->sendCustomRequest(request, verb, form)
                                                  : network_->sendCustomRequest(request, verb, body));
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

  last_status_ = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  last_content_type_ = reply->header(QNetworkRequest::ContentTypeHeader).toString();
  const QByteArray content = reply->readAll();
  if (last_status_ == 0) throw ERestError(reply->errorString(), 0, {}, {});
  if (last_status_ >= 400) {
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    throw ERestError(QString("HTTP/1.1 %1 %2").arg(last_status_).arg(reason).trimmed(), last_status_, content,
                     last_content_type_);
  }
  return content;
}

LRestClient::Reply LRestClient::GET2JSON(const QString& url, const QString& header, const QString& body) {
  Init(url);
  SetHeader(header);
  return ParseUtf8(Send(url, "GET", body.toUtf8()));
}

LRestClient::Reply LRestClient::GET2JSON(const QString& url, const QStringList* headers,
                                         const QString& body) {
  Init(url);
  SetHeaders(headers);
  return ParseUtf8(Send(url, "GET", body.toUtf8()));
}

LRestClient::Reply LRestClient::GET2JSONStrHeader(const QString& url, const QStringList* headers) {
  return GET2JSON(url, headers, {});
}

LRestClient::Reply LRestClient::POST2JSON(const QString& url, const QString& data, const QString& header) {
  Init(url);
  SetHeader(header);
  const QByteArray reply = Send(url, "POST", data.toUtf8());
  return Parse(DeclaredText(reply, last_content_type_));
}

LRestClient::Reply LRestClient::POST2JSON(const QString& url, const QStringList* headers,
                                          const QString& data) {
  Init(url);
  SetHeaders(headers);
  const QByteArray reply = Send(url, "POST", data.toUtf8());
  return Parse(DeclaredText(reply, last_content_type_));
}

QJsonValue LRestClient::POST2JSONValue(const QString& url, const QString& data, const QString& header) {
  Init(url);
  SetHeader(header);
  const QString text = DeclaredText(Send(url, "POST", data.toUtf8()), last_content_type_).trimmed();
  if (text.isEmpty()) return QJsonValue(QJsonValue::Undefined);
  // A document holds an object or an array: a plain value is read as the one element of an array.
  const QJsonDocument document = QJsonDocument::fromJson(("[" + text + "]").toUtf8());
  if (!document.isArray() || document.array().size() != 1) return QJsonValue(QJsonValue::Undefined);
  return document.array().first();
}

LRestClient::Reply LRestClient::POST2JSONFormData(const QString& url, QHttpMultiPart& form) {
  Init(url);
  const QByteArray reply = Send(url, "POST", {}, &form);
  return Parse(DeclaredText(reply, last_content_type_));
}

LRestClient::Reply LRestClient::PUT2JSON(const QString& url, const QString& data, const QString& header) {
  Init(url);
  SetHeader(header);
  const QByteArray reply = Send(url, "PUT", data.toUtf8());
  return Parse(DeclaredText(reply, last_content_type_));
}

LRestClient::Reply LRestClient::PATCH2JSON(const QString& url, const QString& data, const QString& header) {
  Init(url);
  SetHeader(header);
  return ParseUtf8(Send(url, "PATCH", data.toUtf8()));
}

LRestClient::Reply LRestClient::DELETE2JSON(const QString& url, const QString& body, const QString& header) {
  Init(url);
  SetHeader(header);
  return ParseUtf8(Send(url, "DELETE", body.toUtf8()));
}

bool LRestClient::PerformGETMethod(const QString& url, QString& response_content) {
  response_content = QString::fromUtf8(Send(url, "GET", {}));
  return true;
}

bool LRestClient::IsRestException(const std::exception& error, QString& result_json) const {
  const auto* rest = dynamic_cast<const ERestError*>(&error);
  // The media type alone: a server may add its character set.
  if (!rest || rest->Status() == 0 ||
      rest->ContentType().section(';', 0, 0).trimmed().compare("application/json", Qt::CaseInsensitive) != 0)
    return false;
  result_json = QString::fromUtf8(rest->Body());
  return true;
}

QJsonObject LRestClient::ExceptionDetail(const std::exception& error) const {
  QJsonObject detail{{"ResponseCode", last_status_}, {"ResponseMessage", ExceptionText(error)}};
  QString body;
  if (IsRestException(error, body)) detail["ResponseData"] = Parse(body).value_or(QJsonObject());
  return detail;
}
