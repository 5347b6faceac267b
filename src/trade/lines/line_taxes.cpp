// The recycling contribution and the special consumption tax of a line, and its assortment sets.

#include <cmath>

#include "core/baselib/switches.h"
#include "database/dataset/xquery.h"
#include "stock/variants/variant_sql.h"
#include "trade/library/document_kinds.h"
#include "trade/library/document_switches.h"
#include "trade/lines/document_lines.h"

namespace {

// A band's rate is stored as a percentage; the line carries it scaled like a first discount.
constexpr double kRateScale = 100000;

}  // namespace

// The flag on the line decides here: with GekapStok off, a stored GEKAPTutar counts as zero.
double TGnlKalemler::KalemGekapTutar(const TGnlKalem& line) const {
  return line.GekapStok ? line.KalemDetay.GEKAPTutar : 0;
}

double TGnlKalemler::KalemGekapAmbTutar(const TGnlKalem& line) const { return line.KalemDetay.GEKAPAmbTutar; }

double TGnlKalemler::KalemGekapToplamTutar(const TGnlKalem& line) const {
  return line.KalemDetay.GEKAPTutar + line.KalemDetay.GEKAPAmbTutar;
}

// A tax code alone makes the line rate-based. Without one the stored figure tells: with the
// STOK/OTV switch on it must be negative, otherwise anything below 0.01 counts, zero included.
bool TGnlKalemler::KalemOtvOranVar(const TGnlKalem& line) const {
  if (!line.OTVKod.isEmpty()) return true;
  return GetPrgParamBool("STOK", "OTV") ? line.Otvtut < 0 : line.Otvtut < 0.01;
}

// Gives the absolute figure on the line when it has no tax code, else a scaled rate from
// otv_bands_. OTVListesiYukle must have loaded the code first, or the result is 0.
double TGnlKalemler::KalemOtvTut(const TGnlKalem& line) const {
  if (line.OTVKod.isEmpty()) return std::abs(line.Otvtut);

  const TUstBilgiler header = document_.header ? *document_.header : TUstBilgiler();
  const bool by_tax_price = GetPrgParamBool("FATURA", "OTVALISFIYAT") && line.STra_NF < line.Stra_OTVFiyat &&
                            document_.sales && document_.sales();
  double base = by_tax_price ? line.Stra_OTVFiyat : line.STra_BF;
  // The band limits are compared with a price free of VAT, so 120 at 20 percent is looked up as
  // 100.
  if (header.KDV_Dahilmi) base /= 1 + line.STra_KDV / 100;

  double amount = 0;
  // Both limits are inclusive and the first match wins: with bands 0 to 100 and 100 to 200, a base
  // of 100 takes whichever was loaded first.
  for (const TOtvBand& band : otv_bands_) {
    if (band.Kod == line.OTVKod && band.AltLimit <= base && base <= band.UstLimit) {
      amount = std::abs(band.Oran) / kRateScale;
      break;
    }
  }
  // A price-difference invoice carries no tax of its own.
  if (GetPrgParamBool("FATURA", "FIYATFARKIFATURASI") && header.FtIrSip == afSFat && header.Kod2 == 'F' &&
      header.Yedek == 'M')
    return 0;
  // This is a rate and not money: a stored Oran of 25 comes back as 0.00025, and a base outside
  // the bands as 0.
  return amount;
}

void TGnlKalemler::OTVListesiYukle(const TGnlKalem& line) {
  if (line.OTVKod.isEmpty() || otv_codes_.contains(line.OTVKod)) return;
  scratch_->RecSQL("SELECT * FROM TBLSTOKOTVKODTRA WHERE OTVKOD=$0", {SqlParam(QString(line.OTVKod))});
  for (const auto& row : *scratch_)
    otv_bands_.push_back({row["OTVKOD"].AsString(), row["ALTLIMIT"].AsFloat(), row["USTLIMIT"].AsFloat(),
                          row["ORAN"].AsFloat()});
  // A code without bands is remembered too, so it is not queried again.
  otv_codes_.insert(line.OTVKod);
}

double TGnlKalemler::AsortiSetMik(const TGnlKalem& line) {
  const TXQuery feature(
      "SELECT DISTINCT ESNYAPTRA.OZKOD, ESNYAPTRA.DEGERKOD from ESNYAPMAS, ESNYAPTRA\n"
      "WHERE  ESNYAPMAS.YAPKOD=ESNYAPTRA.YAPKOD\n"
      "AND   ESNYAPMAS.YAPKOD=$0\n"
      "AND  OZKOD=(select  OZKOD from   ESNYAPPROF\n"
      "where  STOK_KODU=$1\n"
      "and C_YEDEK1='E')",
      QString(line.Yapkod), QString(line.STra_KOD));
  // Each lookup that finds nothing ends in 1, so a line outside any assortment counts as one set.
  if (!feature.Found()) return 1;

  const QString assortment = AsortiKoduGetir(line);
  const TXQuery set_quantity(
      "SELECT  MIKTAR FROM ASORTITRA \nWHERE  AKOD=$0\nAND  ANAOZKOD=$1  AND  ANADEGERKOD=$2", assortment,
      feature["OZKOD"].AsString(), feature["DEGERKOD"].AsString());
  if (!set_quantity.Found()) return 1;
  const int per_set = set_quantity["MIKTAR"].AsInteger();
  // A set that holds none of the value makes no sets of it.
  if (per_set == 0) return 1;

  // The line's own quantity stands in until the document has stored rows. SUM over no rows yields
  // one NULL row, hence the null test as well as Found.
  double total = line.STra_GCMIK;
  const TXQuery document_total(
      FormatSQL("SELECT  SUM( STHAR_GCMIK) FROM  " +
                    QString(AltFatInfo(AltFatBul(line.STra_FTIRSIP, line.C_Yedek6, false)).lines) +
                    "\nWHERE STHAR_FTIRSIP=$0\nAND STHAR_ACIKLAMA=$1\nAND  FISNO=$2\nAND  STOK_KODU=$3\n"
                    "AND  YAPKOD=$4\nAND  " +
                    AsortiSahaAdi() + "=$5",
                QString(line.STra_FTIRSIP), QString(line.STra_ACIK), QString(line.STra_FATIRSNO),
                QString(line.STra_KOD), QString(line.Yapkod), assortment));
  if (document_total.Found() && !document_total.Field(0).IsNull()) total = document_total.Field(0).AsFloat();
  // Part sets are dropped: 50 pieces at 12 per set give 4.
  return std::trunc(total / per_set);
}
