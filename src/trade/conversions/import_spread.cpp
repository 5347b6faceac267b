/*
 * Spreads the first five import costs over the lines in proportion to their prices, through one
 * common factor. It also writes rate, cost names and amounts into the extra header's notes and
 * resets the header totals, with VAT cleared.
 */
#include "trade/conversions/import_spread.h"

#include <QStringList>
#include <cmath>

#include "platform/base/format.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

constexpr int kNoteLength = 100;

QString Joined(const QStringList& parts) { return parts.join(u' ').left(kNoteLength); }

QString Amounts(const TIthalat& import, int from) {
  QStringList parts;
  for (int at = from; at < from + 3; ++at) parts << FloatToStr(import.Tutar[at]);
  return Joined(parts);
}

QString Descriptions(const TIthalat& import, int from) {
  QStringList parts;
  for (int at = from; at < from + 3; ++at) parts << QString(import.Masraf[at]);
  return Joined(parts);
}

}  // namespace

void Ithalat_Dagit(TGnlFat& fat) {
  TUstBilgiler& ust = fat.Ust;
  const TIthalat& import = ust.Ithalat;
  // The sixth cost is noted, not spread.
  double costs = 0;
  for (int at = 0; at < 5; ++at) costs += import.Tutar[at];

  fat.Ek.Acik[3] = FloatToStr(import.Kur).left(kNoteLength);
  fat.Ek.Acik[4] = Descriptions(import, 0);
  fat.Ek.Acik[5] = Descriptions(import, 3);
  fat.Ek.Acik[6] = Amounts(import, 0);
  fat.Ek.Acik[7] = Amounts(import, 3);

  const auto& lines = fat.Kalemler().KlmList();
  if (!lines.empty()) ust.DovizTip = lines.front()->STra_DOVTIP;
  ust.BrutTutar = import.TLFob;
  ust.KDV = 0;
  ust.KDVDetay = {};
  ust.GenelToplam = ust.BrutTutar;
  ust.Fat_AltM[0] = costs;

  // A gross of 1000 with costs of 200 gives 1.2; a gross of 0 gives 1, which avoids the division.
  const double factor = ust.BrutTutar == 0 ? 1 : (ust.BrutTutar + costs) / ust.BrutTutar;
  for (const auto& line : fat.Kalemler().YedKlmList()) {
    // Read before the field is overwritten below. A price of 10 at rate 30 and factor 1.2 gives
    // Yed_Bf 300, STra_NF 360 and STra_DOVFIAT 12. A second run over the same lines would apply
    // the factor again.
    const double currency_price = line->STra_DOVFIAT;
    line->STra_NF = currency_price * import.Kur * factor;
    line->STra_BF = line->STra_NF;
    line->Yed_Bf = currency_price * import.Kur;
    line->STra_DOVFIAT = currency_price * factor;
    line->STra_KDV = 0;
  }
}
