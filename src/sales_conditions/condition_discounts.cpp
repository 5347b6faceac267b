/*
 * Works out the discounts that a sales condition grants: rates for one line, general rates for the
 * whole document, and turnover discounts measured against a target. Range discounts share one
 * path, in which Measure gives the quantity or amount, RangeStep finds the step reached, and that
 * step's rate goes into a numbered slot. The turnover methods first check that the scheme applies
 * to the parameters, document kind and line, and then ask the database for the figure.
 * GenelKontrol tells whether a condition is in force on a date.
 */
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "database/dataset/xquery.h"
#include "sales_conditions/condition_engine.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

// The slot of a range's rate: line slots 1 to 6, general ones 1 to 3.
void AddRangeRate(TIskontolar& rates, int slot, double rate, TIskToplamSekli sum, TIlaveSekli mode) {
  if (slot < 1 || slot > int(rates.size())) return;
  double& value = rates[slot - 1];
  if (value == 0)
    value = rate;
  else if (sum == tsNormal)
    value = IlaveDegerBirlestir(rate, value, mode);
  else
    value = TKDetay::IskKademele(value, rate);
}

void SetSlot(TIskontolar& rates, int slot, double rate) {
  if (slot >= 1 && slot <= int(rates.size())) rates[slot - 1] = rate;
}

bool CiroPrimiMalFazlasi() { return GetPrgParamBool("CIROPRIMI", "MALFAZLASI"); }

}  // namespace

// Searches from the highest step down, so the largest threshold reached wins: with 10, 50 and 100,
// a measure of 60 gives step 2 and 5 gives 0. A threshold of 0 counts as unused. Callers must
// subtract 1 before indexing Iskler.
int RangeStep(const TRangeIskonto& range, double measure) {
  for (int step = 3; step >= 1; --step) {
    const double threshold = range.Degerler[step - 1];
    if (threshold > 0 && threshold <= measure) return step;
  }
  return 0;
}

// 'M' measures quantity, multiplied by ST_BRAGIR unless the parameter switches that off; any other
// value measures quantity times price, before discounts.
double TKosul::Measure(const TGnlKalem& Kalem, QChar quantity_or_amount) {
  if (quantity_or_amount == u'M') {
    const double weight = GetPrgParamBool("FATURA", "KOSULBRAGIRLIKKULLANMA") ? 1 : Kalem.ST_BRAGIR;
    return Kalem.STra_GCMIK * weight;
  }
  return Kalem.STra_GCMIK * Kalem.STra_BF;
}

TIskontolar TKosul::IskontolariVer(const TGnlKalem& Kalem) const {
  const TKosulDetay& detay = FKosulDetay;
  TIskontolar rates = detay.IskOranlari;
  if (const TRangeIskonto& range = detay.DetayRangeIskonto; range.Varmi) {
    if (const int step = RangeStep(range, Measure(Kalem, range.MiktarmiTutarmi))) {
      // A reached step replaces all the line's rates, not just its own slot: rates of 5 and 3 with
      // a range of 10 on slot 2 become 0 and 10.
      rates = {};
      SetSlot(rates, range.HangiIsk, range.Iskler[step - 1]);
    }
  }
  // A range of an extra condition whose steps the line does not reach changes nothing.
  if (const TRangeIskonto& range = detay.EkKosulDetayRangeIskonto; range.Varmi) {
    if (const int step = RangeStep(range, Measure(Kalem, range.MiktarmiTutarmi)))
      AddRangeRate(rates, range.HangiIsk, range.Iskler[step - 1], detay.IskToplamSekli, detay.IlaveSekli);
  }
  return rates;
}

