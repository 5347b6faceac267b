#include "bench/bench.h"
#include "bench/big_company.h"
#include "platform/base/exception.h"
#include "platform/ui/form.h"
#include "suite/tsql/engine.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"

namespace {

constexpr int kMovementMerge = 327;
constexpr int kMovementsPerStock = 50;

// So many stocks, each with 50 sundry invoice lines of one document in March, which a monthly merge joins
// into one line each.
void Fill(Company& company, int stocks) {
  AddWarehouse(company, 1);
  company.Database().BulkInsert("TBLSTSABIT",
                                {"STOK_KODU", "STOK_ADI", "ISLETME_KODU", "SUBE_KODU", "OLCU_BR1"},
                                [&, next = 0](std::vector<QVariant>& cells) mutable {
                                  if (next == stocks) return false;
                                  cells = {BigStockCode(next), QString("Vida %1").arg(next), 1, -1, "AD"};
                                  ++next;
                                  return true;
                                });
  company.Execute("INSERT INTO TBLSTSABITEK (STOK_KODU) SELECT STOK_KODU FROM TBLSTSABIT");
  const int movements = stocks * kMovementsPerStock;
  company.Database().BulkInsert("TBLSTHAR",
                                {"STOK_KODU", "FISNO", "STHAR_TARIH", "STHAR_GCKOD", "STHAR_HTUR",
                                 "STHAR_GCMIK", "STHAR_NF", "STHAR_BF", "DEPO_KODU", "SUBE_KODU"},
                                [&, next = 0](std::vector<QVariant>& cells) mutable {
                                  if (next == movements) return false;
                                  cells = {
                                      BigStockCode(next % stocks),
                                      "F1",
                                      QString("2026-03-%1").arg(1 + next / stocks % 28, 2, 10, QChar('0')),
                                      "C",
                                      "K",
                                      1.0,
                                      5.0,
                                      5.0,
                                      1,
                                      1};
                                  ++next;
                                  return true;
                                });
}

// Program 327, monthly over March, from the button to the end of the run.
double SecondsToMerge(int stocks) {
  Company company(QString("merge-%1").arg(stocks), [&](Company& fill) { Fill(fill, stocks); });
  company.RunProgram(kMovementMerge);
  ScreenDriver screen(*OpenForms().back());
  if (!screen.Fill({{"Tarih__1", "01.03.2026"}, {"Tarih__2", "31.03.2026"}, {"HareketTarihi", "Aylık"}}))
    throw Exception("The merge screen refused its dates.");
  const double seconds = Seconds([&] { screen.Click("RaporBtn1"); });
  if (company.Count("TBLSTHAR") != stocks) throw Exception("A stock's movements were not merged.");
  screen.Close();
  return seconds;
}

}  // namespace

// The monthly merge of 2,000 stocks of 50 movements each, against the same of 200.
// Each merge runs on a fresh copy of its company, and the smaller goes first.
BENCH_CASE(MergeGrowth, "merge-growth") {
  return InTurn(
      3, [] { return SecondsToMerge(Scaled(2'000)); }, [] { return SecondsToMerge(Scaled(200)); },
      Order::kFloorFirst);
}
