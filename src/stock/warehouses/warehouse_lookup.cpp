/*
 * Describes the lookup of the branch's warehouses and checks a single code against the same table
 * and branch condition; the two conditions must change together, or the check and the list
 * disagree.
 */
#include "stock/warehouses/warehouse_lookup.h"

#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "stock/warehouses/warehouse_messages.h"

LookupRequest BranchWarehouseLookup() {
  return {"STOKDP",
          {{"DEPO_KODU", msg::kWarehouseCode}, {"DEPO_ISMI", msg::kWarehouseName}},
          msg::kWarehouseLookupCaption,
          Session().WhereXValue()};
}

bool BranchWarehouseExists(int warehouse) {
  return QueryExists(
      SQLWithNoLock("SELECT DEPO_KODU FROM STOKDP WHERE DEPO_KODU = #0 AND " + Session().WhereXValue()),
      warehouse);
}
