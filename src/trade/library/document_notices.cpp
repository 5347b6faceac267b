/*
 * Tells customers and users about a stored or cancelled document by mail, SMS and notification,
 * and prints documents and collection receipts. One entry function runs the three channels in
 * turn, and the event number decides who is addressed and how the text is marked. SMS and
 * notification share the same message text, while mail and paper go through the invoice print
 * object. The document's lines are loaded on demand when a channel needs them and none are there
 * yet.
 */
#include "trade/library/document_notices.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/texts.h"
#include "core/baselib/trace.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/links/link_factory.h"
#include "platform/base/exception.h"
#include "reporting/printing/collection_print.h"
#include "services/mail/mail_sending.h"
#include "services/mail/recipient_lists.h"
#include "services/notifications/notification_sending.h"
#include "trade/engine/document.h"
#include "trade/library/document_switches.h"
#include "trade/library/invoice_print.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_predicates.h"

namespace {

QString Text(int number) { return GetModulMessageText(number, 1); }

// Both the message text and the notification title ask this function, so a cancel event added here
// changes the two together.
bool IsCancelEvent(int event) {
  switch (event) {
    case 7:
    case 86:
    case 89:
    case 94:
    case 97:
    case 100:
    case 101:
    case 102:
    case 103:
      return true;
    default:
      return false;
  }
}

// The kind of document whose SMS contacts a kind's customer has; none for the kinds without SMS.
std::optional<TDisIslemTipi> SmsKind(TAltFat kind) {
  switch (kind) {
    case afSFat:
      return disitSatFatura;
    case afAFat:
      return disitAlFatura;
    case afSIrs:
      return disitSatIrsaliye;
    case afAIrs:
      return disitAlIrsaliye;
    case afDepo:
    case afLokalDepo:
      return disitDAT;
    case afASip:
      return disitSatSiparis;
    case afSSip:
      return disitMusSiparis;
    case afAlTalep:
      return disitSatAlTalep;
    case afAlTeklif:
      return disitSatAlTeklif;
    case afSatTalep:
      return disitSatisTalep;
    case afSatTeklif:
      return disitSatisTeklif;
    default:
      return std::nullopt;
  }
}

// The customer of a local transfer's receiving warehouse, for the line or else the first line.
QString WarehouseCustomer(TGnlFat& document, const TGnlKalem* line) {
  // Without a given line the first one stands for the whole document, and the lines are fetched if
  // none are loaded. A document that still has no line gives an empty customer.
  if (!line) {
    if (document.Kalemler().KalemAdedi() == 0) document.KalemleriGetir(true);
    line = document.Kalemler().Kalem(0);
  }
  if (!line) return {};
  return QueryString("SELECT CARI_KODU FROM STOKDP WHERE DEPO_KODU=#0", line->Gir_Depo_Kodu);
}

// A kind not listed has an empty name, and the message is then built without one. The texts may
// hold "&" marks, which the caller removes.
QString KindName(TAltFat kind) {
  switch (kind) {
    case afSFat:
      return Text(18);
    case afAFat:
      return Text(20);
    case afSIrs:
      return Text(22);
    case afAIrs:
      return Text(24);
    case afDepo:
      return Text(34);
    case afLokalDepo:
      return Text(1582);
    case afASip:
      return Text(32);
    case afSSip:
      return Text(30);
    case afAmbarG:
      return Text(36);
    case afAmbarC:
      return Text(50);
    case afAlTalep:
      return GetModulMessageText(7, 40);
    case afAlTeklif:
      return GetModulMessageText(8, 40);
    case afSatTalep:
      return GetModulMessageText(9, 40);
    case afSatTeklif:
      return GetModulMessageText(10, 40);
    default:
      return {};
  }
}

}  // namespace

// The channels share one try block, so when the mail fails, the SMS and the notification of this
// call are not attempted.
void BelgeBildirimleriGonder(TGnlFat& document, const TGnlKalem* line, int event, bool internal_operation) {
  // The document is stored, or cancelled, by now: a notice that cannot be sent is told beside it, and does
  // not turn what stands into a failure.
  try {
    if (Session().EPosta_Uygulamasi) BelgeEPostaGonder(document, line, event, internal_operation);
    if (Session().KavrelSMSAcik) BelgeSMSGonder(document, line, event);
    BelgeBildirimiYolla(document, line, event);
  } catch (const EAbort&) {
    // An abort is passed on as it is and never listed as an unsent notice.
    throw;
  } catch (const std::exception& error) {
    // Without a message form there is nowhere to list the failure, so it goes to the caller
    // instead of being lost.
    if (!document.HataForm()) throw;
    document.HataForm()->Ekle(htHata, Text(kNoticesNotSent) + kLineBreak + ExceptionText(error));
  }
}

QString BildirimMetniOlustur(const TGnlFat& document, int event) {
  const TUstBilgiler& header = document.Ust;
  QString text = Text(3123) + header.FatIrs_No + " " + Text(3120) + " " + DateToStr(header.Tarih) + " " +
                 Text(3118) + " " + RemoveText("&", KindName(header.FtIrSip));
  if (event == 2) text += " [" + Text(1729) + "]";
  if (IsCancelEvent(event)) text += " [" + RemoveText("&", Text(1922)) + "]";
  // The amount is shown with at most two decimals. Dates count in days, so adding the payment days
  // gives the due date: 1 March with 30 days falls due on 31 March.
  text += " " + Text(3119) + Text(3121) + " " + SayiFormatiOlustur(2, false, false, header.GenelToplam) +
          " " + Session().TamSayiParaBr + Text(3122) + DateToStr(header.Tarih + header.OdemeGunu) + ".";
  return text;
}

