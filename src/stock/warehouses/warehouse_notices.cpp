/*
 * Builds one line of text from the saved warehouse row and sends it to the followers of the
 * process, by SMS first and then by mail and notification. One recipient list serves the SMS and
 * the mail.
 */
#include "stock/warehouses/warehouse_notices.h"

#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "platform/data/dataset.h"
#include "services/mail/html_page.h"
#include "services/mail/mail_sending.h"
#include "services/mail/recipient_lists.h"
#include "services/notifications/notification_sending.h"
#include "stock/warehouses/warehouse_messages.h"

namespace {

constexpr int kWarehouseDefinition = 70;

constexpr int kWarehouseProcess = 5;

void SendMail(const TDataSet& warehouse, const QString& price_kind, const TMailList& recipients) {
  THTML page;
  page.InitPage(GetMessageText(kWarehouseDefinition));
  page.Field("Depo Kodu : ", warehouse["DEPO_KODU"].AsString());
  page.Field("Depo Ismi : ", warehouse["DEPO_ISMI"].AsString());
  page.Field("Fiat : ", price_kind);
  page.Field("Kilitli : ", warehouse["DEPO_KILITLE"].AsString());
  page.Field("Eksi Bakiye Kontrolu : ", warehouse["EKSIBAKIYE"].AsString());
  page.Field("Cari Kodu : ", warehouse["CARI_KODU"].AsString());
  page.DonePage();
  page.SendIt(recipients.ToAdr, recipients.CCAdr, "Depo Tanimlama");
}

}  // namespace

// The result speaks of mail and notification alone: with a phone number but no mail address the
// SMS goes out and the answer is still false.
bool AnnounceWarehouse(const TDataSet& warehouse, const QString& price_kind) {
  const TMailList recipients = KullaniciMailListesiDoldur(kWarehouseProcess);
  const QString code = warehouse["DEPO_KODU"].AsString();
  const QString text =
      code + " - " + warehouse["DEPO_ISMI"].AsString() + ' ' + GetMessageText(msg::kWarehouseSaved);
  // Both the session's switch and a number are needed; without them the mail still follows.
  if (Session().KavrelSMSAcik && !recipients.PhoneNumber.isEmpty())
    SMSYolla({recipients.PhoneNumber, text, code, code, Session().Kavrel_User_Name});
  // Without a direct recipient the notification is skipped too, even if the list has copy
  // addresses.
  if (recipients.ToAdr.isEmpty()) return false;
  SendMail(warehouse, price_kind, recipients);
  BildirimYollaListe("Depo Tanimlama", text, kWarehouseProcess, kEventNotice);
  return true;
}
