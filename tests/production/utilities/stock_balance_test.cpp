/*
 * Checks the figure that MrpStokBakiyesi returns for one stock when asked by variant, warehouse,
 * list of warehouses, branch or work order, and from a cache. The fixture books two receipts into
 * a company with variants turned on. Each test adds the rows its case needs and asks through
 * Balance, which fills in the stock, so a request names only what varies.
 */
#include "production/utilities/stock_balance.h"

#include "database/cache/parameter_cache.h"
#include "platform/base/exception.h"

#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

// KALEM has 4 red and 6 blue in warehouse 1; its balance rows hold each variant and their sum, in the
// warehouse and in the branch's warehouse 0.
class MrpStockBalance : public CompanyTest {
 protected:
  MrpStockBalance() {
    AddStock(company, "KALEM");
    TurnOnVariants(company);
    AddFeature(company, "RENK", {"K", "M"});
    AddProfile(company, "KALEM", {"RENK"});
    AddVariantCode(company, "KALEMK", "KALEM", {{"RENK", "K"}});
    AddVariantCode(company, "KALEMM", "KALEM", {{"RENK", "M"}});
    AddWarehouse(company, 1);
    AddReceipt(company, "KALEM", 1, 4, {{"YAPKOD", "KALEMK"}});
    AddReceipt(company, "KALEM", 1, 6, {{"YAPKOD", "KALEMM"}});
  }

  static double Balance(TMrpBalanceRequest request) {
    request.stock = "KALEM";
    return MrpStokBakiyesi(request);
  }
};

TEST_F(MrpStockBalance, ReadsEachFigureFromItsOneRow) {
  EXPECT_EQ(Balance({.warehouse = 1}), 10) << "without a variant, the stock's own row";
  EXPECT_EQ(Balance({.variant = "KALEMK", .warehouse = 1}), 4);
  EXPECT_EQ(Balance({}), 10) << "without a warehouse, the branch's total";
  EXPECT_EQ(Balance({.balance_table = false, .warehouse = 1}), 10) << "from the movements";
}

// A list of warehouses counts each of them; a code that is no number is refused, never read as warehouse 0.
TEST_F(MrpStockBalance, AListOfWarehousesTakesOnlyNumbers) {
  AddWarehouse(company, 2);
  AddReceipt(company, "KALEM", 2, 3);
  // Warehouse 1 holds 10 and warehouse 2 holds 3, so 13; the blank before the 2 does no harm.
  EXPECT_EQ(Balance({.warehouses = {"1", " 2"}}), 13);
  try {
    Balance({.warehouses = {"1", "x"}});
    ADD_FAILURE() << "a code that is no number was taken";
  } catch (const Exception& error) {
    EXPECT_THAT(error.Message().toStdString(), testing::HasSubstr("x"));
  }
}

TEST_F(MrpStockBalance, ABranchAndItsOwnWarehouseCountOnce) {
  // Both warehouses get SDKOD 1. Warehouse 0's row already holds the branch's 10, so adding
  // warehouse 1's 10 to it would give 20.
  company.Insert("TBLURMSUBEDEPO", {{"FABRIKA_KODU", "00000"}, {"SUBEDEPO", 0}, {"SDKOD", 1}});
  company.Insert("TBLURMSUBEDEPO", {{"FABRIKA_KODU", "00000"}, {"SUBEDEPO", 1}, {"SDKOD", 1}});
  EXPECT_EQ(Balance({.branch_based = 1}), 10);
  EXPECT_EQ(Balance({.variant = "KALEMM", .branch_based = 1}), 6);
}

TEST_F(MrpStockBalance, ComesFromTheCacheWhenAskedTo) {
  QStringList cache;
  EXPECT_EQ(Balance({.warehouse = 1, .cache = &cache, .cache_mode = 0}), 10);
  // The balance is now 15, but cache_mode 1 still answers with the 10 that the first call left in
  // the list.
  AddReceipt(company, "KALEM", 1, 5);
  EXPECT_EQ(Balance({.warehouse = 1, .cache = &cache, .cache_mode = 1}), 10);
  EXPECT_EQ(Balance({.warehouse = 1}), 15);
}

TEST_F(MrpStockBalance, WorkOrdersTakeTheirOpenReservationsAsTheProductionParametersSay) {
  company.Insert("TBLISEMRISTOKBAKIYE",
                 {{"ISEMRI_NO", "IE1"}, {"STOK_KODU", "KALEM"}, {"DEPO_KODU", 1}, {"REZERVE_MIKTAR", 2}});
  // IE2 reserved 5 and produced 2, so 3 stay open; IE1 has all of its 2 open.
  company.Insert("TBLISEMRISTOKBAKIYE", {{"ISEMRI_NO", "IE2"},
                                         {"STOK_KODU", "KALEM"},
                                         {"DEPO_KODU", 1},
                                         {"REZERVE_MIKTAR", 5},
                                         {"URETIM_MIKTARI", 2}});
  company.Insert("URMPAR", {{"SUBE_KODU", 1}, {"USK_ISEMRIBAKTAKIP", "M"}});
  // The parameters come from a cached query, so a change in URMPAR counts only after this refresh.
  RefreshCachedQuery(PRM_URETIM);
  // 10 less IE2's open 3 is 7; IE1's own 2 are not taken off.
  EXPECT_EQ(Balance({.warehouse = 1, .work_order = "IE1"}), 7) << "less what IE2 still holds";
  company.Execute("UPDATE URMPAR SET USK_ISEMRIBAKTAKIP = 'E'");
  RefreshCachedQuery(PRM_URETIM);
  EXPECT_EQ(Balance({.warehouse = 1, .work_order = "IE2"}), 3) << "what the work order holds itself";
}

}  // namespace
