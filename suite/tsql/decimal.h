#pragma once

// A decimal is kept as the double nearest to it. Every operation snaps its result to the scale, or to
// 15 significant digits if that is coarser, so equal decimals are always the same double.
namespace tsql {

double PowerOfTen(int exponent);

// Half away from zero. A negative scale rounds to tens, hundreds and so on.
double RoundToScale(double number, int scale);
double TruncateToScale(double number, int scale);

// Adds without error, however many terms there are.
class DecimalSum {
 public:
  void Add(double number, int scale);
  double Total(int scale) const;

 private:
  __int128 units_ = 0;
};

}  // namespace tsql
