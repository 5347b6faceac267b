// The header pass of a run: due amounts, transport, the VAT of each VAT row, the gross amount and the grand
// total, and what the second run and the due tree need of them.

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "trade/posting/document_predicates.h"
#include "trade/totals/totals_run.h"

namespace {

bool In(TAltFat kind, std::initializer_list<TAltFat> kinds) {
  return std::ranges::find(kinds, kind) != kinds.end();
}

const char kTevkifat[] = "TEVKİFAT";

// Chooses the parameter set from which a branch's VAT rates are reread. Requests and quotes have
// their own sets; the other kinds fall back to the purchase or sales invoice set by their
// direction.
TKavModulPrm ParameterKindOf(TAltFat kind) {
  switch (kind) {
    case afAlTalep:
      return PRM_ATALEP;
    case afAlTeklif:
      return PRM_ATEKLIF;
    case afSatTalep:
      return PRM_STALEP;
    case afSatTeklif:
      return PRM_STEKLIF;
    default:
      return AltFatInfo(kind).direction == u'G' ? PRM_AFATURA : PRM_SFATURA;
  }
}

}  // namespace

// Rebuilds the due tree from the lines, adding up lines that share due days and project. An amount
// normally includes OTV and VAT: net 10, OTV 1, quantity 5 and VAT 20 give 11 * 5 * 1.2 = 66.
// Lines of type 'E' leave the quantity out, and the registered export case counts net price times
// quantity alone.
void DocumentTotals::DueAmountsByLine() {
  doc_.VadeTop->Clear();
  const bool kayitli = TecilTerkinFaturasiMi(ust_, prm_) &&
                       (ust_.Exporttype == ftIhrKayit || ust_.Exporttype == ftIhrKurFarki);
  for (std::size_t index = 0; index < doc_.YedekKalemler.size(); ++index) {
    const TGnlKalem& line = *doc_.YedekKalemler[index];
    const TGnlKalem& current = *doc_.Kalemler[index];
    const QString key = VadeProjeKey(line.STra_ODEGUN, line.ProjeKodu);
    TVadeProje* found = doc_.VadeTop->FindRecord(key);
    const Ext quantity = found ? Ext(current.STra_GCMIK) + current.STra_MALFISK : Ext(GCMFMik(current));
    const Ext vat = 1 + Ext(line.STra_KDV) / 100;
    Ext amount = 0;
    if (KalemHTurEMi(line))
      amount = (Ext(line.Stra_Otv) + line.STra_NF) * vat;
    else if (kayitli)
      amount = Ext(line.STra_NF) * quantity;
    else
      amount = (Ext(line.Stra_Otv) + line.STra_NF) * quantity * vat;
    if (found)
      found->Tutar += static_cast<double>(amount);
    else
      doc_.VadeTop->Add(
          key,
          {.VadeGunu = line.STra_ODEGUN, .ProjeKodu = line.ProjeKodu, .Tutar = static_cast<double>(amount)});
  }
}

TNakliyeYapi DocumentTotals::NakliyeYapiBul(const QString& account, const QString& tonnage_column,
                                            const QString& ratio_column) const {
  try {
    // The columns come from program parameters; only the extra columns of current accounts are read.
    TXQuery columns("SELECT * FROM CASABITEK WHERE 1 = 2");
    // The query above returns no rows and serves for its field list alone. Both names are joined
    // into the next statement unquoted, so each must be an existing column and a plain identifier
    // before that statement is built.
    if (!columns.FindField(tonnage_column) || !columns.FindField(ratio_column) ||
        !IsIdentifier(tonnage_column) || !IsIdentifier(ratio_column))
      return {};
    TXQuery query("SELECT " + tonnage_column + ", " + ratio_column +
                  " FROM CASABITEK WHERE CARI_KOD=" + SQLQuotedStr(account));
    if (query.Eof()) return {};
    return {.Tonaj = query.Field(0).AsFloat(), .Oran = query.Field(1).AsFloat()};
  } catch (const Exception&) {
    return {};
  }
}

double DocumentTotals::AgirlikToplami() const {
  Ext total = 0;
  for (const TGnlKalem* line : doc_.Kalemler)
    total += (Ext(line->STra_GCMIK) + line->STra_MALFISK + line->Stra_Exportmik) * line->ST_BRAGIR;
  return static_cast<double>(total);
}

