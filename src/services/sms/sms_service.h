#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QXmlStreamWriter;
class QNetworkAccessManager;

// The messages of the e-archive and SMS web service (SOAP 1.1, document/literal). Optional elements are
// written only when they were set; the others always.

struct LoginType {
  std::optional<QString> userName;
  std::optional<QString> passWord;
  std::optional<QString> version;
  std::optional<QString> appStr;
};

struct Login {
  std::unique_ptr<LoginType> login;
};

struct LoginResponse {
  bool LoginResult = false;
  std::optional<QString> sessionID;
};

struct Logout {
  std::optional<QString> sessionID;
};

struct LogoutResponse {
  bool LogoutResult = false;
};

struct sendSMS {
  std::optional<QString> sessionID;
  std::optional<QString> originator;
  std::optional<QString> msisdn;
  std::optional<QString> GSMNumber;
  std::optional<QString> Message_;  // travels as "Message"
  std::optional<QString> date;

  void SetGSMNumber(const QString& value) { GSMNumber = value; }
  void SetMessage(const QString& value) { Message_ = value; }
};

struct sendSMSResponse {
  std::optional<QString> sendSMSResult;  // a JSON object
};

struct getSMSCredit {
  std::optional<QString> sessionID;
  std::optional<QString> originator;
  std::optional<QString> msisdn;
};

struct getSMSCreditResponse {
  qint32 getSMSCreditResult = 0;
};

struct getSMSResult {
  std::optional<QString> sessionID;
  std::optional<QString> originator;
  std::optional<QString> msisdn;
  std::optional<QString> receiver;
  std::optional<QString> queueId;
  std::optional<QString> startDate;
  std::optional<QString> endDate;
};

struct getSMSResultResponse {
  std::optional<QString> getSMSResultResult;  // a JSON array
};

enum class EArchiveDocumentTypes { INVOICE, REPORT };

struct base64BinaryData {
  std::optional<QString> contentType;
  std::optional<QByteArray> Value;
};

struct DocumentType {
  std::optional<QString> fileName;
  std::unique_ptr<base64BinaryData> binaryData;
  std::optional<QString> hash;
  QDateTime currentDate;
};

struct PdfSettings {
  qint32 PageWidth = 0;
  std::optional<QString> PageSize;
  std::optional<QString> PageOrientation;
  qint32 Margins = 0;
  bool AllowPrinting = false;
  std::optional<QString> Password;
};

struct sendEArchiveDocument {
  std::unique_ptr<DocumentType> document;
  EArchiveDocumentTypes docType = EArchiveDocumentTypes::INVOICE;
  bool isSigned = false;
  std::optional<QString> sessionID;
  std::optional<QString> xsltUuid;
};

struct sendEArchiveDocumentResponse {
  std::optional<QByteArray> sendEArchiveDocumentResult;
};

struct sendEArchiveDocumentWithPdfSettings {
  std::unique_ptr<DocumentType> document;
  EArchiveDocumentTypes docType = EArchiveDocumentTypes::INVOICE;
  bool isSigned = false;
  std::optional<QString> sessionID;
  std::unique_ptr<PdfSettings> pdfSettings;
  std::optional<QString> xsltUuid;
};

struct sendEArchiveDocumentWithPdfSettingsResponse {
  std::optional<QByteArray> sendEArchiveDocumentWithPdfSettingsResult;
};

// The service's port. Each call posts one envelope whose SOAPAction is the namespace, "/" and the operation.
// A service that cannot be reached, or no address, throws ESOAPHTTPException; a SOAP fault throws Exception
// with its text. No request body is ever logged: the login carries the password.
class RidazuvAzazuvuSoap {
 public:
  RidazuvAzazuvuSoap(QString address, QString name_space);
  ~RidazuvAzazuvuSoap();

  const QString& Address() const { return address_; }

  std::unique_ptr<sendEArchiveDocumentResponse> sendEArchiveDocument(
      const ::sendEArchiveDocument& parameters);
  std::unique_ptr<sendEArchiveDocumentWithPdfSettingsResponse> sendEArchiveDocumentWithPdfSettings(
      const ::sendEArchiveDocumentWithPdfSettings& parameters);
  std::unique_ptr<sendSMSResponse> sendSMS(const ::sendSMS& parameters);
  std::unique_ptr<getSMSResultResponse> getSMSResult(const ::getSMSResult& parameters);
  std::unique_ptr<getSMSCreditResponse> getSMSCredit(const ::getSMSCredit& parameters);
  std::unique_ptr<LoginResponse> Login(const ::Login& parameters);
  std::unique_ptr<LogoutResponse> Logout(const ::Logout& parameters);

  // The envelope of a request, as it goes on the wire.
  QByteArray Envelope(const QString& operation, const std::function<void(QXmlStreamWriter&)>& body) const;

 private:
  // The child elements of the reply's wrapper, by their local names.
  std::map<QString, QString> Post(const QString& operation,
                                  const std::function<void(QXmlStreamWriter&)>& body);

  QString address_;
  QString name_space_;
  std::unique_ptr<QNetworkAccessManager> network_;
};

// The installation's settings (section "SMS"): the hosts of the two endpoints ("https://" is taken when
// a host names no scheme), the namespace, and the customer id and Windows domain of the vendor's own
// installation, which uses the test endpoint.
struct SmsServiceSettings {
  QString host;
  QString test_host;
  QString name_space;
  QString vendor_customer_id;
  QString vendor_domain;

  static SmsServiceSettings Read();
  // The service's address on that host; empty without a host.
  static QString Endpoint(const QString& host);
};

// The port at that address; an empty one takes the production or, with test, the test endpoint.
std::unique_ptr<RidazuvAzazuvuSoap> GetRidazuvAzazuvuSoap(bool use_wsdl = false, const QString& address = {},
                                                          bool test = false);
