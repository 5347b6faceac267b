// What the totals do around their runs: the currency pass, the reset of the header, VAT exemption limits, the
// special consumption tax of a line and the due dates under risk.

#include <QJsonDocument>
#include <QJsonObject>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/due_dates.h"
#include "core/modules/module_object.h"
#include "core/session/data_global.h"
#include "database/dataset/xquery.h"
#include "trade/posting/document_predicates.h"
#include "trade/totals/totals_run.h"

namespace {

// A footer cost that a foreign-trade document gives in its currency: {"FFatAltMTip": "EkMaliyet1", "FDovTut":
// 5}.
struct TFatAltMDovTut {
  // Matched exactly, case included, against EkMaliyet1 and EkMaliyet2; a cost of another type is
  // read but not used.
  QString FFatAltMTip;
  double FDovTut = 0;
};

// A missing key or one of another JSON type gives an empty type or 0 without complaint. Text that
// is not a JSON object stops the calculation with a warning.
TFatAltMDovTut ReadCurrencyCost(const QString& text) {
  QJsonParseError error;
  const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !json.isObject())
    throw EKavrelWarning(GetMessageText(-98937, error.errorString()));
  const QJsonObject object = json.object();
  return {.FFatAltMTip = object.value("FFatAltMTip").toString(),
          .FDovTut = object.value("FDovTut").toDouble()};
}

}  // namespace

// Both the currency type and the currency price must be set. A negative price counts as well.
bool DocumentTotals::DovizliKalem(const TGnlKalem& line) {
  return line.STra_DOVTIP > 0 && line.STra_DOVFIAT != 0;
}

bool DocumentTotals::DovizliKalemVarMi() const {
  return std::ranges::any_of(doc_.Kalemler, [](const TGnlKalem* line) { return DovizliKalem(*line); });
}

// Tells whether Otvtut is a rate and not an amount of money, which decides whether a currency
// conversion scales it. The price-difference sales invoice is tested first, so there even a line
// with an OTVKod is not a rate.
bool DocumentTotals::KalemOtvOranliMi(const TGnlKalem& line) const {
  if (GetPrgParamBool("FATURA", "FIYATFARKIFATURASI") && ust_.FtIrSip == afSFat && ust_.Kod2 == u'F' &&
      ust_.Yedek == u'M')
    return false;
  if (!line.OTVKod.isEmpty() || line.Otvtut < 0) return true;
  // With the STOK/OTV switch off, a small positive figure is read as a rate too: 0.005 counts,
  // 0.01 does not.
  return !GetPrgParamBool("STOK", "OTV") && line.Otvtut > 0 && line.Otvtut < 0.01;
}

// The STOK/OTV switch wins: when it is on, OTVORANONDALIK is not looked at.
double DocumentTotals::OtvOranCarpani() {
  if (GetPrgParamBool("STOK", "OTV")) return 1;
  return GetPrgParamBool("STOK", "OTVORANONDALIK") ? 10000 : 100000;
}

// Kalemler and YedekKalemler run in parallel, so the index must be valid in both. The rate test
// looks at the working line even when the backup is then returned.
const TGnlKalem& DocumentTotals::OtvKaynakKalemi(int index) const {
  const TGnlKalem& line = *doc_.Kalemler[index];
  const bool from_backup =
      !KalemOtvOranliMi(line) || (GetPrgParamBool("FATURA", "OTVALISFIYAT") && SatisTarafi(ust_.FtIrSip));
  return from_backup ? *doc_.YedekKalemler[index] : line;
}

// The tax may come from either list, but the factor it is multiplied by is read from the backup
// line.
double DocumentTotals::KalemBirimOtvTutari(int index) const {
  const TGnlKalem& backup = *doc_.YedekKalemler[index];
  const double otv = GetkalemOtvTutar(OtvKaynakKalemi(index));
  if (GetPrgParamBool("FATURA", "OTVBIRIMAGIRLIK")) return otv * backup.Stra_OTVFiyat;
  return backup.ST_BRAGIR * otv;
}

