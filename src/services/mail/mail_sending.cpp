#include "services/mail/mail_sending.h"

#include "core/baselib/messages.h"
#include "core/baselib/servers.h"
#include "core/baselib/siblings.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/data_global.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "platform/system/registry.h"
#include "platform/ui/wait_cursor.h"
#include "services/mail/consent.h"
#include "services/notifications/notification_sending.h"

namespace {

namespace msg {
constexpr int kNoSenderAddress = -1906;
constexpr int kRefusedRecipients = -6232;
constexpr int kNoConsent = -6233;
constexpr int kMailSent = -6786;
constexpr int kMailFailed = -6787;
constexpr int kSeeMailLog = -6788;
constexpr int kLineBreakInHeader = -9231;
}  // namespace msg

constexpr int kLoggedTextLength = 500;

std::shared_ptr<const Library> kept_mail_library;

std::shared_ptr<const Library> LoadCommonLibrary(const QString& name) {
  const QString path = Session().OrtakProgDir() + name;
  auto library = LoadDLL(path);
  if (!library) RaiseWarning(GetModulMessageText(16844, kStockModule, path));
  return library;
}

QString WithoutControlCharacters(QString text) {
  for (QChar& character : text)
    if (character < u'\n') character = u' ';
  return text;
}

void RefuseLineBreaks(const QStringList& header_values) {
  for (const QString& value : header_values)
    if (value.contains('\r') || value.contains('\n')) RaiseWarning(msg::kLineBreakInHeader);
}

void ChooseSender(const Mail& mail, OutgoingMail& outgoing) {
  outgoing.sender = mail.sender;
  if (!outgoing.sender.isEmpty()) return;
  const TMailList user = KullaniciMailBilgisi(mail.user == -1 ? Session().Kavrel_User : mail.user);
  outgoing.sender = user.ToAdr;
  outgoing.sender_name = user.ToName;
  if (!outgoing.sender.isEmpty()) return;
  if (Session().KavrelDebug)
    outgoing.sender = TRegistry(kSuiteRegistryKey).ReadString("DebugSenderAddress");
  else
    ShowError(msg::kNoSenderAddress);
}

void ShowRefused(const ConsentResult& consent, const QString& channel) {
  if (consent.warn && !consent.refused.isEmpty())
    ShowError(GetMessageText(msg::kRefusedRecipients, channel) + kLineBreak + consent.refused.join(';'));
}

void LogRefused(const OutgoingMail& mail, const QStringList& addresses) {
  for (const QString& address : addresses)
    WriteMailLog(
        {.sender = mail.sender, .to = {address}, .subject = mail.subject, .attachments = mail.attachments},
        GetMessageText(msg::kNoConsent));
}

// The sender hears how his mail went, in a notice to his own sign-on id.
void NotifySender(const OutgoingMail& mail, bool sent) {
  const int user = GetSSOUserId();
  if (user < 0) return;
  BildirimYollaKullanici(
      GetMessageText(sent ? msg::kMailSent : msg::kMailFailed),
      mail.subject + kLineBreak + (sent ? mail.to.join(';') : GetMessageText(msg::kSeeMailLog)),
      QString::number(user), kMailOutcomeNotice);
}

}  // namespace

bool EPostaYolla(const Mail& mail) {
  if (!Session().EPosta_Uygulamasi || SplitRecipients(mail.to).isEmpty()) return false;
  OutgoingMail outgoing{.subject = mail.subject,
                        .body = WithoutControlCharacters(mail.body),
                        .attachments = mail.attachments.split(';', Qt::SkipEmptyParts),
                        .html = mail.html,
                        .log = mail.log,
                        .business_unit = Session().KavrelPrg == npDazid ? GV().Isletme_Kodu : -1};
  ChooseSender(mail, outgoing);
  RefuseLineBreaks({mail.to, mail.cc, mail.subject, outgoing.sender, outgoing.sender_name});

  const ConsentResult consent = KVKKIzinFiltresi(Channel::kMail, mail.to, mail.cc);
  LogRefused(outgoing, consent.refused);
  ShowRefused(consent, "e-posta");
  if (consent.to.isEmpty()) return false;
  outgoing.to = consent.to;
  outgoing.cc = consent.cc;

  const WaitCursor cursor(ShowsWaitCursor());
  const auto send =
      GuardedExport(kept_mail_library ? kept_mail_library : LoadCommonLibrary(kMailLibrary), kEPostaGonder);
  if (!send) return false;
  const bool sent = send(CreateDataGlobal(), outgoing);
  NotifySender(outgoing, sent);
  return sent;
}

bool SMSYolla(const Sms& sms) {
  if (!Session().KavrelSMSAcik) return false;
  // Telephones are often written with blanks, which must not split them.
  const ConsentResult consent = KVKKIzinFiltresi(Channel::kSms, QString(sms.numbers).remove(' '));
  ShowRefused(consent, "SMS");
  if (consent.to.isEmpty()) return false;

  Sms outgoing = sms;
  outgoing.numbers = consent.to.join(';');
  outgoing.text = WithoutControlCharacters(sms.text);
  const WaitCursor cursor(ShowsWaitCursor());
  const auto send = GuardedExport(LoadCommonLibrary(kSmsLibrary), kSendSMS);
  return send && send(CreateDataGlobal(), outgoing);
}

void EPostaDLLYukle() { kept_mail_library = LoadDLL(Session().OrtakProgDir() + kMailLibrary); }

void EPostaSonucGoster() {
  if (const auto show = GuardedExport(std::exchange(kept_mail_library, nullptr), kEPostaSonucGoster)) show();
}

void WriteMailLog(const OutgoingMail& mail, const QString& error) {
  const TBasisClass& session = Session();
  const auto cut = [](const QString& text) { return text.left(kLoggedTextLength); };
  const QString who =
      FormatSQL("#0,$1,$2,#3,#4,$5", session.GetValueState(), SqlDate(Today()), cut(session.Kavrel_User_Name),
                session.Kavrel_Modul, session.Kavrel_Program, SqlDateTime(Now()));
  ExecuteSQL(
      "INSERT INTO TBLEPOSTALOG(SUBE_KODU,TARIH,KAYITYAPANKUL,MODNO,PRGNO,KAYITTARIHI,KIMDEN,KIME,KOPYA,KONU,"
      "MESAJ,DOSYALAR,GONDERIMDURUM,HATA) VALUES(#0,$1,$2,$3,$4,$5,$6,#7,$8)",
      who, cut(mail.sender), cut(mail.to.join(';')), cut(mail.cc.join(';')), cut(mail.subject), mail.body,
      cut(mail.attachments.join(';')), error.isEmpty() ? 1 : 0, cut(error));
}
