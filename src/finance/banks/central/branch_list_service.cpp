/*
 * Posts the request to the configured address and waits for the reply in a local event loop, so
 * that callers see a plain blocking call. The namespace is derived from the address and the SOAP
 * action from the namespace. Transport and status are judged before the content goes to
 * ParseSoapAnswer.
 */
#include "finance/banks/central/branch_list_service.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>

#include "core/baselib/switches.h"
#include "platform/base/exception.h"

namespace {

constexpr char kServicePath[] = "/services/bankaSubeOku/";
constexpr int kTimeoutMs = 60000;

}  // namespace

QString BranchListServiceAddress() { return ReadPrgParam("BANKA", "TCMB_SUBE_SERVIS_ADRESI").trimmed(); }

// Scheme, host and port are kept, while path, query and fragment are replaced, so an address
// ending in "?wsdl" gives the same namespace as one without it.
QString BranchListNamespace(const QString& address) {
  QUrl url(address);
  url.setPath(kServicePath);
  url.setQuery(QString());
  url.setFragment(QString());
  return url.toString();
}

std::optional<bankaSubeOkuCevap> bankaSubeOku(const bankaSubeOkuIstem& parameters) {
  const QString address = BranchListServiceAddress();
  if (address.isEmpty()) return std::nullopt;
  const QString name_space = BranchListNamespace(address);
  QString action = name_space;
  // The action is the namespace without its closing slash.
  action.chop(1);

  QNetworkRequest request{QUrl(address)};
  request.setHeader(QNetworkRequest::ContentTypeHeader, "text/xml; charset=utf-8");
  request.setRawHeader("SOAPAction", '"' + action.toUtf8() + '"');
  request.setTransferTimeout(kTimeoutMs);

  QNetworkAccessManager network;
  // Declared after the manager so that it is destroyed first; the manager is the reply's parent
  // and would otherwise delete it a second time.
  const std::unique_ptr<QNetworkReply> reply(network.post(request, SoapRequest(parameters, name_space)));
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray content = reply->readAll();
  // The attribute is invalid when no HTTP response arrived, for instance after a timeout, and
  // toInt then gives 0.
  if (status == 0) throw Exception("bankaSubeOku: " + reply->errorString());
  // A SOAP fault comes with status 500 and says more than the status does.
  if (status >= 400 && !content.contains("Fault"))
    throw Exception(QString("bankaSubeOku: HTTP %1").arg(status));
  return ParseSoapAnswer(content);
}