// The customer event writes to the customer's contacts for this kind of document; any other event
// writes to the users listed for that event, under the session user's name.
void BelgeSMSGonder(TGnlFat& document, const TGnlKalem* line, int event) {
  if (!Session().KavrelSMSAcik) return;
  const TUstBilgiler& header = document.Ust;
  QString phones, name;
  if (event == kCustomerNoticeEvent) {
    const std::optional<TDisIslemTipi> kind = SmsKind(header.FtIrSip);
    if (!kind) return;
    TMailList contacts;
    // A local transfer addresses the customer behind the receiving warehouse, not the header's. If
    // that warehouse has none, the contacts stay empty and the check for blank phones below ends
    // the call.
    if (header.FtIrSip == afLokalDepo) {
      const QString customer = WarehouseCustomer(document, line);
      if (!customer.isEmpty()) contacts = CariEMailListesiDoldur(customer, *kind, Channel::kSms);
    } else {
      contacts = CariEMailListesiDoldur(header.Cari.Kod, *kind, Channel::kSms);
    }
    phones = contacts.PhoneNumber;
    name = contacts.AuthorizedPerson;
  } else {
    phones = KullaniciMailListesiDoldur(event).PhoneNumber;
    name = Session().Kavrel_User_Name;
  }
  if (phones.trimmed().isEmpty()) return;
  SMSYolla({.numbers = phones,
            .text = BildirimMetniOlustur(document, event),
            .first_reference = header.FatIrs_No,
            .second_reference = header.Cari.Kod,
            .user_name = name});
}

// Lines are loaded only when the whole document is mailed and none are present; a given line is
// passed to the print object as it is.
void BelgeEPostaGonder(TGnlFat& document, const TGnlKalem* line, int event, bool internal_operation) {
  if (!line && document.Kalemler().KalemAdedi() == 0) document.KalemleriGetir(true);
  TFaturaBasimObj mail(document, true, static_cast<TIcIslemTipi>(event));
  // After a local transfer the design library stays loaded, so that several mails, one per line,
  // need not load it each time. FaturaBasimDllBirak releases it afterwards.
  mail.AfterPrintDisposeDizaynDll = document.Ust.FtIrSip != afLokalDepo;
  mail.FGlbDizaynId = -1;
  mail.FEPostaKalem = line;
  mail.ForIcIslem = internal_operation;
  mail.Print();
}

// The customer event sends no notification, as these go to users. An event without a branch below
// is still sent, with an empty title.
void BelgeBildirimiYolla(const TGnlFat& document, const TGnlKalem* /*line*/, int event) {
  if (event == kCustomerNoticeEvent) return;
  QString title;
  std::optional<TKavFormLink> link;
  if (event == 1) {
    title = Text(5132);
    link = TKavFormlinkFactory::GetKavLink(ActCariRiskGirisi, {document.Ust.Cari.Kod});
  } else if (event == 2) {
    title = Text(5133);
  } else if (IsCancelEvent(event)) {
    title = GetModulMessageText(4833, 16);
  } else if (event == 14) {
    title = Text(5105);
  } else if (event == 15) {
    title = Text(5106);
  }
  // The link exists only for event 1, where it opens the customer's risk entry; otherwise a null
  // pointer is passed. The optional outlives the call, so the pointer stays valid during it.
  BildirimYollaListe(title, BildirimMetniOlustur(document, event), event, kEventNotice,
                     link ? &*link : nullptr);
}

// Plate, design and printer must be set before Print, which reads them from the object. The result
// is what Print reports.
bool FaturaYazdir(const TGnlFat& document, const QString& plate, int design, int printer) {
  TFaturaBasimObj print(document, false, static_cast<TIcIslemTipi>(kCustomerNoticeEvent));
  print.FPlakaNo = plate;
  print.FGlbDizaynId = design;
  print.FPrinterIndex = printer;
  TVMPrintDataInfo data;
  const bool printed = print.Print(data);
  ProfilerMark("Lib.Basim.VMInternalBasim");
  return printed;
}

void FaturaBasimDllBirak() { TDizaynBasimObj::DisposeDizaynDll(); }

// Does nothing when the company does not mail. The receipt is found by number, customer,
// integration key and date, the same four values that the printed receipt uses.
void TahsilatMakbuzuEPosta(const TGnlFat& document) {
  if (!Session().EPosta_Uygulamasi) return;
  TTahsilatBasimObj receipt(true, icitNone);
  receipt.SetParams(document.Ust.FatIrs_No, document.Ust.Cari.Kod, BelgeEntegrefkey(document.Ust),
                    document.Ust.Tarih);
  receipt.Print();
}

// Unlike the mailed receipt this does not depend on the mail setting, and it asks for exactly one
// copy.
void TahsilatMakbuzuYazdir(const TGnlFat& document) {
  TTahsilatBasimObj receipt(false, static_cast<TIcIslemTipi>(16));
  receipt.NushaSayisi = 1;
  receipt.SetParams(document.Ust.FatIrs_No, document.Ust.Cari.Kod, BelgeEntegrefkey(document.Ust),
                    document.Ust.Tarih);
  receipt.DizaynBasim();
}
