/*
 * Times two stock planning runs, the averaging of usage and the order suggestion, each against a
 * hand-written loop over SQLite's C interface. Both cases build a company, set its parameters with
 * Prepare, run the engine once and check the number of rows it left. Only then do they open a
 * SqliteCopy, prepare its statements and hand both sides to TimedInTurn. The order suggestion
 * reads the usage rows, so Usage has to run before it.
 */
#include <sqlite3.h>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "core/modules/module_object.h"
#include "platform/base/date_time.h"
#include "platform/base/exception.h"
#include "stock/planning/order_suggestion.h"
#include "stock/planning/usage_run.h"

namespace {

// The parameter row, the engine's start date and the floor's start date all come from this one
// constant, so both sides sum the same window of movements.
constexpr int kDaysBack = 365;

// The usage parameters over the whole year, and three ABC classes.
void Prepare(Company& company) {
  // Emptying the tables first makes the rows below the only ones, and lets the later count of
  // TBLREPLANISH be compared with the number of stocks.
  company.Execute("DELETE FROM TBLREPPARAM")
      .Execute("DELETE FROM TBLSTOKABC")
      .Execute("DELETE FROM TBLREPLANISH");
  company.Insert("TBLREPPARAM", {{"FIYAT", 3}, {"BOLEN", 3}, {"HES_GERI_GUN", kDaysBack}});
  // Only the first element names the tuple type; the other braces are converted to it, so they
  // must keep the order of code, threshold and coefficient.
  for (const auto& [code, threshold, coefficient] : {std::tuple{"A", 1000, 3}, {"B", 200, 2}, {"C", 0, 1}})
    company.Insert("TBLSTOKABC", {{"ABCKODU", code}, {"TUTAR", threshold}, {"KATSAYI", coefficient}});
}

// The divisor of 3 has its counterpart in the floor, which divides each sum by 3; change them
// together.
void Usage() { RunUsage({.start = Today() - kDaysBack}, {.days_back = kDaysBack, .divisor = 3}); }

// Runs a statement to its end, dropping any rows, and resets it so that it can be bound and run
// again. Bindings survive a reset, so a caller must bind again each value that changes.
void Step(sqlite3_stmt* statement) {
  while (true) {
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE) break;
    if (result != SQLITE_ROW) throw Exception("SQLite refused a statement.");
  }
  sqlite3_reset(statement);
}

// Places count from 1. The length of -1 makes SQLite read up to the closing zero, and
// SQLITE_TRANSIENT makes it take its own copy, so the text may go away after the call.
void BindText(sqlite3_stmt* statement, int place, const QByteArray& text) {
  sqlite3_bind_text(statement, place, text.constData(), -1, SQLITE_TRANSIENT);
}

}  // namespace

