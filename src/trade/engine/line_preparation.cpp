/*
 * Turns a line of the engine's document into the record that is stored for it, and finds the
 * stored keys of a document's lines. KalemiHazirla changes the line in place, and its steps depend
 * on their order: later ones read or overwrite what earlier ones set. LineKeyReader builds its
 * statement in the constructor and then runs it for one order number or for all of them;
 * IncKeyNoAl wraps it for a single lookup.
 */
#include <cmath>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/exchange_rates.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "stock/pricing/price_lookup.h"
#include "trade/engine/document.h"
#include "trade/engine/line_keys.h"
#include "trade/library/document_kinds.h"
#include "trade/library/line_query.h"
#include "trade/posting/document_predicates.h"
#include "trade/totals/due_rows.h"

namespace {

constexpr QChar kYes = u'E';
// The date that a line takes for a missing condition or price date.
constexpr TDateTime kZeroDate = kNoDate;

QString WarehousePair(int first, int second) {
  return QString::number(first) + "-" + QString::number(second);
}

// The description of the second record of a consignment transfer: the other account, or the warehouses,
// its own first, as the first record has them.
QString ConsignmentDescription(const TGnlKalem& line, const TUstBilgiler& header) {
  // Without the setting, or with movement type F, the other account is the description. Otherwise
  // the warehouses are named; KalemiHazirla has exchanged them before this call, so DEPO_KODU is
  // already the second record's own.
  if (!GetPrgParamBool("FATURA", "KONSINYE") || header.AmbHarTur == u'F') return header.Cari_Kod2;
  return WarehousePair(line.DEPO_KODU, line.Gir_Depo_Kodu);
}

// The price of the supplier-side sale of a transit waybill.
double TransitPrice(TGnlKalem& line, const TUstBilgiler& header) {
  // The detailed price system decides alone: a return asks for the purchase price, other types for
  // the sale price, and where no price is found the result is 0, not the line's own price.
  if (GV().Fiat_Sistemi) {
    const auto price =
        DetayliFiyatGetir({.side = header.Tipi == ftIade ? PriceSide::kPurchase : PriceSide::kSale,
                           .stock = line.STra_KOD,
                           .account = header.Cari.Kod,
                           .date = header.Tarih,
                           .price_number = header.Cari.LISTE_FIATI});
    return price ? price->Fiyat : 0;
  }
  // A coefficient of 10 makes the factor 1.1, so a line without a currency type and with a price
  // of 50 gives 55.
  if (const double coefficient = header.TesCari.NAKLIYE_KATSAYISI; coefficient != 0) {
    const double factor = 1 + coefficient / 100;
    if (line.STra_DOVTIP == 0) return factor * line.STra_BF;
    // The foreign price is raised in the line itself, so the record agrees with the converted
    // price. A second call on the same line would raise it again.
    line.STra_DOVFIAT *= factor;
    return line.STra_DOVFIAT * DovizKuruGetir(line.STra_DOVTIP, line.STra_TAR, header.Cari.Kod);
  }
  return line.STra_BF;
}

}  // namespace

