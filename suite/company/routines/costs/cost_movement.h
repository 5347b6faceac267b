#pragma once

#include <cstdint>

#include "platform/base/date_time.h"

// Quantities have eight decimals, so what is less than this is an error of the arithmetic.
inline constexpr double kNoQuantity = 5e-9;

// An amount or a unit price, in local money and in the company's foreign currency.
struct Money {
  double local = 0;
  double currency = 0;

  Money& operator+=(Money other) { return *this = *this + other; }
  Money& operator-=(Money other) { return *this += other * -1; }
  friend Money operator+(Money a, Money b) { return {a.local + b.local, a.currency + b.currency}; }
  friend Money operator*(Money a, double factor) { return {a.local * factor, a.currency * factor}; }
  friend Money operator/(Money a, double divisor) { return {a.local / divisor, a.currency / divisor}; }
};

// What the cost arithmetic needs of a row of TBLSTHAR.
struct CostMovement {
  enum Role : std::uint8_t {
    kGoods,
    kReturn,    // from a customer, or back to a supplier
    kValue,     // an amount, in `price`, without a quantity
    kInternal,  // a transfer that stays inside what is being costed
  };

  // The cost of a customer's return that asks the next run to work it out.
  static constexpr double kCostWanted = 0.000001;

  int key = 0;
  TDateTime day = 0;
  bool receipt = true;
  Role role = kGoods;
  double quantity = 0;
  Money price;
  Money cost;
  // Goods used inside the company have no price of their own, so a run gives them their cost as one.
  bool priced_at_cost = false;

  bool HasCost() const { return cost.local > kCostWanted; }
};
