/*
 * Answers the questions that come up while a document is priced and posted: which ledger account
 * applies, whether the pharmacy rules hold, what a line costs, and how an order reaches the
 * accounting provider. The functions keep no state of their own; they work from the document's
 * header or line, the session, cached parameters and short queries. EczaciFiyatiGetir and
 * KalemMaliyetFiyati can also write to the line they price, so calling them only to look at a
 * price changes the document.
 */
#include "trade/library/posting_support.h"

#include "core/baselib/messages.h"
#include "core/baselib/periods.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/provider.h"
#include "platform/base/exception.h"
#include "stock/pricing/price_lookup.h"
#include "trade/engine/document.h"
#include "trade/library/price_by_type.h"
#include "trade/posting/document_predicates.h"
#include "trade/totals/withholding_codes.h"

// The table follows the session's current module, not the customer, so the same customer can get
// another answer under another module. The table name has to be joined into the text, while the
// customer code is bound as a parameter.
QString CariMuhasebeKoduGetir(const QString& customer) {
  const int module = Session().Kavrel_Modul;
  const QString table = module == 40 || module == 42 ? "CaSabitTek" : "CaSabit";
  return QueryString("Select m_kod from " + table + " where Cari_kod = $0", customer);
}

QString TevkifatKodHesabi(QChar special_code, QChar direction) {
  const TXQuery row(
      SQLWithNoLock("SELECT OZELKOD, ALIS_HESAP_KODU, SATIS_HESAP_KODU  FROM TEVKIFATKOD WHERE OZELKOD=$0"),
      special_code);
  if (!row.Found()) return {};
  // Any direction but a capital G reads the sales account.
  return row[direction == u'G' ? "ALIS_HESAP_KODU" : "SATIS_HESAP_KODU"].AsString();
}

// The bound is inclusive: a limit of 100 is reached by 100 but not by 99.99.
bool AltLimitAsildiMi(double limit, double amount) { return limit == 0 || limit <= amount; }

int MaliYilBaslangicAyi() { return GetCachedQuery(PRM_MUHASEBE).Integer("BASAY"); }

bool EczaciFaturasiMi(const TUstBilgiler& header) {
  const TAltFat kind = header.FtIrSip;
  // A sales invoice goes straight to the customer test at the end; the parameter, the excluded
  // kinds and the exclusion of returns bind only the other kinds.
  if (kind != afSFat) {
    if (!GetPrgParamBool("FATURA", "ECZAUYGULAMASI")) return false;
    if (kind == afAFat || kind == afAIrs || kind == afASip || kind == afAmbarG || kind == afAlTalep ||
        kind == afAlTeklif)
      return false;
    if (header.Tipi == ftIade || header.Tipi == ftZIade) return false;
  }
  return header.Cari.EczaciCari && IsVersionAtLeast(3, 0, 10);
}

bool SiparisMuhasebeKaydi(const TGnlFat& document, bool approved_as_2, TBaseARProvider& provider) {
  // True here means that nothing failed, so a caller can't tell from it that a voucher was posted.
  if (!GV().Mh_Hes_Ent) return true;
  const TUstBilgiler& header = document.Ust;
  Enteg_rec line = InitApiRecord();
  line.MGecDK = "DD";
  line.Tarih = line.EvrakTarihi = header.Tarih;
  line.Kod = header.Cari.M_KOD;
  // The label takes 13 characters, so the explanation stays within 41.
  line.Aciklama = "SIPARIS NO : " + QString(header.FatIrs_No).left(28);
  line.EntegrefKey = ModulNoToPStr() + "S" + KindLetter(header.FtIrSip) + header.FatIrs_No + header.Cari.Kod;
  line.KayitTipi = Onaylandimi(document.Yeni(), header) ? (approved_as_2 ? 2 : 4) : 1;
  line.Belge_No = header.FatIrs_No;
  line.Belge_Tarih = header.Tarih;
  line.Belge_Tipi = "Fatura";
  MarkApiRecordE(line);
  // The customer's line takes the negative total for a sales order and the positive one for other
  // kinds. A sales order of 100 gives -100 on the customer's account and 100 on the order's.
  line.Tutar = header.FtIrSip == afSSip ? -header.GenelToplam : header.GenelToplam;
  provider.AddToAccList(line);
  // The same record goes in twice with only the sign and the account changed, so both lines share
  // key, date and document number and add up to zero.
  line.Tutar = -line.Tutar;
  line.Kod = header.Siparis.ChKodMKod;
  provider.AddToAccList(line);
  try {
    // Only this step is guarded; an exception from adding the lines above goes on to the caller.
    provider.ProcessNewRecord(Session().GetValue());
    return true;
  } catch (const Exception& error) {
    ShowMesaj(error.Message(), mkError);
    return false;
  }
}

