#include "suite/siblings/mail/mail_library.h"

#include "core/baselib/messages.h"
#include "core/baselib/sibling_exports.h"
#include "core/session/data_global.h"
#include "core/session/session.h"
#include "platform/base/exception.h"
#include "platform/system/registry.h"
#include "platform/ui/guard.h"
#include "services/mail/mail_libraries.h"
#include "services/sms/sms_queue.h"
#include "suite/siblings/mail/smtp_client.h"

namespace {

namespace msg {
constexpr int kMailFailed = -6787;
constexpr int kMailTotals = -9232;
}  // namespace msg

// What has become of the mails since the library was loaded.
struct Totals {
  int sent = 0;
  int failed = 0;
};

// Empty when the mail went out.
QString TrySend(const TBasisClass& session, const OutgoingMail& mail) {
  try {
    SendBySmtp({session.SMTPServerName, session.SMTPUserName, session.SMTPUserPassword,
                TRegistry(kSuiteRegistryKey).ReadString("SmtpCaFile")},
               mail);
    return {};
  } catch (const Exception& error) {
    return error.Message();
  }
}

bool Send(const IDataGlobal& caller, const OutgoingMail& mail, Totals& totals) {
  const QString error = TrySend(*caller.GetBasisClass(), mail);
  ++(error.isEmpty() ? totals.sent : totals.failed);
  // The outcome stands, whatever becomes of its log row.
  if (mail.log) Guarded([&] { WriteMailLog(mail, error); });
  if (!error.isEmpty())
    ShowError(GetMessageText(msg::kMailFailed) + ": " + mail.subject + kLineBreak + error);
  return error.isEmpty();
}

// One batch of the SMS queue, sent at once through the SMS service of the branch's account: written to the
// queue tables, every answer logged. True when the service took every message.
bool SendSms(const Sms& sms) {
  const TBasisClass& session = Session();
  SMSKopru queue(session.Kavrel_Modul, session.Kavrel_Program, sms.first_reference);
  queue.yeniMesajOturumu(Today(), Today());
  int order = 1;
  for (const QString& number : sms.numbers.split(';', Qt::SkipEmptyParts))
    queue.MesajEkle(sms.text, number.trimmed(), order++, sms.second_reference, QString(), QChar(0));
  if (!queue.Bucket() || queue.Bucket()->Items().empty()) return false;
  const size_t messages = queue.Bucket()->Items().size();
  try {
    queue.MesajlariGonder(false, true, false);
  } catch (const std::exception& error) {
    ShowError(ExceptionText(error));
    return false;
  }
  const TSMSResponseDataList* replies = queue.Replies();
  if (!replies || replies->Items().size() != messages) return false;
  return std::ranges::none_of(replies->Items(),
                              [](const auto& reply) { return !reply->ErrorCode().isEmpty(); });
}

}  // namespace

void RegisterMailLibraries() {
  const auto totals = std::make_shared<Totals>();
  RegisterLibrary(kMailLibrary)
      .Add(kEPostaGonder, [totals](const IDataGlobal& caller,
                                   const OutgoingMail& mail) { return Send(caller, mail, *totals); })
      .Add(kEPostaSonucGoster,
           [totals] {
             const Totals shown = std::exchange(*totals, {});
             ShowInfo(msg::kMailTotals, shown.sent, shown.failed);
           })
      .Add(kKavrelDLLCanUnLoad, [totals] {
        *totals = {};
        return true;
      });
  RegisterLibrary(kSmsLibrary).Add(kSendSMS, [](const IDataGlobal&, const Sms& sms) { return SendSms(sms); });
}
