/*
 * Rounds, truncates and sums decimals held as doubles, by scaling to whole units of the last digit
 * and dividing back. Rounding and truncation share Snap and differ only in the bias added before
 * the floor. DecimalSum gathers its units in an integer and returns to a double only in Total.
 */
#include "suite/tsql/decimal.h"

#include <cmath>

namespace tsql {
namespace {

constexpr double kSignificantLimit = 1e15;
constexpr int kFinestScale = 22;  // the largest power of ten that a double holds exactly
constexpr int kFinestSumScale = 16;

// The scale at which the number has no more than 15 digits, if that is coarser than `scale`.
int SignificantScale(double magnitude, int scale) {
  if (scale > kFinestScale) scale = kFinestScale;
  while (scale > 0 && magnitude * PowerOfTen(scale) >= kSignificantLimit) --scale;
  return scale;
}

// Where 15 digits end before `scale`, even truncation rounds to nearest, as the digits beyond are
// noise. Otherwise truncating 0.29 to scale 2 gives 28.999999999999996 units, which the nudge
// lifts to 29.
double Snap(double number, int scale, double bias) {
  const double magnitude = std::fabs(number);
  const int usable = SignificantScale(magnitude, scale);
  const double scaled = usable < 0 ? magnitude / PowerOfTen(-usable) : magnitude * PowerOfTen(usable);
  if (scaled >= kSignificantLimit && usable == 0) return std::round(number);
  // 2.675 is held as 2.67499999999999982; the nudge gives back what the double lost.
  const double nudge = std::fmin(scaled * 5e-16, 0.25);
  const double units = std::floor(usable < scale ? scaled + 0.5 : scaled + bias + nudge);
  // Dividing by an exact power gives the nearest double; multiplying by an inexact 0.01 might not.
  const double result = usable < 0 ? units * PowerOfTen(-usable) : units / PowerOfTen(usable);
  // A negative number that rounds to nothing gives plain zero, not -0.
  return number < 0 && result != 0 ? -result : result;
}

}  // namespace

double PowerOfTen(int exponent) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  return exponent >= 0 && exponent <= kFinestScale ? kPowers[exponent] : std::pow(10.0, exponent);
}

double RoundToScale(double number, int scale) { return Snap(number, scale, 0.5); }

double TruncateToScale(double number, int scale) { return Snap(number, scale, 0); }

// The units carry no scale, so each Add and the Total must be given the same one.
void DecimalSum::Add(double number, int scale) {
  if (scale > kFinestSumScale) scale = kFinestSumScale;
  const int usable = SignificantScale(std::fabs(number), scale);
  const double scaled = number * PowerOfTen(usable);
  const __int128 units = std::fabs(scaled) < kSignificantLimit
                             ? static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5))
                             : static_cast<__int128>(scaled);
  // 123456789012.5 at scale 6 keeps 3 places: 123456789012500 units, times 1000.
  units_ += usable == scale ? units : units * static_cast<long long>(PowerOfTen(scale - usable));
}

double DecimalSum::Total(int scale) const {
  if (scale > kFinestSumScale) scale = kFinestSumScale;
  const auto units = static_cast<double>(units_);
  const double total = units / PowerOfTen(scale);
  return std::fabs(units) < kSignificantLimit ? total : RoundToScale(total, scale);
}

}  // namespace tsql
