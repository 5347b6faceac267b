#pragma once

#include <QHash>
#include <optional>

#include "stock/balance/stock_balance.h"

class TXQuery;

// What a warehouse does about a negative balance.
struct NegativeBalancePolicy {
  bool watched = false;
  bool stops = false;
};

// Both are true when stock is not kept by warehouse, and false for an unknown warehouse.
NegativeBalancePolicy DepoEksiBakiyeBilgisi(int warehouse, int branch);

// The policy and, from the same row, the group that the warehouse's balance is asked for; no group when
// stock is not kept by warehouse.
struct WarehouseBalanceRules {
  NegativeBalancePolicy policy;
  std::optional<WarehouseGroup> group;
};
WarehouseBalanceRules BalanceRulesOf(int warehouse, int branch);
// The same for a warehouse of the session's branch, from the read that asks whether the branch has it: none
// where it has not.
std::optional<WarehouseBalanceRules> BranchWarehouseRules(int warehouse);
// The same, read through a query that the caller keeps for it, which takes back the fields that it made
// before.
std::optional<WarehouseBalanceRules> BranchWarehouseRules(int warehouse, TXQuery& reader);

// Whether serial numbers are entered with the warehouse's movements, and not later with their cells.
bool DepoSeriFaturadaMi(int warehouse);

// Whether the warehouse tracks its goods by cell. The answers are kept in `known`.
bool DepoLokasyonTakipListesi(int warehouse, QHash<int, bool>& known);
