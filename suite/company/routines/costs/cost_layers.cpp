/*
 * Costs the sorted movements of one stock by layers: the constructor walks them once, receipts add
 * layers, issues use them up from one end, and a movement's place in the input is its place in
 * unit_costs_. A cost is not final when it is first set, since a later receipt or amount can still
 * correct an earlier issue. Layers and shortfalls never exist together: a shortfall is recorded
 * only once the layers are used up, and a receipt fills shortfalls before it leaves a layer. Sort
 * has to run first, as the walk relies on the order it is given.
 */
#include "suite/company/routines/costs/cost_layers.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

int TurnInTheDay(const CostMovement& movement) {
  if (movement.role == CostMovement::kValue) return 1;
  if (movement.role == CostMovement::kInternal) return 2;
  return movement.receipt ? 0 : 3;
}

bool InTurn(const CostMovement& a, const CostMovement& b) {
  return std::tuple(a.day, TurnInTheDay(a), a.key) < std::tuple(b.day, TurnInTheDay(b), b.key);
}

// Puts one day's movements in their turns, keeping the order of each turn's, in a pass for each turn.
void OrderTheDay(std::span<CostMovement> day, std::vector<CostMovement>& spare) {
  spare.clear();
  for (int turn = 0; turn <= 3; ++turn)
    for (const CostMovement& movement : day)
      if (TurnInTheDay(movement) == turn) spare.push_back(movement);
  std::ranges::copy(spare, day.begin());
  // The passes keep the input order, so keys out of order within a turn are caught here.
  if (!std::ranges::is_sorted(day, InTurn)) std::ranges::sort(day, InTurn);
}

}  // namespace

// A stock's movements come in the order of their dates, and those of one date in the order of entry, so
// each day takes a few passes instead of a sort, which would grow faster than the movements do.
void CostLayers::Sort(std::span<CostMovement> movements) {
  if (!std::ranges::is_sorted(movements, {}, &CostMovement::day)) {
    std::ranges::sort(movements, InTurn);
    return;
  }
  std::vector<CostMovement> spare;
  for (auto day = movements.begin(); day != movements.end();) {
    const auto next =
        std::ranges::find_if(day, movements.end(), [&](const CostMovement& m) { return m.day != day->day; });
    OrderTheDay({day, next}, spare);
    day = next;
  }
}

CostLayers::CostLayers(Method method, std::span<const CostMovement> movements)
    : method_(method), unit_costs_(movements.size()) {
  for (size_t index = 0; index < movements.size(); ++index) {
    const CostMovement& movement = movements[index];
    // A transfer gets the average of the moment and leaves the layers as they are.
    if (movement.role == CostMovement::kInternal)
      unit_costs_[index] = AverageOnHand();
    else if (movement.role == CostMovement::kValue)
      AddValue(movement, movements);
    else if (movement.quantity < kNoQuantity)
      continue;
    else if (movement.receipt)
      Receive(index, movement);
    else
      Issue(index, movement.quantity);
  }
}

Money CostLayers::CostOfIssuing(double quantity) const {
  if (quantity < kNoQuantity) return {};
  CostLayers trial = *this;
  trial.unit_costs_.emplace_back();
  // The old size is the index of the slot just appended. The copy takes the issue, so the layers
  // and costs here stay unchanged.
  trial.Issue(unit_costs_.size(), quantity);
  return trial.unit_costs_.back();
}

void CostLayers::Receive(size_t index, const CostMovement& movement) {
  Money price = movement.price;
  if (movement.role == CostMovement::kReturn)
    price = movement.HasCost() ? movement.cost : last_issue_ ? unit_costs_[*last_issue_] : last_price_;
  unit_costs_[index] = last_price_ = price;

  // Goods that went out before they came in turn out to have cost this.
  double left = movement.quantity;
  while (left >= kNoQuantity && !shortfalls_.empty()) {
    Shortfall& shortfall = shortfalls_.front();
    const double covered = std::min(left, shortfall.missing);
    // An issue of 10 with 4 missing at an assumed 5, then covered at 7, gains 7 * 0.4 - 5 * 0.4 =
    // 0.8 per unit.
    unit_costs_[shortfall.issue] += price * (covered / shortfall.issued);
    unit_costs_[shortfall.issue] -= shortfall.assumed_price * (covered / shortfall.issued);
    left -= covered;
    if ((shortfall.missing -= covered) < kNoQuantity) shortfalls_.pop_front();
  }
  if (left < kNoQuantity) return;
  layers_.push_back({movement.day, left, price});
  on_hand_ += left;
  layers_value_ += price * left;
}

void CostLayers::AddValue(const CostMovement& movement, std::span<const CostMovement> movements) {
  const Money amount = movement.price * (movement.receipt ? 1 : -1);
  // With no stock left the amount falls on the last issue, spread over its quantity; before any
  // issue it waits in extra_value_.
  if (layers_.empty() && last_issue_) {
    unit_costs_[*last_issue_] += amount / movements[*last_issue_].quantity;
    return;
  }
  extra_value_ += amount;
  extra_value_day_ = movement.day;
}

void CostLayers::Issue(size_t index, double quantity) {
  // The issue takes its share of the extra value, worked out before on_hand_ shrinks: 4 of 10 on
  // hand take 20 of 50.
  Money value = layers_.empty() ? Money{} : extra_value_ * std::min(quantity / on_hand_, 1.0);
  extra_value_ -= value;

  double missing = quantity;
  while (missing >= kNoQuantity && !layers_.empty()) {
    Layer& layer = method_ == kFifo ? layers_.front() : layers_.back();
    const double taken = std::min(missing, layer.quantity);
    value += layer.price * taken;
    layers_value_ -= layer.price * taken;
    on_hand_ -= taken;
    missing -= taken;
    if ((layer.quantity -= taken) < kNoQuantity) method_ == kFifo ? layers_.pop_front() : layers_.pop_back();
  }
  // The issue that empties the stock takes the rest of the extra value, and zeroing the sums drops
  // rounding errors.
  if (layers_.empty()) {
    value += std::exchange(extra_value_, {});
    layers_value_ = {};
    on_hand_ = 0;
  }
  if (missing >= kNoQuantity) {
    value += last_price_ * missing;
    shortfalls_.push_back({index, quantity, missing, last_price_});
  }
  unit_costs_[index] = value / quantity;
  last_issue_ = index;
}

Money CostLayers::AverageOnHand() const {
  return layers_.empty() ? last_price_ : (layers_value_ + extra_value_) / on_hand_;
}
