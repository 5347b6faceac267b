#include <sqlite3.h>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "controls/grids/sql_grid.h"
#include "core/baselib/periods.h"
#include "core/modules/module_object.h"
#include "platform/base/date_time.h"
#include "platform/base/exception.h"
#include "platform/ui/form.h"
#include "stock/balance/stock_balance.h"
#include "tests/support/screen_driver.h"

namespace {

constexpr int kStockMovements = 18;

ScreenDriver OpenMovements(Company& company) {
  company.RunProgram(kStockMovements);
  return ScreenDriver(*OpenForms().back());
}

// A movement as a clerk enters it after the stock's others: on the year's last day, on or after every date of
// the big company's movements, so that each save adds a row at the end of the stock's list on any day the
// case runs. Dated today, early in the year it would go in among the first rows and change the balance of
// every row below it.
void FillMovement(ScreenDriver& screen) {
  const bool filled = screen.Fill({{"TARIH", DateToStr(EncodeDate(GetYear(Today()), 12, 31))},
                                   {"STHAR_GCKOD", "C"},
                                   {"DEPO_KODU", 1},
                                   {"sthar_gcmik", 1}});
  if (!filled) throw Exception("The movement could not be entered.");
}

double SecondsForBalances(int movements) {
  const auto company = BigCompany(movements);
  return BestSeconds(5, [] {
    for (int stock = 0; stock < 1000; ++stock)
      if (StokBakiyeVer({.StokKod = BigStockCode(stock), .SubeKod = 1, .DepoKod = 1}) < 0)
        throw Exception("A balance is negative.");
  });
}

// The larger company has more stocks, not longer lists: the list is read again after each save.
double SecondsToSave(int movements) {
  constexpr int kMovementsOfAStock = 100;
  constexpr int kSaves = 9;
  const auto company = BigCompany(movements, std::max(1, movements / kMovementsOfAStock));
  auto screen = OpenMovements(*company);
  screen.Fill("STOK_KODU", BigStockCode(0));

  double best = std::numeric_limits<double>::max();
  for (int save = 0; save < kSaves; ++save) {
    FillMovement(screen);
    best = std::min(best, Seconds([&] { screen.Save(); }));
  }
  if (company->Count("TBLSTHAR") != movements + kSaves) throw Exception("A movement was not saved.");
  return best;
}

}  // namespace

BENCH_CASE(Balance, "balance") {
  return {SecondsForBalances(Scaled(1'000'000)), SecondsForBalances(Scaled(10'000))};
}

BENCH_CASE(MovementSave, "movement-save") {
  return {SecondsToSave(Scaled(1'000'000)), SecondsToSave(Scaled(10'000))};
}

// One save of program 18 with its list read again, against one row inserted and committed through SQLite's
// own interface, with the trigger of the stock totals and the same durability, in the same company.
BENCH_CASE(MovementSaveRaw, "movement-save-raw") {
  constexpr int kSaves = 9;
  const int movements = Scaled(1'000'000);
  const int stocks = std::max(1, movements / 100);
  const auto company = BigCompany(movements, stocks);
  SqliteCopy floor(*company);
  floor.Run(kBigFloorTrigger);
  const auto insert =
      floor.Prepare("INSERT INTO TBLSTHAR (" + kBigMovementColumns.join(',') +
                    ", KAYITYAPANKUL, KAYITTARIHI) VALUES (?,?,?,?,?,?,?,?,?,?,?,?, 'ADMIN', 46000.5)");
  int floor_saves = 0;
  const auto raw = [&] {
    const int save = floor_saves++;
    return Seconds([&] {
      floor.Run("BEGIN");
      int place = 0;
      for (const QVariant& cell : BigMovement(save, movements, stocks)) {
        if (cell.typeId() == QMetaType::QString)
          sqlite3_bind_text(insert.get(), ++place, cell.toString().toUtf8(), -1, SQLITE_TRANSIENT);
        else
          sqlite3_bind_double(insert.get(), ++place, cell.toDouble());
      }
      if (sqlite3_step(insert.get()) != SQLITE_DONE) throw Exception("SQLite refused a movement.");
      sqlite3_reset(insert.get());
      floor.Run("COMMIT");
    });
  };

  auto screen = OpenMovements(*company);
  screen.Fill("STOK_KODU", BigStockCode(0));
  const auto ours = [&] {
    FillMovement(screen);
    return Seconds([&] { screen.Save(); });
  };
  const Measurement measured = InTurn(kSaves, ours, raw);
  if (company->Count("TBLSTHAR") != movements + kSaves) throw Exception("A movement was not saved.");
  return measured;
}

BENCH_CASE(MovementList, "movement-list") {
  constexpr int kStocks = 10;
  const int rows = Scaled(10'000);
  const auto company = BigCompany(rows * kStocks, kStocks);
  SqliteCopy floor(*company);
  auto screen = OpenMovements(*company);

  // Each listing is of another stock, and the floor reads the one that ours listed last.
  int stock = 0;
  const auto ours = [&] {
    screen.Fill("STOK_KODU", BigStockCode(stock++));
    screen.Form().grab();
    if (screen.Get<TKavrelGrid2>("sthar_grid").RecordCount() != rows)
      throw Exception("The list is not complete.");
  };
  return TimedInTurn(5, ours, [&] {
    floor.ReadAll(
        "SELECT STHAR_TARIH, FISNO, STHAR_HTUR, STHAR_NF, STHAR_GCKOD, STHAR_GCMIK, STHAR_ACIKLAMA, "
        "DEPO_KODU, "
        "PROMASYON_KODU, PLASIYER_KODU, STHAR_BGTIP, STHAR_IAF, STHAR_DOVFIAT, STHAR_DOVTIP, "
        "PROJE_KODU, SUBE_KODU, "
        "YAPKOD, INCKEYNO, STOK_KODU FROM TBLSTHAR WHERE SUBE_KODU = 1 AND STOK_KODU = '" +
        BigStockCode(stock - 1) + "' ORDER BY STHAR_TARIH, INCKEYNO");
  });
}
