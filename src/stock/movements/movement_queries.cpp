/*
 * Holds the SQL of the movement screen and the small functions that run it: the list and its
 * totals, the balance in front of a row, the locks taken before a write, and the lookups behind
 * the field checks. One parameter picks both the view and the key field of the list, so the
 * statement and its order always change together. The branch restriction is likewise built in one
 * place and appended where it applies.
 */
#include "stock/movements/movement_queries.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kRecordNotFound = -1429;

// Starts with AND, so it can only follow a condition that is already there.
QString BranchCondition(bool all_branches) {
  return all_branches ? QString() : " AND " + Session().WhereXValue();
}

}  // namespace

// With the codes A1, A2 and A5, the next after A2 is A5 and the one before it is A1. The code
// itself need not exist: from A3 the next is A5 too.
QString NeighbourStock(const QString& code, bool next) {
  return QueryString(next ? "SELECT MIN(STOK_KODU) FROM STSABIT WHERE STOK_KODU > $0"
                          : "SELECT MAX(STOK_KODU) FROM STSABIT WHERE STOK_KODU < $0",
                     code);
}

bool ListsInWaybillOrder() { return GetPrgParamBool("STOK", "HAREKET_SIRALAMADA_IRSALIYE_DIKKATEAL"); }

QString MovementListView() { return ListsInWaybillOrder() ? "STHAR_EKR2" : "STHAR_EKR"; }

// Waybill lines that invoices have taken over are left out.
QString MovementListSql(bool all_branches) {
  // COALESCE matters for rows without a kind letter: a NULL there could make the whole NOT
  // condition unknown, and the row would drop out of the list.
  return "SELECT * FROM " + MovementListView() +
         " WHERE STOK_KODU = $0 AND STHAR_HTUR <> 'N'"
         " AND NOT (STHAR_HTUR = 'H' AND COALESCE(STHAR_FTIRSIP, ' ') IN ('F', 'E') AND STHAR_GCMIK = 0)" +
         BranchCondition(all_branches) + " ORDER BY " + MovementListOrder().join(", ");
}

// Dates repeat, so the key settles the order within a day. The running balance relies on that
// order being the same at each reading.
QStringList MovementListOrder() {
  return {"STHAR_TARIH", ListsInWaybillOrder() ? "CLC_INCKEYNO" : "INCKEYNO"};
}

// Sums without GROUP BY, so one row comes back even for a stock without totals, with NULL in its
// sums.
QString MovementTotalsSql(bool all_branches) {
  return SQLWithNoLock(
      "SELECT SUM(TOP_GIRIS_MIK) TOP_GIRIS_MIK, SUM(TOP_GIRIS_TUT) TOP_GIRIS_TUT, SUM(TOP_CIKIS_MIK) "
      "TOP_CIKIS_MIK, "
      "SUM(TOP_CIKIS_TUT) TOP_CIKIS_TUT, SUM(TOP_GIRIS_MIK - TOP_CIKIS_MIK) STOKBAK "
      "FROM STOKPH WHERE STOK_KODU = $0 AND DEPO_KODU = 0 AND YAPKOD IS NULL" +
      BranchCondition(all_branches));
}

QString BalanceBeforeSql(const QString& stock, TDateTime date, int key, int branch, bool all_branches) {
  // The last argument is the flag turned round: it says yes when the balance keeps to the branch.
  const QString arguments =
      FormatSQL("$0, $1, #2, #3, $4", stock, SqlDate(date), key, branch, YesNoLetter(!all_branches));
  // The comment has the dataset open the statement rather than execute it.
  return IsMsSQL() ? "--Select\nExec STOKBAKIYEBUL " + arguments
                   : "SELECT STOKBAKIYEBUL(" + arguments + ") FROM DUAL";
}

double StokBakiyeBulCagir(const QString& stock, TDateTime date, int key, int branch, bool all_branches) {
  return QueryFloat(BalanceBeforeSql(stock, date, key, branch, all_branches));
}

TStharData LockStoredMovement(int key) {
  const QString condition = FormatSQL("INCKEYNO = #0", key);
  TXQuery row;
  if (!row.RecSQLLocked("SELECT * FROM STHAR WHERE " + condition, "TBLSTHAR", condition))
    RaiseWarning(kRecordNotFound);
  return TStharData::Of(row);
}

// The statement itself finds nothing, as 1 = 2 is never true; what counts is the condition passed
// for the lock, which covers the stock's rows.
void LockMovementsOf(const QString& stock, bool all_branches) {
  TXQuery().RecSQLLocked("SELECT INCKEYNO FROM STHAR WHERE 1 = 2", "TBLSTHAR",
                         FormatSQL("STOK_KODU = $0", stock) + BranchCondition(all_branches));
}

bool HasCellMovements(int key) {
  return QueryExists(SQLWithNoLock("SELECT INCKEY FROM DEPHAR WHERE STHARINC = #0"), key);
}

// Keeps to the session's branch, so a warehouse of another branch counts as missing.
bool WarehouseExists(int warehouse) {
  // The field's check; the save's own reads the warehouse's rules with it (BranchWarehouseRules). The key is
  // never NULL, so its cell tells whether the row is there without the dataset's fields being made.
  return TXQuery()
      .RecValue(SQLWithNoLock("SELECT DEPO_KODU FROM STOKDP WHERE DEPO_KODU = #0" + BranchCondition(false)),
                {warehouse})
      .isValid();
}

bool RepresentativeExists(const QString& code) {
  return QueryExists(SQLWithNoLock("SELECT PLASIYER_KODU FROM CARIPLASIYER WHERE PLASIYER_KODU = $0"), code);
}

bool ProjectExists(const QString& code) {
  return QueryExists(SQLWithNoLock("SELECT PROJE_KODU FROM PROJE WHERE TUR = 'M' AND PROJE_KODU = $0"), code);
}
