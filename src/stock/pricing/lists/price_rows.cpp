/*
 * Stores a row's choice and prices, and keeps the ratios of prices 2 to 4 in step with them.
 */
#include "stock/pricing/lists/price_rows.h"

#include <cmath>

namespace {

constexpr double kSamePrice = 1e-10;

}  // namespace

void TStokData::SetSecim(bool value) {
  FSecim = value;
  if (OnSelectedStokData) OnSelectedStokData(*this);
}

void TStokData::SetFiyat(Side& side, int number, double value) {
  // A number outside 1 to 4 throws here, before the unchecked index below.
  double& price = side.Fiyat.at(number - 1);
  if (number == 1) {
    price = value;
    return;
  }
  if (std::abs(price - value) <= kSamePrice) return;
  price = value;
  side.Oran[number - 1] = 0;
}

void TStokData::SetOran(Side& side, int number, double ratio) {
  side.Oran.at(number - 1) = ratio;
  // Ratio 120 with price 1 at 50 gives 60.
  side.Fiyat[number - 1] = ratio * side.Fiyat[0] / 100;
}
