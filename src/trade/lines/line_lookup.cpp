// A line filled from its stock card, and the accounts of a stock's accounting detail code.

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "core/support/profiler.h"
#include "database/dataset/xquery.h"
#include "platform/base/string_list.h"
#include "platform/base/text.h"
#include "trade/library/document_switches.h"
#include "trade/lines/document_lines.h"

namespace {

constexpr int kDocumentModule = 1;
constexpr int kLockedStock = 983;
constexpr int kGiftWithoutPoints = 2071;
// Legislation classes of the goods and the packaging under the recycling contribution.
constexpr int kGekapGoods = 5;
constexpr int kGekapPackaging = 6;

// The card's columns as the lookup reads them: a NULL is empty or 0.
class Card {
 public:
  // Keeps a reference, so the query must outlive the card and stay on the stock's row.
  explicit Card(const TXQuery& query) : query_(query) {}
  bool Has(FieldLiteral column) const { return query_.FindKnownField(column) != nullptr; }
  QString Text(FieldLiteral column) const { return query_.KnownField(column).AsString(); }
  double Number(FieldLiteral column) const { return query_.KnownField(column).AsFloat(); }
  // Whether the column reads as the text; compared where it lies.
  bool Holds(FieldLiteral column, const QString& text) const {
    return query_.KnownField(column).HoldsText(text);
  }
  int Integer(FieldLiteral column) const { return query_.KnownField(column).AsInteger(); }
  // The first letter after any blanks, "H" when there is none. A mark that begins with its letter, as nearly
  // all do, is read where it lies, without a text made of it.
  QChar Mark(FieldLiteral column) const {
    const QChar first = query_.KnownField(column).AsChar(QChar());
    if (first.isNull()) return 'H';
    // A leading blank takes the slow way below: " E" gives 'E', and a column of blanks gives 'H'.
    if (first >= ' ' && !first.isSpace()) return first;
    return FirstCharOr(Text(column).trimmed(), 'H');
  }
  // The same for a name put together at run time.
  bool HasNamed(const QString& column) const { return query_.FindField(column) != nullptr; }
  QString TextNamed(const QString& column) const { return query_[column].AsString(); }
  double NumberNamed(const QString& column) const { return query_[column].AsFloat(); }
  const TXQuery& Query() const { return query_; }

 private:
  const TXQuery& query_;
};

// The factor of a unit, or 1 where the division fails.
double Factor(double numerator, double denominator) {
  if (denominator == 0) return 1;
  const double factor = numerator / denominator;
  return std::isfinite(factor) ? factor : 1;
}

// The numbered columns that every line reads.
constexpr FieldLiteral kCodes[] = {"KOD_1", "KOD_2", "KOD_3", "KOD_4", "KOD_5"};
constexpr FieldLiteral kSalesPrices[] = {"Satis_Fiat1", "Satis_Fiat2", "Satis_Fiat3", "Satis_Fiat4"};
constexpr FieldLiteral kPurchasePrices[] = {"Alis_Fiat1", "Alis_Fiat2", "Alis_Fiat3", "Alis_Fiat4"};

bool ReturnsTakeOtherSide(TFatTip type) { return type == ftIade || type == ftZIade; }

// The column that a switch names, read from the card; empty when the switch is off or names no column. The
// switch is asked by its literal name, which becomes a text only when it is on.
template <qsizetype Key>
QString NamedColumn(const Card& card, const char (&key)[Key]) {
  if (!GetPrgParamBool("FATURA", key)) return {};
  const QString column = ReadPrgParam("FATURA", QString::fromUtf8(key)).trimmed();
  // The switch's value serves as a column name only if it reads as an identifier and the card has
  // that column; otherwise the callers skip the field it would feed.
  return IsIdentifier(column) && card.HasNamed(column) ? column : QString();
}

bool DiscountExemptByParcel(const Card& card, TAltFat kind, TXQuery& scratch) {
  // L_Yedek9 is taken as the key of a parcel's line. The first query finds the parcel's stock code
  // there, the second reads bileseniskonto for this stock within that parcel; a missing row at
  // either step means not exempt.
  const int parcel_line = card.Integer("L_Yedek9");
  if (!GV().Karma_Koli_Uygulamasi || parcel_line <= 0) return false;
  const QString lines = AltFatInfo(kind).lines;
  scratch.RecSQL("Select Stok_Kodu From " + lines + " Where Inckeyno = #0", {SqlParam(parcel_line)});
  if (!scratch.Found()) return false;
  const QString parcel = scratch.Field(0).AsString();
  scratch.RecSQL("select bileseniskonto from stokkoli where kolistok_kodu = $0\nand bilesenstok_kodu = $1",
                 {SqlParam(parcel), SqlParam(card.Text("stok_kodu"))});
  return scratch.Found() && scratch.Field(0).AsString().startsWith('E');
}

bool DiscountExemptByPackaging(const Card& card) {
  if (!GetPrgParamBool("FATURA", "AMBALAJUYGULAMASI")) return false;
  // The switch gives the number of the field: "3" reads kull3s, while a text that is no number or
  // lies outside 1 to 8 reads kull1s.
  const int number = ReadPrgParam("FATURA", "AMBALAJUYGULAMASI").trimmed().toInt();
  const QString column = QString("kull%1s").arg(number >= 1 && number <= 8 ? number : 1);
  return AsciiUpper(card.TextNamed(column).trimmed()) == "P";
}

// The account whose stock locks count: the receiving account of a local transfer, none for a warehouse
// voucher that goes to no customer.
QString LockAccount(const TUstBilgiler& header) {
  if (header.FtIrSip == afLokalDepo) return header.Cari_Kod2;
  if (header.FtIrSip == afAmbarG || header.FtIrSip == afAmbarC)
    return header.CikisYeri == 'F' ? header.Cari.Kod : "";
  return header.Cari.Kod;
}

bool CustomerStockLock(const Card& card, const TUstBilgiler& header, const QString& stock) {
  const QString account = LockAccount(header);
  const bool transfer_or_voucher = header.FtIrSip == afDepo || header.FtIrSip == afLokalDepo ||
                                   header.FtIrSip == afAmbarG || header.FtIrSip == afAmbarC;
  // Transfers and vouchers never use the ready column: their account comes from LockAccount and
  // may be another than the header's customer, or none. Without the column, or on another
  // database, CariStokKilitli is asked instead.
  if (IsMsSQL() && !transfer_or_voucher && card.Has("CARISTOKKILIT"))
    return card.Holds("CARISTOKKILIT", QStringLiteral("E"));
  return CariStokKilitli(account, stock);
}

}  // namespace

