// The line pass of a run: each line's unit price, free goods, discounts and footer costs, then its OTV,
// VAT rows and special taxes, in the same loop.

#include "core/business/exchange_rates.h"
#include "core/modules/module_object.h"
#include "platform/base/text.h"
#include "trade/library/document_kinds.h"
#include "trade/totals/totals_run.h"

namespace {

bool In(TAltFat kind, std::initializer_list<TAltFat> kinds) {
  return std::ranges::find(kinds, kind) != kinds.end();
}

// A rate taken off a price: r % of it, or, where discounts are computed the other way, the price divided by
// (1 + r/100).
Ext Indir(const PARAM& prm, Ext price, Ext rate) {
  // At a price of 100 and a rate of 25 this gives 75, or 80 where discounts are computed the other
  // way.
  return IskontoFarkliHesap(prm) ? price / (1 + rate / 100) : price * (1 - rate / 100);
}

// The discount per unit that a rate takes off a price.
Ext IndirimPayi(const PARAM& prm, Ext price, Ext rate) {
  // Must stay the counterpart of Indir: price minus this share equals Indir's result (25 or 20 off
  // 100 at rate 25). The general discounts book the share in the totals and lower the price
  // separately, so a change to one formula alone would pull the two apart.
  return IskontoFarkliHesap(prm) ? price - price / (1 + rate / 100) : rate * price / 100;
}

// The free-goods price of a line that is priced by its second quantity in the export currency.
constexpr char kIhracatMalFazlasiSwitch[] = "MALFAZLASIDOVIZFIYAT";

const char kTevkifatYok[] = "TEVKİFATYOK";

}  // namespace

// Sums the three quantity fields of the line. A KoliStok line counts as 0 while
// Karma_Koli_Uygulamasi is on.
double DocumentTotals::GCMFMik(const TGnlKalem& line) {
  if (line.KoliStok && GV().Karma_Koli_Uygulamasi) return 0;
  return line.STra_GCMIK + line.STra_MALFISK + line.Stra_Exportmik;
}

// The quantity by which LinePrices and LineTaxes multiply and divide. A plain quantity of 0
// becomes 1 so that the divisions hold; a KoliStok line under Karma_Koli_Uygulamasi keeps its 0,
// and LinePass keeps such lines out of both methods.
double DocumentTotals::HesMik(const TGnlKalem& line) {
  const double quantity = GCMFMik(line);
  if (quantity == 0 && !(line.KoliStok && GV().Karma_Koli_Uygulamasi)) return 1;
  return quantity;
}

// Unlike HesMik, this counts KalemHTurEMi lines and KoliStok lines as 1 whatever their quantity,
// and can return 0. Callers that divide use HesapMiktariBirli.
double DocumentTotals::HesapMiktari(const TGnlKalem& line) const {
  if (KalemHTurEMi(line) || line.KoliStok) return 1;
  return GCMFMik(line);
}

double DocumentTotals::HesapMiktariBirli(const TGnlKalem& line) const {
  const double quantity = HesapMiktari(line);
  return quantity == 0 ? 1 : quantity;
}

// Normally rounds the line amount and divides it back, so that unit price times quantity gives a
// rounded amount: if amounts round to two decimals, 3 x 3.333 = 9.999 becomes 10.00 and the unit
// price 3.33333. With the yuvarlama switch the unit price itself is rounded instead. A quantity of
// 0 takes the rounded price directly, as there is nothing to divide by.
double DocumentTotals::KalemBirimFiyati(const TGnlKalem& line, const Run& run) const {
  const Ext quantity = HesapMiktari(line);
  if (quantity == 0) return FiyatYuvarla(line.Yed_Bf);
  if (run.sw.yuvarlama) return FiyatYuvarla(static_cast<double>(quantity * line.Yed_Bf / quantity));
  return static_cast<double>(TutarYuvarla(static_cast<double>(quantity * line.Yed_Bf)) / quantity);
}

Ext DocumentTotals::KdvOrani(const TGnlKalem& line) const {
  // The withholding refund marks a line of rate 0 with 99 for the run; the line still counts with 0.
  if (ust_.TevkifatIade == 1 && line.STra_KDV == 99) return 0;
  return line.STra_KDV;
}

bool DocumentTotals::SigaraKalemiMi(const TGnlKalem& line) const {
  return ust_.Cari.SigaraCari && line.SigaraStok;
}

// Konaklama must be 0 because a document with Konaklama 1 uses Stra_OTVFiyat as the base of its
// accommodation tax in LineTaxes.
bool DocumentTotals::OzelMatrahliKalemMi(const TGnlKalem& line, const Run& run) const {
  return run.sw.kdv_ozel_matrah && line.Stra_OTVFiyat > 0 && line.OtvFlag != 1 && ust_.Konaklama == 0;
}

// A BrCevrim[0] of 1 marks an ordinary line; for a gold line LineTaxes multiplies the gold rate by
// this factor.
bool DocumentTotals::AltinKalemiMi(const TGnlKalem& line) const {
  return prm_.Altin == u'E' && line.BrCevrim[0] != 1;
}

Ext DocumentTotals::KdvHaricFiyat(const TGnlKalem& line, Ext price, const Run& run) const {
  const Ext k = KdvOrani(line) / 100;
  if (SigaraKalemiMi(line)) return price - (line.KartonBF - line.KartonBF / (1 + k));
  if (OzelMatrahliKalemMi(line, run)) return line.Stra_OTVFiyat + (price - line.Stra_OTVFiyat) / (1 + k);
  return price / (1 + k);
}

// On the first assignment a line's own nonzero rate wins over the document's, and
// run.kalem_oranlari records that this happened. A line rate of 0 means no rate of its own, not a
// discount of 0, so the document's rate applies.
double DocumentTotals::GenelIskontoOrani(int n, const TGnlKalem& line, Run& run) const {
  if (run.ilk_atama && line.KalemGenIskOran[n] != 0) {
    run.kalem_oranlari = true;
    return line.KalemGenIskOran[n];
  }
  return ust_.Gen_Isk[n].O;
}

// A running total over the lines so far. LinePrices reads it before and after a line's discounts
// and takes the difference as that line's part.
Ext DocumentTotals::GenelIskontoToplami() const {
  return Ext(ust_.Gen_Isk[0].T) + ust_.Gen_Isk[1].T + ust_.Gen_Isk[2].T;
}

