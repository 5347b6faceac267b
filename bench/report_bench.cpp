/*
 * Times a stock movement listing from the click on the report button to the finished xlsx file.
 * The floor reads the movements straight from a SQLite copy and writes a listing with
 * libxlsxwriter, keeping the running balances itself. The growth case times the program's listing
 * alone, at two sizes ten times apart over the same number of stocks.
 */
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <QTemporaryDir>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "platform/ui/form.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/pre_query_form.h"
#include "reporting/prequery/report_thread.h"
#include "tests/support/screen_driver.h"

namespace {

constexpr int kMovementListing = 158;
constexpr int kStocks = 1000;

// Program 158 for the whole year, from the report button to the xlsx file.
double SecondsForListing(Company& company, const QString& path) {
  company.RunProgram(kMovementListing);
  // The driver takes the form opened last, so it has to be made right after the program is run.
  ScreenDriver pre_query(*OpenForms().back());
  // The movements fill this year, which is the range that the form starts with.
  return Seconds([&] {
    pre_query.Click("RaporBtn1");
    auto& report = *static_cast<TRaporForm*>(pre_query.Form<TOnSorguForm>().ActiveRaporForm());
    // A QPointer turns null when its form is destroyed, so the wait below never reads a deleted
    // form.
    const QPointer<TRaporForm> watched(&report);
    // The report counts as done once `Bitti` is set and no thread is found for the form any more;
    // the book is written only after that.
    pre_query.WaitUntil([&] { return !watched || (watched->Bitti && !RaporThreadBul(watched)); }, 3'600'000);
    report.RaporBook->Write(path);
    report.Close();
  });
}

// The same rows read through SQLite, and the same cells written with libxlsxwriter.
double SecondsForFloor(const Company& company, const QString& path) {
  SqliteCopy floor(company);
  return Seconds([&] {
    // Row by row, as the rows come: the writer keeps no more than a row in memory.
    lxw_workbook_options options{};
    // In this mode libxlsxwriter flushes a row when a later one begins, so cells must be written
    // in row order. `row` only ever grows.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(path.toUtf8(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    // The running balances need each stock's movements together and in date order, with INCKEYNO
    // settling the order within a date.
    const auto rows = floor.Prepare(
        "SELECT STHAR_TARIH, FISNO, STHAR_HTUR, STHAR_NF, STHAR_GCKOD, STHAR_GCMIK, STHAR_ACIKLAMA, "
        "DEPO_KODU, "
        "STOK_KODU FROM TBLSTHAR ORDER BY STOK_KODU, STHAR_TARIH, INCKEYNO");
    lxw_row_t row = 0;
    double quantity = 0;
    double amount = 0;
    QString stock;
    while (sqlite3_step(rows.get()) == SQLITE_ROW) {
      const auto text = [&](int column) {
        return reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), column));
      };
      // The text belongs to SQLite and lasts only until the next step, so `stock` keeps a copy. A
      // new code resets the balances and takes a heading row of its own.
      if (stock != text(8)) {
        stock = text(8);
        quantity = amount = 0;
        worksheet_write_string(sheet, row, 0, "Stok Kodu", nullptr);
        worksheet_write_string(sheet, row++, 1, text(8), nullptr);
      }
      const bool receipt = text(4)[0] == 'G';
      const double price = sqlite3_column_double(rows.get(), 3);
      const double moved = sqlite3_column_double(rows.get(), 5);
      // A receipt of 10 at 2.5 gives quantity 10 and amount 25; an issue of 4 at 3 then leaves 6
      // and 13. Receipts fill columns 4 and 5, other movements 6 and 7.
      quantity += receipt ? moved : -moved;
      amount += (receipt ? 1 : -1) * moved * price;
      worksheet_write_string(sheet, row, 0, text(0), nullptr);
      worksheet_write_string(sheet, row, 1, text(1), nullptr);
      worksheet_write_string(sheet, row, 2, text(2), nullptr);
      worksheet_write_number(sheet, row, 3, price, nullptr);
      worksheet_write_number(sheet, row, receipt ? 4 : 6, moved, nullptr);
      worksheet_write_number(sheet, row, receipt ? 5 : 7, moved * price, nullptr);
      worksheet_write_number(sheet, row, 8, quantity, nullptr);
      worksheet_write_number(sheet, row, 9, amount, nullptr);
      worksheet_write_string(sheet, row, 10, text(6), nullptr);
      worksheet_write_number(sheet, row++, 11, sqlite3_column_int(rows.get(), 7), nullptr);
    }
    // Closing is what assembles the file and frees the workbook, so it belongs in the timed part.
    if (workbook_close(workbook) != LXW_NO_ERROR) throw Exception("The floor's workbook was not written.");
  });
}

double SecondsForListingOf(int movements) {
  const auto company = BigCompany(movements, kStocks);
  QTemporaryDir folder;
  return SecondsForListing(*company, folder.filePath("listing.xlsx"));
}

}  // namespace

BENCH_CASE(Report, "report") {
  const auto company = BigCompany(Scaled(1'000'000), kStocks);
  QTemporaryDir folder;
  const double ours = SecondsForListing(*company, folder.filePath("listing.xlsx"));
  return {ours, SecondsForFloor(*company, folder.filePath("floor.xlsx"))};
}

GROWTH_CASE(
    ReportGrowth, "report-growth", 3, [] { return SecondsForListingOf(Scaled(100'000)); },
    [] { return SecondsForListingOf(Scaled(1'000'000)); });
