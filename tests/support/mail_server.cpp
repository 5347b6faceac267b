/*
 * Runs a small SMTP server as a Python process and points the company's mail settings at it. The
 * process talks back through its standard output: first its port, then one JSON object per line
 * for each mail, which Take turns into ReceivedMail.
 */
#include "tests/support/mail_server.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "platform/base/exception.h"
#include "tests/support/company.h"

MailServer::MailServer(Company& company, Kind kind) {
  // The path is relative, so the tests must run from the folder that holds tests.
  QStringList arguments{"tests/support/smtp_server.py"};
  if (kind == kSecure) arguments << folder_.path();
  process_.start("/usr/bin/python3", arguments);
  // Waits for the line with the port; the wait fails if the process ends or stays silent too long.
  while (!process_.canReadLine())
    if (!process_.waitForReadyRead()) throw Exception("No mail server: " + process_.readAllStandardError());

  company.Execute("UPDATE TBLKULLANP SET EMAIL = 'user' + CAST(KULLANICI_NO AS VARCHAR) + '@example.com'");
  company.Set("TBLPARAM",
              {{"EPOSTAVAR", "E"}, {"SMTPSNAME", "127.0.0.1:" + QString(process_.readLine().trimmed())}});
}

MailServer::~MailServer() { Stop(); }

// May run twice, from a test and from the destructor; killing an ended process does nothing.
void MailServer::Stop() {
  process_.kill();
  process_.waitForFinished();
}

std::vector<ReceivedMail> MailServer::Take() {
  // The server prints a mail before it acknowledges it, so whatever was sent is in the pipe by now.
  while (process_.waitForReadyRead(0)) {
  }
  // Mails read here leave the pipe, so the next call returns just the later ones.
  std::vector<ReceivedMail> mails;
  while (process_.canReadLine()) {
    const QJsonObject json = QJsonDocument::fromJson(process_.readLine()).object();
    ReceivedMail mail{json["from"].toString(),
                      json["to"].toString(),
                      json["subject"].toString(),
                      json["body"].toString(),
                      {}};
    const QJsonObject files = json["files"].toObject();
    for (const QString& name : files.keys()) mail.files[name] = files[name].toString();
    mails.push_back(mail);
  }
  return mails;
}