QString TevkifatHesapKoduGetir(QChar special_code, const QString& default_account, QChar direction,
                               const TUstBilgiler& header, TTevkifatManager& codes) {
  // The active code is read only after FindKey has succeeded for the branch, code and date;
  // without a match the caller's default account stands.
  if (!codes.FindKey(header.Sube2, QString(special_code), header.Tarih)) return default_account;
  return direction == u'G' ? codes.AktifTevKod().FAlisHesapKodu : codes.AktifTevKod().FSatisHesapKodu;
}

double EczaciFiyatiGetir(TGnlKalem& line, const TUstBilgiler& header, double price) {
  if (!GetPrgParamBool("FATURA", "ECZACIFATURASI_FIYAT")) return price;
  bool number_given = false;
  // The setting that switched this on is read again as the price number; text that is no whole
  // number, such as "E", means price 1.
  int number = ReadPrgParam("FATURA", "ECZACIFATURASI_FIYAT").trimmed().toInt(&number_given);
  if (!number_given) number = 1;
  if (GV().Fiat_Sistemi) {
    const auto found = DetayliFiyatGetir({.side = PriceSide::kSale,
                                          .stock = line.STra_KOD,
                                          .account = header.Cari.Kod,
                                          .date = header.FiyatTarihi,
                                          .price_number = number,
                                          .price_group = header.Cari.FIYATGRUBU});
    // No detailed price gives 0, not the price that was passed in.
    if (!found) return 0;
    // The price is in the currency of its row, and so is the line.
    line.STra_DOVTIP = found->DovTip;
    return found->Fiyat;
  }
  // Price numbers start at 1, so 3 reads Fiyatlar[2]; a number below 1 or past the end gives 0.
  return number >= 1 && number <= static_cast<int>(line.Fiyatlar.size()) ? line.Fiyatlar[number - 1] : 0;
}

double KalemMaliyetFiyati(bool use_stored, const PARAM& parameters, std::vector<TFiyatObje>* price_lines,
                          const TGnlFat& document, int currency, double quantity, TGnlKalem& line,
                          TDateTime date) {
  const QChar type = parameters.MALIYET_TIPI;
  const bool layers = type == u'C' || type == u'D';
  // Types C and D read the stock's totals row for warehouse '0', the others its card.
  // StokFiyatTipineGore takes its columns from this row, so the table must suit the type.
  const TXQuery row(layers ? "Select * From STOKPH\r\nWhere Stok_Kodu = $0\r\nAnd Depo_Kodu = '0'\r\nAnd #1"
                           : "Select * From STSABIT\r\nWhere Stok_Kodu = $0",
                    QString(line.STra_KOD), Session().WhereXValue());
  // The price goes into the line; asked for the stored value, the line's price is the answer, also where the
  // stock has no row to price it by.
  if (!row.Found()) return use_stored ? line.Yed_Bf : 0;
  const TDateTime year_start = GetFiscalYearStart(MaliYilBaslangicAyi(), 0, date);
  double price = StokFiyatTipineGore({.type = FiyatTipiHarfi(type),
                                      .stock = line.STra_KOD,
                                      .cost = {.first_day = year_start, .last_day = date},
                                      .quantity = quantity,
                                      .document = &document},
                                     row);
  // A match in the price list replaces the price computed above; a null list skips this step.
  if (price_lines &&
      FiyatListesindenSec(*price_lines, GV().Kavrel_Sube(), line.Yapkod, line.Olcubr, currency))
    price = SeciliFiyatVer(*price_lines);
  // This overwrites what the line held, with use_stored too; the earlier value survives only when
  // the stock has no row.
  line.Yed_Bf = price;
  return use_stored ? line.Yed_Bf : price;
}