// The order of steps matters. Footer costs must be settled before they enter the VAT bases, the
// bases before the VAT of the rows, and the VAT before the gross amount and grand total, which are
// derived from it. Withholding limits, due splits and discount rates then read those totals. The
// exemption check comes last because it may compute the whole document again, replacing what this
// pass wrote.
void DocumentTotals::HeaderPass(Run& run) {
  const TAltFat kind = ust_.FtIrSip;
  auto& costs = ust_.Fat_AltM;

  Trace(65);
  if (ust_.OdeKod.trimmed().isEmpty() && prm_.vade_gun == u'E') DueAmountsByLine();

  Trace(66);
  if (GetPrgParamBool("FATURA", "NAKLIYETONAJSAHA") && GetPrgParamBool("FATURA", "NAKLIYEORANSAHA")) {
    const TNakliyeYapi transport =
        NakliyeYapiBul(ust_.TesCari.Kod, ReadPrgParam("FATURA", "NAKLIYETONAJSAHA"),
                       ReadPrgParam("FATURA", "NAKLIYEORANSAHA"));
    // Scaling a cost that the run did not compute anew would scale it again at every computation.
    if (AgirlikToplami() >= transport.Tonaj)
      costs[0] = 0;
    else if (altm1_yeniden_)
      costs[0] = costs[0] * transport.Oran;
  }
  Trace(67);
  if (run.sw.nakliye_destegi && kind == afSSip) {
    // The second cost is capped by the first and made negative: with costs of 100 and 150 it
    // becomes -100. A value already negative keeps its size, so the second run leaves it
    // unchanged.
    costs[1] = std::min(costs[1], costs[0]);
    costs[1] = -std::abs(costs[1]);
  }
  Trace(68);
  if (IsCultureEgypt() && GetPrgParamBool("FATURA", "EKMALIYETSAHA")) {
    // The parameter holds a cost number from 1 to 3, which maps to index 0 to 2. Text that is not
    // a number converts to 0 and is ignored.
    const int cost = ReadPrgParam("FATURA", "EKMALIYETSAHA").trimmed().toInt();
    if (cost >= 1 && cost <= 3) costs[cost - 1] = static_cast<double>(-run.holding_toplam);
  }

  // An export invoice carries no VAT on transport and insurance; a document that is no longer one takes the
  // branch's rates again.
  if (ust_.Tipi == ftIhracat && ust_.Exporttype != ftIhrKayit && ust_.Exporttype != ftIhrKurFarki &&
      prm_.EFATIHRACAT) {
    prm_.SIGORTA_FON_KDV_ORAN = 0;
    prm_.NAKLIYE_KDV_ORANI = 0;
  } else if (prm_.SIGORTA_FON_KDV_ORAN == 0 || prm_.NAKLIYE_KDV_ORANI == 0) {
    // The zeros set above go into the parameters that the engine itself holds, so they outlast
    // this run. That is why a rate of 0 is read again from the branch here, while a rate other
    // than 0 is kept.
    const ParameterRow branch = GetCachedQuery(ParameterKindOf(kind), ust_.Sube);
    if (branch.Found()) {
      if (prm_.SIGORTA_FON_KDV_ORAN == 0) prm_.SIGORTA_FON_KDV_ORAN = branch.Integer("SIGORTA_FON_KDV_ORAN");
      if (prm_.NAKLIYE_KDV_ORANI == 0) prm_.NAKLIYE_KDV_ORANI = branch.Integer("NAKLIYE_KDV_ORANI");
    }
  }

  // The cost goes in as a base with no VAT amount. The VAT is worked out from the summed base of
  // the row further down, so these additions must come before that loop.
  if (prm_.NAKLIYE_KDV_ORANI >= 1 && costs[0] != 0) KdvDetayaEkle(0, costs[0], prm_.NAKLIYE_KDV_ORANI);
  if (prm_.FAT_ALTM2_HESAPLANSI == u'E' && costs[1] != 0) {
    // The cost's VAT base is spread over the taxed lines, each at its own VAT rate. The fund rate
    // is per thousand: quantity 10, rate 5 and price 200 give 10 / 1000 * 5 * 200 = 10. 'B' takes
    // the gross price, with VAT removed when prices include it, 'N' takes the net price, and any
    // other value gives a base of 0.
    for (const TGnlKalem* line : doc_.YedekKalemler) {
      if (line->STra_KDV == 0) continue;
      const Ext base = prm_.FON_BRUT_NET == u'B'
                           ? (ust_.KDV_Dahilmi ? KdvHaricFiyat(*line, line->Yed_Bf, run) : Ext(line->STra_BF))
                       : prm_.FON_BRUT_NET == u'N' ? Ext(line->STra_NF)
                                                   : 0;
      KdvDetayaEkle(0, static_cast<double>(Ext(line->STra_GCMIK) / 1000 * prm_.SIGORTA_FON_ORANI * base),
                    line->STra_KDV);
    }
  } else if (prm_.SIGORTA_FON_KDV_ORAN >= 1 && costs[1] != 0) {
    KdvDetayaEkle(0, costs[1], prm_.SIGORTA_FON_KDV_ORAN);
  }

  Trace(69);
  const bool ozel_matrah = run.sw.kdv_ozel_matrah && ust_.Konaklama == 0;
  if (ust_.TevkifatIade == 0) {
    // Rows are filled from the front, so the first one with neither rate nor base ends the loop; a
    // zero-rated row with a base does not. VAT is rounded once per row on the summed base: with
    // two decimals, 33.33 at 20 percent gives 6.67.
    for (int row = 0; row < 7; ++row) {
      TKdvDetay& vat = ust_.KDVDetay[row];
      if (vat.Oran == 0 && vat.Matrah == 0) break;
      vat.Deger = TutarYuvarla(static_cast<double>(Ext(vat.Oran) / 100 * vat.Matrah));
      if (ozel_matrah) {
        OzelMatrahSatiri& special = run.ozel_matrah[row];
        const Ext value = Ext(special.Oran) / 100 * special.Matrah;
        special.Kdv =
            std::isfinite(static_cast<double>(value)) ? TutarYuvarla(static_cast<double>(value)) : 0;
      }
    }
  }

  Trace(70);
  ust_.KDV = 0;
  Ext special_vat = 0;
  if (ust_.TevkifatIade != 1) {
    Ext total = 0;
    for (const TKdvDetay& vat : ust_.KDVDetay) total += vat.Deger;
    ust_.KDV = static_cast<double>(total);
    if (ozel_matrah)
      for (const OzelMatrahSatiri& special : run.ozel_matrah) special_vat += special.Kdv;
  } else {
    // For this kind of return the VAT is the sum of what the lines carry, and the VAT rows are not
    // used for it.
    Ext total = 0;
    for (const TGnlKalem* line : doc_.YedekKalemler) total += line->KalemDetay.KdvTutar;
    ust_.KDV = static_cast<double>(total);
  }
  // From here on the running net total includes VAT, less the special-base VAT, which is why the
  // gross amount below subtracts the VAT again. The check comes before the rounding, so a value
  // that is not finite throws here.
  run.net_toplam = Ext(TutarYuvarla(static_cast<double>(Checked(run.net_toplam)))) + ust_.KDV - special_vat;

  Trace(71);
  // Each rounded discount leaves its difference in the run's result for the second run to use:
  // with two decimals, 10.004 becomes 10.00 and adds -0.004. The unrounded sum is kept as well.
  // Discounts without a rate are passed over.
  for (TGenIsk& discount : ust_.Gen_Isk) {
    if (discount.O == 0) continue;
    run.sonuc.YuvGenkIskTop += discount.T;
    const double rounded = TutarYuvarla(discount.T);
    run.sonuc.YuvGenIsk += rounded - discount.T;
    discount.T = rounded;
  }

  const Ext discounts =
      Ext(ust_.Sat_IskT) + ust_.MFaz_IskT + ust_.Gen_Isk[0].T + ust_.Gen_Isk[1].T + ust_.Gen_Isk[2].T;
  const bool oiv = run.sw.ozel_iletisim;
  const bool iade = ust_.Tipi == ftIade || ust_.Tipi == ftZIade;
  // Decides whether OTV is taken out of the gross amount: when prices include VAT and there is
  // OTV, or when the module switch is on for a purchase that is not a return or for a sales
  // return. The ozel_iletisim switch turns off both cases.
  const bool otv_disarida = (ust_.OTV != 0 && ust_.KDV_Dahilmi && !oiv) ||
                            (run.sw.modul_otv && !oiv &&
                             ((In(kind, {afAFat, afAIrs, afASip}) && !iade) || (SatisTarafi(kind) && iade)));
  // The gross amount is worked back from the net total: 108 including 18 VAT, with discounts of
  // 10, gives 108 - 18 + 10 = 100.
  if (otv_disarida)
    ust_.BrutTutar = static_cast<double>(run.net_toplam - ust_.KDV - ust_.OTV - ust_.OTVTevTutar + discounts);
  else
    ust_.BrutTutar = static_cast<double>(run.net_toplam - ust_.KDV + discounts);

  Trace(72);
  if (run.ilk_atama && run.kalem_oranlari) {
    // Each rate is taken on what the earlier discounts left: on 1000, amounts of 100 and 90 give
    // 10 percent and then 90 / 900, again 10 percent. This uses the gross amount before it is
    // rounded below.
    Ext rest = Ext(ust_.BrutTutar) - (Ext(ust_.Sat_IskT) + ust_.MFaz_IskT);
    for (TGenIsk& discount : ust_.Gen_Isk) {
      if (discount.T == 0 || rest == 0) continue;
      discount.O = static_cast<double>(discount.T / rest * 100);
      rest -= discount.T;
    }
  }
  if (run.ilk_atama) {
    if (prm_.Kaplama == u'E' && costs[0] != 0) costs[0] = TutarYuvarla(costs[0]);
    if (prm_.FAT_ALTM2_HESAPLANSI == u'E' && costs[1] != 0) costs[1] = TutarYuvarla(costs[1]);
  }
  ust_.BrutTutar = TutarYuvarla(ust_.BrutTutar);
  ust_.Sat_IskT = TutarYuvarla(ust_.Sat_IskT);

  const Ext before_vat = Ext(IskDusulmusTop(true, false));
  const bool karsi_toplam =
      GetPrgParamBool("FATURA", SatisTarafi(kind) ? "SATFATKARSITOPLAM" : "ALFATKARSITOPLAM") &&
      In(kind, {afSFat, afAFat, afSIrs, afAIrs, afASip, afSSip});
  // The header's rounding correction enters the grand total only under this setting or the
  // opposing-total switch; otherwise it is left out.
  if (prm_.Yuvarlama >= 2 || karsi_toplam)
    ust_.GenelToplam = TutarYuvarla(static_cast<double>(before_vat + ust_.KDV + ust_.Yuvarlama));
  else
    ust_.GenelToplam = TutarYuvarla(static_cast<double>(before_vat + ust_.KDV));

  // A figure that is no number stops the save rather than being stored.
  for (const double figure :
       {ust_.BrutTutar, ust_.KDV, ust_.GenelToplam, ust_.Gen_Isk[0].T, ust_.Gen_Isk[1].T, ust_.Gen_Isk[2].T,
        ust_.Fat_AltM[0], ust_.Fat_AltM[1], ust_.Fat_AltM[2]})
    Checked(figure);

  Trace(73);
  if (prm_.FAT_ALTM2_TANIM == kTevkifat) {
    // The withholding records are copied aside before the limit test, so the backup still holds
    // them when the test empties the live tree. The limit is compared with the sum of the withheld
    // lines or, when that is 0, with the grand total.
    doc_.TevkifatTopYedek->Clear();
    for (const auto& node : *doc_.TevkifatTop) doc_.TevkifatTopYedek->Add(node.Key, node.Data);
    const double lines = TevkifatliKalemToplami();
    if (TevkifatLimitAltinda(lines != 0 ? lines : ust_.GenelToplam)) {
      doc_.TevkifatTop->Clear();
      if (run.sw.satir_bazi_tevkifat) doc_.TevkifatKdvTop->Clear();
    }
  }

  if (doc_.CarideBolunsun) VadeBolumleriniDagit();

  if (prm_.ISKONTO5_HESAPLANSI == u'E' &&
      In(kind, {afSFat, afAFat, afSIrs, afAIrs, afASip, afSSip, afSSIrs, afSAIrs})) {
    Trace(86, "Bolumler");
    TGenIsk& third = ust_.Gen_Isk[2];
    // The third discount's rate is derived back from its amount. Outside 'H' the base already has
    // all three general discounts taken off; under 'H' it comes from the lines and still contains
    // the third. A zero base gives a rate of 0 either way, through the comparison here and the
    // finite test there.
    if (prm_.BFISK_ILK != u'H') {
      Trace(88, "Bolumler");
      const double base = IskDusulmusTop(true, false);
      third.O = base > 0 ? third.T / base * 100 : 0;
    } else {
      Trace(87, "Bolumler");
      const Ext base =
          Ext(ToplamTutar()) - ust_.MFaz_IskT - ust_.Sat_IskT - ust_.Gen_Isk[0].T - ust_.Gen_Isk[1].T;
      const Ext rate = Ext(third.T) / base * 100;
      third.O = std::isfinite(static_cast<double>(rate)) ? static_cast<double>(rate) : 0;
    }
  }

  Trace(74);
  if (doc_.Yeni && prm_.OZEL_NAKLIYE == u'E' && kind == afSIrs) {
    // Spreads the first footer cost over the prices of the working copies: a net total of 1100
    // that contains a cost of 100 gives 1100 / 1000 = 1.1, so a price of 10 becomes 11. When the
    // net equals the cost, the factor is not finite and the prices stay as they are.
    const Ext net = Ext(ust_.GenelToplam) - ust_.KDV;
    const Ext factor = net / (net - costs[0]);
    for (TGnlKalem* line : doc_.YedekKalemler) {
      if (!std::isfinite(static_cast<double>(factor)) || factor <= 0) continue;
      line->STra_NF = static_cast<double>(line->STra_NF * factor);
      line->Yed_Bf = static_cast<double>(line->Yed_Bf * factor);
      line->STra_BF = line->Yed_Bf;
    }
  }

  Trace(75);
  if (run.ilk_atama) HeaderDueDays(run);

  Trace(76);
  // VAT entered on the screen replaces the computed VAT only when both screen totals are positive.
  // The grand total moves by the same difference: VAT from 18.00 to 18.01 takes 118.00 to 118.01.
  // The separate VAT rows are not adjusted.
  if (run.ekr_gnl_top > 0 && run.ekr_kdv_top > 0 && ust_.KDV != run.ekr_kdv_top) {
    ust_.GenelToplam -= ust_.KDV;
    ust_.KDV = run.ekr_kdv_top;
    ust_.GenelToplam += ust_.KDV;
  }
  VadeTopDuzenle();
  KdvIstisnaDuzenle(run.ilk_atama, run.kosul_var);
}

