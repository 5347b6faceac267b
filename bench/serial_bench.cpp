#include "bench/bench.h"
#include "platform/base/exception.h"
#include "stock/serials/serial_list.h"
#include "tests/support/company.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"

namespace {

SerialList Serials(int count, QChar direction) {
  SerialList serials(count);
  for (int index = 0; index < count; ++index)
    serials[index] = {.SeriNo = QString("S%1").arg(index, 6, 10, QChar(u'0')),
                      .Miktar = 1,
                      .GcKodu = direction,
                      .SeriBak = true};
  return serials;
}

// Issuing so many serials, each checked against its balance, in one movement.
double SecondsToSave(int count) {
  Company company;
  company.Set("TBLPARAM", {{"YEDEK12", "E"}}).Set("SERIPARAM", {{"URUN_BAZINDA", "E"}});
  AddStock(company, "A", {{"GIRIS_SERI", "E"}, {"CIKIS_SERI", "E"}, {"SERI_BAK", "E"}});
  AddWarehouse(company, 1);
  SeriListesiKaydetKisa(Serials(count, u'G'), AddReceipt(company, "A", 1, count));
  const int issue = AddIssue(company, "A", 1, count);
  const SerialList serials = Serials(count, u'C');
  const double seconds = Seconds([&] { SeriListesiKaydetKisa(serials, issue); });
  if (company.Count("TBLSERITRA") != 2 * count) throw Exception("A serial was not saved.");
  return seconds;
}

// The smaller save takes some tens of milliseconds, which one preemption can double: each size takes the best
// of three saves, each in a company of its own, and the smaller goes first.
double BestSecondsToSave(int count) {
  double best = SecondsToSave(count);
  for (int run = 1; run < 3; ++run) best = std::min(best, SecondsToSave(count));
  return best;
}

}  // namespace

GROWTH_CASE(
    SerialSave, "serial-save", 3, [] { return BestSecondsToSave(Scaled(1'000)); },
    [] { return BestSecondsToSave(Scaled(10'000)); });