void TGnlFat::KalemiHazirla(TGnlKalem& Kalem, const TUstBilgiler& GercekUst, const TUstBilgiler& DegismisUst,
                            bool IkinciKayit) const {
  // Three kinds steer the steps: that of the record being made, that of the document in the engine
  // and that of the real header. They can differ, so a test below must keep the one it uses.
  const TAltFat kind = DegismisUst.FtIrSip;
  const TAltFat engine_kind = Ust.FtIrSip;
  const TAltFat real_kind = GercekUst.FtIrSip;
  const TAltFatInfo& info = AltFatInfo(kind);

  // A closed line of an order or an offer stays closed.
  if (!(IsOrderOrOfferKind(engine_kind) && Kalem.STra_HTUR == u'K'))
    Kalem.STra_HTUR = HareketTuruGetir(kind, DegismisUst.Tipi, DegismisUst.AmbHarTur);
  Kalem.STra_FTIRSIP = info.letter;
  Kalem.STra_GC = info.direction;
  Kalem.STra_BGTIP = info.kind_class;
  Kalem.Stra_Exporttype = DegismisUst.Exporttype;
  Kalem.STra_FATIRSNO = DegismisUst.FatIrs_No;
  if (!IsOrderOrOfferKind(engine_kind) && engine_kind != afSProforma)
    Kalem.C_Yedek6 =
        DegismisUst.Tipi == ftIhracat || DegismisUst.Tipi == ftYurtDisi ? u'I' : DegismisUst.Yedek;
  Kalem.STra_TAR = DegismisUst.Tarih;
  Kalem.STra_KOD1 = DegismisUst.Kod1;
  Kalem.STra_KOD2 = DegismisUst.Kod2;

  // A code already on the line stays; an empty one is filled from the header, for bulk documents
  // and with fgKavOpen just where KALEMPLASIYER is on.
  if (Kalem.Plasiyer_Kodu.isEmpty() &&
      (GetPrgParamBool("FATURA", "KALEMPLASIYER") || !(Flagler.Has(fgTopluFat) || Flagler.Has(fgKavOpen))))
    Kalem.Plasiyer_Kodu = DegismisUst.Pla_Kodu;

  // Several writes settle the account and the last one wins: the line's own may stay here, then
  // warehouse documents put in the header's second account, and vouchers may replace it further
  // down.
  if (Prm.SATIRBAZITESLIMCARI != kYes || Kalem.STra_CARI_KOD.isEmpty())
    Kalem.STra_CARI_KOD = Prm.FARKLI_TESLIM_YERI == kYes && !DegismisUst.Cari_Kod2.isEmpty()
                              ? QString(DegismisUst.Cari_Kod2)
                              : DegismisUst.Cari.Kod;
  if (GetDepoBelgesiMi() && !DegismisUst.Cari_Kod2.isEmpty()) Kalem.STra_CARI_KOD = DegismisUst.Cari_Kod2;

  if (!IsOrderOrOfferKind(engine_kind) && !IsProformaKind(engine_kind)) {
    if (Prm.AMBNO_TAKIBI == kYes) Kalem.Ambarkabulno = DegismisUst.AmbFisNo;
    if ((real_kind == afSIrs || real_kind == afAIrs) && !Flagler.Has(fgIrsdenFata)) {
      Kalem.Irsaliyetar = DegismisUst.Tarih;
      Kalem.Irsaliyeno = DegismisUst.FatIrs_No;
    }
  }
  // Runs before STra_SIP_TURU is replaced for warehouse vouchers, so STra_KOD2 takes the value
  // that the line came with.
  if (Kalem.STra_KOD2.isNull() || Kalem.STra_KOD2 == u' ')
    if (!Kalem.STra_SIP_TURU.isNull() && Kalem.STra_SIP_TURU != u' ') Kalem.STra_KOD2 = Kalem.STra_SIP_TURU;
  // Reads the description now, because STra_ACIK gets a new text further down.
  if (IsWarehouseVoucherKind(kind) && IsWarehouseVoucherKind(real_kind) && Prm.AMBNO_TAKIBI != kYes)
    Kalem.STra_CARI_KOD = QString(Kalem.STra_ACIK).left(15);

  if (Prm.vade_gun != kYes && (DegismisUst.Update_Kodu != u'Y' || Flagler.Has(fgSipIrsFat)))
    Kalem.STra_ODEGUN = DegismisUst.OdemeGunu;
  if (CarideBolunsun && Prm.vade_gun == u'H' && Prm.vade_tar == u'H')
    Kalem.STra_ODEGUN = ortalamavade(Ust, Prm, VadeTop);

  // Must follow the assignment of the header's date, which it replaces, and precede the due date,
  // which is counted from STra_TAR.
  if (Kalem.Irsaliyetar > 0 && !Kalem.Irsaliyeno.isEmpty() && !Flagler.Has(fgSipIrsFat) &&
      (Flagler.Has(fgIrsdenFata) || real_kind == afSFat || real_kind == afAFat) &&
      Prm.IRS_TARIHI_KALSIN == kYes)
    Kalem.STra_TAR = Kalem.Irsaliyetar;

  // A line without quantities carries only an amount, which comes in.
  const bool no_quantity = Kalem.KoliStok ? Kalem.STra_GCMIK2 + Kalem.KKMalF == 0
                                          : Kalem.STra_GCMIK == 0 && Kalem.STra_MALFISK == 0;
  if (no_quantity && Kalem.Stra_Exportmik == 0 && real_kind != afSSip &&
      !KindIn(real_kind, {afAlTalep, afAlTeklif, afSatTalep, afSatTeklif})) {
    Kalem.STra_HTUR = u'E';
    // An outgoing amount becomes an incoming one with the opposite sign: a net price of 10 with
    // direction C turns into -10 with G. The direction is tested here before it is overwritten.
    if (Kalem.STra_GC == u'C') {
      Kalem.STra_NF = -Kalem.STra_NF;
      Kalem.STra_BF = -Kalem.STra_BF;
      Kalem.STra_DOVFIAT = -std::abs(Kalem.STra_DOVFIAT);
    }
    Kalem.STra_GC = u'G';
  }

  Kalem.STra_BF = Kalem.Yed_Bf;
  if (Prm.KDVEKLENSIN == kYes && (real_kind == afSFat || real_kind == afAFat)) {
    if (!GercekUst.KDV_Dahilmi) {
      const double factor = 1 + Kalem.STra_KDV / 100;
      Kalem.STra_NF *= factor;
      Kalem.STra_BF *= factor;
      // The next preparation of this line starts from Yed_Bf, so it must hold the raised price;
      // the rate is 0 by then and the factor 1.
      Kalem.Yed_Bf = Kalem.STra_BF;
    }
    Kalem.STra_KDV = 0;
  }
  if (Prm.BRUT_GECSIN == kYes) {
    // The net price is saved first, since the next statement overwrites it.
    Kalem.STra_DOVFIAT = Kalem.STra_NF;
    Kalem.STra_NF = Kalem.STra_BF;
  }
  if (DegismisUst.Numune) Kalem.STra_HTUR = u'F';
  // For a transfer from warehouse 1 to 2 the second record gets 2 and 1, so its description can
  // read 2-1 where the first has 1-2. Preparing the same line twice as a second record would
  // exchange them back.
  if (IkinciKayit && IsTransferKind(real_kind)) std::swap(Kalem.DEPO_KODU, Kalem.Gir_Depo_Kodu);

  if (real_kind == afLokalDepo && Kalem.DEPO_KODU > 0 && Kalem.Gir_Depo_Kodu > 0)
    // The warehouses were exchanged above, so each record names its own warehouse first.
    Kalem.STra_ACIK = IkinciKayit && Prm.Konsinye == kYes
                          ? ConsignmentDescription(Kalem, DegismisUst)
                          : WarehousePair(Kalem.DEPO_KODU, Kalem.Gir_Depo_Kodu);
  else if (IsWarehouseVoucherKind(real_kind))
    Kalem.STra_ACIK = Kalem.Ekalan;
  else
    Kalem.STra_ACIK = DegismisUst.Cari.Kod;

  // The second record of a transit waybill is its sale side, with the sales tax rate and its own
  // price. The block stands below the general steps because it replaces the direction, account,
  // description and prices they set.
  if (IkinciKayit && real_kind == afAIrs) {
    Kalem.STra_KDV = Kalem.SatisKDVOran;
    Kalem.STra_GC = info.direction;
    Kalem.STra_CARI_KOD =
        DegismisUst.Cari_Kod2.isEmpty() ? DegismisUst.Cari.Kod : QString(DegismisUst.Cari_Kod2);
    Kalem.STra_ACIK = DegismisUst.Cari.Kod;
    Kalem.STra_FTIRSIP = info.letter;
    Kalem.STra_FATIRSNO = DegismisUst.FatIrs_No;
    const double price = TransitPrice(Kalem, DegismisUst);
    Kalem.STra_NF = price;
    Kalem.STra_BF = price;
    Kalem.STra_SIPNUM = QString();
  }

  // The receiving side of a transfer that waits for approval holds its quantity aside.
  if (IkinciKayit && ((real_kind == afDepo && Prm.DEP_TRANS_ONAYLI == kYes) ||
                      (real_kind == afLokalDepo && Prm.LokalDepoOnay == kYes))) {
    // A quantity of 5 becomes Stra_Exportmik 5 and STra_GCMIK 0. The test for lines without
    // quantities has already run, so this 0 does not turn the line into a mere amount.
    Kalem.Stra_Exportmik = Kalem.STra_GCMIK;
    Kalem.Stra_Exporttype = 1;
    Kalem.STra_GCMIK = 0;
  }
  if (IsOrderOrOfferKind(kind) && Prm.SIPHERTES != kYes) {
    Kalem.STra_testar = DegismisUst.Siparis_Test;
    Kalem.Irsaliyetar = DegismisUst.Siparis_Test;
    Kalem.Stra_FiiliTar = DegismisUst.FiiliTarih;
  }
  if (IsWarehouseVoucherKind(real_kind)) {
    if (Prm.AMBARCIKISTAKODDEGIS == kYes) Kalem.STra_ACIK = Kalem.Ekalan;
    Kalem.STra_SIP_TURU = DegismisUst.CikisYeri;
  }
  if (Prm.ISKONTO5_HESAPLANSI == kYes && KindIn(kind, {afSFat, afSIrs, afAIrs, afSSip}))
    Kalem.STra_GCMIK2 = Kalem.BolgFarr;
  // A date value of 2 or less counts as missing.
  Kalem.Stra_KosTar = DegismisUst.KosulTarihi > 2 ? DegismisUst.KosulTarihi : kZeroDate;
  Kalem.Stra_FiyatTar = DegismisUst.FiyatTarihi > 2 ? DegismisUst.FiyatTarihi : kZeroDate;
  // Both the date and the days are final by now. A due date that the line already has stays.
  if (Prm.vade_tar != kYes && Kalem.Vadetar == kZeroDate) Kalem.Vadetar = Kalem.STra_TAR + Kalem.STra_ODEGUN;
  if (QString(Kalem.Stra_KosulK).trimmed().isEmpty()) Kalem.Stra_KosulK = DegismisUst.KosulKodu;
  if (GercekUst.BaglantiNo > 0) Kalem.BaglantiNo = GercekUst.BaglantiNo;

  if (Prm.Ihrexportmik == u'H' && Flagler.Has(fgIrsdenFata) && Ust.Tipi == ftIhracat &&
      (Ust.Exporttype == ftIhrKayit || Flagler.Has(fgDekIhrIth)) && engine_kind == afSFat) {
    Kalem.STra_GCMIK = Kalem.Stra_Exportmik;
    Kalem.Stra_Exportmik = 0;
  }
  // Units 2 to 5 use places 0 to 3, so unit 3 reads BrCevrim[1]; other units store 0.
  // KalemleriGetir puts a positive factor back into the same place on loading.
  Kalem.CEVRIM = Kalem.Olcubr <= 1 || Kalem.Olcubr > 5 ? 0 : Kalem.BrCevrim[Kalem.Olcubr - 2];
  Kalem.Stra_OnayTipi = GercekUst.OnayTipi;
  Kalem.Stra_OnayNum = GercekUst.OnayNum;
}