TIskontolar TKosul::GenelIskontolariVer(const TGnlFat& document) const {
  const TKosulGenel& genel = FKosulGenel;
  const TKosulMas& master = FKosulMas;
  TIskontolar result{};
  const auto total = [&document](QChar measure) {
    double sum = 0;
    for (int i = 0; i < document.Kalemler().KalemAdedi(); ++i)
      sum += Measure(*document.Kalemler().Kalem(i), measure);
    return sum;
  };
  if (const TRangeIskonto& range = genel.GenelRangeIskonto; range.Varmi) {
    // General discounts use three slots, but the array has more, so a higher slot is turned into
    // 0, which SetSlot ignores.
    if (const int step = RangeStep(range, total(range.MiktarmiTutarmi)))
      SetSlot(result, range.HangiIsk > 3 ? 0 : range.HangiIsk, range.Iskler[step - 1]);
  }
  if (const TRangeIskonto& range = genel.EkKosulRangeIskonto; range.Varmi) {
    if (const int step = RangeStep(range, total(range.MiktarmiTutarmi)); step && range.HangiIsk <= 3)
      AddRangeRate(result, range.HangiIsk, range.Iskler[step - 1], genel.IskToplamSekli, genel.IlaveSekli);
  }

  const double paid_in = document.Ust.OdemeGunu;
  const double average = document.Kalemler().OrtVadeGun();
  const int slot = master.PesinGenelIsk;
  const auto& general = genel.IskOran;
  // Without an early-payment discount the three general rates are simply added to what the ranges
  // gave.
  if (master.IskMiFaizMi != u'E' || master.FiyattanDusulsun || paid_in < 0) {
    for (int i = 0; i < 3; ++i) result[i] += general[i];
    return result;
  }
  // Adds the early-payment discount to its slot, or to the first if PesinGenelIsk is not 1 to 3;
  // in that case no general rate is added.
  const auto early = [&](double discount) {
    if (slot < 1 || slot > 3) {
      result[0] += discount;
      return;
    }
    result[slot - 1] += discount;
    // One general rate joins the discount: the one of the same slot if it is above zero, else the
    // first. With slot 2, rates of 5 and 3 add 3 to the second result, while 5 and 0 add 5 to the
    // first.
    if (general[0] > 0 && slot == 1)
      result[0] += general[0];
    else if (general[1] > 0 && slot == 2)
      result[1] += general[1];
    else if (general[2] > 0 && slot == 3)
      result[2] += general[2];
    else
      result[0] += general[0];
  };
  // The rate is per 30 days paid early: an average term of 60 days, payment at 30 and a
  // PesinIskOran of 2 give 2, and payment at day 0 gives 4. Payment at or after the average term
  // earns nothing extra.
  if (paid_in < average && average > 0 && paid_in > 0)
    early((average - paid_in) / 30 * genel.PesinIskOran);
  else if (paid_in == 0 && average > 0)
    early(average / 30 * genel.PesinIskOran);
  else
    result[0] += general[0];
  return result;
}

// The second threshold of the general range serves as the turnover target, so it must be above
// zero.
bool TKosul::CiroUygulamasiVar(const PARAM& parameters) const {
  const bool switched = GetPrgParamBool("SIPARIS", "CIROTUTARISK")
                            ? parameters.MAL_BAZI_ISKONTOSU == u'E' && parameters.YUZDE_SORULSUN == u'E'
                            : parameters.MAL_FAZLASI_ISKONTOSU == u'E';
  return switched && FKosulMas.CirodaKullan && FKosulDetay.CiroIskDahil &&
         FKosulGenel.GenelRangeIskonto.Degerler[1] > 0;
}

// The same parameter is read first as a switch and then as the text to compare with the line's
// Ekalan1.
bool TKosul::CirodaMalFazlasiVarMi(const QString& Ekalan1) {
  return CiroPrimiMalFazlasi() && ReadPrgParam("CIROPRIMI", "MALFAZLASI") == Ekalan1;
}

double TKosul::GetCiroTopIsk(const TGnlKalem& Kalem, const TGnlFat& document) const {
  if (!CiroUygulamasiVar(document.Prm)) return 0;
  const bool orders = GetPrgParamBool("SIPARIS", "CIROUYGULAMASI");
  const TAltFat kind = document.Ust.FtIrSip;
  // With orders on, only afSSip qualifies; otherwise only afSFat and afSIrs do.
  if (orders ? kind != afSSip : kind != afSFat && kind != afSIrs) return 0;
  if (CirodaMalFazlasiVarMi(Kalem.Ekalan1)) return 0;

  const bool by_amount = GetPrgParamBool("SIPARIS", "CIROTUTARISK");
  const QString start = SQLQuotedStr(DateToSQLStr(FKosulGenel.BasTarih));
  // Tells the database function what to add up; the CIROTUTARISK switch takes precedence over the
  // range's own measure.
  const QString measure = by_amount ? "2" : FKosulGenel.GenelRangeIskonto.MiktarmiTutarmi == u'M' ? "1" : "0";
  QString sql = "SELECT " + SQLOwnerPrefix() + "CIROISKONTOBUL(" + SQLQuotedStr(document.Ust.Cari.Kod) + "," +
                SQLQuotedStr(FKosulMas.Kod) + "," + start + "," + start + "," +
                QString::number(FKosulMas.KosulRaporKodu) + "," + QString::number(Kalem.IncKeyNo) + ",0," +
                measure + (orders ? ",1" : ",0") + (CiroPrimiMalFazlasi() ? ",1" : ",0") + "," +
                SQLQuotedStr(ReadPrgParam("CIROPRIMI", "MALFAZLASI")) + ")";
  if (IsOracle()) sql += " FROM DUAL";
  const TXQuery turnover(sql);
  return turnover.Found() ? turnover.Field(0).AsFloat() : 0;
}

