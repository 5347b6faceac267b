#include "stock/pricing/lists/price_list_notices.h"

#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "services/mail/html_page.h"
#include "services/mail/mail_sending.h"
#include "services/mail/recipient_lists.h"
#include "services/notifications/notification_sending.h"

namespace {

namespace msg {
constexpr int kTitle = 3168;  // 3169 changed, 3170 deleted
constexpr int kText[] = {3171, 3173, 3174};
constexpr int kDescription = 3172;
constexpr int kCode = 2826;
constexpr int kStart = 1480;
constexpr int kEnd = 954;
constexpr int kSide = 648;
constexpr int kGroup = 1472;
constexpr int kListGroup = 1229;
constexpr int kListDescription = 2830;
}  // namespace msg

constexpr int kAddedProcess = 62;

}  // namespace

void SendPriceListNotice(const PriceListNotice& n) {
  const int process = kAddedProcess + n.event;
  const QString title = GetMessageText(msg::kTitle + n.event);
  const QString what = GetMessageText(msg::kText[n.event]);
  const TMailList list = KullaniciMailListesiDoldur(process);

  QString text = what + " " + GetMessageText(msg::kCode) + ": " + n.code;
  const auto add = [](QString& line, int label, const QString& value) {
    if (!value.isEmpty()) line += ", " + GetMessageText(label) + ": " + value;
  };
  add(text, msg::kDescription, n.description);
  add(text, msg::kStart, n.start);
  add(text, msg::kEnd, n.end);
  add(text, msg::kSide, n.side);
  add(text, msg::kGroup, n.group);
  BildirimYollaListe(title, text, process, kEventNotice);

  if (!list.PhoneNumber.trimmed().isEmpty()) {
    QString sms = what + " " + n.code;
    if (!n.description.isEmpty()) sms += " - " + n.description;
    sms += ", " + GetMessageText(msg::kStart) + ": " + n.start;
    add(sms, msg::kEnd, n.end);
    add(sms, msg::kSide, n.side);
    add(sms, msg::kGroup, n.group);
    SMSYolla({.numbers = list.PhoneNumber,
              .text = sms,
              .first_reference = n.code,
              .user_name = Session().Kavrel_User_Name});
  }
  if (!list.ToAdr.trimmed().isEmpty()) {
    // Every value goes through the page's escaping.
    THTML page;
    page.InitPage(GetMessageText(n.mail_title));
    page.Field(GetMessageText(msg::kCode), n.code);
    if (!n.description.isEmpty()) page.Field(GetMessageText(msg::kListDescription), n.description);
    page.Field(GetMessageText(msg::kStart), n.start);
    if (!n.end.isEmpty()) page.Field(GetMessageText(msg::kEnd), n.end);
    page.Field(GetMessageText(msg::kSide), n.side);
    if (!n.group.isEmpty()) page.Field(GetMessageText(msg::kListGroup), n.group);
    page.DonePage();
    page.SendIt(list.ToAdr, list.CCAdr, title);
  }
}