bool TGnlKalemler::KalemBulVeGetir(const QString& stok_kod, bool satis, int hangi_fiat, bool kontrol,
                                   TGnlKalem& line, bool hediye, TXQuery* xq_temp, TXQuery* sabit_query) {
  const ProfileScope timing("TGnlKalem.KalemBulVeGetir");
  // The line is reset before anything can fail, so the caller's former values are gone even when
  // the result is false.
  line = TGnlKalem();
  if (stok_kod.isEmpty()) return false;
  const TUstBilgiler* header = document_.header;
  // For a return only the four list prices change sides; VAT, serial mark and currency type below
  // still follow `satis`.
  const bool sales_prices = header && ReturnsTakeOtherSide(header->Tipi) ? !satis : satis;

  // A query handed in must already stand on the stock's row: it is not run here, and its row is
  // not compared with stok_kod.
  TXQuery& query = sabit_query ? *sabit_query : *stock_query_;
  if (!sabit_query) query.RecSQL("SELECT * FROM FATURASTSABIT WHERE STOK_KODU = $0", {SqlParam(stok_kod)});
  if (!query.Found()) return false;
  const Card card(query);

  if (kontrol && card.Holds("Kilit", QStringLiteral("E"))) {
    if (errors_)
      errors_->Ekle(htHata,
                    "Stok Kodu:" + stok_kod + " " + GetModulMessageText(kLockedStock, kDocumentModule));
    return false;
  }

  line.STra_KOD = stok_kod;
  line.MALADI = card.Text("STOK_ADI");
  for (int n = 1; n <= 5; ++n) line.STOK_KOD[n - 1] = card.Text(kCodes[n - 1]);
  line.STOK_GRKOD = card.Text("GRUP_KODU");
  line.STOK_FIYATKODU = card.Text("FIYATKODU");
  line.ST_BRAGIR = static_cast<float>(card.Number("BIRIM_AGIRLIK"));
  line.STMUHDKOD = card.Integer("MUH_DETAYKODU");
  line.ST_NAKT = static_cast<float>(card.Number("NAKLIYET_TUT"));
  line.DOVIZ_TURU = card.Integer("DOV_TUR");
  line.SaticiSipKilit = card.Mark("SaticiSipKilit");
  line.MusteriSipKilit = card.Mark("MusteriSipKilit");
  line.SatinAlmaKilit = card.Mark("SatinAlmaKilit");
  line.SatisKilit = card.Mark("SatisKilit");
  line.AlisTalTekKilit = card.Mark("AlisTalTekKilit");
  line.SatisTalTekKilit = card.Mark("SatisTalTekKilit");
  line.KalemDetay.STHAR_GTIP = card.Text("GUMRUKTARIFEKODU");
  line.Mamulmu = card.Mark("MAMULMU");

  const auto& prices = sales_prices ? kSalesPrices : kPurchasePrices;
  for (int n = 1; n <= 4; ++n) line.Fiyatlar[n - 1] = card.Number(prices[n - 1]);
  line.Fiyatlar[4] = card.Number("DOV_ALIS_FIAT");
  line.Fiyatlar[5] = card.Number("DOV_SATIS_FIAT");
  line.Fiyatlar[6] = card.Number("DOV_MAL_FIAT");
  bool is_number = false;
  line.Fiat_birimi = card.Text("Fiat_Birimi").trimmed().toInt(&is_number);
  if (!is_number) line.Fiat_birimi = 1;

  if (kontrol) {
    line.Kilit = card.Mark("Kilit");
    line.SatisKilit = card.Mark("SatisKilit");
    // hangi_fiat counts from 1: 3 takes Fiyatlar[2], while 0 or 7 falls back to Fiyatlar[0].
    line.Yed_Bf = line.Fiyatlar[hangi_fiat >= 1 && hangi_fiat <= 4 ? hangi_fiat - 1 : 0];
    // Turns a price per second or third unit into one per base unit. With Pay_1 = 1 and Payda_1 =
    // 12, a price of 120 becomes 10. Only Yed_Bf and entries 4 and 5 are scaled; the list prices
    // stay as on the card, and a zero denominator leaves everything as it was.
    const auto scale = [&](double numerator, double denominator) {
      if (denominator == 0) return;
      const double factor = numerator / denominator;
      if (!std::isfinite(factor)) return;
      line.Yed_Bf *= factor;
      line.Fiyatlar[4] *= factor;
      line.Fiyatlar[5] *= factor;
    };
    if (line.Fiat_birimi == 2) scale(card.Number("Pay_1"), card.Number("Payda_1"));
    if (line.Fiat_birimi == 3) scale(card.Number("Pay2"), card.Number("Payda2"));
    line.STra_BF = line.Yed_Bf;
  }

  // The same ratio converts quantities: at 1 / 12, 24 base units are 2 of the second unit. With a
  // zero denominator the fresh line's factor stays.
  if (card.Number("Payda_1") != 0) line.BrCevrim[0] = Factor(card.Number("Pay_1"), card.Number("Payda_1"));
  line.Payda_1 = card.Number("Payda_1");
  if (card.Number("Payda2") != 0) line.BrCevrim[1] = Factor(card.Number("Pay2"), card.Number("Payda2"));
  line.OBR[0] = card.Text("OLCU_BR1");
  line.OBR[1] = card.Text("OLCU_BR2");
  line.OBR[2] = card.Text("OLCU_BR3");
  // The row may carry this mark under either name. The fourth unit is taken over only when both
  // the mark and the denominator are nonzero; its name and factor sit at 3 and 2, because BrCevrim
  // has no entry for the base unit.
  if (card.Integer(card.Has("I_Yedek1_1") ? FieldLiteral("I_Yedek1_1") : FieldLiteral("I_Yedek1")) != 0 &&
      card.Number("IBR_Payda") != 0) {
    line.OBR[3] = card.Text("IBR_OlcuBirimi");
    line.BrCevrim[2] = Factor(card.Number("IBR_Pay"), card.Number("IBR_Payda"));
  }
  if (card.Integer("L_Yedek1") != 0 && card.Number("LBR_PAYDA") != 0) {
    line.OBR[4] = card.Text("LBR_OlcuBirimi");
    line.BrCevrim[3] = Factor(card.Number("lbr_Pay"), card.Number("lbr_Payda"));
  }

  // An xq_temp from the caller must not be the query that holds the card: the parcel queries
  // overwrite it while the card is still being read.
  TXQuery& scratch = xq_temp ? *xq_temp : *scratch_;
  // '1' makes ToplamTutar and ToplamDovTutar leave the line out when asked without exempt lines.
  // The packaging test runs only if the parcel test does not exempt the line.
  line.IskontoMuaf =
      DiscountExemptByParcel(card, Kind(), scratch) || DiscountExemptByPackaging(card) ? '1' : '0';

  line.AlisKDVOran = card.Number("ALIS_KDV_KODU");
  line.SatisKDVOran = card.Number("KDV_ORANI");
  if (satis) {
    line.SeriTakibi = card.Mark("Cikis_Seri");
    line.STra_KDV = line.SatisKDVOran;
    line.DOVTIP = card.Integer("SAT_DOV_TIP");
  } else {
    line.SeriTakibi = card.Mark("Giris_Seri");
    // A return or an afAmbarG voucher may bring in a stock that is marked for serials only on the
    // way out. With IadeSeriVarmi on, Cikis_Seri then counts: Giris_Seri 'H' and Cikis_Seri 'E'
    // give 'E'.
    const bool return_or_receipt =
        header && (ReturnsTakeOtherSide(header->Tipi) || header->FtIrSip == afAmbarG);
    if (line.SeriTakibi == 'H' && return_or_receipt && IadeSeriVarmi() && card.Mark("Cikis_Seri") == 'E')
      line.SeriTakibi = 'E';
    line.STra_KDV = line.AlisKDVOran;
    line.DOVTIP = card.Integer("ALIS_DOV_TIP");
  }

  line.SabitDepKod = card.Integer("Depo_Kodu");
  line.Kul_Mik = card.Number("KUL_MIK");
  line.Satici_Kodu = card.Text("Satici_Kodu");
  line.SATREF_KOD = card.Text("URETICI_KODU");
  // A row from the caller carries these fields under suffixed names, whereas FATURASTSABIT is read
  // by the plain ones, so the two branches cannot share their reads.
  if (sabit_query) {
    line.KoliStok = card.Integer("B_Yedek7_1") == 1;
    line.BirimPuan = card.Integer("L_Yedek9_1");
    line.PuanDeger =
        card.Number(card.Has("F_Yedek4_2") ? FieldLiteral("F_Yedek4_2") : FieldLiteral("F_Yedek4_1"));
    line.Stok_SubeKod = card.Integer("Sube_Kodu_1");
  } else {
    line.KoliStok = card.Integer("B_Yedek7") == 1;
    line.BirimPuan = card.Integer("L_Yedek9");
    line.PuanDeger = card.Number("F_Yedek4");
    line.Stok_SubeKod = card.Integer("sube_Kodu");
  }
  // Must follow the branches above, since it overrides the suffixed column for this flag.
  if (header && header->SipIrsFatFlag == 'P') line.Stok_SubeKod = card.Integer("sube_Kodu");

  line.Tur = FirstCharOr(card.Text("TUR"), QChar());
  // Both suffixed columns have to be there, so that flag and amount never come from different
  // sources.
  const bool own_tax = sabit_query && card.Has("B_Yedek1_1") && card.Has("F_Yedek1_1");
  line.OtvFlag = card.Integer(own_tax ? FieldLiteral("B_Yedek1_1") : FieldLiteral("B_Yedek1"));
  line.Otvtut = card.Number(own_tax ? FieldLiteral("F_Yedek1_1") : FieldLiteral("F_Yedek1"));
  line.OTVKod = card.Text("OTVKOD");
  line.Kull1S = card.Text("KULL1S");
  if (GV().EsnekYapVarMi) line.Yapilandir = card.Mark("Yapilandir");

  // Can be asked only now that PuanDeger is read. On refusal the line is left partly filled.
  if (hediye && line.PuanDeger <= 0) {
    if (errors_) errors_->Ekle(htHata, GetModulMessageText(kGiftWithoutPoints, kDocumentModule));
    return false;
  }

  line.Stok_IsletmeKod = card.Integer("Isletme_Kodu");
  line.SigaraStok = false;
  // Two switches take part: SIGARA_KDV turns the test on and SIGARA_STOK names the column, whose
  // text must be exactly SIGARA.
  if (GetPrgParamBool("FATURA", "SIGARA_KDV"))
    if (const QString column = NamedColumn(card, "SIGARA_STOK"); !column.isEmpty())
      line.SigaraStok = card.TextNamed(column) == "SIGARA";
  line.HoldingTax = 0;
  if (IsCultureEgypt())
    if (const QString column = NamedColumn(card, "HOLDINGTAXSAHA"); !column.isEmpty())
      line.HoldingTax = card.NumberNamed(column);
  if (const QString column = NamedColumn(card, "SATIRBAZITEVKIFAT"); !column.isEmpty())
    line.TDKod2 = card.TextNamed(column);

  line.KodTuru = FirstCharOr(card.Text("KODTURU"), QChar());
  line.Eczaci_Kari = card.Number("ECZACI_KARI");
  line.Sonraki_Kod = card.Text("SONRAKI_KOD");
  if (GetPrgParamBool("FATURA", "OTVBIRIMAGIRLIK") && line.Otvtut > 0) line.Stra_OTVFiyat = line.ST_BRAGIR;

  if (header) line.CariStokKilit = CustomerStockLock(card, *header, stok_kod);
  line.StokMevzuat = card.Integer("STOKMEVZUAT");
  // The pointer tests come ahead of what they guard. Each condition must hold: the document's
  // parameter, a goods or packaging class (5 or 6) and a customer marked GekapCari.
  line.GekapStok = document_.parameters && document_.parameters->GEKAPUYGULAMASI && header &&
                   (line.StokMevzuat == kGekapGoods || line.StokMevzuat == kGekapPackaging) &&
                   header->Cari.GekapCari;
  line.StokKartGTip = card.Text("GUMRUKTARIFEKODU");
  line.OtvTevkifat = card.Holds("OTVTEVKIFAT", QStringLiteral("E"));
  line.KoliFiyatHesapla = false;
  return true;
}

