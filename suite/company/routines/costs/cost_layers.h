#pragma once

#include <deque>
#include <span>
#include <vector>

#include "suite/company/routines/costs/cost_movement.h"

// FIFO and LIFO costing of one stock. docs/costs.md states the rules.
class CostLayers {
 public:
  enum Method { kFifo, kLifo };

  // What is left of a receipt.
  struct Layer {
    TDateTime day;
    double quantity;
    Money price;
  };

  // By day; within a day come receipts, amounts without quantity, transfers and issues.
  static void Sort(std::span<CostMovement> movements);

  // Works through sorted movements.
  CostLayers(Method method, std::span<const CostMovement> movements);

  // The unit cost of the movement at that place; of a plain receipt, its price.
  Money UnitCost(size_t index) const { return unit_costs_[index]; }

  // Oldest first.
  const std::deque<Layer>& Layers() const { return layers_; }
  // The part of the amounts without quantity that the remaining stock carries, and the day of the last one.
  Money ExtraValue() const { return extra_value_; }
  TDateTime ExtraValueDay() const { return extra_value_day_; }

  // The unit cost that one more issue would have.
  Money CostOfIssuing(double quantity) const;

 private:
  // The part of an issue that no layer covered.
  struct Shortfall {
    size_t issue;
    double issued;
    double missing;
    Money assumed_price;
  };

  void Receive(size_t index, const CostMovement& movement);
  void AddValue(const CostMovement& movement, std::span<const CostMovement> movements);
  void Issue(size_t index, double quantity);
  Money AverageOnHand() const;

  Method method_;
  std::vector<Money> unit_costs_;
  std::deque<Layer> layers_;
  std::deque<Shortfall> shortfalls_;
  double on_hand_ = 0;
  Money layers_value_;
  Money extra_value_;
  TDateTime extra_value_day_ = 0;
  Money last_price_;
  std::optional<size_t> last_issue_;
};
