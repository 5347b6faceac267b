/*
 * Times how long it takes to move a new invoice off a number already in use, with 10,000 stored
 * invoices and with 100,000, both before scaling. The two sizes form a growth case, so each is
 * measured in a process of its own.
 */
#include "bench/bench.h"
#include "platform/base/exception.h"
#include "tests/support/company.h"
#include "trade/engine/document_header.h"
#include "trade/engine/document_numbers.h"

namespace {

constexpr int kRowsPerInsert = 1000;

QString InvoiceNumber(int number) { return QString("INV%1").arg(number, 9, 10, QChar('0')); }

void AddInvoices(Company& company, int count) {
  for (int first = 1; first <= count; first += kRowsPerInsert) {
    QStringList rows;
    // Numbers start at 1, hence count + 1 as the bound: 2,500 invoices go in as 1 to 1000, 1001 to
    // 2000 and 2001 to 2500.
    for (int number = first; number < std::min(first + kRowsPerInsert, count + 1); ++number)
      rows << QString("(1, '1', '%1', '120-%2', '2026-03-02')").arg(InvoiceNumber(number)).arg(number % 50);
    company.Execute("INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH) VALUES " +
                    rows.join(','));
  }
}

// A clerk proposes a number that is stored: it moves past the highest of the series and is held.
double SecondsForTakenNumber(int invoices) {
  const Company company("numbers" + QString::number(invoices),
                        [invoices](Company& empty) { AddInvoices(empty, invoices); });
  TUstBilgiler header;
  header.FtIrSip = afSFat;
  header.FatIrs_No = InvoiceNumber(5);
  TFaturaDocNumber controller(nullptr, "bench");
  controller.SetUstBilgiler(&header);
  QString number;
  const double seconds = BestSeconds(7, [&] { number = controller.GetUniqueNumber(); });
  // With 10,000 invoices this must be INV000010001, even after the repeated calls, which must not
  // use numbers up.
  if (number != InvoiceNumber(invoices + 1)) throw Exception("The number was not moved past the series.");
  return seconds;
}

}  // namespace

GROWTH_CASE(
    NumberGrowth, "number-growth", 3, [] { return SecondsForTakenNumber(Scaled(10'000)); },
    [] { return SecondsForTakenNumber(Scaled(100'000)); });
