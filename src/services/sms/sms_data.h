#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/base/exception.h"

struct sendSMS;

// One message of a batch. The short texts are cut to their length, in characters of the system code page.
class TSMSBucketElement {
 public:
  int Order() const { return FOrder; }
  void SetOrder(int value) { FOrder = value; }
  const QString& CustomerCode() const { return FCustomerCode; }
  void SetCustomerCode(const QString& value);
  const QString& Receiver() const { return FReceiverName; }
  void SetReceiver(const QString& value);
  const QString& Content() const { return FContent; }
  void SetContent(const QString& value) { FContent = value; }
  const QString& CountryCode() const { return FCountryCode; }
  void SetCountryCode(const QString& value);
  const QString& PhoneNumber() const { return FPhoneNumber; }
  void SetPhoneNumber(const QString& value);
  QChar UserType() const { return FUserType; }
  void SetUserType(QChar value) { FUserType = value; }
  // The key of the message's SMSTRA row once it is written.
  int IncKeyNo() const { return FIncKeyNo; }
  void SetIncKeyNo(int value) { FIncKeyNo = value; }

  QJsonObject ToJson() const;

 private:
  int FOrder = 0;
  QString FCustomerCode;
  QString FReceiverName;
  QString FContent;
  QString FCountryCode;
  QString FPhoneNumber;
  QChar FUserType;
  int FIncKeyNo = 0;
};

// A batch of messages, handed to the service in packages of PackageSize.
class TSMSBucket {
 public:
  explicit TSMSBucket(int package_size);

  void Add(std::unique_ptr<TSMSBucketElement> element) { FItems.push_back(std::move(element)); }
  const std::vector<std::unique_ptr<TSMSBucketElement>>& Items() const { return FItems; }
  int PackageSize() const { return FPackageSize; }

  // One sendSMS request for each message, with its text and its number without the country prefix.
  std::vector<std::unique_ptr<sendSMS>> GetSMSObjectArray() const;
  std::vector<std::vector<std::unique_ptr<sendSMS>>> GetSMSObjectArrayList() const;
  // The message at that position of that package; null when there is none.
  TSMSBucketElement* GetSMSBucketElement(int package, int position) const;

  QJsonObject ToJson() const;

 private:
  std::vector<std::unique_ptr<TSMSBucketElement>> FItems;
  int FPackageSize;
};

// The service's answer to one sendSMS.
struct TSMSResponseData {
  quint8 FResponseCode = 0;
  QString FErrorCode;
  QString FResponseText;
  QString FResponseMsg;
  int FTraInckeyNo = 0;
  int FOrderNo = 0;
  int FQueueId = 0;
  int FContactCount = 0;
  int FMessageCount = 0;
  int FBlacklistCount = 0;
  int FZombieCount = 0;

  quint8 ResponseCode() const { return FResponseCode; }
  const QString& ErrorCode() const { return FErrorCode; }
  const QString& ResponseText() const { return FResponseText; }
  const QString& ResponseMsg() const { return FResponseMsg; }
  int TraInckeyNo() const { return FTraInckeyNo; }
  int QueueId() const { return FQueueId; }
  int ContactCount() const { return FContactCount; }
  int MessageCount() const { return FMessageCount; }
  int BlacklistCount() const { return FBlacklistCount; }
  int ZombieCount() const { return FZombieCount; }

  // {"ResponseText": ..., "ResponseCode": ...}
  QString ToAsJson() const;
  QJsonObject ToJson() const;
};

// One entry of the service's delivery report.
struct TSMSReportData {
  quint8 FResponseCode = 0;
  QString FErrorCode;
  QString FReason;
  QString FResponseText;
  QString FReceiver;
  int FQueueId = 0;
  QString FDeliveryDate;  // as the service sent it
  int FStatus = 0;

  const QString& Reason() const { return FReason; }
  const QString& Receiver() const { return FReceiver; }
  int QueueId() const { return FQueueId; }
  const QString& DeliveryDate() const { return FDeliveryDate; }
  int Status() const { return FStatus; }

  QString ToAsJson() const;
  QJsonObject ToJson() const;
};

template <typename Item>
class TSMSDataList {
 public:
  void Add(std::unique_ptr<Item> element) { FItems.push_back(std::move(element)); }
  const std::vector<std::unique_ptr<Item>>& Items() const { return FItems; }
  QJsonObject ToJson() const;

 private:
  std::vector<std::unique_ptr<Item>> FItems;
};

using TSMSResponseDataList = TSMSDataList<TSMSResponseData>;
using TSMSReportDataList = TSMSDataList<TSMSReportData>;

// Reads the JSON texts that the service returns inside its replies. A text that is no JSON throws.
struct TSMSResponseDataFactory {
  static std::unique_ptr<TSMSResponseData> GetSMSResponseData(const QString& pJSONContent);
  static std::unique_ptr<TSMSReportData> GetSMSReportData(const QString& pJSONContent);
  // Null for an empty text; entries without a queue id are left out.
  static std::unique_ptr<TSMSReportDataList> GetSMSReportDataList(const QString& pJSONContent);
};

// "yyyy-mm-ddThh:nn:ss", "yyyy-mm-dd hh:nn" and "yyyy-mm-dd".
QString FormatSMSSendDate(TDateTime value);
QString FormatSMSServiceDate(TDateTime value);
QString FormatSMSReportDate(TDateTime value);
// The text read by a format in the notation of FormatDateTime; 0 for a date or time that does not exist.
TDateTime ParseDateTimeByFormat(const QString& format, const QString& text);

// A transport failure: the service could not be reached.
class ESOAPHTTPException : public Exception {
 public:
  using Exception::Exception;
};

// The text, a line break and the error's own text; for a transport failure a line saying so in between.
Exception MakeSMSServiceError(const QString& text, const std::exception& error);
