#include "dashboards/designed/rest_data_client.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <map>

#include "platform/base/format.h"
#include "platform/data/memory_dataset.h"

namespace {

constexpr int kTimeoutMs = 30'000;

const QByteArray kVerbs[] = {"POST", "PUT", "GET", "DELETE", "PATCH"};

// Percent-encoding of RFC 3986, which OAuth 1 signs with.
QByteArray Encoded(const QString& text) { return QUrl::toPercentEncoding(text); }
QByteArray Encoded(const QByteArray& text) { return QUrl::toPercentEncoding(QString::fromUtf8(text)); }

QByteArray RandomNonce() {
  QByteArray bytes(16, Qt::Uninitialized);
  for (char& byte : bytes) byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
  return bytes.toHex();
}

// A number, a Boolean, or a text.
TFieldType TypeOf(const QJsonValue& value) {
  if (value.isDouble()) return ftFloat;
  if (value.isBool()) return ftBoolean;
  return ftWideString;
}

QVariant CellOf(const QJsonValue& value, TFieldType type) {
  if (value.isNull() || value.isUndefined()) return {};
  if (type == ftFloat) return value.toDouble();
  if (type == ftBoolean) return value.toBool();
  if (value.isString()) return value.toString();
  if (value.isDouble()) return QString::number(value.toDouble(), 'g', 15);
  if (value.isBool()) return value.toBool() ? "true" : "false";
  return QString::fromUtf8(value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

QJsonValue Below(const QJsonValue& document, const QString& root) {
  QJsonValue value = document;
  for (const QString& step : root.split(u'.', Qt::SkipEmptyParts)) {
    if (value.isObject()) {
      value = value.toObject().value(step);
    } else if (value.isArray()) {
      bool number = false;
      const int index = step.toInt(&number);
      value = number ? value.toArray().at(index) : QJsonValue(QJsonValue::Undefined);
    } else {
      return QJsonValue::Undefined;
    }
  }
  return value;
}

// Where each property name first stands in the text: QJsonObject keeps its keys sorted, and the fields
// follow the order in which the service wrote them.
QHash<QString, qsizetype> KeyOrder(const QByteArray& json) {
  QHash<QString, qsizetype> order;
  for (qsizetype at = 0; at < json.size(); ++at) {
    if (json[at] != '"') continue;
    const qsizetype start = at + 1;
    for (++at; at < json.size() && json[at] != '"'; ++at)
      if (json[at] == '\\') ++at;
    const qsizetype end = at;
    qsizetype next = end + 1;
    while (next < json.size() && QChar::isSpace(json[next])) ++next;
    if (next >= json.size() || json[next] != ':') continue;
    const QByteArray raw = json.mid(start, end - start);
    QString key;
    if (raw.contains('\\')) {
      key = QJsonDocument::fromJson("[\"" + raw + "\"]").array().at(0).toString();
    } else {
      key = QString::fromUtf8(raw);
    }
    if (!order.contains(key)) order.insert(key, order.size());
  }
  return order;
}

// "Name: value" lines are not allowed to break a header.
QByteArray HeaderText(const QString& text) {
  QByteArray bytes = text.toUtf8();
  bytes.replace('\r', ' ').replace('\n', ' ');
  return bytes;
}

}  // namespace

QByteArray OAuth1Authorization(const QByteArray& method, const QUrl& url, const QByteArray& form,
                               const OAuth1Credentials& credentials, const QByteArray& nonce,
                               const QByteArray& timestamp) {
  std::map<QByteArray, QByteArray> oauth{
      {"oauth_consumer_key", Encoded(credentials.consumer_key)},
      {"oauth_nonce", Encoded(nonce)},
      {"oauth_signature_method", credentials.plain_text ? "PLAINTEXT" : "HMAC-SHA1"},
      {"oauth_timestamp", timestamp},
      {"oauth_version", "1.0"}};
  if (!credentials.token.isEmpty()) oauth["oauth_token"] = Encoded(credentials.token);
  const QByteArray key = Encoded(credentials.consumer_secret) + '&' + Encoded(credentials.token_secret);

  QByteArray signature;
  if (credentials.plain_text) {
    signature = key;
  } else {
    std::multimap<QByteArray, QByteArray> signed_parameters(oauth.begin(), oauth.end());
    const auto add_pairs = [&](const QUrlQuery& query) {
      for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
        signed_parameters.emplace(Encoded(name), Encoded(value));
    };
    add_pairs(QUrlQuery(url));
    add_pairs(QUrlQuery(QString::fromUtf8(form).replace(u'+', u' ')));
    QByteArray normalized;
    for (const auto& [name, value] : signed_parameters)
      normalized += (normalized.isEmpty() ? "" : "&") + name + '=' + value;
    const QByteArray base_url =
        url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toEncoded();
    const QByteArray base = method.toUpper() + '&' + Encoded(base_url) + '&' + Encoded(normalized);
    signature = QMessageAuthenticationCode::hash(base, key, QCryptographicHash::Sha1).toBase64();
  }
  oauth["oauth_signature"] = Encoded(signature);

  QByteArray header = "OAuth ";
  for (const auto& [name, value] : oauth) header += name + "=\"" + value + "\", ";
  header.chop(2);
  return header;
}

void JsonToDataSet(const QByteArray& json, const QString& root, TMemDataSet& dataset) {
  const QJsonDocument document = QJsonDocument::fromJson(json);
  const QJsonValue top = document.isArray()    ? QJsonValue(document.array())
                         : document.isObject() ? QJsonValue(document.object())
                                               : QJsonValue(QJsonValue::Undefined);
  const QJsonValue found = Below(top, root);
  QJsonArray items;
  if (found.isArray())
    items = found.toArray();
  else if (found.isObject())
    items.append(found);

  // The properties in the order they first appear, each with one type for all its values.
  QStringList names;
  QHash<QString, TFieldType> types;
  for (const QJsonValue& item : items) {
    const QJsonObject object = item.isObject() ? item.toObject() : QJsonObject{{"Value", item}};
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (it->isNull()) {
        if (!types.contains(it.key())) names.append(it.key()), types.insert(it.key(), ftUnknown);
        continue;
      }
      const TFieldType type = TypeOf(*it);
      const auto known = types.find(it.key());
      if (known == types.end()) {
        names.append(it.key());
        types.insert(it.key(), type);
      } else if (*known == ftUnknown) {
        *known = type;
      } else if (*known != type) {
        *known = ftWideString;
      }
    }
  }

  const QHash<QString, qsizetype> order = KeyOrder(json);
  std::ranges::stable_sort(names, [&](const QString& left, const QString& right) {
    return order.value(left, -1) < order.value(right, -1);
  });

  dataset.Close();
  dataset.ClearFilter();
  std::vector<TFieldDef> defs;
  for (const QString& name : names) {
    const TFieldType type = types.value(name);
    defs.push_back({.Name = name, .DataType = type == ftUnknown ? ftWideString : type});
  }
  for (const TFieldDef& def : defs) dataset.AddField(def);
  dataset.Open();
  const ControlsDisabled still(dataset);
  for (const QJsonValue& item : items) {
    const QJsonObject object = item.isObject() ? item.toObject() : QJsonObject{{"Value", item}};
    QVariantList cells;
    cells.reserve(static_cast<qsizetype>(defs.size()));
    for (const TFieldDef& def : defs) cells.append(CellOf(object.value(def.Name), def.DataType));
    dataset.AppendRecord(cells);
  }
  dataset.First();
}

TQRClient::TQRClient() : dataset_(std::make_unique<TMemDataSet>()) { SetAuthorizationMethod(amNone); }

TQRClient::~TQRClient() = default;

void TQRClient::SetAuthorizationMethod(TAuthorizationMethod method) {
  authorization_method_ = method;
  authorization_.clear();
  oauth1_ = false;
  switch (method) {
    case amNone:
      break;
    case amApiKey: {
      const int kind = StrToInt(StrParam3.trimmed());
      request_parameters_ = {{StrParam1, StrParam2, static_cast<TRESTRequestParameterKind>(kind)}};
      break;
    }
    case amBearer:
      authorization_ = "Bearer " + HeaderText(StrParam1);
      break;
    case amBasic:
      authorization_ = "Basic " + (StrParam1 + u':' + StrParam2).toUtf8().toBase64();
      break;
    case amOA1:
      oauth1_ = true;
      oauth1_credentials_ = {.plain_text = StrParam1 == "0",
                             .consumer_key = StrParam2,
                             .consumer_secret = StrParam3,
                             .token = StrParam4,
                             .token_secret = StrParam5};
      break;
    case amOA2:
      client_parameters_.push_back({"Authorization", StrParam2 + StrParam1, pkHTTPHEADER});
      break;
  }
}

void TQRClient::AddToHeader(const QString& key, const QString& value) {
  client_parameters_.push_back({key, value, pkHTTPHEADER});
}

void TQRClient::ClearParams() {
  client_parameters_.clear();
  request_parameters_.clear();
}

void TQRClient::SendRequest() {
  const QByteArray verb = kVerbs[std::clamp(static_cast<int>(RequestMethod), 0, 4)];
  const bool has_body = RequestMethod == rmPOST || RequestMethod == rmPUT || RequestMethod == rmPATCH;

  QString address = BaseUrl;
  QUrlQuery query;
  QUrlQuery form;
  QByteArray body;
  QList<std::pair<QByteArray, QByteArray>> headers;
  QStringList cookies;
  std::vector<Parameter> parameters = client_parameters_;
  parameters.insert(parameters.end(), request_parameters_.begin(), request_parameters_.end());
  for (const Parameter& parameter : parameters) {
    switch (parameter.kind) {
      case pkCOOKIE:
        cookies.append(parameter.name + u'=' + parameter.value);
        break;
      case pkGETorPOST:
        (has_body ? form : query).addQueryItem(parameter.name, parameter.value);
        break;
      case pkURLSEGMENT:
        address.replace(u'{' + parameter.name + u'}', parameter.value);
        break;
      case pkHTTPHEADER:
        headers.append({HeaderText(parameter.name), HeaderText(parameter.value)});
        break;
      case pkREQUESTBODY:
        body = parameter.value.toUtf8();
        break;
    }
  }

  QUrl url(address);
  if (!query.isEmpty()) {
    QUrlQuery combined(url);
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) combined.addQueryItem(name, value);
    url.setQuery(combined);
  }
  QNetworkRequest request(url);
  request.setTransferTimeout(kTimeoutMs);
  request.setRawHeader("Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,");
  if (has_body && body.isEmpty() && !form.isEmpty()) {
    body = form.toString(QUrl::FullyEncoded).toUtf8();
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
  } else if (has_body) {
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  }
  if (!cookies.isEmpty()) request.setRawHeader("Cookie", HeaderText(cookies.join("; ")));
  if (!authorization_.isEmpty()) request.setRawHeader("Authorization", authorization_);
  if (oauth1_)
    request.setRawHeader(
        "Authorization",
        OAuth1Authorization(verb, url, form.isEmpty() ? QByteArray() : body, oauth1_credentials_,
                            RandomNonce(), QByteArray::number(QDateTime::currentSecsSinceEpoch())));
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);

  QNetworkAccessManager network;
  const std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, verb, body));
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray content = reply->readAll();
  if (status == 0) {
    // Qt's texts may name the address, and with it a key that travels in the query.
    QString text = reply->errorString();
    text.replace(url.toString(), url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString());
    throw ERestDataError(text, 0);
  }
  if (status >= 400) {
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    throw ERestDataError(QString("%1 %2").arg(status).arg(reason).trimmed(), status);
  }
  json_text_ = QString::fromUtf8(content);
  JsonToDataSet(content, root_element_, *dataset_);
}
