/*
 * Turns typed requests into SOAP envelopes, posts them and turns the answers back into typed
 * results. Each operation passes Post a lambda that writes its parameters; Post wraps it with
 * Envelope, blocks until the reply is there and returns the result elements as a map of name to
 * text. Found, Bytes and True then read the values from that map. The session id that Login
 * returns is not kept here, so callers put it into their later requests themselves.
 * GetRidazuvAzazuvuSoap builds the port from the installation's settings.
 */
#include "services/sms/sms_service.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "services/sms/sms_data.h"

namespace {

constexpr char kSoapNamespace[] = "http://schemas.xmlsoap.org/soap/envelope/";
// Qt aborts the request after this long without any bytes moving, so it is a limit on one minute
// of silence and not on the length of the whole call.
constexpr int kTimeoutMs = 60000;
constexpr char kServicePath[] = "/earchive/RidazuvAzazuvu.asmx";

// An unset value writes no element at all, while a set but empty string writes an empty element.
void Optional(QXmlStreamWriter& xml, const char* name, const std::optional<QString>& value) {
  if (value) xml.writeTextElement(name, *value);
}

void Optional(QXmlStreamWriter& xml, const char* name, const std::optional<QByteArray>& value) {
  if (value) xml.writeTextElement(name, QString::fromLatin1(value->toBase64()));
}

QString Boolean(bool value) { return value ? "true" : "false"; }

// Everything except REPORT travels as INVOICE.
QString DocumentKind(EArchiveDocumentTypes kind) {
  return kind == EArchiveDocumentTypes::REPORT ? "REPORT" : "INVOICE";
}

// A null document leaves out the element with all its children. The date is written in any case,
// and an invalid QDateTime gives an empty element.
void WriteDocument(QXmlStreamWriter& xml, const DocumentType* document) {
  if (!document) return;
  xml.writeStartElement("document");
  Optional(xml, "fileName", document->fileName);
  if (document->binaryData) {
    xml.writeStartElement("binaryData");
    Optional(xml, "contentType", document->binaryData->contentType);
    Optional(xml, "Value", document->binaryData->Value);
    xml.writeEndElement();
  }
  Optional(xml, "hash", document->hash);
  xml.writeTextElement("currentDate", document->currentDate.toString(Qt::ISODate));
  xml.writeEndElement();
}

// Keeps a missing element (nullopt) apart from one that is present but empty.
std::optional<QString> Found(const std::map<QString, QString>& elements, const QString& name) {
  const auto found = elements.find(name);
  if (found == elements.end()) return std::nullopt;
  return found->second;
}

// Qt's default decoding skips characters outside the base64 alphabet, so line breaks in the text
// do no harm and malformed text raises no error.
std::optional<QByteArray> Bytes(const std::map<QString, QString>& elements, const QString& name) {
  const std::optional<QString> text = Found(elements, name);
  if (!text) return std::nullopt;
  return QByteArray::fromBase64(text->toLatin1());
}

// Only the word "true", in any case and with blanks around it, counts; a missing element reads as
// false.
bool True(const std::map<QString, QString>& elements, const QString& name) {
  return Found(elements, name).value_or("").trimmed().toLower() == "true";
}

}  // namespace

RidazuvAzazuvuSoap::RidazuvAzazuvuSoap(QString address, QString name_space)
    : address_(std::move(address)),
      name_space_(std::move(name_space)),
      network_(std::make_unique<QNetworkAccessManager>()) {}

RidazuvAzazuvuSoap::~RidazuvAzazuvuSoap() = default;