// The value of the line's whole free quantity, rounded once as an amount. In the export case the
// price is STra_GCMIK2 x STra_BF / STra_DOVFIAT, for example 10 x 6 / 2 = 30, and a STra_DOVFIAT
// of 0 gives 0 rather than a division by zero.
double DocumentTotals::MalFazlasiTutari(const TGnlKalem& line, const Run& run) const {
  Ext price = 0;
  if (EczaciFaturasiMi(ust_))
    price = EczaciFiyatiBul(line, ust_, line.STra_BF);
  else if (GetPrgParamBool("IHRACAT", kIhracatMalFazlasiSwitch) && line.KalemSatirAc.S_YEDEK[2] == "E")
    price = line.STra_DOVFIAT == 0 ? 0 : Ext(line.STra_GCMIK2) * line.STra_BF / line.STra_DOVFIAT;
  else
    price = KalemBirimFiyati(line, run);
  return TutarYuvarla(static_cast<double>(price * line.STra_MALFISK));
}

// Lowers KartonBF in the line itself by the general discount, 50 at a rate of 10 becoming 45,
// because LineTaxes takes a cigarette line's VAT base from KartonBF and not from the net price.
void DocumentTotals::SigaraKartonFiyatiIndir(int n, TGnlKalem& line, Run& run) const {
  if (!run.sw.sigara_isk_fiyatli_kdv) return;
  line.KartonBF = line.KartonBF - GenelIskontoOrani(n, line, run) / 100 * line.KartonBF;
}

bool DocumentTotals::OtvSifirlanir() const {
  return prm_.Otv_Sifirla == u'E' && SameTurkish(QString(ust_.Kod2), QString(prm_.Otv_Sifir_Kod2));
}

// Export OTV is tied to pairs of type and kind: ftIhracat with invoices, waybills and proformas,
// ftYurtDisi with afSSip. The line needs flag 1 and the document's Kod2 must match the configured
// one.
bool DocumentTotals::IhracatOtvHesaplanirMi(const TGnlKalem& line) const {
  const TAltFat kind = ust_.FtIrSip;
  if (!SatisTarafi(kind)) return false;
  const bool ihracat = ust_.Tipi == ftIhracat && In(kind, {afSFat, afSIrs, afSProforma});
  const bool yurt_disi = ust_.Tipi == ftYurtDisi && kind == afSSip;
  return (ihracat || yurt_disi) && line.OtvFlag == 1 && prm_.IHR_OTV_HESAPLA == u'E' &&
         SameTurkish(QString(ust_.Kod2), QString(prm_.IHR_OTV_HESAP_KOD2));
}

// Flag 1 lines bear OTV on the sales side and flag 2 lines on the purchase side. A return reverses
// this: on the sales side it needs flag 2, on the purchase side flag 1. Exports are left out
// unless registered as ftIhrKayit or admitted by IhracatOtvHesaplanirMi.
bool DocumentTotals::OtvUygulanir(const TGnlKalem& line) const {
  const TAltFat kind = ust_.FtIrSip;
  const TFatTip type = ust_.Tipi;
  const bool iade = IadeMi(ust_);
  if (SatisTarafi(kind) && line.OtvFlag == 1 &&
      ((type != ftIade && type != ftIhracat && type != ftYurtDisi) ||
       (type == ftIhracat && ust_.Exporttype == ftIhrKayit)))
    return true;
  if (IhracatOtvHesaplanirMi(line)) return true;
  if (AlisTarafi(kind) && !iade && line.OtvFlag == 2) return true;
  if (SatisTarafi(kind) && iade && line.OtvFlag == 2) return true;
  return AlisTarafi(kind) && iade && line.OtvFlag == 1;
}

// OTV of one unit, either a percentage of the price or a fixed amount. With the otv_alis_fiyat
// switch on the sales side, Stra_OTVFiyat is a floor for the base: with a net price of 150, 200 in
// Stra_OTVFiyat and an effective rate of 20, the tax is 40 and not 30.
Ext DocumentTotals::OtvBirim(int index, Ext net_price, Run& run) const {
  TGnlKalem& line = *doc_.YedekKalemler[index];
  Ext unit = 0;
  if (KalemOtvOranliMi(line)) {
    const Ext rate = GetkalemOtvTutar(OtvKaynakKalemi(index)) * OtvOranCarpani();
    const bool otv_price =
        run.sw.otv_alis_fiyat && SatisTarafi(ust_.FtIrSip) && line.Stra_OTVFiyat > net_price;
    unit = rate * (otv_price ? line.Stra_OTVFiyat : net_price) / 100;
  } else {
    // This writes to the line, so the footer costs worked out later from ST_BRAGIR see 1 as well.
    if (line.ST_BRAGIR == 0) line.ST_BRAGIR = 1;
    unit = run.sw.otv_birim_agirlik_carpma ? GetkalemOtvTutar(OtvKaynakKalemi(index))
                                           : KalemBirimOtvTutari(index);
  }
  return OtvSifirlanir() ? 0 : unit;
}

double DocumentTotals::GetkalemOtvTutar(const TGnlKalem& line) { return std::abs(line.Otvtut); }

// Merges by rate: 100 and then 50 at the same rate give one row with a base of 150. A row with
// rate and base both 0 counts as free, so the first loop must not match it when the rate sought is
// 0. A table with neither a matching nor a free row stays unchanged.
void DocumentTotals::KdvDetayaEkle(double amount, double base, double rate) {
  for (TKdvDetay& row : ust_.KDVDetay) {
    if (row.Oran == rate && (row.Oran != 0 || row.Matrah != 0)) {
      row.Matrah += base;
      row.Deger += amount;
      return;
    }
  }
  for (TKdvDetay& row : ust_.KDVDetay) {
    if (row.Oran == 0 && row.Matrah == 0) {
      row = {.Oran = rate, .Deger = amount + row.Deger, .Matrah = base};
      return;
    }
  }
}

