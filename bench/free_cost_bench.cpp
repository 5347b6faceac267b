/*
 * Runs program 164 through its screens and sets its time against SQL statements on a SQLite copy
 * of the same company. The report side fills the pre-query form, presses the button, waits for the
 * report's thread and closes the report. The floor side reads grouped totals and then one average
 * per stock. The report runs first, and the copy is taken after it, outside the floor's time.
 */
#include <sqlite3.h>

#include <QPointer>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "platform/ui/form.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/pre_query_form.h"
#include "reporting/prequery/report_thread.h"
#include "tests/support/screen_driver.h"

namespace {

constexpr int kFreeCost = 164;

// Program 164 by weighted average over this year, from the report button to the last line.
double SecondsForReport(Company& company) {
  company.RunProgram(kFreeCost);
  ScreenDriver pre_query(*OpenForms().back());
  pre_query.Fill("MalTipi", "Ağırlıklı Ortalama");
  return Seconds([&] {
    pre_query.Click("RaporBtn1");
    auto& report = *static_cast<TRaporForm*>(pre_query.Form<TOnSorguForm>().ActiveRaporForm());
    const QPointer<TRaporForm> watched(&report);
    // Bitti alone does not end the wait for an open report: RaporThreadBul must also find no
    // thread for it any more.
    pre_query.WaitUntil([&] { return !watched || (watched->Bitti && !RaporThreadBul(watched)); }, 3'600'000);
    report.Close();
  });
}

// The carry-over and the period's totals in two grouped statements, and each stock's average of its receipts.
double SecondsForFloor(const Company& company) {
  SqliteCopy floor(company);
  return Seconds([&] {
    // A 'G' adds and any other code subtracts: 10 in and 3 out give 7. The date is the first of
    // January of the year in which the benchmark runs.
    floor.ReadAll(
        "SELECT STOK_KODU, SUM(CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END) FROM "
        "TBLSTHAR "
        "WHERE STHAR_TARIH < strftime('%Y-01-01', 'now') AND SUBE_KODU = 1 GROUP BY STOK_KODU");
    // Quantity and value in, then quantity and value out, in one pass. A receipt of 4 at 2.5 adds
    // 4 and 10 to the first pair and nothing to the second.
    floor.ReadAll(
        "SELECT STOK_KODU, SUM(CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE 0 END), "
        "SUM(CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK * STHAR_NF ELSE 0 END), "
        "SUM(CASE WHEN STHAR_GCKOD = 'C' THEN STHAR_GCMIK ELSE 0 END), "
        "SUM(CASE WHEN STHAR_GCKOD = 'C' THEN STHAR_GCMIK * STHAR_NF ELSE 0 END) FROM TBLSTHAR "
        "WHERE SUBE_KODU = 1 GROUP BY STOK_KODU");
    const auto average = floor.Prepare(
        "SELECT SUM(CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK * STHAR_NF ELSE 0 END), "
        "SUM(CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE 0 END), "
        "SUM(CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END) FROM TBLSTHAR "
        "WHERE STOK_KODU = ?1 AND SUBE_KODU = 1");
    const auto stocks = floor.Prepare("SELECT STOK_KODU FROM TBLSTSABIT ORDER BY STOK_KODU");
    while (sqlite3_step(stocks.get()) == SQLITE_ROW) {
      // SQLite must copy the code, since the column's pointer only holds until the next step of
      // `stocks`.
      sqlite3_bind_text(average.get(), 1, reinterpret_cast<const char*>(sqlite3_column_text(stocks.get(), 0)),
                        -1, SQLITE_TRANSIENT);
      while (sqlite3_step(average.get()) == SQLITE_ROW) {
      }
      // A statement that has been stepped takes no new binding until it is reset.
      sqlite3_reset(average.get());
    }
  });
}

}  // namespace

BENCH_CASE(FreeCostReport, "free-cost-report") {
  const auto company = BigCompany(Scaled(100'000), 2'000);
  return {SecondsForReport(*company), SecondsForFloor(*company)};
}