// The prefix has to be declared before Envelope is started so that it lands on that element. The
// default namespace is written after the operation element has been opened and before the body
// runs, so it belongs to that element and the parameters inside inherit it.
QByteArray RidazuvAzazuvuSoap::Envelope(const QString& operation,
                                        const std::function<void(QXmlStreamWriter&)>& body) const {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.writeStartDocument();
  xml.writeNamespace(kSoapNamespace, "soap");
  xml.writeStartElement(kSoapNamespace, "Envelope");
  xml.writeStartElement(kSoapNamespace, "Body");
  xml.writeStartElement(operation);
  xml.writeDefaultNamespace(name_space_);
  body(xml);
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

// Blocks the caller in a local event loop until the reply has finished. The body lambda runs
// inside this call, which is why the operations may capture their parameters by reference.
std::map<QString, QString> RidazuvAzazuvuSoap::Post(const QString& operation,
                                                    const std::function<void(QXmlStreamWriter&)>& body) {
  if (address_.trimmed().isEmpty()) throw ESOAPHTTPException(GetMessageText(-94501));
  QNetworkRequest request{QUrl(address_)};
  request.setHeader(QNetworkRequest::ContentTypeHeader, "text/xml; charset=utf-8");
  request.setRawHeader("SOAPAction", '"' + (name_space_ + "/" + operation).toUtf8() + '"');
  request.setTransferTimeout(kTimeoutMs);
  // The caller of post owns the reply; the unique_ptr frees it on each way out, including the
  // throws below.
  const std::unique_ptr<QNetworkReply> reply(network_->post(request, Envelope(operation, body)));
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // The check avoids waiting for a finished signal that has already been emitted. User input is
  // held back so that a click cannot start another action in the middle of the call, but timers,
  // sockets and repaints go on, so other code can still run here.
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

  // The attribute is absent, and so 0, when no HTTP answer came, for example after a timeout or a
  // failed connection. Other error codes go on to the parser, because SOAP 1.1 sends its faults
  // with HTTP 500 and the reason is in the body.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray content = reply->readAll();
  if (status == 0) throw ESOAPHTTPException(operation + ": " + reply->errorString());

  // The children of the wrapper element in the body, or the text of a fault.
  std::map<QString, QString> elements;
  QXmlStreamReader xml(content);
  // Depth counts open elements: Envelope is 1, Body 2, the wrapper 3 and its children 4. For a
  // login answer LoginResponse sits at 3, and LoginResult and sessionID at 4 are collected.
  int depth = 0;
  int wrapper_depth = -1;
  bool fault = false;
  QString fault_text;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      const QString name = xml.name().toString();
      if (name == "Fault") fault = true;
      if (fault && name == "faultstring") {
        // readElementText also consumes the end tag, so the loop never sees that EndElement and
        // the depth has to be lowered by hand. Without this the later siblings would seem to lie
        // one level deeper.
        fault_text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        --depth;
      } else if (!fault && wrapper_depth < 0 && depth == 3) {
        wrapper_depth = depth;
      } else if (wrapper_depth > 0 && depth == wrapper_depth + 1) {
        // Nested elements are flattened into one text, and when a name occurs twice the last one
        // stays.
        elements[name] = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        --depth;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
    }
  }
  // The order picks the most telling error. A fault text says more than its HTTP 500, and an HTML
  // error page with status 404 should be reported by its status rather than as broken XML. A parse
  // error in an otherwise good answer discards the elements read so far.
  if (fault) throw Exception(operation + ": " + (fault_text.isEmpty() ? QString("SOAP fault") : fault_text));
  if (status >= 400) throw ESOAPHTTPException(QString("%1: HTTP %2").arg(operation).arg(status));
  if (xml.hasError()) throw Exception(operation + ": " + xml.errorString());
  return elements;
}

std::unique_ptr<sendEArchiveDocumentResponse> RidazuvAzazuvuSoap::sendEArchiveDocument(
    const ::sendEArchiveDocument& parameters) {
  const auto elements = Post("sendEArchiveDocument", [&](QXmlStreamWriter& xml) {
    WriteDocument(xml, parameters.document.get());
    xml.writeTextElement("docType", DocumentKind(parameters.docType));
    xml.writeTextElement("isSigned", Boolean(parameters.isSigned));
    Optional(xml, "sessionID", parameters.sessionID);
    Optional(xml, "xsltUuid", parameters.xsltUuid);
  });
  auto result = std::make_unique<sendEArchiveDocumentResponse>();
  // Stays unset when the answer has no such element, so the caller has to test it before use.
  result->sendEArchiveDocumentResult = Bytes(elements, "sendEArchiveDocumentResult");
  return result;
}

std::unique_ptr<sendEArchiveDocumentWithPdfSettingsResponse>
RidazuvAzazuvuSoap::sendEArchiveDocumentWithPdfSettings(
    const ::sendEArchiveDocumentWithPdfSettings& parameters) {
  const auto elements = Post("sendEArchiveDocumentWithPdfSettings", [&](QXmlStreamWriter& xml) {
    WriteDocument(xml, parameters.document.get());
    xml.writeTextElement("docType", DocumentKind(parameters.docType));
    xml.writeTextElement("isSigned", Boolean(parameters.isSigned));
    Optional(xml, "sessionID", parameters.sessionID);
    // Without settings the element is left out. With them the numbers and the flag are always
    // written, so an untouched PageWidth travels as 0.
    if (const PdfSettings* pdf = parameters.pdfSettings.get()) {
      xml.writeStartElement("pdfSettings");
      xml.writeTextElement("PageWidth", QString::number(pdf->PageWidth));
      Optional(xml, "PageSize", pdf->PageSize);
      Optional(xml, "PageOrientation", pdf->PageOrientation);
      xml.writeTextElement("Margins", QString::number(pdf->Margins));
      xml.writeTextElement("AllowPrinting", Boolean(pdf->AllowPrinting));
      Optional(xml, "Password", pdf->Password);
      xml.writeEndElement();
    }
    Optional(xml, "xsltUuid", parameters.xsltUuid);
  });
  auto result = std::make_unique<sendEArchiveDocumentWithPdfSettingsResponse>();
  result->sendEArchiveDocumentWithPdfSettingsResult =
      Bytes(elements, "sendEArchiveDocumentWithPdfSettingsResult");
  return result;
}

