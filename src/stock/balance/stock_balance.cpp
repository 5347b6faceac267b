/*
 * Works out a stock's balance by turning a question into SQL conditions. The conditions on stock,
 * branch, variant and warehouse are built once in text form and used for the balance rows in
 * STOKPH and, for a dated question, for the movements in STHAR. The allocated quantity comes from
 * STOKPH in both cases. For a caller in a transaction, the read of the balance rows also locks
 * them.
 */
#include "stock/balance/stock_balance.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"

namespace {

// Quantities are stored with eight decimals.
constexpr double kHalfOfLastDecimal = 0.5e-8;

// STOKPH and STOKDP have a second name for reading across branches.
QString TableFor(const BalanceQuestion& question, const QString& table) {
  return question.SubeKod == kAllBranches ? "TBL" + table : table;
}

// Empty when EsnekYapVarMi is off, whatever YapKod holds, so the question is then handled as one
// without a variant.
QString VariantOf(const BalanceQuestion& question) {
  return GV().EsnekYapVarMi ? question.YapKod : QString();
}

QString StockCondition(const BalanceQuestion& question) {
  QString condition = FormatSQL("STOK_KODU = $0", question.StokKod);
  if (question.SubeKod != kAllBranches) condition += FormatSQL(" AND SUBE_KODU = #0", question.SubeKod);
  if (!VariantOf(question).isEmpty()) condition += FormatSQL(" AND YAPKOD = $0", question.YapKod);
  return condition;
}

WarehouseGroup GroupOf(const BalanceQuestion& question, const QString& warehouses) {
  // A group handed in by the caller saves this read, but across branches the row is read from the
  // TBL table instead.
  if (question.Group && question.SubeKod != kAllBranches) return *question.Group;
  const TXQuery warehouse("SELECT S_YEDEK2, EMANETDEPO FROM #0 WHERE DEPO_KODU = #1", warehouses,
                          question.DepoKod);
  return {warehouse["S_YEDEK2"].AsString(), IsYes(warehouse["EMANETDEPO"].AsString())};
}

// The warehouse itself, or all those of its group.
QString WarehouseCondition(const BalanceQuestion& question) {
  const QString warehouses = TableFor(question, "STOKDP");
  const auto [group, consignment] = GroupOf(question, warehouses);
  // A blank name means no group. Without this test, all warehouses with a blank S_YEDEK2 would be
  // pooled as one.
  if (group.trimmed().isEmpty() || consignment) return FormatSQL(" AND DEPO_KODU = #0", question.DepoKod);

  QString members = FormatSQL("SELECT DP.DEPO_KODU FROM #0 DP WHERE DP.S_YEDEK2 = $1", warehouses, group);
  if (question.SubeKod != kAllBranches) members += FormatSQL(" AND DP.SUBE_KODU = #0", question.SubeKod);
  return " AND DEPO_KODU IN (" + members + ")";
}

double MovementsUpToDate(const BalanceQuestion& question, const QString& warehouses) {
  // Receipts ('G') add and all other movements subtract: 10 in and 4 out give 6. For warehouse 0
  // the warehouse condition is dropped here, though StokBakiyeVer keeps it for the balance rows.
  // In a transaction the no-lock hint is left out, so other sessions' uncommitted movements do not
  // count.
  return QueryFloat(
      "SELECT SUM(CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END) FROM STHAR#0 "
      "WHERE #1 AND STHAR_TARIH <= $2",
      question.InTransaction ? NoLockHint() : QString(),
      StockCondition(question) + (question.DepoKod == 0 ? QString() : warehouses), SqlDate(question.Tarih));
}

}  // namespace

double StokBakiyeVer(const BalanceQuestion& question) {
  const QString warehouses = WarehouseCondition(question);
  // Without a variant only the balance rows with a null YAPKOD are summed, while the movements get
  // no variant condition and all count.
  const QString rows =
      StockCondition(question) + (VariantOf(question).isEmpty() ? " AND YAPKOD IS NULL" : "") + warehouses;
  const QString sums =
      "SELECT SUM(TOP_GIRIS_MIK - TOP_CIKIS_MIK) BAKIYE, SUM(STOK_DAGITIM) STOK_DAGITIM FROM ";
  TXQuery totals;
  if (!question.InTransaction)
    totals.RecSQL(sums + TableFor(question, "STOKPH") + " WHERE " + rows);
  else if (IsMsSQL())
    // The read takes the lock on the rows that it sums, which a locking read before it took on the same rows.
    totals.RecSQL(sums + "TBLSTOKPH (UPDLOCK) WHERE " + rows);
  else
    totals.RecSQLLocked(sums + TableFor(question, "STOKPH") + " WHERE " + rows, "TBLSTOKPH", rows);
  // A SUM over no rows is null. This comes before the historical branch, so a stock without a
  // balance row gives 0 even if it has movements.
  if (totals["BAKIYE"].IsNull()) return 0;

  // With 10 received, 3 issued and 2 allocated the answer is 5, or 7 when StokAyirma is true.
  const double allocated = question.StokAyirma ? 0 : totals["STOK_DAGITIM"].AsFloat();
  return (question.TarihselBakiye ? MovementsUpToDate(question, warehouses) : totals["BAKIYE"].AsFloat()) -
         allocated;
}

// -0.000000004 is rounding noise and passes as zero; -0.00000001, one unit of the last decimal, is
// negative.
bool IsNegativeBalance(double balance) { return balance < -kHalfOfLastDecimal; }