// Each line goes through LinePrices and then LineTaxes, which pass values to each other through
// run. The pass adds to the header totals without clearing them first, so repeating it on totals
// already filled would count the lines twice.
void DocumentTotals::LinePass(Run& run) {
  const TAltFat kind = ust_.FtIrSip;
  // Discount 5 read as transport: its region difference is set against the transport cost.
  const QString tanim = TurkishUpper(prm_.ISKONTO5_TANIM);
  if (prm_.ISKONTO5_HESAPLANSI == u'E' && tanim.contains("NAKL") && tanim.contains(u'-')) {
    Trace(17);
    // Only then is the transport cost built up from the lines; otherwise Fat_AltM[0] keeps the
    // value it came with.
    const bool computed = run.ilk_atama && prm_.FAT_ALTM1_HESAPLANSI == u'E';
    if (computed) ust_.Fat_AltM[0] = 0;
    const bool by_cost = (GetSiparisMi(kind) && prm_.sipmaliyet == u'E') ||
                         (FaturaIrsaliyeMi(kind) && prm_.irsmaliyet == u'E') ||
                         (GetDepoBelgesiMi(kind) && prm_.datmaliyet == u'E');
    for (TGnlKalem* line : doc_.YedekKalemler) {
      Trace(18);
      const Ext quantity = Ext(line->STra_GCMIK) + line->STra_MALFISK;
      if (computed) {
        const Ext factor = by_cost ? ust_.BrMaliyet : ust_.Cari.NAKLIYE_KATSAYISI;
        ust_.Fat_AltM[0] +=
            TutarYuvarla(static_cast<double>(quantity * line->ST_BRAGIR * line->ST_NAKT * factor));
      }
      const Ext difference = quantity * line->BolgFarr * line->ST_BRAGIR;
      ust_.Gen_Isk[2].T += static_cast<double>(difference);
      // Keeps the full region difference, while Gen_Isk[2].T is reduced below. LinePrices needs
      // both to give each line its part.
      run.agirlik_toplam += difference;
    }
    Trace(19);
    // The smaller of the two amounts is set against the other. A difference of 100 and a transport
    // cost of 30 leave a discount of 70 and -30 in Fat_AltM[1]; a difference of 40 and a cost of
    // 100 leave no discount and -40.
    if (ust_.Gen_Isk[2].T > ust_.Fat_AltM[0]) {
      ust_.Fat_AltM[1] = -ust_.Fat_AltM[0];
      ust_.Gen_Isk[2].T -= ust_.Fat_AltM[0];
    } else {
      ust_.Fat_AltM[1] = -ust_.Gen_Isk[2].T;
      ust_.Gen_Isk[2].T = 0;
      ust_.Gen_Isk[2].O = 0;
    }
  }

  for (int index = 0; index < static_cast<int>(doc_.YedekKalemler.size()); ++index) {
    TGnlKalem& line = *doc_.YedekKalemler[index];
    // Must be read before the rate is overwritten with the marker. LineWithholding still needs to
    // know that the 99 is not a rate.
    run.iade_isareti = ust_.TevkifatIade == 1 && line.STra_KDV == 0;
    Trace(20);
    if (run.iade_isareti) line.STra_KDV = 99;
    // Such a line has a quantity of 0 in HesMik, so it gets no discounts, taxes or share in the
    // totals.
    if (line.KoliStok && GV().Karma_Koli_Uygulamasi) {
      line.STra_NF = line.STra_BF;
    } else {
      LinePrices(run, index);
      LineTaxes(run, index);
    }
    // The marker must not outlive the line's turn, or anything reading the line after the loop
    // would take 99 for its rate.
    if (run.iade_isareti) line.STra_KDV = 0;
  }
}