// Rewrites the backup lines in place from local money to the document's currency, and the amount
// and price decimals with them. The local figures are not kept here.
void DocumentTotals::DovizBilgileriniAktifParaSistemineCevir() {
  TKDSVal& decimals = *doc_.KDSVal;
  decimals[kdstTutar] = decimals[kdstDovTutar];
  decimals[kdstFiyat] = decimals[kdstDovFiyat];
  const bool ozel_matrah = GetPrgParamBool("FATURA", "KDVOZELMATRAH");
  const bool gumus = GetPrgParamBool("FATURA", "GUMUSTEVKIFATUYGULAMASI");
  const bool otv_alis = GetPrgParamBool("FATURA", "OTVALISFIYAT");
  for (int index = 0; index < static_cast<int>(doc_.YedekKalemler.size()); ++index) {
    TGnlKalem& line = *doc_.YedekKalemler[index];
    // Asked before Otvtut is rewritten: an amount of 0.05 scaled by 0.1 becomes 0.005, which could
    // then pass for a rate.
    const bool oranli = KalemOtvOranliMi(line);
    // A line without a currency price counts as nothing in the currency run. A tax rate may stay,
    // but a tax amount has to go.
    if (!DovizliKalem(line)) {
      line.STra_BF = 0;
      line.Yed_Bf = 0;
      line.KartonBF = 0;
      if (!oranli) line.Otvtut = 0;
      continue;
    }
    // Currency per unit of local money, taken before STra_BF is overwritten: 10 in currency
    // against 300 local gives 1/30. A local price of 0 gives ratio 0, which clears the amounts
    // scaled below.
    const Ext ratio = line.STra_BF == 0 ? 0 : Ext(line.STra_DOVFIAT) / line.STra_BF;
    double price = line.STra_DOVFIAT;
    // Only the price changes sign; the ratio was already taken from STra_DOVFIAT as stored.
    if (KalemHTurEMi(line) && SatisTarafi(ust_.FtIrSip)) price = -price;
    // OtvKaynakKalemi may return this very line, so the tax is taken while the line still carries
    // its local price.
    if (!oranli) line.Otvtut = static_cast<double>(ratio * GetkalemOtvTutar(OtvKaynakKalemi(index)));
    line.STra_BF = price;
    line.Yed_Bf = price;
    line.KartonBF = static_cast<double>(line.KartonBF * ratio);
    // A discount given as an amount is money and is converted; other kinds stay as they are.
    if (line.Isk_Flag == itTutar) line.STra_SatIsk = static_cast<double>(line.STra_SatIsk * ratio);
    // Stra_OTVFiyat is converted just in these cases. Elsewhere it must keep its figure, which
    // KalemBirimOtvTutari may use as a plain factor.
    if ((ozel_matrah && line.Stra_OTVFiyat > 0 && line.OtvFlag != 1) || (gumus && line.Kul_Mik != 0) ||
        otv_alis || ust_.Konaklama == 1)
      line.Stra_OTVFiyat = static_cast<double>(line.Stra_OTVFiyat * ratio);
    line.KalemDetay.KdvTutar = static_cast<double>(line.KalemDetay.KdvTutar * ratio);
  }
}

