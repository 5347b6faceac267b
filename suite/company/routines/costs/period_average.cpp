/*
 * Averages receipts by weight: ordinary issues lower the balance but not the weight, so they leave
 * the average as it is. Months before the first day are closed one after another, each handing its
 * balance at its own average to the next. What comes from the first day on is averaged as one
 * stretch together with that opening stock.
 */
#include "suite/company/routines/costs/period_average.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

class Period {
 public:
  Money Average() const { return weight_ > kNoQuantity ? value_ / weight_ : Money{}; }
  double Balance() const { return std::abs(balance_) < kNoQuantity ? 0 : balance_; }

  // The balance enters the next period at this one's average; a negative one starts the average anew.
  void Close() {
    const double carried = std::max(Balance(), 0.0);
    // Needs the old weight_, so it comes before the next line. Receipts of 10 at 5 and 10 at 7
    // less an issue of 12 carry 8 worth 48.
    value_ = Average() * carried;
    weight_ = carried;
  }

  void Add(const CostMovement& movement) {
    if (movement.role == CostMovement::kInternal) return;
    if (movement.role == CostMovement::kValue) {
      value_ += movement.price;
      return;
    }
    const bool is_return = movement.role == CostMovement::kReturn;
    balance_ += movement.receipt ? movement.quantity : -movement.quantity;
    if (!movement.receipt) {
      // A return to a supplier takes its quantity and price out of the average.
      if (is_return) Weigh(-movement.quantity, movement.price);
    } else if (movement.price.local >= 0 && (!is_return || movement.HasCost())) {
      Weigh(movement.quantity, is_return ? movement.cost : movement.price);
    }
  }

 private:
  void Weigh(double quantity, Money price) {
    weight_ += quantity;
    value_ += price * quantity;
  }

  Money value_;
  double weight_ = 0;
  double balance_ = 0;
};

}  // namespace

PeriodAverage AverageOfPeriod(std::span<const CostMovement> movements, TDateTime first_day) {
  Period period;
  TDateTime month_end = std::numeric_limits<TDateTime>::lowest();
  auto movement = movements.begin();
  for (; movement != movements.end() && movement->day < first_day; ++movement) {
    if (movement->day > month_end) {
      period.Close();
      month_end = LastDayOfTheMonth(movement->day);
    }
    period.Add(*movement);
  }
  period.Close();
  for (; movement != movements.end(); ++movement) period.Add(*movement);
  return {period.Average(), period.Balance()};
}
