#include <QScopedValueRollback>

#include "core/session/session.h"
#include "stock/pricing/conditions/condition_readers.h"
#include "stock/pricing/lists/price_list_library.h"
#include "stock/pricing/lists/price_list_objects.h"
#include "tests/support/company_test.h"

namespace {

using PricingOracleText = CompanyTest;

// Oracle tells cases apart and orders a null stock first; the statements are written for that.
TEST_F(PricingOracleText, KeysKeepTheirCaseAndDetailsOrderTheStockFirst) {
  EXPECT_EQ(KosulDetayOrder(), "ORDER BY STOKKODU DESC, BASLANGICTARIHI DESC ");
  const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);
  EXPECT_EQ(StokAnahtari(" ab ", "x"), "ab|&|x");
  EXPECT_EQ(KosulDetayOrder(), "ORDER BY STOKKODU ASC, BASLANGICTARIHI DESC ");
  EXPECT_EQ(PriceListFilterTable(), "TMPSTOKFIYATLISTFILTER");
  EXPECT_EQ(TempTableName(), "TBLTEMPTABLE");
  EXPECT_EQ(FirstRowSuffix(), " AND ROWNUM <= 1");
  EXPECT_NE(KodKiyasla("ab", "AB"), 0);
}

}  // namespace
