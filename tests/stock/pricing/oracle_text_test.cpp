#include <QScopedValueRollback>

#include "core/session/session.h"
#include "sales_conditions/condition_readers.h"
#include "stock/pricing/lists/price_list_library.h"
#include "stock/pricing/lists/price_list_objects.h"
#include "stock/pricing/screens/current_price_list.h"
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

// On Oracle an empty text is NULL, which no comparison with '' finds: empty flags are tested for NULL, and
// lists, groups and variants are compared through their null value.
TEST_F(PricingOracleText, EmptyTextsAreComparedThroughNull) {
  CurrentPriceListRequest request;
  request.date = EncodeDate(2026, 3, 1);
  const auto statements = [&] {
    return std::vector<QString>{TListeFiyatTypeHelper::GetFiyatTipiSQLRehberRestriction(lftAlis),
                                TListeFiyatTypeHelper::GetFiyatTipiSQLRehberRestriction(lftSatis),
                                CurrentPriceStocksSql(request, true), CurrentPriceRowsSql(request, "S", {})};
  };
  for (const QString& sql : statements()) EXPECT_TRUE(sql.contains("''")) << sql.toStdString();
  const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);
  for (const QString& sql : statements()) EXPECT_FALSE(sql.contains("''")) << sql.toStdString();
  EXPECT_TRUE(
      TListeFiyatTypeHelper::GetFiyatTipiSQLRehberRestriction(lftAlis).endsWith("SATISFIYAT IS NULL"));
}

}  // namespace
