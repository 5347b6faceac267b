#include "suite/siblings/mail/smtp_client.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUuid>
#include <memory>

#include "platform/base/exception.h"
#include "platform/system/paths.h"
#include "services/mail/mail_libraries.h"

namespace {

constexpr long kConnectSeconds = 10;
constexpr long kAnswerSeconds = 20;
constexpr long kTotalSeconds = 120;

template <auto Free>
struct Freer {
  void operator()(auto* object) const { Free(object); }
};
using Handle = std::unique_ptr<CURL, Freer<curl_easy_cleanup>>;
using Mime = std::unique_ptr<curl_mime, Freer<curl_mime_free>>;
using List = std::unique_ptr<curl_slist, Freer<curl_slist_free_all>>;

List ListOf(const QStringList& items) {
  curl_slist* list = nullptr;
  for (const QString& item : items) list = curl_slist_append(list, item.toUtf8().constData());
  return List(list);
}

QString Bracketed(const QString& address) {
  static const QRegularExpression kAddress(R"(\A[^\x00-\x20<>,;"@]+@[^\x00-\x20<>,;"@]+\z)");
  if (!kAddress.match(address).hasMatch()) throw Exception("Invalid e-mail address: " + address.simplified());
  return "<" + address + ">";
}

QStringList Bracketed(QStringList addresses) {
  for (QString& address : addresses) address = Bracketed(address);
  return addresses;
}

// Any text as the words of a header, each short enough for a line and holding whole characters.
QString EncodedWords(const QString& text) {
  constexpr int kCharactersPerWord = 11;
  const QList<uint> characters = text.toUcs4();
  QStringList words;
  for (qsizetype start = 0; start < characters.size(); start += kCharactersPerWord) {
    QString part;
    for (const uint character : characters.mid(start, kCharactersPerWord)) part += QChar::fromUcs4(character);
    words << "=?UTF-8?B?" + QString::fromLatin1(part.toUtf8().toBase64()) + "?=";
  }
  return words.join("\r\n ");
}

QStringList Headers(const OutgoingMail& mail, const QString& sender) {
  const QString name = mail.sender_name.isEmpty() ? QString() : EncodedWords(mail.sender_name) + " ";
  QStringList headers{
      "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date),
      "Message-ID: <" + QUuid::createUuid().toString(QUuid::Id128) + "@" + sender.section('@', 1) + ">",
      "From: " + name + Bracketed(sender), "To: " + Bracketed(mail.to).join(",\r\n ")};
  if (!mail.cc.isEmpty()) headers << "Cc: " + Bracketed(mail.cc).join(",\r\n ");
  if (!mail.subject.isEmpty()) headers << "Subject: " + EncodedWords(mail.subject);
  return headers;
}

curl_mimepart* AddPart(curl_mime* mime, const QByteArray& bytes, const QString& type) {
  curl_mimepart* part = curl_mime_addpart(mime);
  curl_mime_data(part, bytes.constData(), static_cast<size_t>(bytes.size()));
  curl_mime_type(part, type.toLatin1().constData());
  curl_mime_encoder(part, "base64");
  return part;
}

Mime Content(CURL* handle, const OutgoingMail& mail) {
  // The body travels as UTF-8, whatever code page a page names in its head.
  static const QRegularExpression kPageCharset("(?<=text/html;charset=)windows-125\\d");
  const QString body = mail.html ? QString(mail.body).replace(kPageCharset, "utf-8") : mail.body;

  Mime mime(curl_mime_init(handle));
  AddPart(mime.get(), body.toUtf8(), mail.html ? "text/html; charset=utf-8" : "text/plain; charset=utf-8");
  for (const QString& path : mail.attachments) {
    const QString name = ExtractFileName(path);
    const QString type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
    const QString disposition =
        "Content-Disposition: attachment; filename*=UTF-8''" + name.toUtf8().toPercentEncoding();
    curl_mime_headers(AddPart(mime.get(), ReadFileBytes(path), type), ListOf({disposition}).release(), 1);
  }
  return mime;
}

void SetText(CURL* handle, CURLoption option, const QString& text) {
  curl_easy_setopt(handle, option, text.toUtf8().constData());
}

void Connect(CURL* handle, const SmtpSettings& settings) {
  const QString server = settings.server.trimmed();
  if (server.isEmpty()) throw Exception("The company's parameters name no mail server");
  SetText(handle, CURLOPT_URL, server.contains("://") ? server : "smtp://" + server);
  SetText(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  SetText(handle, CURLOPT_PROXY, "");
  if (!settings.ca_file.isEmpty()) SetText(handle, CURLOPT_CAINFO, NativePath(settings.ca_file));
  if (!settings.user.isEmpty()) {
    SetText(handle, CURLOPT_USERNAME, settings.user);
    SetText(handle, CURLOPT_PASSWORD, settings.password);
  }
  curl_easy_setopt(handle, CURLOPT_USE_SSL, long{settings.user.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL});
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, kAnswerSeconds);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTotalSeconds);
}

}  // namespace

void SendBySmtp(const SmtpSettings& settings, const OutgoingMail& mail) {
  // A user without an address sends as the server's account.
  const QString sender = mail.sender.isEmpty() ? settings.user : mail.sender;
  const List headers = ListOf(Headers(mail, sender));
  const List recipients = ListOf(Bracketed(mail.to + mail.cc));
  char reason[CURL_ERROR_SIZE] = "";

  const Handle handle(curl_easy_init());
  if (!handle) throw Exception("The mail client could not be started");
  const Mime content = Content(handle.get(), mail);
  Connect(handle.get(), settings);
  SetText(handle.get(), CURLOPT_MAIL_FROM, Bracketed(sender));
  curl_easy_setopt(handle.get(), CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(handle.get(), CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(handle.get(), CURLOPT_MIMEPOST, content.get());
  curl_easy_setopt(handle.get(), CURLOPT_ERRORBUFFER, reason);
  if (const CURLcode result = curl_easy_perform(handle.get()); result != CURLE_OK)
    throw Exception(QString::fromUtf8(reason[0] ? reason : curl_easy_strerror(result)));
}
