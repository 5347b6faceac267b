/*
 * Checks which warehouses a branch may use, by inserting warehouses and asking DepoKoduGecerlimi
 * with different options. The query passed in also carries the found warehouse back to the caller,
 * as the name check shows.
 */
#include "trade/lines/warehouse_check.h"

#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"

namespace {

using WarehouseCheckTest = CompanyTest;

TEST_F(WarehouseCheckTest, RefusesLockedWarehousesAndThoseOfOtherBranches) {
  company.Branch(2);
  AddWarehouse(company, 1);
  AddWarehouse(company, 2, {{"DEPO_KILITLE", "E"}});
  // A null lock counts as unlocked. I_YEDEK1 = 1 is what lets this warehouse pass only_active,
  // which refuses warehouse 1.
  AddWarehouse(company, 3, {{"DEPO_KILITLE", {}}, {"I_YEDEK1", 1}});
  AddWarehouse(company, 4, {{"SUBE_KODU", 2}});
  TXQuery query;
  const auto valid = [&](int warehouse, WarehouseCheck check = {}) {
    return DepoKoduGecerlimi(query, warehouse, 1, check);
  };

  EXPECT_TRUE(valid(1));
  EXPECT_EQ(query["DEPO_ISMI"].AsString(), "Depo 1");
  EXPECT_FALSE(valid(2));
  EXPECT_TRUE(valid(3));
  EXPECT_FALSE(valid(4));
  EXPECT_FALSE(valid(9));

  EXPECT_FALSE(valid(1, {.only_active = true}));
  EXPECT_TRUE(valid(3, {.only_active = true}));
}

TEST_F(WarehouseCheckTest, ABranchByWarehouseLooksAtItsOwnWarehouses) {
  company.Branch(2);
  AddWarehouse(company, 1);
  AddWarehouse(company, 4, {{"SUBE_KODU", 2}});
  TXQuery query;

  company.Update("TBLPARAM", {{"LOCAL_DEPO", "E"}}, "SUBE_KODU = 2");
  EXPECT_TRUE(DepoKoduGecerlimi(query, 4, 2, {.branch_by_local = true}));
  EXPECT_FALSE(DepoKoduGecerlimi(query, 1, 2, {.branch_by_local = true}));

  // With the branch's own warehouses switched off, local_required refuses even warehouse 4, which
  // belongs to branch 2.
  company.Update("TBLPARAM", {{"LOCAL_DEPO", "H"}}, "SUBE_KODU = 2");
  EXPECT_FALSE(DepoKoduGecerlimi(query, 4, 2, {.local_required = true}));
  // Without warehouses of its own the branch sees what the session may.
  EXPECT_TRUE(DepoKoduGecerlimi(query, 1, 2, {.branch_by_local = true}));
}

}  // namespace
