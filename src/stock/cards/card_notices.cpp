/*
 * Tells the subscribers of a card event about it by mail, SMS and notification. AnnounceCard loads
 * the subscribers once and starts a channel only if the list has an address for it; mail and SMS
 * also depend on a session setting. The texts are read from the card, so after a deletion the
 * dataset must still hold the deleted card's values.
 */
#include "stock/cards/card_notices.h"

#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "forms/links/link_factory.h"
#include "platform/data/dataset.h"
#include "services/mail/html_page.h"
#include "services/mail/mail_sending.h"
#include "services/mail/recipient_lists.h"
#include "services/notifications/notification_sending.h"

namespace {

constexpr int kProgramName = 17;

struct Line {
  int label;
  const char* field;
};

constexpr Line kNames[] = {{506, "STOK_KODU"}, {507, "STOK_ADI"}};
// The order counts, because BodyOf turns each entry into two list items, label and then value. The
// three entries make six items, and a new one in front would shift what the message text's
// placeholders receive.
constexpr Line kDetails[] = {{1197, "ALIS_KDV_KODU"}, {1198, "KDV_ORANI"}, {1045, "MUH_DETAYKODU"}};

struct Wording {
  int title;
  int body;  // takes the labels and values of kDetails
};

// Whatever is neither added nor changed gets the wording of a deletion.
Wording WordingOf(CardEvent event) {
  if (event == CardEvent::kAdded) return {3164, 3162};
  return event == CardEvent::kChanged ? Wording{3165, 3163} : Wording{3166, 3167};
}

QString BodyOf(CardEvent event, const TDataSet& card) {
  QVariantList details;
  for (const Line& line : kDetails) details << GetMessageText(line.label) << card[line.field].AsString();
  return card["STOK_KODU"].AsString() + " - " + card["STOK_ADI"].AsString() + ' ' +
         FormatList(GetMessageText(WordingOf(event).body), details);
}

void KartBildirimiGonder(CardEvent event, const TDataSet& card) {
  const int process_kind = static_cast<int>(event);
  const QString title = GetMessageText(WordingOf(event).title);
  // A deleted card can't be opened any more, so its notice goes out without a link.
  if (event == CardEvent::kDeleted) {
    BildirimYollaListe(title, BodyOf(event, card), process_kind, kEventNotice);
    return;
  }
  const TKavFormLink link = TKavFormlinkFactory::GetKavLink(ActStsabit, {card["STOK_KODU"].AsString()});
  BildirimYollaListe(title, BodyOf(event, card), process_kind, kEventNotice, &link);
}

void KartSMSiGonder(CardEvent event, const TDataSet& card, const TMailList& subscribers) {
  if (!Session().KavrelSMSAcik) return;
  const QString code = card["STOK_KODU"].AsString();
  SMSYolla({subscribers.PhoneNumber, BodyOf(event, card), code, code, Session().Kavrel_User_Name});
}

void KartEPostasiGonder(CardEvent event, const TDataSet& card, const TMailList& subscribers) {
  if (!Session().EPosta_Uygulamasi) return;
  THTML page;
  const auto write = [&](const Line& line) {
    page.Field(GetMessageText(line.label), card[line.field].AsString());
  };
  page.InitPage(GetMessageText(kProgramName));
  std::ranges::for_each(kNames, write);
  // The mail on a deletion holds only the code and the name.
  if (event != CardEvent::kDeleted) std::ranges::for_each(kDetails, write);
  page.DonePage();
  page.SendIt(subscribers.ToAdr, subscribers.CCAdr, GetMessageText(WordingOf(event).title));
}

}  // namespace

void AnnounceCard(CardEvent event, const TDataSet& card) {
  // The numeric value of the event selects the subscriptions, so the enum can't be renumbered
  // freely.
  const TMailList subscribers = KullaniciMailListesiDoldur(static_cast<int>(event));
  if (!subscribers.ToAdr.isEmpty()) KartEPostasiGonder(event, card, subscribers);
  if (!subscribers.PhoneNumber.isEmpty()) KartSMSiGonder(event, card, subscribers);
  if (!subscribers.SSOUserID.isEmpty()) KartBildirimiGonder(event, card);
}