// Carries the unit price in run.P from gross to net: OTV out, free goods, line discounts, general
// discounts, footer costs, then VAT out. The order matters because each step works on what the
// previous one left. LineTaxes continues from the same run.P, run.G and run.O, so it has to follow
// for the same line.
void DocumentTotals::LinePrices(Run& run, int index) {
  TGnlKalem& line = *doc_.YedekKalemler[index];
  const TAltFat kind = ust_.FtIrSip;
  const Ext k = KdvOrani(line) / 100;
  const Ext hes_mik = HesMik(line);
  const Ext birli = HesapMiktariBirli(line);

  Trace(21);
  if (ust_.KDV_Dahilmi) {
    run.G = KdvHaricFiyat(line, KalemBirimFiyati(line, run), run);
  } else {
    // Adds the VAT on the price and takes off the part already inside KartonBF: at 18%, a Yed_Bf
    // of 100 with a KartonBF of 59 becomes 118 - 9 = 109. It has to come before KalemBirimFiyati,
    // which reads Yed_Bf.
    if (SigaraKalemiMi(line))
      line.Yed_Bf = static_cast<double>(line.Yed_Bf * (1 + k) - (line.KartonBF - line.KartonBF / (1 + k)));
    run.G = KalemBirimFiyati(line, run);
  }
  Trace(22);
  const double mal_fazlasi = MalFazlasiTutari(line, run);
  ust_.MFaz_IskT += mal_fazlasi;

  Trace(23);
  Ext& P = run.P;
  // With VAT-inclusive prices the discounts work on a price that still contains VAT, and the VAT
  // comes off at the end of this method. When KDVDAHILONCEKDVDUSUL is E, VAT is already out at
  // this point.
  P = ust_.KDV_Dahilmi && prm_.KDVDAHILONCEKDVDUSUL != u'E' ? Ext(KalemBirimFiyati(line, run)) : run.G;

  Trace(24);
  if (OtvUygulanir(line) && ust_.KDV_Dahilmi && !run.sw.ozel_iletisim) {
    Ext otv = 0;
    if (KalemOtvOranliMi(line)) {
      const Ext rate = GetkalemOtvTutar(OtvKaynakKalemi(index)) * OtvOranCarpani();
      // The tax is inside the price, so it is divided out: at a rate of 20, a P of 120 contains 20
      // and goes on as 100. LineTaxes works the OTV out again on the discounted price.
      otv = P - P / (rate / 100 + 1);
    } else {
      otv = OtvBirim(index, P, run);
    }
    if (OtvSifirlanir()) otv = 0;
    P -= otv;
    Trace(25);
  }

  Trace(26);
  const bool eczaci = EczaciFaturasiMi(ust_);
  // Spreads the value of the free goods over all units. With 10 units paid, 2 free and a price of
  // 12, the value is 24 and the unit price 12 - 24 / 12 = 10, so 12 units still make 120.
  // Pharmacist invoices take this off later, after the first line discount.
  if (!eczaci && line.STra_MALFISK != 0) {
    P -= mal_fazlasi / hes_mik;
    line.ToplamMalFIsk = static_cast<double>(mal_fazlasi / hes_mik);
  }

  if (prm_.ISKONTO5 == u'E' && prm_.ISKONTO5_HESAPLANSI == u'E' &&
      In(kind, {afSFat, afSIrs, afAIrs, afSSip, afSProforma}) && prm_.BFISK_ILK == u'E')
    P -= Ext(line.ST_BRAGIR) * line.BolgFarr;

  // Line discounts.
  Trace(27);
  const Ext before_line = P;
  if (line.IskontoMuaf != u'1') {
    const std::array<double, 5> others{line.STra_SatIsk2, line.STra_SatIsk3, line.STra_SatIsk4,
                                       line.STra_SatIsk5, line.STra_SatIsk6};
    // Without steps the rates are added up and applied once: 10 and 5 take 100 to 85. In steps
    // each rate works on what the last one left, giving 85.5. An amount discount comes off after
    // the rates here, but before them in the stepped branch.
    if (run.sw.kademesiz_iskonto) {
      Ext rate = 0;
      for (const double other : others) rate += other;
      if (line.Isk_Flag == itOran) rate += line.STra_SatIsk;
      if (rate > 0) P = Indir(prm_, P, rate);
      if (line.Isk_Flag == itTutar) P -= line.STra_SatIsk;
    } else {
      Trace(28);
      if (line.Isk_Flag == itTutar)
        P -= line.STra_SatIsk;
      else if (line.STra_SatIsk != 0)
        P = Indir(prm_, P, line.STra_SatIsk);
      if (eczaci && line.STra_MALFISK != 0) P -= mal_fazlasi / hes_mik;
      Trace(29);
      for (int n = 0; n < 2; ++n)
        if (others[n] != 0) P = Indir(prm_, P, others[n]);
      Trace(30);
      for (int n = 2; n < 5; ++n)
        if (others[n] != 0) P = Indir(prm_, P, others[n]);
    }
    Trace(31);
  }
  Trace(32);
  // The discount is rounded as a line amount and the unit price rebuilt from it, so that Sat_IskT
  // and the net price agree. For 3 units at 0.333 off, with rounding to two decimals, the line
  // discount is 1.00 and each unit carries 0.33333.
  const double line_discount = TutarYuvarla(static_cast<double>((before_line - P) * hes_mik));
  line.ToplamIsk = hes_mik == 0 ? line_discount : static_cast<double>(line_discount / hes_mik);
  ust_.Sat_IskT += line_discount;
  P = before_line - line.ToplamIsk;

  // General discounts.
  Trace(33);
  if (line.IskontoMuaf != u'1') {
    const Ext before_general = P;
    // The totals as they stood before this line; later differences against T0 give this line's
    // general discounts alone.
    const Ext T0 = GenelIskontoToplami();
    const bool iskonto5 = prm_.ISKONTO5 == u'E' && prm_.ISKONTO5_HESAPLANSI == u'E';
    // Here all three rates work on the same price, so 10 and 5 on 100 take off 15 instead of the
    // 14.5 of the stepped branch.
    if (run.sw.kademesiz_genel_iskonto && !iskonto5) {
      Trace(34);
      for (int n = 0; n < 3; ++n) {
        const double rate = GenelIskontoOrani(n, line, run);
        if (rate != 0)
          ust_.Gen_Isk[n].T += static_cast<double>(hes_mik * IndirimPayi(prm_, before_general, rate));
      }
      Trace(35);
      P = before_general - (GenelIskontoToplami() - T0) / birli;
    } else {
      for (int n = 0; n < 2; ++n) {
        const double rate = GenelIskontoOrani(n, line, run);
        if (rate == 0) continue;
        ust_.Gen_Isk[n].T += static_cast<double>(hes_mik * IndirimPayi(prm_, P, rate));
        P = Indir(prm_, P, rate);
        Trace(36);
        SigaraKartonFiyatiIndir(n, line, run);
      }
      const bool bolge_kinds = In(kind, {afSFat, afSIrs, afAIrs, afSSip, afSSIrs, afSAIrs, afSProforma});
      // For these kinds, with discount 5 computed, the third slot holds an amount to be shared out
      // by region difference and not a rate. Otherwise it is an ordinary third step.
      if (!iskonto5 || !bolge_kinds) {
        const double rate = GenelIskontoOrani(2, line, run);
        if (rate != 0) {
          ust_.Gen_Isk[2].T += static_cast<double>(hes_mik * IndirimPayi(prm_, P, rate));
          // Rebuilds the price from everything booked for this line so far, which includes the
          // first two discounts, so they must not be taken off again.
          P = before_general - (GenelIskontoToplami() - T0) / birli;
          SigaraKartonFiyatiIndir(2, line, run);
        }
      } else if (prm_.BFISK_ILK == u'H' && ust_.Gen_Isk[2].T != 0) {
        Trace(37);
        // Without a region-difference weight the line takes no share.
        if (run.agirlik_toplam != 0)
          P -= Ext(line.ST_BRAGIR) * ust_.Gen_Isk[2].T / run.agirlik_toplam * line.BolgFarr;
        SigaraKartonFiyatiIndir(2, line, run);
      }
    }
    Ext correction = 0;
    // Spreads the previous result's YuvGenIsk over the lines in proportion to their general
    // discounts. With 0.05 to spread, a line holding 40 of a total of 200 takes 0.01, divided by
    // its quantity. The test for 0 also guards the division.
    if (run.onceki && run.onceki->YuvGenkIskTop != 0) {
      correction = (GenelIskontoToplami() - T0) * run.onceki->YuvGenIsk / run.onceki->YuvGenkIskTop / birli;
      P -= correction;
    }
    line.ToplamIsk += static_cast<double>((GenelIskontoToplami() - T0) / birli + correction);
  }

  // Footer costs carried by the line.
  Trace(38);
  const Ext quantity = Ext(line.STra_GCMIK) + line.STra_MALFISK;
  const bool by_cost = In(kind, {afSSip, afASip}) ? prm_.sipmaliyet == u'E'
                       : FaturaIrsaliyeMi(kind)   ? prm_.irsmaliyet == u'E'
                       : GetDepoBelgesiMi(kind)   ? prm_.datmaliyet == u'E'
                                                  : false;
  // Transport is added on the first assignment of a new document, and only when
  // ISKONTO5_HESAPLANSI is H, because with E LinePass may have worked out Fat_AltM[0] already. The
  // nakliye_destegi case for afSSip is not tied to the first assignment and adds its cost in each
  // pass.
  if (prm_.FAT_ALTM1_VARMI == u'E') {
    if (prm_.Kaplama == u'E' && run.ilk_atama && line.Ecza_fat_tip == 1) {
      Trace(46);
      ust_.Fat_AltM[0] +=
          TutarYuvarla(static_cast<double>(Ext(line.ST_BRAGIR) * line.STra_GCMIK * line.ST_NAKT));
    } else if ((run.ilk_atama && doc_.Yeni && prm_.FAT_ALTM1_HESAPLANSI == u'E' &&
                prm_.ISKONTO5_HESAPLANSI == u'H') ||
               (run.sw.nakliye_destegi && kind == afSSip)) {
      const Ext transport = quantity * line.ST_BRAGIR * line.ST_NAKT;
      if (by_cost) {
        Trace(47);
        ust_.Fat_AltM[0] += TutarYuvarla(static_cast<double>(transport * ust_.BrMaliyet));
      } else if (run.sw.nakliye_destegi && kind == afSSip) {
        Trace(48);
        // Lines with an amount discount or a discount of 100% bring no transport cost here. This
        // part uses the coefficient of TesCari, while the one for Fat_AltM[1] below uses that of
        // Cari.
        if (line.Isk_Flag == itOran && line.STra_SatIsk != 100)
          ust_.Fat_AltM[0] += TutarYuvarla(static_cast<double>(transport * ust_.TesCari.NAKLIYE_KATSAYISI));
      } else if (!run.sw.nakliye_destegi) {
        Trace(48);
        ust_.Fat_AltM[0] += TutarYuvarla(static_cast<double>(transport * ust_.Cari.NAKLIYE_KATSAYISI));
      }
    }
  }
  if (prm_.FAT_ALTM2_VARMI == u'E' && prm_.FAT_ALTM2_HESAPLANSI == u'E' && run.ilk_atama && doc_.Yeni) {
    Trace(49);
    // The base is the gross price for B, the net price for N and 0 for other settings. The rate
    // applies per thousand of the quantity: 500 units at a rate of 2 on a base of 100 add 0.5 x 2
    // x 100 = 100.
    const Ext base = prm_.FON_BRUT_NET == u'B' ? run.G : prm_.FON_BRUT_NET == u'N' ? P : 0;
    ust_.Fat_AltM[1] +=
        TutarYuvarla(static_cast<double>(Ext(line.STra_GCMIK) / 1000 * prm_.SIGORTA_FON_ORANI * base));
  }
  if (prm_.FAT_ALTM2_VARMI == u'E' && run.sw.nakliye_destegi && kind == afSSip) {
    Trace(50);
    ust_.Fat_AltM[1] += TutarYuvarla(
        static_cast<double>(quantity * line.ST_BRAGIR * line.ST_NAKT * ust_.Cari.NAKLIYE_KATSAYISI));
  }

  Trace(51);
  // Gold lines keep their VAT at this point, since only their labour is taxed and LineTaxes takes
  // that part out itself.
  if (prm_.KDVDAHILONCEKDVDUSUL != u'E' && !AltinKalemiMi(line) && ust_.KDV_Dahilmi)
    P = KdvHaricFiyat(line, P, run);
  // run.O is shared by all lines, so it is cleared here to keep one line's OTV out of the next.
  run.O = 0;
  line.STra_NF = static_cast<double>(Checked(P));
}

