/*
 * Builds the FROM and WHERE text before which the cost functions put their columns and after which
 * they add further conditions.
 */
#include "stock/costing/cost_sql.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"

namespace {

QString MovementsOf(const CostRequest& request, const QString& table) {
  // The end is the day after last_day and exclusive, so movements with a time of day on last_day
  // still count.
  QString sql = FormatSQL(
      "FROM #0 #1 WHERE STOK_KODU = $2 AND STHAR_TARIH >= $3 AND STHAR_TARIH < $4", table, NoLockHint(),
      request.stock, SqlDate(std::max(request.first_day, kEarliestCostDate)), SqlDate(request.last_day + 1));
  // A named variant wins over without_variant; with neither, movements of all variants count.
  if (!request.variant.isEmpty())
    sql += FormatSQL(" AND YAPKOD = $0", request.variant);
  else if (request.without_variant)
    sql += " AND (YAPKOD IS NULL OR YAPKOD = '')";
  return sql;
}

}  // namespace

QString CostMovementsSql(const CostRequest& request) {
  return MovementsOf(request, MaliyetTabloAdlari(MaliyetTablosuKontrol(request.table)));
}

QString StockMovementsSql(const CostRequest& request) { return MovementsOf(request, "STHAR"); }

QString FirstRowSql(const QString& select) {
  if (IsMsSQL()) return "SELECT TOP 1" + select.mid(qstrlen("SELECT"));
  // Oracle numbers rows before it sorts them, so the sorted select is wrapped and cut from
  // outside.
  return "SELECT * FROM (" + select + ") WHERE ROWNUM = 1";
}
