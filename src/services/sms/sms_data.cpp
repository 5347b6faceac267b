#include "services/sms/sms_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include "platform/base/text.h"
#include "services/sms/sms_service.h"

namespace {

// Cut to so many characters of the system code page.
QString Short(const QString& text, int length) { return FromCodePage(ToCodePage(text).left(length)); }

QJsonObject ParseObject(const QString& text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject())
    throw Exception("Invalid JSON: " + text.left(200));
  return document.object();
}

// A member as text, whether it came as text or as a number.
QString Text(const QJsonObject& object, const char* name) {
  const QJsonValue value = object.value(name);
  if (value.isDouble()) return QString::number(value.toDouble(), 'g', 17);
  return value.toVariant().toString();
}

int Integer(const QJsonObject& object, const char* name) {
  const QJsonValue value = object.value(name);
  if (value.isString()) return value.toString().trimmed().toInt();
  return value.toInt();
}

QString AsJson(const QString& text, quint8 code) {
  return QString::fromUtf8(QJsonDocument(QJsonObject{{"ResponseText", text}, {"ResponseCode", int{code}}})
                               .toJson(QJsonDocument::Compact));
}

}  // namespace

void TSMSBucketElement::SetCustomerCode(const QString& value) { FCustomerCode = Short(value, 50); }
void TSMSBucketElement::SetReceiver(const QString& value) { FReceiverName = Short(value, 50); }
void TSMSBucketElement::SetCountryCode(const QString& value) { FCountryCode = Short(value, 15); }
void TSMSBucketElement::SetPhoneNumber(const QString& value) { FPhoneNumber = Short(value, 20); }

QJsonObject TSMSBucketElement::ToJson() const {
  return {{"FOrder", FOrder},
          {"FCustomerCode", FCustomerCode},
          {"FReceiverName", FReceiverName},
          {"FContent", FContent},
          {"FCountryCode", FCountryCode},
          {"FPhoneNumber", FPhoneNumber},
          {"FUserType", QString(FUserType)},
          {"FIncKeyNo", FIncKeyNo}};
}

TSMSBucket::TSMSBucket(int package_size) : FPackageSize(std::max(1, package_size)) {}

std::vector<std::unique_ptr<sendSMS>> TSMSBucket::GetSMSObjectArray() const {
  std::vector<std::unique_ptr<sendSMS>> requests;
  for (const auto& element : FItems) {
    auto request = std::make_unique<sendSMS>();
    request->SetMessage(element->Content());
    request->SetGSMNumber(element->PhoneNumber());
    requests.push_back(std::move(request));
  }
  return requests;
}

std::vector<std::vector<std::unique_ptr<sendSMS>>> TSMSBucket::GetSMSObjectArrayList() const {
  std::vector<std::vector<std::unique_ptr<sendSMS>>> packages;
  std::vector<std::unique_ptr<sendSMS>> all = GetSMSObjectArray();
  for (size_t at = 0; at < all.size(); ++at) {
    if (at % FPackageSize == 0) packages.emplace_back();
    packages.back().push_back(std::move(all[at]));
  }
  return packages;
}

TSMSBucketElement* TSMSBucket::GetSMSBucketElement(int package, int position) const {
  const qsizetype at = qsizetype(package) * FPackageSize + position;
  if (package < 0 || position < 0 || at >= qsizetype(FItems.size())) return nullptr;
  return FItems[at].get();
}

QJsonObject TSMSBucket::ToJson() const {
  QJsonArray items;
  for (const auto& element : FItems) items.append(element->ToJson());
  return {{"FItems", items}, {"FPackageSize", FPackageSize}};
}

QString TSMSResponseData::ToAsJson() const { return AsJson(FResponseText, FResponseCode); }

