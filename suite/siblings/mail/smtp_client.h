#pragma once

#include <QString>

struct OutgoingMail;

struct SmtpSettings {
  // "host" or "host:port", which switches to TLS when the server offers it, or "smtps://host".
  QString server;
  QString user;
  QString password;
  // Certificates to trust in place of the system's.
  QString ca_file;
};

// Hands the mail to the server, within a bounded time, or throws Exception with the reason. The server's
// certificate is always verified, and a password is sent only under TLS.
void SendBySmtp(const SmtpSettings& settings, const OutgoingMail& mail);