// Scales the due amounts so that they add up to the grand total, then gives the rounding remainder
// to the first positive one. Three equal amounts against a total of 100 become 33.33 each, and the
// missing 0.01 makes the first 33.34. A tree whose sum is not positive is left alone, which also
// avoids dividing by zero.
void DocumentTotals::VadeBolumleriniDagit() {
  Trace(81, "Bolumler");
  Ext total = 0;
  for (const auto& node : *doc_.VadeTop) total += node.Data.Tutar;
  Trace(82, "Bolumler");
  if (total <= 0) return;
  const bool kayitli = TecilTerkinFaturasiMi(ust_, prm_) &&
                       (ust_.Exporttype == ftIhrKayit || ust_.Exporttype == ftIhrKurFarki);
  // DueAmountsByLine leaves OTV and VAT out for registered exports, so the total being split must
  // leave them out too.
  const Ext grand = kayitli ? Ext(ust_.GenelToplam) - ust_.OTV - ust_.KDV : Ext(ust_.GenelToplam);
  const double factor = static_cast<double>(grand / total);
  Trace(83, "Bolumler");
  Ext split = 0;
  for (auto& node : *doc_.VadeTop) {
    if (node.Data.Tutar > 0) node.Data.Tutar = TutarYuvarla(factor * node.Data.Tutar);
    split += node.Data.Tutar;
  }
  Trace(84, "Bolumler");
  for (auto& node : *doc_.VadeTop) {
    if (node.Data.Tutar <= 0) continue;
    node.Data.Tutar = TutarYuvarla(static_cast<double>(node.Data.Tutar + (grand - split)));
    break;
  }
}