// Sets the footer costs of the currency header, either from the currency amounts given as JSON or
// by converting the local ones. GenelToplam is corrected along with them. The currency gross must
// be positive, as it is the divisor of the ratio.
void DocumentTotals::DovizliAltMaliyetDuzenle(TUstBilgiler& doviz) const {
  if (doviz.BrutTutar <= 0) return;
  const int decimals = Decimals(kdstDovTutar);
  const auto round = [decimals](double value) { return RoundDecimal(decimals, value); };

  if (!ust_.ExternalAppId.isEmpty()) {
    double first = 0;
    double second = 0;
    // The order of the two texts does not matter, since the type inside each one picks the slot.
    // If both name the same type, the later one wins.
    for (const QString& text : {ust_.ExternalAppId, ust_.ExternalRefId}) {
      if (text.isEmpty()) continue;
      const TFatAltMDovTut cost = ReadCurrencyCost(text);
      if (cost.FFatAltMTip == "EkMaliyet1") first = cost.FDovTut;
      if (cost.FFatAltMTip == "EkMaliyet2") second = cost.FDovTut;
    }
    // Two zero amounts count as not given, and the costs are then converted by the ratio below.
    if (first != 0 || second != 0) {
      // The old costs leave the total before they are replaced: a total of 110 holding a cost of
      // 10 becomes 105 when 5 is given.
      doviz.GenelToplam -= doviz.Fat_AltM[0] + doviz.Fat_AltM[1];
      if (ust_.Fat_AltM[0] != 0 || first != 0) doviz.Fat_AltM[0] = round(first);
      if (ust_.Fat_AltM[1] != 0 || second != 0) doviz.Fat_AltM[1] = round(second);
      doviz.GenelToplam += doviz.Fat_AltM[0] + doviz.Fat_AltM[1];
      return;
    }
  }

  // Local money per unit of currency: 3000 against 100 gives 30, so a local cost of 60 becomes 2.
  // A ratio of 0 cannot be divided by and leaves the header unchanged.
  const Ext ratio = Ext(ust_.BrutTutar) / doviz.BrutTutar;
  if (ratio == 0) return;
  if (prm_.NAKLIYE_KDV_ORANI > 0 && ust_.Fat_AltM[0] != 0) {
    const Ext discounts = Ext(ust_.Sat_IskT) + ust_.Gen_Isk[0].T + ust_.Gen_Isk[1].T + ust_.Gen_Isk[2].T;
    // When transport bears VAT, the total is built anew from gross, VAT and discounts. At ratio
    // 30, a gross of 100 with local VAT 540 and discounts 300 gives 100 + 18 - 10 = 108, before
    // the costs are added.
    doviz.GenelToplam = static_cast<double>(doviz.BrutTutar + ust_.KDV / ratio - discounts / ratio);
    doviz.KDV = round(static_cast<double>(ust_.KDV / ratio));
  } else {
    // All three costs go out here and come back at the end, including one that the loop leaves
    // unchanged because its local cost is 0.
    doviz.GenelToplam -= doviz.Fat_AltM[0] + doviz.Fat_AltM[1] + doviz.Fat_AltM[2];
  }
  for (int cost = 0; cost < 3; ++cost)
    if (ust_.Fat_AltM[cost] != 0)
      doviz.Fat_AltM[cost] = round(static_cast<double>(ust_.Fat_AltM[cost] / ratio));
  doviz.GenelToplam -= doviz.Yuvarlama + doviz.OTVTevTutar;
  doviz.Yuvarlama = round(static_cast<double>(ust_.Yuvarlama / ratio));
  doviz.OTVTevTutar = round(static_cast<double>(ust_.OTVTevTutar / ratio));
  doviz.GenelToplam +=
      doviz.Fat_AltM[0] + doviz.Fat_AltM[1] + doviz.Fat_AltM[2] + doviz.Yuvarlama + doviz.OTVTevTutar;
}