QJsonObject TSMSResponseData::ToJson() const {
  return {{"FResponseCode", int{FResponseCode}},
          {"FErrorCode", FErrorCode},
          {"FResponseText", FResponseText},
          {"FResponseMsg", FResponseMsg},
          {"FTraInckeyNo", FTraInckeyNo},
          {"FOrderNo", FOrderNo},
          {"FQueueId", FQueueId},
          {"FContactCount", FContactCount},
          {"FMessageCount", FMessageCount},
          {"FBlacklistCount", FBlacklistCount},
          {"FZombieCount", FZombieCount}};
}

QString TSMSReportData::ToAsJson() const { return AsJson(FResponseText, FResponseCode); }

QJsonObject TSMSReportData::ToJson() const {
  return {{"FResponseCode", int{FResponseCode}}, {"FErrorCode", FErrorCode}, {"FReason", FReason},
          {"FResponseText", FResponseText},      {"FReceiver", FReceiver},   {"FQueueId", FQueueId},
          {"FDeliveryDate", FDeliveryDate},      {"FStatus", FStatus}};
}

template <typename Item>
QJsonObject TSMSDataList<Item>::ToJson() const {
  QJsonArray items;
  for (const auto& item : FItems) items.append(item->ToJson());
  return {{"FItems", items}};
}

template class TSMSDataList<TSMSResponseData>;
template class TSMSDataList<TSMSReportData>;

std::unique_ptr<TSMSResponseData> TSMSResponseDataFactory::GetSMSResponseData(const QString& pJSONContent) {
  auto result = std::make_unique<TSMSResponseData>();
  if (pJSONContent.isEmpty()) return result;
  const QJsonObject object = ParseObject(pJSONContent);
  const QString error = Text(object, "error");
  if (!error.isEmpty()) {
    result->FResponseCode = quint8(error.trimmed().toLongLong());
    result->FErrorCode = error;
  }
  result->FResponseText = pJSONContent;
  result->FResponseMsg = Text(object, "message");
  result->FQueueId = Integer(object, "queueId");
  result->FContactCount = Integer(object, "contactCount");
  result->FMessageCount = Integer(object, "messageCount");
  result->FBlacklistCount = Integer(object, "blacklistCount");
  result->FZombieCount = Integer(object, "zombieCount");
  return result;
}

std::unique_ptr<TSMSReportData> TSMSResponseDataFactory::GetSMSReportData(const QString& pJSONContent) {
  auto result = std::make_unique<TSMSReportData>();
  if (pJSONContent.isEmpty()) return result;
  const QJsonObject object = ParseObject(pJSONContent);
  const QString reason = Text(object, "reason");
  if (!reason.isEmpty()) {
    result->FResponseCode = quint8(reason.trimmed().toLongLong());
    result->FErrorCode = reason;
  }
  result->FResponseText = pJSONContent;
  result->FReason = reason;
  result->FQueueId = Integer(object, "queueId");
  result->FReceiver = Text(object, "receiver");
  result->FDeliveryDate = Text(object, "deliveryDate");
  result->FStatus = Integer(object, "status");
  return result;
}

std::unique_ptr<TSMSReportDataList> TSMSResponseDataFactory::GetSMSReportDataList(
    const QString& pJSONContent) {
  if (pJSONContent.isEmpty()) return nullptr;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(pJSONContent.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isArray())
    throw Exception("Invalid JSON: " + pJSONContent.left(200));
  auto list = std::make_unique<TSMSReportDataList>();
  for (const QJsonValue& value : document.array()) {
    const QJsonObject object = value.toObject();
    if (Text(object, "queueId").isEmpty()) continue;
    auto entry = std::make_unique<TSMSReportData>();
    entry->FReason = Text(object, "reason");
    entry->FQueueId = Integer(object, "queueId");
    entry->FReceiver = Text(object, "receiver");
    entry->FDeliveryDate = Text(object, "deliveryDate");
    entry->FStatus = Integer(object, "status");
    list->Add(std::move(entry));
  }
  return list;
}