std::unique_ptr<sendSMSResponse> RidazuvAzazuvuSoap::sendSMS(const ::sendSMS& parameters) {
  const auto elements = Post("sendSMS", [&](QXmlStreamWriter& xml) {
    Optional(xml, "sessionID", parameters.sessionID);
    Optional(xml, "originator", parameters.originator);
    Optional(xml, "msisdn", parameters.msisdn);
    Optional(xml, "GSMNumber", parameters.GSMNumber);
    Optional(xml, "Message", parameters.Message_);
    Optional(xml, "date", parameters.date);
  });
  auto result = std::make_unique<sendSMSResponse>();
  // The text is handed on unparsed; reading the JSON is up to the caller.
  result->sendSMSResult = Found(elements, "sendSMSResult");
  return result;
}

std::unique_ptr<getSMSResultResponse> RidazuvAzazuvuSoap::getSMSResult(const ::getSMSResult& parameters) {
  const auto elements = Post("getSMSResult", [&](QXmlStreamWriter& xml) {
    Optional(xml, "sessionID", parameters.sessionID);
    Optional(xml, "originator", parameters.originator);
    Optional(xml, "msisdn", parameters.msisdn);
    Optional(xml, "receiver", parameters.receiver);
    Optional(xml, "queueId", parameters.queueId);
    Optional(xml, "startDate", parameters.startDate);
    Optional(xml, "endDate", parameters.endDate);
  });
  auto result = std::make_unique<getSMSResultResponse>();
  result->getSMSResultResult = Found(elements, "getSMSResultResult");
  return result;
}

std::unique_ptr<getSMSCreditResponse> RidazuvAzazuvuSoap::getSMSCredit(const ::getSMSCredit& parameters) {
  const auto elements = Post("getSMSCredit", [&](QXmlStreamWriter& xml) {
    Optional(xml, "sessionID", parameters.sessionID);
    Optional(xml, "originator", parameters.originator);
    Optional(xml, "msisdn", parameters.msisdn);
  });
  auto result = std::make_unique<getSMSCreditResponse>();
  // A missing element and text that is not a number both give 0.
  result->getSMSCreditResult = Found(elements, "getSMSCreditResult").value_or("0").trimmed().toInt();
  return result;
}

std::unique_ptr<LoginResponse> RidazuvAzazuvuSoap::Login(const ::Login& parameters) {
  const auto elements = Post("Login", [&](QXmlStreamWriter& xml) {
    // Without login data the operation element is still posted, but empty.
    if (!parameters.login) return;
    xml.writeStartElement("login");
    Optional(xml, "userName", parameters.login->userName);
    Optional(xml, "passWord", parameters.login->passWord);
    Optional(xml, "version", parameters.login->version);
    Optional(xml, "appStr", parameters.login->appStr);
    xml.writeEndElement();
  });
  auto result = std::make_unique<LoginResponse>();
  // A refused login is no exception: it shows only in LoginResult, so check that before using
  // sessionID, which may be unset.
  result->LoginResult = True(elements, "LoginResult");
  result->sessionID = Found(elements, "sessionID");
  return result;
}

std::unique_ptr<LogoutResponse> RidazuvAzazuvuSoap::Logout(const ::Logout& parameters) {
  const auto elements =
      Post("Logout", [&](QXmlStreamWriter& xml) { Optional(xml, "sessionID", parameters.sessionID); });
  auto result = std::make_unique<LogoutResponse>();
  result->LogoutResult = True(elements, "LogoutResult");
  return result;
}

// Reads the parameters afresh at each call. Trimming turns a blank host into an empty one, for
// which Endpoint gives no address.
SmsServiceSettings SmsServiceSettings::Read() {
  return {.host = ReadPrgParam("SMS", "SERVISSUNUCUSU").trimmed(),
          .test_host = ReadPrgParam("SMS", "TESTSERVISSUNUCUSU").trimmed(),
          .name_space = ReadPrgParam("SMS", "SERVISNAMESPACE").trimmed(),
          .vendor_customer_id = ReadPrgParam("SMS", "TESTMUSTERINO").trimmed(),
          .vendor_domain = ReadPrgParam("SMS", "TESTDOMAIN").trimmed()};
}

QString SmsServiceSettings::Endpoint(const QString& host) {
  if (host.isEmpty()) return {};
  QString base = host.contains("://") ? host : "https://" + host;
  while (base.endsWith('/')) base.chop(1);
  return base + kServicePath;
}

// The first argument has no effect. A given address is used exactly as it stands, with neither
// scheme nor service path added. With no address and no host set the port is still created, and
// its first call throws.
std::unique_ptr<RidazuvAzazuvuSoap> GetRidazuvAzazuvuSoap(bool, const QString& address, bool test) {
  const SmsServiceSettings settings = SmsServiceSettings::Read();
  QString endpoint = address;
  if (endpoint.isEmpty()) endpoint = SmsServiceSettings::Endpoint(test ? settings.test_host : settings.host);
  return std::make_unique<RidazuvAzazuvuSoap>(endpoint, settings.name_space);
}
