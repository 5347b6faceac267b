#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>
#include <vector>

#include "platform/base/exception.h"

class TMemDataSet;

// The numbers that RCMETHOD and RCAUTHMETHOD store.
enum TRESTRequestMethod { rmPOST, rmPUT, rmGET, rmDELETE, rmPATCH };
enum TAuthorizationMethod { amNone, amApiKey, amBearer, amBasic, amOA1, amOA2 };
// Where a request parameter goes.
enum TRESTRequestParameterKind { pkCOOKIE, pkGETorPOST, pkURLSEGMENT, pkHTTPHEADER, pkREQUESTBODY };

// A reply with an error status (its own status and reason), or a request that got no reply.
class ERestDataError : public Exception {
 public:
  ERestDataError(const QString& message, int status) : Exception(message), status_(status) {}
  int Status() const { return status_; }

 private:
  int status_;
};

// What OAuth 1 signs with.
struct OAuth1Credentials {
  bool plain_text = false;  // PLAINTEXT, else HMAC-SHA1
  QString consumer_key, consumer_secret, token, token_secret;
};

// The value of the Authorization header of an OAuth 1 request. `form` is the body of a form post, whose
// fields are signed too.
QByteArray OAuth1Authorization(const QByteArray& method, const QUrl& url, const QByteArray& form,
                               const OAuth1Credentials& credentials, const QByteArray& nonce,
                               const QByteArray& timestamp);

// Fetches the rows of a REST data set: one request to one endpoint, with headers and an authorization, whose
// JSON reply below the root element becomes the rows of ClientDataset, one field for each property.
// One thread uses it at a time; the network is made in the thread that sends.
class TQRClient {
 public:
  TQRClient();
  ~TQRClient();
  TQRClient(const TQRClient&) = delete;

  TRESTRequestMethod RequestMethod = rmGET;
  QString BaseUrl;
  // As RCSTRPRM1 ... RCSTRPRM6 hold them; the authorization method reads them when it is set.
  QString StrParam1, StrParam2, StrParam3, StrParam4, StrParam5, StrParam6;

  // Set it after the parameters. An API key whose kind is no number raises EConvertError.
  void SetAuthorizationMethod(TAuthorizationMethod method);
  TAuthorizationMethod AuthorizationMethod() const { return authorization_method_; }

  // The path of the array or object whose items become rows, as "data" or "result.items".
  void SetRootElement(const QString& root) { root_element_ = root; }
  const QString& RootElement() const { return root_element_; }
  const QString& JsonText() const { return json_text_; }

  // A header that goes with every request of this client.
  void AddToHeader(const QString& key, const QString& value);
  // Forgets the headers and the API key.
  void ClearParams();

  // Sends the request and reads the reply into ClientDataset. Raises ERestDataError.
  void SendRequest();
  TMemDataSet& ClientDataset() { return *dataset_; }

 private:
  struct Parameter {
    QString name, value;
    TRESTRequestParameterKind kind;
  };

  TAuthorizationMethod authorization_method_ = amNone;
  QString root_element_;
  QString json_text_;
  std::vector<Parameter> client_parameters_;
  std::vector<Parameter> request_parameters_;
  // What the authenticator puts into the Authorization header; OAuth 1 signs each request anew.
  QByteArray authorization_;
  bool oauth1_ = false;
  OAuth1Credentials oauth1_credentials_;
  std::unique_ptr<TMemDataSet> dataset_;
};

// The rows of a JSON document below a root path: the items of an array, or one object as one row. Fields
// follow the properties in the order they first appear: numbers as floats, true and false as Booleans,
// anything else as text (objects and arrays in their JSON). Without the root there are no rows.
void JsonToDataSet(const QByteArray& json, const QString& root, TMemDataSet& dataset);