// The reader keeps a reference to the caller's query, which must outlive it.
LineKeyReader::LineKeyReader(const TGnlFat& fat, TXQuery& query, TAltFat kind, const QString& number,
                             const QString& customer, QChar mark)
    : query_(query) {
  // An empty set of defaults is replaced by the engine's branch while the text is built. Defaults
  // that the caller has set, as KalemleriGetir does for transfer receipts, are used as they are.
  const QStringList defaults = query.DefaultDBValues;
  const bool own_default = defaults.isEmpty();
  if (own_default) query.DefaultDBValues = {"Sube_Kodu=" + QString::number(fat.SubeKodu())};
  const auto restore = [&] {
    if (own_default) query.DefaultDBValues = defaults;
  };
  // The caller's query must get its defaults back on failure too.
  try {
    // An order's "S" is no mark of its own. The key is read from the line table alone, without the joins
    // that would make its branch column ambiguous.
    const bool order = kind == afASip || kind == afSSip;
    all_ = {.columns = "IncKeyNo",
            .kind = kind,
            .mark = order && mark == QLatin1Char('S') ? QChar() : mark,
            .customer = customer,
            .number = number,
            .plain = true,
            .base_table = true};
    before_ = KalemSorgusuOlustur(all_);
    before_ += "And Sira = ";
    after_ = "\r\n";
    if (!order && !SubeFiltresizMi(fat.Ust)) after_ += "And " + query.WhereXValue();
    // Changed after before_ is built: Key reads a single value, while Keys expects the order
    // number first and the key second.
    all_.columns = "Sira, IncKeyNo";
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

int LineKeyReader::Key(int sequence) const {
  // The query is the caller's and may still carry a table name or master link from other use. They
  // are cleared here and not put back.
  query_.TableName.clear();
  query_.SetMasterFields({});
  QString sql;
  sql.reserve(before_.size() + 12 + after_.size());
  sql += before_;
  sql += QString::number(sequence);
  sql += after_;
  // Only the one value is read: the query makes no fields for it.
  const QVariant key = query_.RecValue(TXQuery::SQLWithNoLock(sql));
  return key.isValid() ? key.toInt() : -1;
}

std::map<int, std::vector<int>> LineKeyReader::Keys() const {
  query_.TableName.clear();
  query_.SetMasterFields({});
  std::map<int, std::vector<int>> keys;
  query_.RecSQL(TXQuery::SQLWithNoLock(KalemSorgusuOlustur(all_) + after_));
  // Rows that share an order number are all kept in one list; a document without lines gives an
  // empty map.
  for (const auto& row : query_) keys[row.Field(0).AsInteger()].push_back(row.Field(1).AsInteger());
  query_.Close();
  return keys;
}

int TGnlFat::IncKeyNoAl(TXQuery& Q, TAltFat AltFat, const QString& GnlFatNo, const QString& CariKod,
                        QChar Yedek, int Sira) const {
  // The statement is built anew on each call, so a loop over one document's lines is cheaper with
  // a single LineKeyReader.
  return LineKeyReader(*this, Q, AltFat, GnlFatNo, CariKod, Yedek).Key(Sira);
}
