/*
 * Takes a document line from a bare stock code to one that the document may accept. The document's
 * line list reads the card first; the steps after it overwrite VAT rates and then test the locks
 * that the card left on the line. The order matters: the return step at the end reads the rates
 * that the customer steps wrote. When a lock refuses the line, its text goes to the document's
 * message form, if there is one, and the line stays filled.
 */
#include "trade/lines/document_line_lookup.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/support/profiler.h"
#include "trade/engine/document.h"
#include "trade/library/document_switches.h"
#include "trade/library/payment_plans.h"
#include "trade/lines/document_lines.h"

namespace {

constexpr int kDocumentModule = 1;
constexpr int kLockedStock = 983;
constexpr int kLockedVariant = 4961;

bool Locked(QChar mark) { return mark == 'E'; }

}  // namespace

bool KalemBulVeGetir(TGnlFat& document, const QString& stok_kod, int hangi_fiat, bool kontrol,
                     TGnlKalem& line, TXQuery* sabit_query) {
  const ProfileScope timing("TGnlFat.KalemBul");
  const TUstBilgiler& header = document.Ust;
  const bool sales = document.Satismi();
  const bool found = document.Kalemler().KalemBulVeGetir(
      stok_kod, sales, hangi_fiat, kontrol, line, document.Hediye, document.FQuery2.get(), sabit_query);
  QString prefix;
  if (document.Flagler.Has(fgKavOpen)) {
    prefix = BelgeTipiMetniEkle(header.FtIrSip);
    if (!header.FatIrs_No.isEmpty()) prefix += " BelgeNo:" + header.FatIrs_No + " ";
    if (!header.Cari.Kod.isEmpty()) prefix += " CariKod:" + header.Cari.Kod + " ";
  }
  const auto refuse = [&](const QString& text) {
    if (document.HataForm()) document.HataForm()->Ekle(htHata, text);
    return false;
  };
  // The line list may have reported its own reason already; this entry only tells which document
  // it belongs to.
  if (!found) {
    if (!prefix.isEmpty()) refuse(prefix);
    return false;
  }

  if (header.Cari.Musteribazkdv == 'E') {
    // The rate also goes to the opposite side's field because the return step at the end copies
    // that field into STra_KDV; without it a return would lose the customer's rate.
    const double rate = CariStokKdvOraniGetir(sales, header.Cari.Kod, stok_kod, header.Tarih);
    (sales ? line.AlisKDVOran : line.SatisKDVOran) = rate;
    line.STra_KDV = rate;
  }
  if (sales && header.Cari.Tip == 'T') {
    line.SatisKDVOran = line.AlisKDVOran;
    line.STra_KDV = line.AlisKDVOran;
  }

  const QString locked =
      prefix + GetModulMessageText(kLockedStock, kDocumentModule) + " Stok Kodu:" + stok_kod;
  const TAltFat kind = header.FtIrSip;
  const bool for_report = document.Flagler.Has(fgForReportUse);
  // A company may lock a stock for sales in its warehouse transfers instead of its sales documents.
  if (GetPrgParamBool("FATURA", "DEPOSATISKILIT")) {
    // Unlike the sales test below, this one also holds for documents that are not new and for
    // reports.
    if ((kind == afDepo || kind == afLokalDepo) && Locked(line.SatisKilit))
      return refuse(GetModulMessageText(kLockedStock, kDocumentModule));
  } else if (!for_report && document.Yeni() && (kind == afSFat || kind == afSIrs) &&
             Locked(line.SatisKilit)) {
    return refuse(locked);
  }
  if (document.Yeni() && !for_report) {
    // CariStokKilit stands outside the tests by kind, so it refuses the line in a new document of
    // whatever kind.
    const bool refused =
        (kind == afSSip && Locked(line.MusteriSipKilit)) || (kind == afASip && Locked(line.SaticiSipKilit)) ||
        ((kind == afAFat || kind == afAIrs) && Locked(line.SatinAlmaKilit)) ||
        ((kind == afAlTalep || kind == afAlTeklif) && Locked(line.AlisTalTekKilit)) ||
        ((kind == afSatTalep || kind == afSatTeklif) && Locked(line.SatisTalTekKilit)) || line.CariStokKilit;
    if (refused) return refuse(locked);
    if (GV().EsnekYapVarMi && !line.Yapkod.isEmpty()) {
      // YapKodKilit likewise counts for each kind; the others only for their own.
      const bool variant_refused =
          (kind == afSSip && Locked(line.YapKodMusSipKilit)) ||
          (kind == afASip && Locked(line.YapKodSatSipKilit)) ||
          ((kind == afAFat || kind == afAIrs) && Locked(line.YapKodSatinAlmaKilit)) ||
          Locked(line.YapKodKilit);
      if (variant_refused)
        return refuse(prefix + GetModulMessageText(kLockedVariant, kDocumentModule) + " " +
                      GetModulMessageText(500, kDocumentModule) + ":" + stok_kod + " " +
                      GetModulMessageText(2554, kDocumentModule) + ":" + line.Yapkod);
    }
  }

  if (kontrol && (header.Tipi == ftIade || header.Tipi == ftZIade))
    line.STra_KDV = sales ? line.AlisKDVOran : line.SatisKDVOran;
  return true;
}