// Fills the cache under keys of branch and code, such as "2;150". StokDetayOku calls it only while
// no cache exists, so the rows found by the first call serve the later ones.
void TGnlKalemler::FillAccountDetails(TXQuery& muh_detay_query) {
  // Created before any row is read, so that a result without rows also counts as loaded and is not
  // asked for again.
  account_details_.emplace();
  const auto cache = [&](TXQuery& rows) {
    for (const auto& row : rows) {
      const QString key =
          QString("%1;%2").arg(row["SUBE_KODU"].AsInteger()).arg(row["MUH_DETAYKOD"].AsInteger());
      // The first row of a key wins; a duplicate is passed over.
      if (account_details_->contains(key)) continue;
      TSDetay detail;
      detail.Alis_Kodu = row["Alis_Hesabi"].AsString();
      detail.Alis_Iade = row["ALISTAN_IADE"].AsString();
      detail.Satis_Kodu = row["Satis_Hesabi"].AsString();
      detail.Satis_Iade = row["Satistan_Iade"].AsString();
      for (int n = 1; n <= 8; ++n)
        detail.Sat_Hes_Kod[n - 1] = row[QString("Satis_Diger_%1").arg(n)].AsString();
      account_details_->insert(key, detail);
    }
  };
  const TAltFat kind = Kind();
  if ((kind == afDepo || kind == afLokalDepo) && document_.header) {
    // A transfer needs the accounts of both its branches, so muh_detay_query is not run. When both
    // are the same branch, the second pass adds nothing.
    for (const int branch : {document_.header->GirisCikisKod.Cikis, document_.header->GirisCikisKod.Giris}) {
      TXQuery rows("SELECT * FROM TBLSTMUHDETAY WHERE SUBE_KODU=#0", branch);
      cache(rows);
    }
  } else {
    // The caller's own SQL decides which branches are loaded; a branch outside it is later
    // reported as not found.
    muh_detay_query.RecSQL(SQLWithNoLock(muh_detay_query.SQL()));
    cache(muh_detay_query);
  }
}

