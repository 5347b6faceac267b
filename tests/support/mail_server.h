#pragma once

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

class Company;

struct ReceivedMail {
  QString from;
  QString to;  // every recipient, with ";" between them
  QString subject;
  QString body;
  QMap<QString, QString> files;
};

// A real SMTP server on loopback. Making one switches the company's e-mail on, points it here, and gives
// each user so far the address "user<number>@example.com".
class MailServer {
 public:
  // A secure one asks for TLS, under a certificate of its own, and for the password "gizli".
  enum Kind { kPlain, kSecure };

  explicit MailServer(Company& company, Kind kind = kPlain);
  ~MailServer();

  // The mails that have arrived since the last call.
  std::vector<ReceivedMail> Take();
  void Stop();
  QString CertificateFile() const { return folder_.filePath("certificate.pem"); }

 private:
  QTemporaryDir folder_;
  QProcess process_;
};
