/*
 * Checks how CostLayers prices issues from the receipts before them, by FIFO or LIFO. Small
 * builders make the movements; a table of worked cases covers the rules, and two randomised tests
 * cover the sorting and the balance of quantity and value. The layers take the movements in the
 * order given, and UnitCost goes by the position in that same list, so a list has to be sorted
 * before the layers are made and left in that order.
 */
#include "suite/company/routines/costs/cost_layers.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <tuple>

namespace {

// The second price is half the first, though the tests read only the local one.
CostMovement In(int day, double quantity, double price, CostMovement::Role role = CostMovement::kGoods) {
  return {.day = double(day), .role = role, .quantity = quantity, .price = {price, price / 2}};
}

CostMovement Out(int day, double quantity) {
  return {.day = double(day), .receipt = false, .quantity = quantity};
}

// A value movement has no quantity and carries its whole amount in the price field.
CostMovement Amount(int day, double amount) { return In(day, 0, amount, CostMovement::kValue); }

// Returns the unit cost of each issue in sorted order, leaving out the receipts.
std::vector<double> IssueCosts(CostLayers::Method method, std::vector<CostMovement> movements) {
  CostLayers::Sort(movements);
  const CostLayers layers(method, movements);
  std::vector<double> costs;
  for (size_t i = 0; i < movements.size(); ++i)
    if (!movements[i].receipt) costs.push_back(layers.UnitCost(i).local);
  return costs;
}

TEST(CostLayers, FollowTheRules) {
  // The shortfall: 4 go out with 2 in stock at 2, so the other 2 take the next receipt's 4, (2*2 +
  // 2*4) / 4 = 3. With no later receipt the last price fills in: (2*2 + 2*4 + 4*4) / 8 = 3.5. An
  // amount of 8 on 4 pieces adds 2 to each. If those 4 have already left, it goes to their issue,
  // (4*2 + 8) / 4 = 4, and the next receipt keeps its price of 1.
  const struct {
    const char* rule;
    CostLayers::Method method;
    std::vector<CostMovement> movements;
    std::vector<double> issue_costs;
  } cases[] = {
      {"a day's receipts come first", CostLayers::kLifo, {In(1, 5, 2), Out(2, 5), In(2, 5, 3)}, {3}},
      {"LIFO knows no later receipt", CostLayers::kLifo, {In(1, 5, 2), Out(2, 5), In(3, 5, 3)}, {2}},
      {"a shortfall costs the next receipt",
       CostLayers::kFifo,
       {In(1, 2, 2), Out(2, 4), In(3, 5, 4), Out(4, 3)},
       {3, 4}},
      {"or else the last", CostLayers::kFifo, {In(1, 2, 2), In(2, 2, 4), Out(3, 8)}, {3.5}},
      {"a return comes back as it left",
       CostLayers::kFifo,
       {In(1, 2, 2), Out(2, 2), In(3, 1, 9, CostMovement::kReturn), Out(4, 1)},
       {2, 2}},
      {"an amount is shared", CostLayers::kFifo, {In(1, 4, 2), Amount(2, 8), Out(3, 1), Out(4, 3)}, {4, 4}},
      {"and not left on no stock",
       CostLayers::kFifo,
       {In(1, 4, 2), Out(2, 4), Amount(3, 8), In(4, 1, 1), Out(5, 1)},
       {4, 1}},
      {"a transfer makes no layer",
       CostLayers::kLifo,
       {In(1, 4, 2), In(2, 4, 9, CostMovement::kInternal), Out(3, 1)},
       {2}},
  };
  // Pointwise also fails when the number of issues differs.
  for (const auto& [rule, method, movements, issue_costs] : cases)
    EXPECT_THAT(IssueCosts(method, movements), testing::Pointwise(testing::DoubleNear(1e-9), issue_costs))
        << rule;
}

// Whether the movements come in the order of their days and of entry, as the database gives them, or in
// any other, they end up in the same order.
TEST(CostLayers, SortPutsEachDayInItsTurns) {
  // A fixed seed lets a failing round be repeated.
  std::mt19937 random(11);
  for (int round = 0; round < 50; ++round) {
    std::vector<CostMovement> movements;
    for (int key = 1; key <= 60; ++key) {
      // Puts up to seven movements on a day, so that there are ties for the turns and the key to
      // settle.
      const int day = key / 7;
      const int kind = int(random() % 4);
      CostMovement movement = kind == 0 ? Out(day, 1) : kind == 1 ? Amount(day, 2) : In(day, 1, 3);
      if (kind == 3) movement.role = CostMovement::kInternal;
      movement.key = key;
      movements.push_back(movement);
    }
    // A third of the rounds is left as made, a third shuffled and a third has the keys of each day
    // reversed.
    if (round % 3 == 1) std::ranges::shuffle(movements, random);
    if (round % 3 == 2)  // a date with a time of day, entered out of turn
      std::ranges::stable_sort(movements, {}, [](const CostMovement& m) { return std::pair(m.day, -m.key); });

    std::vector<CostMovement> expected = movements;
    // Within a day receipts come first, then amounts, internal movements and issues. The role is
    // asked before the direction, as an amount is a receipt too. The unique key settles the rest,
    // leaving one possible order.
    std::ranges::sort(expected, {}, [](const CostMovement& m) {
      const int turn = m.role == CostMovement::kValue      ? 1
                       : m.role == CostMovement::kInternal ? 2
                       : m.receipt                         ? 0
                                                           : 3;
      return std::tuple(m.day, turn, m.key);
    });
    CostLayers::Sort(movements);
    EXPECT_TRUE(std::ranges::equal(movements, expected, {}, &CostMovement::key, &CostMovement::key)) << round;
  }
}

TEST(CostLayers, ConserveQuantityAndValue) {
  std::mt19937 random(7);
  // Gives a multiple of 0.1 from 0.1 up to the given limit.
  const auto tenths = [&](int most) { return (1 + random() % (most * 10)) / 10.0; };
  for (int round = 0; round < 200; ++round) {
    std::vector<CostMovement> movements;
    double balance = 0, value = 0;
    for (int day = 1; day <= 40; ++day) {
      // Quantities are tenths, so a balance under 0.05 is only rounding left over and means no
      // stock.
      if (balance < 0.05 || random() % 3 == 0) {
        movements.push_back(In(day, tenths(9), tenths(20)));
        balance += movements.back().quantity;
        value += movements.back().quantity * movements.back().price.local;
      } else {
        // Held to the balance, so that no shortfall arises and each issue can be paid from stock.
        movements.push_back(Out(day, std::min(balance, tenths(9))));
        balance -= movements.back().quantity;
      }
      if (random() % 8 == 0) value += movements.emplace_back(Amount(day, tenths(5))).price.local;
    }

    const CostLayers layers(round % 2 ? CostLayers::kFifo : CostLayers::kLifo, movements);
    // Takes from the value received what the issues cost, and then what the layers still hold.
    for (size_t i = 0; i < movements.size(); ++i)
      if (!movements[i].receipt) value -= movements[i].quantity * layers.UnitCost(i).local;
    for (const CostLayers::Layer& layer : layers.Layers()) {
      balance -= layer.quantity;
      value -= layer.quantity * layer.price.local;
    }
    EXPECT_NEAR(balance, 0, 1e-8);
    // What remains is the value that went into neither an issue nor a layer. It has to be zero
    // once no layer is left.
    EXPECT_NEAR(value, layers.ExtraValue().local, 1e-6);
    if (layers.Layers().empty()) EXPECT_EQ(layers.ExtraValue().local, 0);
  }
}

}  // namespace
