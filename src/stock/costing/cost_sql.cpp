#include "stock/costing/cost_sql.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"

QString CostMovementsSql(const CostRequest& request) {
  QString sql =
      FormatSQL("FROM #0 #1 WHERE STOK_KODU = $2 AND STHAR_TARIH >= $3 AND STHAR_TARIH < $4",
                MaliyetTabloAdlari(MaliyetTablosuKontrol(request.table)), NoLockHint(), request.stock,
                SqlDate(std::max(request.first_day, kEarliestCostDate)), SqlDate(request.last_day + 1));
  if (!request.variant.isEmpty()) sql += FormatSQL(" AND YAPKOD = $0", request.variant);
  return sql;
}

QString FirstRowSql(const QString& select) {
  if (IsMsSQL()) return "SELECT TOP 1" + select.mid(qstrlen("SELECT"));
  return "SELECT * FROM (" + select + ") WHERE ROWNUM = 1";
}