// Works from the prices LinePrices has just left in run. OTV comes first because it can enter the
// net total and the VAT base; then follow the VAT on free goods, the net total, the VAT row and
// the remaining taxes. A line makes at most one VAT row, either as gold, with a special base, or
// as an ordinary line.
void DocumentTotals::LineTaxes(Run& run, int index) {
  TGnlKalem& line = *doc_.YedekKalemler[index];
  const TAltFat kind = ust_.FtIrSip;
  const bool iade = IadeMi(ust_);
  const bool kdv_dahil = ust_.KDV_Dahilmi;
  const bool oiv = run.sw.ozel_iletisim;
  const Ext hes_mik = HesMik(line);
  const Ext rate = KdvOrani(line);
  // The rate of the line's VAT row: a withholding refund's line of rate 0 makes a row of the marker 99 with
  // the VAT it was given, while every amount is still worked out at 0.
  const Ext row_rate = line.STra_KDV;
  const Ext k = rate / 100;
  Ext& P = run.P;
  Ext& O = run.O;
  // Cleared for each line, because LineWithholding reads the VAT row of this line from these three
  // fields.
  run.kdv_satiri = false;
  run.kdv_matrah = 0;
  run.kdv_orani = 0;

  Trace(52);
  Ext otv_ilk = 0;
  if (!OtvUygulanir(line)) {
    // A line that bears no OTV otherwise keeps the Stra_Otv it came with, and the steps below go
    // on using it.
    if (!doc_.Yeni && ust_.Tipi == ftYurtDisi && !IhracatOtvHesaplanirMi(line)) line.Stra_Otv = 0;
  } else {
    Trace(53);
    O = OtvBirim(index, P, run);
    Trace(54);
    const bool alis = In(kind, {afAFat, afAIrs, afASip, afAlTalep, afAlTeklif}) && !iade && line.OtvFlag == 2;
    const bool satis_iade =
        iade && In(kind, {afSFat, afSIrs, afSSip, afSatTalep, afSatTeklif, afSProforma}) && line.OtvFlag == 2;
    if (run.sw.modul_otv && !oiv && (alis || satis_iade) && !OtvSifirlanir()) {
      line.STra_NF += static_cast<double>(O);
      P = line.STra_NF;
    }
    Trace(55);
    // Kept before zeroing, so that TmpOTV still totals the tax that OtvSifirlanir removes from
    // OTV.
    otv_ilk = O;
    if (OtvSifirlanir()) {
      line.Otvtut = 0;
      O = 0;
    }
    // With VAT-inclusive prices the OTV goes into P for the net total and is taken off again
    // before the VAT row. The two conditions have to stay in step.
    if (kdv_dahil && !oiv) {
      line.STra_NF += static_cast<double>(O);
      P = line.STra_NF;
    }
    line.Stra_Otv = static_cast<double>(O);
  }

  Trace(56);
  Ext F = 0;
  if (line.STra_MALFISK != 0 && prm_.MAL_FAZLASI_KDVSI == u'E' && !line.KoliStok)
    F = rate * line.STra_MALFISK * (prm_.MALFAZKDVSIBRUTNET == u'B' ? run.G : P) / 100;
  ust_.MalFazlasiKdvsi += static_cast<double>(F);
  // Turns the VAT on free goods back into its base: 2 free units at 50 and 18% give 18 of VAT and
  // a base of 100. A rate of 0 has no base to recover.
  const Ext mf_matrah = rate == 0 ? 0 : F * 100 / rate;
  Trace(57);

  const bool satis_kinds = In(kind, {afSFat, afSIrs, afSSip, afSatTalep, afSatTeklif, afSProforma});
  // When this holds, a gold line skips the labour calculation and is taxed through the ordinary
  // VAT row below.
  const bool altin_atla =
      line.Stra_Otv > 0 && !kdv_dahil &&
      ((satis_kinds && !iade) ||
       (In(kind, {afAFat, afAIrs, afASip, afAlTalep, afAlTeklif}) && prm_.musteri_risk_borcalac == u'H') ||
       (iade && satis_kinds && AlisC_Yedek13() == "H"));
  // Gold labour bears VAT of its own, which a line of rate 0 has not. Such a gold line enters the total with
  // its labour's VAT below; every other gold line enters it here, as any line does, and only once.
  const bool altin = AltinKalemiMi(line) && !altin_atla && rate > 0 && row_rate > 0;
  const bool ozel_matrah = OzelMatrahliKalemMi(line, run);
  if (prm_.MAL_FAZLASI_KDVSI == u'E' && !kdv_dahil) {
    if (!altin) run.net_toplam += hes_mik * P;
  } else if (!altin) {
    if (ozel_matrah && kdv_dahil) {
      run.net_toplam += hes_mik * line.Yed_Bf;
    } else if (SigaraKalemiMi(line)) {
      run.net_toplam += hes_mik * P;
    } else {
      const Ext amount = hes_mik * P;
      run.net_toplam += amount;
      // Without a previous result, the amounts are gathered by rate in run.sonuc. With one, each
      // line gives up its part of the rounding difference: if the rate's total was 100.004 and
      // rounds to 100.00, a line of 50.002 gives up 0.002, and the lines together meet the rounded
      // total.
      if (rate != 0 && kdv_dahil) {
        if (!run.onceki) {
          KdvDahilOranSatirinaEkle(run.sonuc, static_cast<double>(amount), static_cast<double>(rate));
        } else if (const TYuvKdv* row = YuvKdvSatiri(*run.onceki, static_cast<double>(rate));
                   row && row->Matrah > 0) {
          const Ext S = row->Matrah;
          run.net_toplam -= amount * (S - TutarYuvarla(row->Matrah)) / S;
        }
      }
    }
  }

  const double gekap = line.KalemDetay.GEKAPTutar + line.KalemDetay.GEKAPAmbTutar;
  bool altin_islendi = false;
  bool ozel_satir = false;
  Trace(58);
  if (row_rate > 0) {
    if (altin) {
      altin_islendi = true;
      const Ext gold =
          TutarYuvarla(DovizKuruGetir(line.DOVTIP, ust_.Tarih, AltinCarisi()) * line.BrCevrim[0]);
      // What the line costs beyond its gold value; the VAT below is worked out on this part alone,
      // at a fixed 18%.
      const Ext labour = TutarYuvarla(static_cast<double>(hes_mik * P - hes_mik * gold));
      // A line whose net price is 0 has no effective rate, and makes no VAT row.
      if (kdv_dahil) {
        // Takes the labour's VAT out of the price and expresses it as a rate on the whole net
        // amount. For one unit at 1118 with 1000 of gold, labour is 118 and its VAT 18, so P
        // becomes 1100 and the row's rate about 1.64.
        P = line.STra_NF - (labour - labour / 1.18L) / hes_mik;
        if (P != 0) {
          const double effective =
              RoundDecimal(2, static_cast<double>((labour - labour / 1.18L) / (hes_mik * P) * 100));
          AddLineVat(run, 0, static_cast<double>(mf_matrah + hes_mik * P), effective);
        }
        run.net_toplam += hes_mik * P;
        line.STra_NF = static_cast<double>(P);
      } else {
        const Ext vat = labour * 0.18L;
        if (P != 0) {
          const double effective =
              static_cast<double>(RoundDecimal(2, static_cast<double>(vat)) / hes_mik / P * 100);
          AddLineVat(run, 0, static_cast<double>(mf_matrah + hes_mik * P), effective);
        }
        run.net_toplam += hes_mik * P;
      }
    }
    Trace(59);
    if (!altin_islendi) {
      // Only part of the price is taxed: a net price of 100 with a Kul_Mik of 50 and a
      // Stra_OTVFiyat of 80 gives a base of 60 per unit.
      if (GumusTevkifatliKalemMi(line, run) && !kdv_dahil) {
        ozel_satir = true;
        AddLineVat(run, 0,
                   static_cast<double>(hes_mik * (line.STra_NF - line.Kul_Mik * line.Stra_OTVFiyat / 100)),
                   static_cast<double>(row_rate));
      } else if (ozel_matrah) {
        ozel_satir = true;
        // Only the margin over Stra_OTVFiyat is taxed. For 2 units at a net 100 with 60 there, the
        // base is 80. With VAT-inclusive prices both figures lose their VAT first: 118 and 59 at
        // 18% leave 100 - 50 = 50 per unit.
        const Ext X = kdv_dahil ? line.Stra_OTVFiyat / (1 + k) : Ext(line.Stra_OTVFiyat);
        const Ext Y = kdv_dahil ? line.Yed_Bf / (1 + k) : Ext(line.STra_NF);
        AddLineVat(run, 0, static_cast<double>(hes_mik * (Y - X)), static_cast<double>(row_rate));
        if (kdv_dahil) OzelMatrahTablosunaEkle(run, hes_mik * (Y - X), static_cast<double>(row_rate));
      }
    }
  }

  Trace(60);
  if (OtvSifirlanir()) O = 0;
  if (line.Stra_Otv > 0 && kdv_dahil && !oiv) {
    P -= O;
    line.STra_NF = static_cast<double>(P);
  }

  Trace(62);
  // The flags keep a line that was already handled above from making a second row. A rate of 0
  // makes no row, apart from the refund marker.
  if (!altin_islendi && row_rate > 0 && !ozel_satir) {
    const bool satis_kinds = In(kind, {afSFat, afSIrs, afSSip, afSatTalep, afSatTeklif, afSProforma});
    const bool otv_matrahta =
        line.Stra_Otv > 0 && !oiv &&
        ((In(kind, {afSFat, afSIrs, afSSip, afSSIrs, afSatTalep, afSatTeklif, afSProforma}) && !iade) ||
         (AlisTarafi(kind) && !iade && prm_.musteri_risk_borcalac == u'H') ||
         (iade && satis_kinds && AlisC_Yedek13() == "H") ||
         (iade && In(kind, {afAFat, afAIrs, afASip, afAlTalep, afAlTeklif})));
    // In these documents OTV belongs to the VAT base: a P of 100 and an O of 20 for 2 units give
    // 240, before free goods and GEKAP are added.
    if (otv_matrahta) {
      AddLineVat(run, 0, static_cast<double>(hes_mik * (P + O) + mf_matrah + gekap),
                 static_cast<double>(row_rate));
    } else if (SigaraKalemiMi(line)) {
      // The base comes from the carton price and not the net price: a KartonBF of 59 at 18% gives
      // 50 per unit.
      AddLineVat(run, 0, static_cast<double>(hes_mik * line.KartonBF / (1 + k)),
                 static_cast<double>(row_rate));
    } else if (kdv_dahil || prm_.KDVHARICBRUTNET != u'E') {
      // The row normally gathers only a base, with 0 as its VAT amount. A withholding refund
      // passes on the VAT recorded in the line, which cannot be derived from a rate of 0.
      const double amount = ust_.TevkifatIade != 0 ? line.KalemDetay.KdvTutar : 0;
      AddLineVat(run, amount, static_cast<double>(hes_mik * P + mf_matrah + gekap),
                 static_cast<double>(row_rate));
    } else {
      const double amount = ust_.TevkifatIade != 1 ? 0 : line.KalemDetay.KdvTutar;
      // With KDVHARICBRUTNET set to E the base is the gross price, so the discounts do not lower
      // it.
      AddLineVat(run, amount, static_cast<double>(hes_mik * line.STra_BF + mf_matrah),
                 static_cast<double>(row_rate));
    }
  }

  Trace(63);
  if (doc_.KdvTop && ust_.Tipi != ftIhracat) {
    const QString code = KdvIstisnaKodu(line);
    const Ext net = hes_mik * line.STra_NF;
    const Ext vat = rate > 0 ? hes_mik * rate * P / 100 + F : 0;
    // Lines with the same code share one record, whose KdvOran stays that of the line that opened
    // it.
    if (TKdvOzelRec* found = doc_.KdvTop->FindRecord(code)) {
      found->NetToplam += static_cast<double>(net);
      found->KdvToplami += static_cast<double>(vat);
    } else {
      doc_.KdvTop->Add(code, {.Deger = code,
                              .KdvOran = static_cast<double>(rate),
                              .NetToplam = static_cast<double>(net),
                              .KdvToplami = static_cast<double>(vat)});
    }
  }

  Trace(64);
  // Each line is rounded before it is added, so the header totals are sums of rounded line
  // amounts.
  ust_.OTV += TutarYuvarla(static_cast<double>(hes_mik * line.Stra_Otv));
  ust_.TmpOTV += TutarYuvarla(static_cast<double>(hes_mik * otv_ilk));
  ust_.GekapTutar += TutarYuvarla(gekap);
  if (line.OtvTevkifat) line.KalemDetay.OTVTevTutar = static_cast<double>(-line.Stra_Otv * hes_mik);

  // Withholding tax of services, carried by a footer cost.
  line.KalemDetay.StopajTutar = 0;
  if (prm_.STOPAJUYGULAMASI != 0 && (HizmetKoduMu(line.STra_KOD) || run.sw.stopaj_tum_stoklar)) {
    line.KalemDetay.StopajTutar =
        static_cast<double>(line.KalemDetay.StopajOran * hes_mik * line.STra_NF / 100);
    // The setting also selects the footer cost, 1 to 3 standing for Fat_AltM[0] to [2]. Other
    // nonzero values still fill the line's StopajTutar but touch no footer cost.
    if (prm_.STOPAJUYGULAMASI >= 1 && prm_.STOPAJUYGULAMASI <= 3)
      ust_.Fat_AltM[prm_.STOPAJUYGULAMASI - 1] -= TutarYuvarla(line.KalemDetay.StopajTutar);
  }

  // Accommodation tax.
  if (prm_.KONAKLAMA >= 1 && prm_.KONAKLAMA <= 3 && ust_.Konaklama == 1 && prm_.KONVERORAN > 0 &&
      !GetDiplomatikFat()) {
    // For 3 units with a Stra_OTVFiyat of 500 and a rate of 2 the tax is 30. It goes to the footer
    // cost that KONAKLAMA selects, unrounded when the yuvarlama switch is on.
    const double tax = static_cast<double>(hes_mik * line.Stra_OTVFiyat * prm_.KONVERORAN / 100);
    ust_.Fat_AltM[prm_.KONAKLAMA - 1] += run.sw.yuvarlama ? tax : TutarYuvarla(tax);
  }

  run.holding_toplam += Ext(line.HoldingTax) * hes_mik * line.STra_NF / 100;

  // Has to come after the VAT row and the final net price, as it reads both.
  if (run.sw.satir_bazi_tevkifat) LineWithholding(run, line, rate);
}

