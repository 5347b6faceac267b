/*
 * Recomputes the fee records and their two sums in place from the gross total, so a changed gross
 * total needs another call.
 */
#include "trade/posting/market_fees.h"

#include "trade/engine/document.h"

namespace {

// Transport is charged apart: it is neither cleared with the fees nor added to them.
constexpr int kTransport = 8;
constexpr int kMarketCharge = 2;

}  // namespace

void HalEkMalOlustur(TGnlFat& fat, bool reset) {
  TGnlFatHalEk& fees = fat.FatHalEkBilgiler;
  if (reset || fat.Ust.HalFaturasi == ftSatici) {
    for (int kind = 0; kind < std::ssize(fees.Masraflar); ++kind)
      if (kind != kTransport) fees.Masraflar[kind] = {};
    fees.MasrafToplamTutar = fees.MasrafToplamKDVTutar = 0;
    return;
  }
  fees.MasrafToplamTutar = fees.MasrafToplamKDVTutar = 0;
  for (int kind = 0; kind < std::ssize(fees.Masraflar); ++kind) {
    THalMasraf& fee = fees.Masraflar[kind];
    // A fee without a rate keeps the amount it already holds, which still counts in the sums.
    if (fee.Oran > 0) {
      fee.Tutar = fee.Oran * fat.Ust.BrutTutar / 100;
      fee.KdvTutar = fee.KdvOran > 0 ? fee.KdvOran * fee.Tutar / 100 : 0;
    }
    if (kind == kTransport) continue;
    fees.MasrafToplamTutar += fee.Tutar;
    fees.MasrafToplamKDVTutar += fee.KdvTutar;
  }
  // Gross 1000 with one fee at rate 8 and VAT rate 20 gives 80 and 16, booked as -96.
  fat.Ust.Fat_AltM[kMarketCharge] = -(fees.MasrafToplamTutar + fees.MasrafToplamKDVTutar);
}