// Without a sales condition, line due days set the header even when their average is 0, while
// under 'H' only a positive average counts and the account's own days may step in. With a
// condition, the average is used only under 'E', when the user has not changed the days and either
// the condition sets no due terms or the parameter asks for the average.
void DocumentTotals::HeaderDueDays(const Run& run) {
  const int average = static_cast<int>(OrtVadeGun());
  const QChar vade_gun = prm_.vade_gun.isNull() ? QChar(u'H') : prm_.vade_gun;
  if (!run.kosul_var) {
    if (vade_gun != u'H') {
      ust_.OdemeGunu = average;
    } else if (average > 0) {
      ust_.OdemeGunu = average;
    } else if (!doc_.Flagler.Has(fgSipIrsFat) && !GetPrgParamBool("FATURA", "VADEDEGISME") &&
               (doc_.Yeni ||
                (ust_.OdemeGunu == 0 && prm_.SiparisVadeDegis == u'E' && !FaturaIrsaliyeMi(ust_.FtIrSip)))) {
      ust_.OdemeGunu = ust_.Cari.VADE_GUNU;
    }
    return;
  }
  const bool no_condition = !doc_.KosulFlag.Has(fgVade) && !doc_.KosulFlag.Has(fgIskFaiz);
  if ((no_condition || GetPrgParamBool("FATURA", "ORTALAMAVADEHESAPLA")) && prm_.vade_gun == u'E' &&
      !doc_.VadeDegistirilmis)
    ust_.OdemeGunu = average;
}