// Works back from the amounts of the general discounts to their percentages. A discount whose
// amount is 0 keeps the rate it has.
void DocumentTotals::GenelIskOranHesapla() {
  if (doc_.Kalemler.empty()) return;
  Ext before = 0;
  for (TGenIsk& discount : ust_.Gen_Isk) {
    if (discount.T != 0) {
      const Ext base =
          ust_.KDV_Dahilmi && prm_.KDVDAHILONCEKDVDUSUL == u'E' ? Ext(ust_.BrutTutar) : Ext(ToplamTutar());
      // Discounts cascade, each on what the earlier ones left: on 1000, amounts of 100 and then 90
      // both come to 10 percent.
      Ext divisor = base - ust_.MFaz_IskT - ust_.Sat_IskT - before;
      // Here the discount is measured against the sum after it: 100 on 1000 is 100/900, about
      // 11.11 percent.
      if (IskontoFarkliHesap(prm_)) divisor -= discount.T;
      const Ext rate = discount.T / divisor * 100;
      // A divisor of 0 gives infinity or NaN, which is stored as 0.
      discount.O = std::isfinite(static_cast<double>(rate)) ? static_cast<double>(rate) : 0;
    }
    before += discount.T;
  }
}

// Clears what a run adds up, so that a repeated run starts from zero. General discounts lose their
// amounts but keep their rates, and a footer cost is cleared only under the conditions below, so
// one entered by hand can survive.
void DocumentTotals::ToplamlariSifirla(bool ilk_atama) {
  ust_.KDVDetay = {};
  ust_.BrutTutar = 0;
  ust_.MFaz_IskT = 0;
  ust_.MalFazlasiKdvsi = 0;
  ust_.Sat_IskT = 0;
  ust_.KDV = 0;
  ust_.OTV = 0;
  ust_.TmpOTV = 0;
  ust_.GekapTutar = 0;
  ust_.DovizTut = 0;
  for (TGenIsk& discount : ust_.Gen_Isk) discount.T = 0;
  doc_.TevkifatTop->Clear();
  if (GetPrgParamBool("FATURA", "SATIRBAZITEVKIFAT")) doc_.TevkifatKdvTop->Clear();
  // Each run gathers the exemption codes anew, so that computing again does not add the lines twice.
  if (doc_.KdvTop) doc_.KdvTop->Clear();

  auto& costs = ust_.Fat_AltM;
  const bool nakliye_destegi = GetPrgParamBool("FATURA", "NAKLIYEDESTEGI");
  const bool siparis = ust_.FtIrSip == afSSip;
  // With transport support the document kind alone decides, on the first assignment or later.
  // Otherwise it takes the first assignment and one of the two parameters. The answer is kept in a
  // member beyond this method.
  altm1_yeniden_ = nakliye_destegi ? siparis
                                   : ilk_atama && (prm_.Kaplama == u'E' ||
                                                   (prm_.FAT_ALTM1_HESAPLANSI == u'E' && doc_.Yeni));
  if (altm1_yeniden_) costs[0] = 0;
  if (prm_.FAT_ALTM2_HESAPLANSI == u'E' && doc_.Yeni && ilk_atama) costs[1] = 0;
  // An order under transport support loses this cost each time; without support just a new
  // document does, on its first assignment and with neither flag set.
  if (nakliye_destegi
          ? siparis
          : doc_.Yeni && ilk_atama && !doc_.Flagler.Has(fgSakla) && !doc_.Flagler.Has(fgSipIrsFat))
    costs[1] = 0;
  // The parameter is the cost's number from 1, so 2 clears costs[1]. Values outside 1 to 3 touch
  // nothing.
  if (GetStopajFaturasi() && prm_.STOPAJUYGULAMASI >= 1 && prm_.STOPAJUYGULAMASI <= 3)
    costs[prm_.STOPAJUYGULAMASI - 1] = 0;
  if (ust_.Konaklama == 1 && prm_.KONAKLAMA >= 1 && prm_.KONAKLAMA <= 3) costs[prm_.KONAKLAMA - 1] = 0;
}

// The parameter names the stock field that holds the code: KOD3 reads STOK_KOD[2], and a value
// other than KOD1 to KOD5 falls back to the group code. An empty result means the line has no
// exemption.
QString DocumentTotals::KdvIstisnaKodu(const TGnlKalem& line) {
  if (!GetPrgParamBool("FATURA", "KDVISTISNASAHA")) return {};
  const QString field = ReadPrgParam("FATURA", "KDVISTISNASAHA").trimmed().toUpper();
  for (int number = 1; number <= 5; ++number)
    if (field == QString("KOD%1").arg(number)) return line.STOK_KOD[number - 1];
  return line.STOK_GRKOD;
}