QString FormatSMSSendDate(TDateTime value) {
  return FormatDateTime("yyyy-mm-dd", value) + "T" + FormatDateTime("hh:nn:ss", value);
}

QString FormatSMSServiceDate(TDateTime value) {
  return FormatDateTime("yyyy-mm-dd", value) + " " + FormatDateTime("hh:nn", value);
}

QString FormatSMSReportDate(TDateTime value) { return FormatDateTime("yyyy-mm-dd", value); }

TDateTime ParseDateTimeByFormat(const QString& format, const QString& text) {
  static const QStringList kTokens{"DD", "DDD", "DDDD", "MM", "MMM", "MMMM", "YY", "YYY", "YYYY",
                                   "HH", "NN",  "SS",   "ZZ", "ZZZ", "AP",   "AM", "AMP", "AMPM"};
  const QString pattern = format.toUpper();
  QString rest = text.toUpper();
  int day = 1, month = 1, year = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  bool afternoon = false;
  const QLocale names(FormatSettings().Language);
  const auto take = [&rest](int count) {
    const QString part = rest.left(count);
    rest.remove(0, count);
    return part;
  };
  const auto number = [&take](int count) { return take(count).trimmed().toInt(); };
  const auto month_of = [&names](const QString& three) {
    for (int m = 1; m <= 12; ++m)
      if (names.monthName(m, QLocale::LongFormat).left(3).toUpper() == three) return m;
    return 0;
  };

  qsizetype at = 0;
  while (at < pattern.size() - 1) {
    if (!QStringLiteral("ADHMNPSYZ").contains(pattern[at])) {
      if (rest.size() > 1) rest.remove(0, 1);
      ++at;
      continue;
    }
    QString token = pattern.mid(at, 1);
    while (at + token.size() < pattern.size() && kTokens.contains(pattern.mid(at, token.size() + 1)))
      token = pattern.mid(at, token.size() + 1);
    at += token.size();
    if (rest.isEmpty()) break;
    if (token == "DD")
      day = number(2);
    else if (token == "MM")
      month = number(2);
    else if (token == "HH")
      hour = number(2);
    else if (token == "NN")
      minute = number(2);
    else if (token == "SS")
      second = number(2);
    else if (token == "ZZ" || token == "ZZZ")
      millisecond = number(3);
    else if (token == "YYYY")
      year = number(4);
    else if (token == "YY") {
      const int two = number(2);
      const int century = QDate::currentDate().year() / 100 * 100;
      year = two < 50 ? century + two : century - 100 + two;
    } else if (token == "DDD")
      take(3);
    else if (token == "DDDD") {
      for (int d = 1; d <= 7; ++d) {
        const QString name = names.dayName(d, QLocale::LongFormat).toUpper();
        if (name.left(3) == rest.left(3)) {
          take(name.size());
          break;
        }
      }
    } else if (token == "MMM")
      month = month_of(take(3));
    else if (token == "MMMM") {
      month = month_of(rest.left(3));
      take(month > 0 ? names.monthName(month, QLocale::LongFormat).size() : 3);
    } else if (token == "AP")
      afternoon = take(1) != "A";
    else if (token == "AM" || token == "AMP" || token == "AMPM")
      afternoon = take(2) != "AM";
  }
  if (afternoon) hour += 12;
  const std::optional<TDateTime> date = TryEncodeDate(year, month, day);
  if (!date || hour > 23 || minute > 59 || second > 59 || millisecond > 999) return 0;
  return *date + EncodeTime(hour, minute, second, millisecond);
}

Exception MakeSMSServiceError(const QString& text, const std::exception& error) {
  const bool transport = dynamic_cast<const ESOAPHTTPException*>(&error) != nullptr;
  return Exception(text + "\r\n" +
                   (transport ? QString("e-Quro Web Servisi ile bağlantı kurulamadı.\r\n") : "") +
                   ExceptionText(error));
}