// The lines' due days weighted by their net amounts, to a whole day; a line without quantity weighs nothing.
double DocumentTotals::OrtVadeGun() const {
  Ext weighted = 0;
  Ext total = 0;
  for (const TGnlKalem* line : doc_.YedekKalemler) {
    const Ext quantity =
        line->KoliStok ? 0 : Ext(line->STra_GCMIK) + line->STra_MALFISK + line->Stra_Exportmik;
    const Ext amount = quantity * line->STra_NF;
    weighted += amount * line->STra_ODEGUN;
    total += amount;
  }
  // A total below 0.0001 is rounded to a whole number, so a leftover such as 0.00001 counts as
  // zero and returns 0 instead of inflating the division.
  if (total < 0.0001) total = RoundDecimal(0, static_cast<double>(total));
  if (total == 0) return 0;
  const double days = static_cast<double>(weighted / total);
  return std::isfinite(days) ? RoundDecimal(0, days) : 0;
}

// With gross 100, discounts 10, OTV 5 and footer costs 20, costs without the subtotal flag give
// 115, and the subtotal without costs gives 90. VAT is in neither.
double DocumentTotals::IskDusulmusTop(bool with_costs, bool subtotal) const {
  Ext total = Ext(ust_.BrutTutar) - (Ext(ust_.Sat_IskT) + ust_.MFaz_IskT + ust_.Gen_Isk[0].T +
                                     ust_.Gen_Isk[1].T + ust_.Gen_Isk[2].T);
  if (!subtotal) total += Ext(ust_.OTV) + ust_.OTVTevTutar + ust_.GekapTutar;
  if (with_costs) total += Ext(ust_.Fat_AltM[0]) + ust_.Fat_AltM[1] + ust_.Fat_AltM[2];
  return static_cast<double>(total);
}

// Uses the current lines and not the working copies, so changes a run makes to the copies do not
// show here. Under mixed parcels, lines marked exempt from discount are left out of the sum.
double DocumentTotals::ToplamTutar() const {
  Ext total = 0;
  for (const TGnlKalem* line : doc_.Kalemler) {
    if (GV().Karma_Koli_Uygulamasi && line->IskontoMuaf == u'1') continue;
    total += Ext(HesMik(*line)) * line->STra_BF;
  }
  return static_cast<double>(total);
}