double TKosul::GetCiroMalFIsk(const TGnlKalem& Kalem, const TGnlFat& document) const {
  // GetCiroTopIsk makes the same checks, but its 0 would read here as no turnover yet and leave
  // the whole target open, so they are repeated first.
  if (!CiroUygulamasiVar(document.Prm)) return 0;
  const bool orders = GetPrgParamBool("SIPARIS", "CIROUYGULAMASI");
  const TAltFat kind = document.Ust.FtIrSip;
  if (orders ? kind != afSSip : kind != afSFat && kind != afSIrs) return 0;
  if (CirodaMalFazlasiVarMi(Kalem.Ekalan1)) return 0;
  // What is still missing to the target; once it is reached there is nothing to grant.
  const double remaining = FKosulGenel.GenelRangeIskonto.Degerler[1] - GetCiroTopIsk(Kalem, document);
  if (remaining <= 0) return 0;

  const double quantity = Kalem.STra_GCMIK, price = Kalem.STra_BF, most = FKosulMas.CiroMaxIskOran;
  const TKDSVal& decimals = document.KDSVal;
  const int quantities = decimals[kdstMiktar], rates = decimals[kdstOran], amounts = decimals[kdstTutar];
  if (GetPrgParamBool("SIPARIS", "CIROTUTARISK")) {
    if (quantity == 0) return 0;
    // CiroMaxIskOran caps the grant as a percentage of the line. Price 10, quantity 5 and a cap of
    // 20 give at most 10; with 4 remaining the result is 4 / 5 = 0.8, with 30 remaining it is 10 /
    // 5 = 2.
    const double most_amount = RoundDecimal(amounts, price * quantity * most / 100);
    return most_amount >= remaining ? RoundDecimal(rates, remaining / quantity)
                                    : RoundDecimal(rates, (price * quantity * most / 100) / quantity);
  }
  if (FKosulGenel.GenelRangeIskonto.MiktarmiTutarmi == u'M') {
    // The target is a quantity here: 50 pieces at a cap of 10 allow 5, or 3 if just 3 remain.
    const double most_quantity = RoundDecimal(quantities, quantity * most / 100);
    return most_quantity >= remaining ? RoundDecimal(quantities, remaining) : most_quantity;
  }
  // The amounts below are turned into a quantity by dividing by the price, so a zero price must
  // leave first.
  if (price == 0) return 0;
  const double most_amount = RoundDecimal(amounts, price * quantity * most / 100);
  return most_amount >= remaining ? RoundDecimal(quantities, remaining / price)
                                  : RoundDecimal(quantities, (price * quantity * most / 100) / price);
}

// Closed detail rows are left out by the query itself. Header rows are not: they come newest start
// first, and the row read decides, so a closed one gives false even if an older open one also
// covers the date. An end date of null means no end.
bool TKosul::GenelKontrol(bool UstKalem, const TKosulKodu& KosKod, TDateTime Tarih) const {
  try {
    const QString when = SQLQuotedStr(DateToSQLStr(Tarih));
    const QString sql = UstKalem ? "Select * From KosGenel Where Kosul_Kod = " + SQLQuotedStr(KosKod) +
                                       " and BASLANGICTAR <= " + when +
                                       " and ((BitisTar Is Null) Or (BitisTar >= " + when +
                                       ")) Order By BaslangicTar Desc"
                                 : "Select * From KosDetay Where Kosul_Kod = " + SQLQuotedStr(KosKod) +
                                       " and BASLANGICTARIHI <= " + when +
                                       " and ((BITISTARIHI Is Null) Or (BITISTARIHI >= " + when +
                                       ")) and KAPATILMIS = " + SQLQuotedStr("H") + ' ' + KosulDetayOrder();
    const TXQuery found(sql);
    return found.Found() && found["KAPATILMIS"].AsString() != "E";
  } catch (const Exception&) {
    // An Exception raised by the query gives the same answer as no condition in force.
    return false;
  }
}
