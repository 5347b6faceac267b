/*
 * Decides whether a branch may use a warehouse: reads the branch's stock-keeping mark when the
 * check asks for it, then looks for the unlocked warehouse row.
 */
#include "trade/lines/warehouse_check.h"

#include "core/baselib/switches.h"
#include "database/dataset/xquery.h"

namespace {

// "E" when the branch keeps its stock by warehouse; a branch without parameters does not.
QChar LocalWarehouseMark(TXQuery& query, int branch) {
  query.RecSQL(SQLWithNoLock("Select Local_Depo from TBLParam where Sube_kodu = #0"), {SqlParam(branch)});
  return FirstCharOr(query.Found() ? query.Field(0).AsString() : QString(), 'H');
}

}  // namespace

bool DepoKoduGecerlimi(TXQuery& query, int warehouse, int branch, WarehouseCheck check) {
  const bool asks_branch = check.local_required || check.branch_by_local;
  const QChar mark = asks_branch ? LocalWarehouseMark(query, branch) : QChar('H');
  if (check.local_required && mark == 'H') return false;

  QString sql = FormatSQL(
      "Select Depo_kodu,s_yedek1,depo_ismi,I_Yedek1 From TblStokDP\n"
      "Where Depo_Kodu = #0\n"
      "AND (DEPO_KILITLE<>'E' OR DEPO_KILITLE IS NULL ) \n",
      warehouse);
  // The branch filter needs both a check that asked for the mark and a mark of E. A default
  // WarehouseCheck reads no branch parameters and takes the WhereXValue condition instead.
  sql += asks_branch && mark == 'E' ? FormatSQL("And Sube_Kodu = #0", branch) : "And " + query.WhereXValue();
  if (check.only_active) sql += "\nAnd I_Yedek1=1";
  return query.RecSQL(SQLWithNoLock(sql));
}
