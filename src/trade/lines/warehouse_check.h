#pragma once

class TXQuery;

// What a document asks of a warehouse before it may stand on a line.
struct WarehouseCheck {
  // Only warehouses marked active (I_YEDEK1 = 1).
  bool only_active = false;
  // The branch must keep its stock by warehouse.
  bool local_required = false;
  // A branch that keeps its stock by warehouse looks only at its own warehouses.
  bool branch_by_local = false;
};

// Whether the warehouse exists for the branch and is not locked. The query is left on the warehouse's row,
// so that the caller can read its name and reference code.
bool DepoKoduGecerlimi(TXQuery& query, int warehouse, int branch, WarehouseCheck check);
