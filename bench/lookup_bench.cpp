/*
 * Times opening a stock lookup over a table of 200,000 cards against the same lookup over 2,000,
 * both before scaling, so the ratio shows how far opening slows as the table grows.
 */
#include <QTimer>

#include "bench/bench.h"
#include "controls/lookups/lookup.h"
#include "platform/ui/form.h"
#include "tests/support/company.h"

namespace {

constexpr int kRowsPerInsert = 1000;

void AddCards(Company& company, int count) {
  for (int first = 0; first < count; first += kRowsPerInsert) {
    QStringList rows;
    for (int number = first; number < std::min(first + kRowsPerInsert, count); ++number)
      rows << QString("('S%1', 'Çelik vida %1', -1, -1)").arg(number, 7, 10, QChar('0'));
    company.Execute("INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, SUBE_KODU, ISLETME_KODU) VALUES " +
                    rows.join(','));
  }
}

// From the call to the first painted page.
double SecondsToOpen(int cards) {
  const Company company("lookup" + QString::number(cards),
                        [cards](Company& empty) { AddCards(empty, cards); });
  return BestSeconds(5, [] {
    // Queued before the lookup opens, this runs once an event loop turns during OpenLookup: grab
    // paints the form into a pixmap, and Close then ends the lookup.
    QTimer::singleShot(0, [] {
      ActiveForm()->grab();
      ActiveForm()->Close();
    });
    OpenLookup({"STSABIT", {{"STOK_KODU", "Stok Kodu"}, {"STOK_ADI", "Stok Adı"}}, "Stok Rehberi"});
  });
}

}  // namespace

BENCH_CASE(Lookup, "lookup") { return {SecondsToOpen(Scaled(200'000)), SecondsToOpen(Scaled(2'000))}; }