// Compares the net total of each exemption code with its limit, changes the VAT rates of the lines
// concerned and runs the totals again if a rate changed. It needs KdvTop already filled by a run.
void DocumentTotals::KdvIstisnaDuzenle(bool ilk_atama, bool kosul_var) {
  // The depth caps the nesting: at 2 this returns at once, so rates that keep switching cannot
  // recalculate without end.
  if (!doc_.KdvTop || ust_.Tipi == ftIhracat || doviz_gecisi_ || istisna_derinligi_ > 1) return;
  bool changed = false;
  for (std::size_t index = 0; index < doc_.YedekKalemler.size(); ++index) {
    TGnlKalem& backup = *doc_.YedekKalemler[index];
    TGnlKalem& line = *doc_.Kalemler[index];
    const QString code = KdvIstisnaKodu(backup);
    if (code.isEmpty()) continue;
    const TKdvOzelRec* totals = doc_.KdvTop->FindRecord(code);
    if (!totals) continue;
    const QString limit_text = ReadPrgParam("FATURA", "KDVISTISNA_" + code).trimmed();
    if (limit_text.isEmpty()) continue;
    const double limit = StrToFloatSafe(limit_text);
    // The code's total decides, not the line's: with a limit of 1000, a net of 1200 takes the VAT
    // off all its lines, while exactly 1000 is still within. Both lists get the rate so that they
    // agree in the next run.
    if (limit < totals->NetToplam && totals->KdvToplami > 0) {
      line.STra_KDV = 0;
      backup.STra_KDV = 0;
      changed = true;
    } else if (limit >= totals->NetToplam && totals->KdvToplami == 0) {
      // Within the limit and without VAT, the rate comes back from the stock card. A stock without
      // a card keeps its rate.
      TXQuery card("Select Kdv_Orani,ALIS_KDV_KODU From Stsabit where stok_kodu = " +
                   SQLQuotedStr(backup.STra_KOD));
      if (card.Eof()) continue;
      const double rate = card[SatisTarafi(ust_.FtIrSip) ? "KDV_ORANI" : "ALIS_KDV_KODU"].AsFloat();
      line.STra_KDV = rate;
      backup.STra_KDV = rate;
      // A card rate of 0 changes no total, so it does not call for another run.
      if (rate != 0) changed = true;
    }
  }
  if (!changed) return;
  doc_.KdvTop->Clear();
  ++istisna_derinligi_;
  try {
    ToplamOlustur(ilk_atama, kosul_var);
  } catch (...) {
    // The depth must also come down when the run throws, or later calls would take themselves for
    // nested ones.
    --istisna_derinligi_;
    throw;
  }
  --istisna_derinligi_;
}

// Replaces the due amounts with at most two: the part up to the risk value falls due ArtiVade days
// later, the rest on the normal date.
void DocumentTotals::VadeTopDuzenle() {
  if (!RiskAsanlariVadele(ust_)) return;
  // The lookup library would ask the user for the dates; it stays quiet while they are computed.
  struct WindowOff {
    WindowOff() { ShowVadePenceresi(0); }
    // Being a destructor, this also runs when VadeBul throws.
    ~WindowOff() { ShowVadePenceresi(1); }
  } window;
  const QString plan = ust_.Cari.OdeKod;
  const TDateTime first = VadeBul(plan, ust_.OdemeGunu, ust_.Tarih);
  const TDateTime second =
      VadeBul(plan, ust_.OdemeGunu + static_cast<int>(ust_.RiskYapisi.ArtiVade), ust_.Tarih);
  const int first_days = static_cast<int>(first - ust_.Tarih);
  const int second_days = static_cast<int>(second - ust_.Tarih);
  doc_.VadeTop->Clear();
  const auto add = [&](int days, double amount) {
    // Both parts can fall on the same day, for example when ArtiVade is below 1 and is cut to 0;
    // they are then summed under one key.
    const QString key = VadeProjeKey(days, ust_.Proje_Kodu);
    if (TVadeProje* found = doc_.VadeTop->FindRecord(key))
      found->Tutar += amount;
    else
      doc_.VadeTop->Add(key, {.VadeGunu = days, .ProjeKodu = ust_.Proje_Kodu, .Tutar = amount});
  };
  const double risk = ust_.RiskYapisi.RiskDegeri;
  // A total of 1500 with risk 1000 gives 1000 on the later date and 500 on the normal one.
  if (ust_.GenelToplam >= risk) {
    add(second_days, risk);
    add(first_days, ust_.GenelToplam - risk);
  } else {
    add(second_days, ust_.GenelToplam);
  }
}

