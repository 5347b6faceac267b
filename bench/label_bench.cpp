/*
 * Measures how the time to print shelf labels grows with the number of stock cards. SecondsToPrint
 * builds a company with that many cards and one label design, sends the labels to a PDF in a
 * temporary folder, and drives the label screen. Only the click on the print button is timed.
 */
#include <QFile>
#include <QTemporaryDir>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "platform/base/exception.h"
#include "platform/system/registry.h"
#include "platform/ui/form.h"
#include "suite/tsql/engine.h"
#include "tests/support/screen_driver.h"

namespace {

constexpr int kStockLabels = 294;

// So many stocks with a price, and the shelf label ETK1: the code as Code 128, the name and the price.
void Fill(Company& company, int stocks) {
  company.Database().BulkInsert(
      "TBLSTSABIT", {"STOK_KODU", "STOK_ADI", "ISLETME_KODU", "SUBE_KODU", "SATIS_FIAT1"},
      [&, next = 0](std::vector<QVariant>& cells) mutable {
        if (next == stocks) return false;
        // Each price is its own: stock 0 costs 2.5, stock 3 costs 5.5.
        cells = {BigStockCode(next), QString("Vida %1").arg(next), 1, -1, 2.5 + next};
        ++next;
        return true;
      });
  company.Execute("INSERT INTO TBLSTSABITEK (STOK_KODU) SELECT STOK_KODU FROM TBLSTSABIT");
  // The design's head; the three BARKODBIL rows below belong to it by the same DIZAYN_KODU, which
  // the screen is later given.
  company.Insert(
      "BARKODMAS",
      {{"DIZAYN_KODU", "ETK1"}, {"PRINTER_TIPI", "12"}, {"ETIKET_EN", 50}, {"ETIKET_BOY", 30}, {"PORT", 5}});
  company.Insert("BARKODBIL", {{"DIZAYN_KODU", "ETK1"},
                               {"BARKOD", "E"},
                               {"BASILACAK_ALAN", 0},
                               {"BARKOD_TIP", "2"},
                               {"X_KOORDINAT", 24},
                               {"Y_KOORDINAT", 16}});
  company.Insert("BARKODBIL", {{"DIZAYN_KODU", "ETK1"}, {"BASILACAK_ALAN", 1}, {"Y_KOORDINAT", 150}});
  company.Insert("BARKODBIL",
                 {{"DIZAYN_KODU", "ETK1"}, {"BASILACAK_ALAN", 20}, {"ONDALIK", 2}, {"Y_KOORDINAT", 190}});
}

// Program 294 over every stock, one label each, into a PDF in place of the printer.
double SecondsToPrint(int stocks) {
  // The count is part of the name, so the two sizes do not share one.
  Company company(QString("labels-%1").arg(stocks), [&](Company& fill) { Fill(fill, stocks); });
  QTemporaryDir folder;
  const QString pdf = folder.filePath("labels.pdf");
  // Written before the program starts, so that the path is in place whenever the screen reads it.
  TRegistry(R"(Software\Kavrel\9.0\Ticari\Etiket)").WriteString("WINDOWS", pdf);
  company.RunProgram(kStockLabels);
  ScreenDriver screen(*OpenForms().back());
  if (!screen.Fill({{"Dizayn_Kodu", "ETK1"}, {"Adet", 1}})) throw Exception("The label screen refused ETK1.");
  const double seconds = Seconds([&] { screen.Click("RaporBtn1"); });
  // A click that printed nothing would pass for a fast one. The folder is new, so the file cannot
  // come from an earlier run; its contents are not looked at.
  if (!QFile::exists(pdf)) throw Exception("No labels were printed.");
  screen.Close();
  return seconds;
}

}  // namespace

// The labels of 2,000 stock cards, against those of 200.
GROWTH_CASE(
    LabelGrowth, "label-growth", 3, [] { return SecondsToPrint(Scaled(200)); },
    [] { return SecondsToPrint(Scaled(2'000)); });
