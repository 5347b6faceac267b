/*
 * Adds up what a database function returns for each feature value filed for the variant, with one
 * query per value. An empty variant gives 0 without any query.
 */
#include "stock/common/variant_price.h"

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"

double EsnekYapFiyatGetir(const VariantPriceRequest& request) {
  if (!GV().EsnekYapVarMi || request.variant.isEmpty()) return 0;
  // SQL Server selects a function's result without a FROM clause; dual is Oracle's one-row table.
  const QString price_sql = "Select " + SQLOwnerPrefix() + "Ksp_EnsFiyatGetir($0,$1,$2,$3,$4,#5,#6,$7)" +
                            (IsMsSQL() ? "" : " from dual");
  double sum = 0;
  for (const auto& value : TXQuery("select * from esnyaptra where yapkod = $0", request.variant))
    sum += QueryFloat(price_sql, request.stock_code, request.side, SqlDate(request.date), value["Ozkod"],
                      value["DegerKod"], std::max(request.price_number, 1), request.currency,
                      request.price_group);
  return sum;
}