// The VAT rows of LineTaxes go through here rather than straight to KdvDetayaEkle, so that
// LineWithholding can find the line's own base and rate.
void DocumentTotals::AddLineVat(Run& run, double amount, double base, double rate) {
  KdvDetayaEkle(amount, base, rate);
  run.kdv_satiri = true;
  run.kdv_matrah += base;
  run.kdv_orani = rate;
}

void DocumentTotals::OzelMatrahTablosunaEkle(Run& run, Ext base, double rate) {
  for (OzelMatrahSatiri& row : run.ozel_matrah) {
    if (row.Oran == rate && (row.Oran != 0 || row.Matrah != 0)) {
      row.Matrah += base;
      return;
    }
  }
  for (OzelMatrahSatiri& row : run.ozel_matrah) {
    if (row.Oran == 0 && row.Matrah == 0) {
      row = {.Oran = rate, .Kdv = 0, .Matrah = base};
      return;
    }
  }
}

void DocumentTotals::KdvDahilOranSatirinaEkle(TYuvFarklari& result, double amount, double rate) {
  // YuvKdvSatiri returns a const row, but result is not const here, so writing through the cast is
  // allowed.
  if (TYuvKdv* row = const_cast<TYuvKdv*>(YuvKdvSatiri(result, rate))) {
    row->Matrah += amount;
    return;
  }
  // A rate of 0 marks a free row, which is why the caller passes in only lines with a nonzero
  // rate.
  for (TYuvKdv& row : result.YuvKDV) {
    if (row.Oran == 0) {
      row.Oran = rate;
      row.Matrah += amount;
      return;
    }
  }
}

