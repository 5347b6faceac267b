/*
 * Posts a document's cash movement as one new KASA row. Cases with nothing to post leave first;
 * then the box is read, the direction worked out, the limit tested and the row filled. The
 * session's admin flag stays raised from the box query to the end. A correction takes account,
 * salesperson, date and currency total from the stored header, a normal posting from the current
 * one.
 */
#include "trade/documents/cash_postings.h"

#include <cmath>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "finance/accounts/cash_limit.h"
#include "platform/base/scope_exit.h"
#include "platform/base/variant.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_predicates.h"

namespace {

constexpr int kCannotGoOn = 6808;
// The policy under which a box refuses a movement beyond its limits.
constexpr char kRefusingPolicy[] = "D";
constexpr int kNameInDescription = 20;

QString Description(const TUstBilgiler& ust, const QString& voucher_number) {
  return ust.Cari.Isim.left(kNameInDescription) + ".FT.:" + voucher_number + ' ';
}

}  // namespace

bool KasaHareketiYaz(TGnlFat& fat, const QString& box, const QString& voucher_number, double amount,
                     bool skip_limit_check) {
  const TUstBilgiler& ust = fat.Ust;
  const TAltFat kind = ust.FtIrSip;
  // The kind test is a range over the enum's order: a kind inserted between afAlTalep and
  // afSatTeklif would be skipped here as well.
  if (amount == 0 || fat.Flagler.Has(fgKasayaIsleme) || (kind >= afAlTalep && kind <= afSatTeklif) ||
      KrediKartiVar(ust, fat.Prm) || FirmaKrediKartiVar(ust, fat.Prm))
    return true;

  // The system's own row is no user's operation: no right stops it.
  TBasisClass& session = Session();
  // Copies the flag before the next line raises it, and puts it back on a return and on an
  // exception alike.
  const ScopeExit restore([&session, admin = session.AdminMi] { session.AdminMi = admin; });
  session.AdminMi = true;

  const TXQuery cash_box("Select DOVIZLI, DOVIZTIPI From KasaMas\nWhere KSMAS_KOD = $0\nAnd sube_Kodu = #1",
                         box, fat.SubeKodu());
  if (!cash_box.Found()) return false;
  // Zero marks a box not kept in currency and later leaves Kur and DovizTut unset.
  const int box_currency = cash_box["DOVIZLI"].AsString() == "E" ? cash_box["DOVIZTIPI"].AsInteger() : 0;

  const bool correction = amount < 0;
  const TUstBilgiler& source = correction ? fat.EskiUst : ust;
  // Money comes in for what the company issues, and goes out for what it receives; a correction reverses it.
  const bool receiving = AltFatInfo(kind).direction == u'G';
  // A sale of 100 has both flags false, so it is a receipt; its correction of -100 makes them
  // differ and becomes a payment of 100, as Tutar is stored without a sign.
  const QString direction = receiving != correction ? kCashPayment : kCashReceipt;
  if (!skip_limit_check) {
    const TKasaBakKont limit = KasaLimitKontrol(box, direction, ust.Tarih, std::abs(amount), ust.DovizTut);
    if (limit.BakSonuc && limit.KasaKontPol == kRefusingPolicy)
      throw EKavrelWarning(limit.UyariStr + ' ' + GetModulMessageText(kCannotGoOn, kCommonModule));
  }

  const QString key = BelgeEntegrefkey(ust);
  TXQuery row;
  row.RightChecking = false;
  try {
    if (correction) row.Execute("UPDATE KASA SET GECERLI = 'H'\nWHERE ENTEGREFKEY = $0", {key});
    // The condition is never true, so the query brings only the columns, which is enough to append
    // to.
    row.SetSQL("SELECT * FROM KASA WHERE 1 = 2");
    row.SetTable("Kasa", {"SIRA"});
    if (fat.SubeKodu() != GV().Kavrel_Sube() && row.DefaultDBValues.isEmpty())
      row.DefaultDBValues = {"Sube_Kodu=" + QString::number(fat.SubeKodu())};
    row.Open();
    row.Append();
    row["KsMas_Kod"] = box;
    row["CARI_MUH"] = "C";
    row["KOD"] = QString(source.Cari.Kod);
    if (!source.Pla_Kodu.isEmpty()) row["PLASIYER_KODU"] = QString(source.Pla_Kodu);
    row["IO"] = direction;
    row["Tutar"] = std::abs(amount);
    row["FisNo"] = voucher_number;
    row["Tarih"] = VarFromDateTime(source.Tarih);
    row["KULL_ID"] = session.Kavrel_User;
    row["Aciklama"] = Description(source, voucher_number) + (correction ? "DÜZELTME" : "");
    row["KAYNAK"] = 0;
    row["ENTEGREFKEY"] = key;
    row["KRTSOZMASINCKEYNO"] = 0;
    row["TAKSIT"] = 0;
    row["GECERLI"] = correction ? "H" : "E";
    row["Tip"] = "F";
    if (session.Proje_Uygulamasi) row["Proje_Kodu"] = QString(ust.Proje_Kodu);
    const TGnlKalemler& lines = fat.Kalemler();
    const bool currency_box = box_currency > 0 && lines.KalemAdedi() > 0 &&
                              lines.IlkKalem().STra_DOVTIP == box_currency && ust.DovizTut > 0;
    if (currency_box && source.DovizTut > 0) {
      // For 3200 against a currency total of 100 the rate is 32; the test above keeps the divisor
      // over zero.
      row["Kur"] = std::abs(amount) / source.DovizTut;
      row["DovizTut"] = source.DovizTut;
    }
    row.Post();
  } catch (const Exception& error) {
    fat.HataForm()->Ekle(htHata, error.Message());
    throw;
  }
  return true;
}
