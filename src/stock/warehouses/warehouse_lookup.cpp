#include "stock/warehouses/warehouse_lookup.h"

#include "core/session/session.h"
#include "stock/warehouses/warehouse_messages.h"

LookupRequest BranchWarehouseLookup() {
  return {"STOKDP",
          {{"DEPO_KODU", msg::kWarehouseCode}, {"DEPO_ISMI", msg::kWarehouseName}},
          msg::kWarehouseLookupCaption,
          Session().WhereXValue()};
}