// Averaging the usage of 2,000 stocks from their 100,000 movements of the year, against SQLite's own
// interface doing each stock's grouped sum and the update or insert of its row, in one transaction.
BENCH_CASE(UsageRun, "usage-run") {
  const int stocks = Scaled(2'000);
  const std::unique_ptr<Company> company = BigCompany(Scaled(100'000), stocks);
  Prepare(*company);
  company->Execute("DELETE FROM TBLSTOKMADABC");
  Usage();  // the rows exist from here on, as they do in use
  // Each stock must have a usage above zero, not just a row, or the two sides would not be timed
  // on the intended work.
  if (company->Count("TBLSTOKMADABC", "MAD > 0") != stocks) throw Exception("A usage row is missing.");

  SqliteCopy floor(*company);
  // The update adds to MAD, so the old value has to be cleared first: a row at 12 with a new usage
  // of 12 would otherwise end at 24.
  const auto reset = floor.Prepare("UPDATE TBLSTOKMADABC SET MAD = 0 WHERE SUBE_KODU = 1");
  // Movements of code C count as usage and those of code G are taken off it: 10 out on type J and
  // 4 in on type L give 6. The grouping returns one row for each warehouse with movements.
  const auto sums = floor.Prepare(
      "SELECT SUM(CASE WHEN STHAR_GCKOD = 'C' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END), SUBE_KODU, DEPO_KODU "
      "FROM TBLSTHAR WHERE STOK_KODU = ? AND (((STHAR_GCKOD = 'C') AND (STHAR_HTUR IN "
      "('D','H','I','J','K'))) OR "
      "((STHAR_GCKOD = 'G') AND (STHAR_HTUR IN ('L','M')))) AND STHAR_TARIH >= ? AND SUBE_KODU = 1 "
      "GROUP BY SUBE_KODU, DEPO_KODU");
  const auto update = floor.Prepare(
      "UPDATE TBLSTOKMADABC SET MAD = MAD + ? WHERE STOK_KODU = ? AND DEPO_KODU = 0 AND SUBE_KODU = 1 AND "
      "YAPKOD IS NULL");
  const auto insert =
      floor.Prepare("INSERT INTO TBLSTOKMADABC (STOK_KODU, SUBE_KODU, DEPO_KODU, MAD) VALUES (?, 1, 0, ?)");
  const double start = Today() - kDaysBack;
  const auto raw = [&] {
    // One transaction spares a commit for each stock, and the rollback at the end gives the next
    // run the same rows to start from.
    floor.Run("BEGIN");
    Step(reset.get());
    for (int number = 0; number < stocks; ++number) {
      const QByteArray code = BigStockCode(number).toUtf8();
      BindText(sums.get(), 1, code);
      sqlite3_bind_double(sums.get(), 2, start);
      // Each warehouse's sum is divided before it is added: 30 and 60 give 10 + 20 = 30. A stock
      // with no matching movements returns no row and is still written, with 0.
      double usage = 0;
      while (sqlite3_step(sums.get()) == SQLITE_ROW) usage += sqlite3_column_double(sums.get(), 0) / 3;
      sqlite3_reset(sums.get());
      sqlite3_bind_double(update.get(), 1, usage);
      BindText(update.get(), 2, code);
      Step(update.get());
      // sqlite3_changes tells of the latest write on the connection, so it must be read before
      // another statement writes. Zero means that the stock had no row to update.
      if (sqlite3_changes(sqlite3_db_handle(update.get())) == 0) {
        BindText(insert.get(), 1, code);
        sqlite3_bind_double(insert.get(), 2, usage);
        Step(insert.get());
      }
    }
    floor.Run("ROLLBACK");
  };
  return TimedInTurn(3, Usage, raw);
}

// The order suggestion of 2,000 usage rows, against SQLite's own interface doing the same reads of the
// coefficient, the balances and the open orders, and the delete and the insert of each row's suggestion in a
// transaction of its own.
BENCH_CASE(OrderSuggestion, "order-suggestion") {
  const int stocks = Scaled(2'000);
  const std::unique_ptr<Company> company = BigCompany(Scaled(100'000), stocks);
  Prepare(*company);
  company->Execute("DELETE FROM TBLSTOKMADABC");
  Usage();
  // With every usage row in class B, the coefficient lookup finds the 2 that Prepare wrote.
  company->Execute("UPDATE TBLSTOKMADABC SET ABC_KODU = 'B'");
  const auto suggest = [] { RunOrderSuggestion({.date = Today()}, {}, {}); };
  suggest();
  if (company->Count("TBLREPLANISH", "") != stocks) throw Exception("A suggestion is missing.");

  SqliteCopy floor(*company);
  const auto usage = floor.Prepare(
      "SELECT M.STOK_KODU, ABC_KODU, MAD, M.DEPO_KODU, M.SUBE_KODU, SATICI_KODU, GRUP_KODU, KOD_1, KOD_2, "
      "FIYATKODU, S.ASGARI_STOK, M.ASGARI_STOK, SIP_POLITIKASI, MIN_SIP_MIKTAR, LOT_SIZE FROM TBLSTOKMADABC "
      "M, "
      "TBLSTSABIT S WHERE S.STOK_KODU = M.STOK_KODU AND M.SUBE_KODU = 1");
  const auto coefficient = floor.Prepare("SELECT KATSAYI FROM TBLSTOKABC WHERE ABCKODU = ?");
  // The numbered ?1 lets one binding serve all three places. Sums without a GROUP BY return one
  // row even when nothing matches, and their null reads as 0.
  const auto totals = floor.Prepare(
      "SELECT SUM(TOP_GIRIS_MIK - TOP_CIKIS_MIK), SUM(YOLMIK), "
      "(SELECT SUM(STHAR_GCMIK) FROM TBLSIPATRA WHERE STOK_KODU = ?1 AND STHAR_GCKOD = 'C' AND SUBE_KODU = "
      "1), "
      "(SELECT SUM(STHAR_GCMIK) FROM TBLSIPATRA WHERE STOK_KODU = ?1 AND STHAR_GCKOD = 'G' AND SUBE_KODU = "
      "1) "
      "FROM TBLSTOKPH WHERE STOK_KODU = ?1 AND DEPO_KODU = 0 AND YAPKOD IS NULL AND SUBE_KODU = 1");
  const auto remove = floor.Prepare(
      "DELETE FROM TBLREPLANISH WHERE TARIH = ? AND SUBE_KODU = 1 AND DEPO_KODU = 0 AND STOK_KODU = ? AND "
      "SATICI_KODU IS NULL AND YAPKOD IS NULL");
  const auto insert = floor.Prepare(
      "INSERT INTO TBLREPLANISH (TARIH, SUBE_KODU, DEPO_KODU, STOK_KODU, KAVREL_MIK, SIP_MIK, MAD, ABC_KODU, "
      "SOQ, "
      "MUSBAK, SATBAK, STOKBAK, KAYITYAPANKUL, KAYITTARIHI) VALUES (?, 1, 0, ?, ?, ?, ?, ?, ?, 0, 0, ?, "
      "'ADMIN', ?)");
  const double today = Today();
  const auto raw = [&] {
    while (sqlite3_step(usage.get()) == SQLITE_ROW) {
      // SQLite's text pointer holds only until the next step or reset of the statement, so the
      // code is copied into a QByteArray.
      const QByteArray code(reinterpret_cast<const char*>(sqlite3_column_text(usage.get(), 0)));
      const QByteArray abc(reinterpret_cast<const char*>(sqlite3_column_text(usage.get(), 1)));
      const double mad = sqlite3_column_double(usage.get(), 2);
      BindText(coefficient.get(), 1, abc);
      const double k =
          sqlite3_step(coefficient.get()) == SQLITE_ROW ? sqlite3_column_double(coefficient.get(), 0) : 0;
      // The column is read before this reset, and the reset is needed before the next binding,
      // which SQLite refuses on a statement still in use.
      sqlite3_reset(coefficient.get());
      BindText(totals.get(), 1, code);
      const double stock =
          sqlite3_step(totals.get()) == SQLITE_ROW ? sqlite3_column_double(totals.get(), 0) : 0;
      sqlite3_reset(totals.get());
      // An average of 10 with coefficient 2 and a stock of 5 suggests 15. With a stock of 30 it is
      // -10, which KAVREL_MIK keeps while SIP_MIK gets 0.
      const double suggested = mad * k - stock;
      // The delete and insert of one stock commit together while the outer usage query is still
      // open. Since the rows stay, the delete is what keeps a later run from adding a second
      // suggestion for the same day.
      floor.Run("BEGIN");
      sqlite3_bind_double(remove.get(), 1, today);
      BindText(remove.get(), 2, code);
      Step(remove.get());
      sqlite3_bind_double(insert.get(), 1, today);
      BindText(insert.get(), 2, code);
      sqlite3_bind_double(insert.get(), 3, suggested);
      sqlite3_bind_double(insert.get(), 4, std::max(0.0, suggested));
      sqlite3_bind_double(insert.get(), 5, mad);
      BindText(insert.get(), 6, abc);
      sqlite3_bind_double(insert.get(), 7, k);
      sqlite3_bind_double(insert.get(), 8, stock);
      sqlite3_bind_double(insert.get(), 9, today);
      Step(insert.get());
      floor.Run("COMMIT");
    }
    // Puts the outer query back at its first row for the next run.
    sqlite3_reset(usage.get());
  };
  return TimedInTurn(3, suggest, raw);
}