const TYuvKdv* DocumentTotals::YuvKdvSatiri(const TYuvFarklari& result, double rate) {
  // A rate of 0 finds nothing, since it would otherwise match a free row.
  for (const TYuvKdv& row : result.YuvKDV)
    if (row.Oran == rate && rate != 0) return &row;
  return nullptr;
}

bool DocumentTotals::GumusTevkifatliKalemMi(const TGnlKalem& line, const Run& run) const {
  return run.sw.gumus_tevkifat && line.Kul_Mik != 0;
}

// Withholds a fraction of the VAT on the line's own row and stores it as a negative amount. At a
// base of 1000, a rate of 20 and a fraction of 5/10, the VAT is 200 and the result -100. A line
// without a VAT row withholds 0.
void DocumentTotals::LineWithholding(Run& run, TGnlKalem& line, Ext rate) {
  TGnlKalemDetay& detail = line.KalemDetay;
  // The marker text switches withholding off for this line, and clearing the fields removes
  // anything an earlier calculation stored.
  if (detail.EKBILGI2 == kTevkifatYok) {
    detail.F_YEDEK[0] = 0;
    detail.F_YEDEK[1] = 0;
    detail.STHAR_TEVKIFAT = 0;
    return;
  }
  if (!KalemTevkifatliMi(line)) return;
  // The VAT of the line's own row, at that row's rate; a withholding refund's marker is no rate.
  const Ext row_rate = run.iade_isareti ? 0 : run.kdv_orani;
  const Ext vat = run.kdv_satiri ? run.kdv_matrah * row_rate / 100 : 0;
  Ext withheld = 0;
  // A fraction already in the line wins over the active code. The code's fraction is written into
  // the line, so a later run finds it there and uses it.
  if (detail.F_YEDEK[0] > 0 && detail.F_YEDEK[1] > 0) {
    withheld = -vat * detail.F_YEDEK[0] / detail.F_YEDEK[1];
  } else {
    const TTevkifatKod& code = doc_.TevkifatQ->AktifTevKod();
    withheld = -vat * code.FPay / code.FPayda;
    detail.F_YEDEK[0] = code.FPay;
    detail.F_YEDEK[1] = code.FPayda;
  }
  detail.STHAR_TEVKIFAT = static_cast<double>(withheld);
  const Ext quantity = GCMFMik(line) > 0 ? GCMFMik(line) : 1;
  // The amount the withholding relates to, with VAT included: 10 units at a net 100 and 20% give
  // 1200. A quantity of 0 or less counts as 1.
  const Ext base = quantity * line.STra_NF * (1 + rate / 100);
  if (TTevkifatDetay* found = doc_.TevkifatTop->FindRecord(line.TDKod2)) {
    found->Tutar += static_cast<double>(withheld);
    found->TevkifatHesapTutar += static_cast<double>(base);
  } else {
    doc_.TevkifatTop->Add(line.TDKod2, {.TDKod2 = line.TDKod2,
                                        .Tutar = static_cast<double>(withheld),
                                        .TevkifatKod = doc_.TevkifatQ->AktifTevKod().FEDevletTevKod,
                                        .TevkifatHesapTutar = static_cast<double>(base)});
  }
  // Keeps a second set of totals by VAT rate, with the rate's text as the key; lines that withhold
  // nothing open no record.
  if (prm_.TEV_KDV_KOD_DEGIS == u'E' && withheld != 0) {
    const QString key = QString::number(static_cast<double>(rate));
    if (TTevkifatKdvDetay* found = doc_.TevkifatKdvTop->FindRecord(key))
      found->Tutar += static_cast<double>(withheld);
    else
      doc_.TevkifatKdvTop->Add(key,
                               {.Tutar = static_cast<double>(withheld),
                                .Kdv = static_cast<double>(rate),
                                .MuhKod = TevkifatKdvHesapKodu(line.STra_GC, static_cast<double>(rate))});
  }
}

// Chooses the account whose gold rate LineTaxes asks for. A local depot transfer uses the second
// account code, and warehouse entries and exits name an account only when CikisYeri is F.
QString DocumentTotals::AltinCarisi() const {
  switch (ust_.FtIrSip) {
    case afLokalDepo:
      return ust_.Cari_Kod2;
    case afAmbarG:
    case afAmbarC:
      return ust_.CikisYeri == u'F' ? ust_.Cari.Kod : QString();
    default:
      return ust_.Cari.Kod;
  }
}