bool TGnlKalemler::StokDetayOku(TXQuery& muh_detay_query, TSDetay& detail, int muh_detay_kodu, int sube_kodu,
                                int ust_tipi) {
  // Emptied first, so a false result leaves no accounts of an earlier call.
  detail = TSDetay();
  int branch = sube_kodu;
  if (branch < 0) {
    const QString own = ValueOfName(muh_detay_query.DefaultDBValues, "Sube_Kodu");
    branch = own.isEmpty() ? Session().GetValue().toInt() : own.toInt();
  }
  if (!account_details_) FillAccountDetails(muh_detay_query);

  const QString code = QString::number(muh_detay_kodu);
  const TSDetay* found = nullptr;
  if (GV().MerkezMi && ust_tipi == ftIhracat && GetPrgParamBool("IHRACAT", "MERKEZDEFATURAOLUS")) {
    // The head office invoices exports for its branches: the row of the lowest branch that has the code.
    int lowest = 0;
    // The hash has no order, so each entry is looked at. With keys "3;150" and "1;150", code 150
    // yields the row of branch 1, whatever sube_kodu says.
    for (auto entry = account_details_->cbegin(); entry != account_details_->cend(); ++entry) {
      const QStringList parts = entry.key().split(';');
      if (parts.value(1) != code) continue;
      if (const int owner = parts.value(0).toInt(); !found || owner < lowest) {
        found = &entry.value();
        lowest = owner;
      }
    }
  } else if (const auto entry = account_details_->constFind(QString("%1;%2").arg(branch).arg(code));
             entry != account_details_->cend()) {
    found = &entry.value();
  }
  if (!found) return false;
  detail = *found;
  return true;
}