// For sales invoices and delivery notes with a condition code, reads the extra days and the
// customer's risk, and moves the due date when the risk is negative. Since OdemeGunu is both read
// and rewritten, a second call would add the extra days again.
void DocumentTotals::RisksizArtiVadeUygula() {
  if ((ust_.FtIrSip != afSFat && ust_.FtIrSip != afSIrs) || ust_.KosulKodu.trimmed().isEmpty()) return;
  TXQuery query("SELECT RISKSIZICINVADE FROM KOSGENEL WHERE KOSUL_KOD = " + SQLQuotedStr(ust_.KosulKodu));
  if (!query.Eof() && query.Field(0).AsFloat() > 0) ust_.RiskYapisi.ArtiVade = query.Field(0).AsFloat();
  // The same query object is reused, so the extra days must be read before this. Oracle needs a
  // FROM clause even for a bare function call.
  query.RecSQL("SELECT " + SQLOwnerPrefix() + "CARISKBUL('E', 'TOP', " + SQLQuotedStr(ust_.Cari.Kod) + ", " +
               DateToSQLLiteral(ust_.Entegre_Trh) + ", null, null)" + (IsOracle() ? " FROM DUAL" : ""));
  ust_.RiskYapisi.RiskDegeri = query.Field(0).AsFloat();
  if (ust_.RiskYapisi.RiskDegeri < 0) {
    ust_.OdemeTarihi =
        VadeBul(ust_.Cari.OdeKod, ust_.OdemeGunu + static_cast<int>(ust_.RiskYapisi.ArtiVade), ust_.Tarih);
    // The days are taken back from the date found, so that OdemeGunu and OdemeTarihi agree.
    ust_.OdemeGunu = static_cast<int>(ust_.OdemeTarihi - ust_.Tarih);
  }
}

bool DocumentTotals::CariHareketiYazilirMi() const {
  return ust_.GenelToplam != 0 || GetPrgParamBool("FATURA", "TUTARSIZCAHAR");
}

bool DocumentTotals::IsAkisiPostasiGonderilirMi() const {
  if (!Session().WorkPlaceVarMi) return true;
  // An empty approval type counts as A.
  if (FirstCharOr(QString(ust_.OnayTipi), u'A') == u'A') return true;
  return GetPrgParamBool("FATURA", "WORKFLOWMAIL");
}

bool DocumentTotals::HostsuzCalisiyor() { return !CurrentVMGlobal; }

// Stores nothing: it reports whether the type is in the list, compared exactly, case included.
bool SetOKCFisTip(const QString& type) {
  static const QStringList kTypes{
      "AVANS",  "YEMEK_FIS", "E-FATURA",        "E-FATURA_IRSALIYE",         "E-ARSIV", "E-ARSIV_IRSALIYE",
      "FATURA", "OTOPARK",   "FATURA_TAHSILAT", "FATURA_TAHSILAT_KOMISYONLU"};
  return kTypes.contains(type);
}
