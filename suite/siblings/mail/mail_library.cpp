#include "suite/siblings/mail/mail_library.h"

#include "core/baselib/messages.h"
#include "core/baselib/sibling_exports.h"
#include "core/session/data_global.h"
#include "core/session/session.h"
#include "platform/base/exception.h"
#include "platform/system/registry.h"
#include "platform/ui/guard.h"
#include "services/mail/mail_libraries.h"
#include "suite/siblings/mail/smtp_client.h"

namespace {

namespace msg {
constexpr int kMailFailed = -6787;
constexpr int kMailTotals = -9232;
constexpr int kNoSmsGateway = -9233;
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
  RegisterLibrary(kSmsLibrary).Add(kSendSMS, [](const IDataGlobal&, const Sms&) {
    ShowError(msg::kNoSmsGateway);
    return false;
  });
}
