/*
 * Sends word that lines of a sales order wait to be shipped from a warehouse. SiparisSevkBildirimi
 * picks the pending lines, reads for each the TBLSIPSEVKYETKI row of the current branch and the
 * shipping warehouse, and lets that row decide between mail, notification or both. Body builds the
 * mail page from the header and the one line at hand. Notices go out line by line, so an order
 * with three pending lines can send three mails to the same person.
 */
#include "trade/library/shipment_notices.h"

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/rights/user_list.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "services/mail/html_page.h"
#include "services/mail/mail_sending.h"
#include "services/notifications/notification_sending.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

QString Text(int number) { return GetModulMessageText(number, 1); }

// A date value of 2 or less counts as not filled in and shows as empty text.
QString DayText(TDateTime date) { return date <= 2 ? QString() : DateToStr(date); }

// A line is pending when a shipping warehouse is set and no shipping document number has been
// entered yet.
bool Pending(const TGnlKalem& line) {
  return line.KalemDetay.SevkSubeDepo != 0 && QString(line.KalemDetay.SevkBelgeNo).isEmpty();
}

// The user of an entry of BILKULLANICI: its sign-on id; an entry that is no number names nobody.
TKullanP* UserOf(TKullanPEngine& users, const QString& entry) {
  bool number = false;
  const int id = entry.trimmed().toInt(&number);
  return number ? users.FindUserBySSOUserId(id) : nullptr;
}

void Cell(THTML& page, THTMLTag tag, const QString& text, const QString& attributes) {
  page.Wrt(tag, hoStart, attributes);
  page.Text(text);
  page.Wrt(tag, hoStop);
}

QString Body(const TGnlFat& document, const TGnlKalem& line, const QString& title) {
  const TUstBilgiler& header = document.Ust;
  THTML page;
  page.InitPage(title);
  page.Wrt(htCenter);
  page.Wrt(htTable, hoStart, R"(Width="100%")");
  const std::pair<int, QString> rows[] = {{1592, header.Cari.Kod + " " + header.Cari.Isim},
                                          {1142, header.FatIrs_No},
                                          {503, DayText(header.Tarih)},
                                          {519, DayText(header.Siparis_Test)},
                                          {926, DayText(header.OdemeTarihi)}};
  for (const auto& [caption, value] : rows) {
    page.Wrt(htTRow);
    Cell(page, htTHead, Text(caption), R"(Align="LEFT")");
    Cell(page, htTCol, value, R"(Align="LEFT")");
    page.Wrt(htTRow, hoStop);
  }
  page.Wrt(htTable, hoStop);
  page.Wrt(htLine);
  page.Wrt(htTable, hoStart, R"(Width="100%")");
  page.Wrt(htTRow);
  // These seven captions head the seven values written below in the same order; a column added to
  // one list must be added to the other.
  for (const int caption : {500, 1575, 508, 5546, 501, 5517, 519}) Cell(page, htTHead, Text(caption), {});
  page.Wrt(htTRow, hoStop);
  // The line is looked up by pointer, so it must be the document's own line and not a copy. When
  // it has a backup line, the quantity is worked out from that one.
  const TGnlKalem* backup = document.Kalemler().YedekKalem(document.Kalemler().KalemIndex(&line));
  const double quantity = document.Kalemler().HesMik(backup ? *backup : line);
  page.Wrt(htTRow);
  for (const QString& value : {QString(line.STra_KOD), QString(line.MALADI), QString::number(line.DEPO_KODU),
                               QString::number(line.KalemDetay.SevkSubeDepo), QString::number(quantity),
                               QString(line.KalemDetay.MusteriyeSevk),
                               line.STra_testar <= 2 ? QString() : DateTimeToStr(line.STra_testar)})
    Cell(page, htTCol, value, R"(Align="CENTER")");
  page.Wrt(htTRow, hoStop);
  page.Wrt(htTable, hoStop);
  page.Wrt(htCenter, hoStop);
  page.DonePage();
  return page.GetBuffer();
}

}  // namespace

bool FarkliSubeSipSevkVarmi() { return GetCachedQuery(PRM_SFATURA).Letter("FARKLISUBESIPSEVK") == u'E'; }

void SiparisSevkBildirimi(const TGnlFat& document) {
  if (!FarkliSubeSipSevkVarmi() || document.Ust.FtIrSip != afSSip) return;
  const auto& lines = document.Kalemler().KlmList();
  // Leaving here spares an order with nothing pending the loading of the users, who are then
  // loaded once for all lines.
  if (std::none_of(lines.begin(), lines.end(), [](const auto& line) { return Pending(*line); })) return;

  TKullanPEngine users({.prepare_data = true});
  const int branch = GV().Kavrel_Sube();
  for (const auto& line : lines) {
    if (!Pending(*line)) continue;
    // A row with DEPO_KODU -1 stands for all shipping warehouses of the branch.
    const TXQuery rights(
        "SELECT * FROM TBLSIPSEVKYETKI WHERE YETSUBE_KODU=#0 AND (DEPO_KODU=#1\r\n OR DEPO_KODU=-1)", branch,
        line->KalemDetay.SevkSubeDepo);
    if (!rights.Found()) continue;
    const QString title = rights["BILMESTITLE"].AsString();
    const QStringList entries = rights["BILKULLANICI"].AsString().split(u';', Qt::SkipEmptyParts);

    // Mail and notification have separate switches in the row, so either can go out without the
    // other.
    if (rights["BILEPOSTA"].AsString() == "E") {
      QString recipients;
      for (const QString& entry : entries) {
        if (const TKullanP* user = UserOf(users, entry)) {
          // A known user without a mail address is left out.
          if (!user->EMAIL.isEmpty()) recipients += ";" + user->EMAIL;
        } else {
          // An entry that leads to no user is taken as a mail address itself, a number that finds
          // nobody included.
          recipients += ";" + entry.trimmed();
        }
      }
      // Each address was added with a semicolon in front, so the first character is dropped:
      // ";a;b" becomes "a;b".
      recipients = recipients.mid(1);
      if (!recipients.isEmpty())
        EPostaYolla({.to = recipients, .subject = title, .body = Body(document, *line, title), .html = true});
    }
    if (rights["BILMES"].AsString() == "E") {
      const QString text =
          GetModulMessageText(5549, 1, branch, QString(line->STra_KOD), QString(document.Ust.FatIrs_No));
      for (const QString& entry : entries)
        if (const TKullanP* user = UserOf(users, entry))
          BildirimYollaKullanici(title, text, QString::number(user->SSOUSERID), kEventNotice);
    }
  }
}
