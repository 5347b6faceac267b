/*
 * Times the costing of stock issues, by FIFO and by monthly average, against a plain loop that
 * reads the movements and updates the issues through SQLite. The growth case leaves the loop out
 * and costs a single stock with ten times the movements, so that only the length of one stock's
 * history changes.
 */
#include <sqlite3.h>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "platform/base/exception.h"
#include "stock/costing/run/cost_engine.h"

namespace {

// What the company's own trigger does when an issue's price changes.
constexpr char kFloorTrigger[] = R"(
  CREATE TRIGGER FLOOR_TOTALS AFTER UPDATE OF STHAR_NF ON TBLSTHAR WHEN NEW.STHAR_NF <> OLD.STHAR_NF BEGIN
    UPDATE TBLSTOKPH SET TOP_CIKIS_TUT = TOP_CIKIS_TUT + NEW.STHAR_GCMIK * (NEW.STHAR_NF - OLD.STHAR_NF)
    WHERE STOK_KODU = NEW.STOK_KODU AND SUBE_KODU = NEW.SUBE_KODU AND DEPO_KODU IN (0, NEW.DEPO_KODU) AND YAPKOD IS NULL;
  END)";

double SecondsForRun(Company& company, CostMethod method) {
  TKavXStokMaliyet engine(otExternal);
  engine.Settings.MaliyetTipi = method;
  engine.Settings.YillikIslem = true;
  const double seconds = Seconds([&] { engine.Calistir(); });
  // Checked after the clock has stopped: an issue left at cost 0 means the run skipped work, and
  // its time is not used.
  if (company.Count("TBLSTHAR", "STHAR_GCKOD = 'C' AND STHAR_IAF = 0") > 0)
    throw Exception("An issue has no cost.");
  return seconds;
}

// A run has two passes.
void ReadAndUpdateTwice(SqliteCopy& floor) {
  const auto read = floor.Prepare(
      "SELECT INCKEYNO, STHAR_GCKOD, STHAR_GCMIK, STHAR_NF FROM TBLSTHAR ORDER BY STOK_KODU, STHAR_TARIH");
  const auto write =
      floor.Prepare("UPDATE TBLSTHAR SET STHAR_IAF = ?1, STHAR_NF = ?1, STHAR_BF = ?1 WHERE INCKEYNO = ?2");
  for (int pass = 0; pass < 2; ++pass) {
    floor.Run("BEGIN");
    // Holds the price of the last receipt, which every issue after it takes: receipt 4, issue,
    // issue, receipt 5, issue gives 4, 4 and 5. It is not cleared between stocks, so the data has
    // to start each stock with a receipt.
    double price = 0;
    while (sqlite3_step(read.get()) == SQLITE_ROW) {
      if (*sqlite3_column_text(read.get(), 1) == 'G') {
        price = sqlite3_column_double(read.get(), 3);
        continue;
      }
      sqlite3_bind_double(write.get(), 1, price);
      sqlite3_bind_int64(write.get(), 2, sqlite3_column_int64(read.get(), 0));
      if (sqlite3_step(write.get()) != SQLITE_DONE) throw Exception("The floor could not update an issue.");
      // A statement must be reset before it can be bound and run again.
      sqlite3_reset(write.get());
    }
    sqlite3_reset(read.get());
    floor.Run("COMMIT");
  }
}

Measurement WholeRun(CostMethod method) {
  const auto company = BigCompany(Scaled(1'000'000), Scaled(20'000));
  // The copy is made before the engine runs, so both sides start from the same movements. The
  // braces below evaluate from left to right, the engine first.
  SqliteCopy floor(*company);
  floor.Run(kFloorTrigger);
  return {SecondsForRun(*company, method), Seconds([&] { ReadAndUpdateTwice(floor); })};
}

double SecondsForOneStock(int movements) {
  // The temporary company lives until the whole expression is done, and so through the run.
  return SecondsForRun(*BigCompany(movements, 1), CostMethod::kFifo);
}

}  // namespace

BENCH_CASE(CostFifo, "cost-fifo") { return WholeRun(CostMethod::kFifo); }

BENCH_CASE(CostAverage, "cost-average") { return WholeRun(CostMethod::kMonthlyAverage); }

GROWTH_CASE(
    CostGrowth, "cost-growth", 3, [] { return SecondsForOneStock(Scaled(10'000)); },
    [] { return SecondsForOneStock(Scaled(100'000)); });
