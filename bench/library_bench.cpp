/*
 * Times two jobs of the trade library: giving out document numbers, and tying part of a waybill's
 * serials to an invoice line. Each case runs the program's own functions, checks their result in
 * the database, and then times prepared statements on a SQLite copy. The number case takes its
 * copy after our run, the serial case before it, and both orders matter.
 */
#include <sqlite3.h>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "tests/support/company.h"
#include "trade/engine/document_line.h"
#include "trade/library/document_numbers.h"
#include "trade/library/export_files.h"

namespace {

// Takes a single step, so a SELECT reads its first row at most, and resets the statement so that
// it can be bound and run again.
void Step(const SqliteCopy::Statement& statement) {
  if (sqlite3_step(statement.get()) == SQLITE_ERROR) throw Exception("A floor statement failed.");
  sqlite3_reset(statement.get());
}

void BindText(const SqliteCopy::Statement& statement, int place, const QString& text) {
  // The UTF-8 bytes are a temporary that dies with this line, so SQLite must take a copy.
  sqlite3_bind_text(statement.get(), place, text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
}

// A waybill line of so many serial rows, of which the invoice line takes the first `taken`.
void AddWaybillSerials(Company& company, int rows, int taken) {
  constexpr int kRowsPerInsert = 500;
  for (int first = 0; first < rows; first += kRowsPerInsert) {
    QStringList values;
    // The last insert takes what is left: 1,200 rows go in as 500, 500 and 200.
    for (int row = first; row < std::min(first + kRowsPerInsert, rows); ++row)
      values << QString("(1, 'A', 'G', 'A', 'H', 'W1', 10, 'S%1', 5, 5)").arg(row, 6, 10, QChar(u'0'));
    company.Execute(
        "INSERT INTO TBLSERITRA (SUBE_KODU, STOK_KODU, GCKOD, KAYIT_TIPI, BELGETIP, BELGENO, STRA_INC, "
        "SERI_NO, MIKTAR, INIT_MIKTAR) VALUES " +
        values.join(','));
  }
  // Counts on SIRA_NO numbering the waybill's rows from 1 in the order of their insert: 1,000
  // taken are then S000000 to S000999, the serials that the benchmark lists. PARENT_ID ties each
  // invoice row to its waybill row.
  company.Execute(
      QString("INSERT INTO TBLSERITRA (SUBE_KODU, STOK_KODU, GCKOD, KAYIT_TIPI, BELGETIP, BELGENO, "
              "STRA_INC, SERI_NO, MIKTAR, PARENT_ID) SELECT 1, 'A', 'C', 'A', 'J', 'F1', 20, SERI_NO, 2, "
              "SIRA_NO FROM TBLSERITRA WHERE BELGETIP = 'H' AND SIRA_NO <= %1")
          .arg(taken));
  company.Execute(
      "INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU) VALUES (1, '3', 'W1', 'C1')");
}

}  // namespace

// Proposing and storing the next number of a series, document after document.
BENCH_CASE(DocNumber, "doc-number") {
  const int documents = Scaled(2'000);
  Company company;
  TXQuery reader;
  const double ours = Seconds([&] {
    for (int document = 0; document < documents; ++document) {
      const QString number = SonFaturaNoOku(reader, 'A', true, afSFat, true);
      if (!SonFaturaNoKaydet('A', true, afSFat, number)) throw Exception("A number was not stored.");
    }
  });
  // Each document must have raised the number by one from an empty start: 2,000 documents end at
  // A00000000002000.
  if (company.Text("SELECT NUMARA FROM TBLFATUNO") != QString("A%1").arg(documents, 14, 10, QChar(u'0')))
    throw Exception("The last number is not the last document's.");

  // Copied after our run, so that TBLFATUNO already holds the row which the floor's UPDATE
  // changes.
  SqliteCopy floor(company);
  // The company under test does not wait for the disk at a commit; nor does the floor, whose every
  // statement commits as ours do.
  floor.Run("PRAGMA synchronous = OFF");
  const auto select =
      floor.Prepare("SELECT NUMARA FROM TBLFATUNO WHERE SUBE_KODU = 1 AND SERI = 'A' AND TIP = '1'");
  const auto update =
      floor.Prepare("UPDATE TBLFATUNO SET NUMARA = ? WHERE SERI = 'A' AND SUBE_KODU = 1 AND TIP = '1'");
  const double raw = Seconds([&] {
    for (int document = 0; document < documents; ++document) {
      // The number read is not used; the one stored below comes from the loop's counter.
      Step(select);
      BindText(update, 1, QString("A%1").arg(document, 14, 10, QChar(u'0')));
      Step(update);
    }
  });
  return {ours, raw};
}

// An invoice line that takes 1,000 serials of a waybill line of 5,000.
BENCH_CASE(PartialSerials, "partial-serials") {
  const int rows = Scaled(5'000);
  // Must not exceed `rows`, or the list below would name serials that the waybill does not have.
  const int taken = Scaled(1'000);
  Company company;
  AddWaybillSerials(company, rows, taken);
  SerialList serials;
  for (int row = 0; row < taken; ++row)
    serials.push_back({.SeriNo = QString("S%1").arg(row, 6, 10, QChar(u'0')), .Miktar = 2});
  TGnlKalem line;
  // This key and the numbers below repeat what AddWaybillSerials wrote: key 20, invoice F1,
  // waybill W1 and customer C1.
  line.IncKeyNo = 20;
  line.STra_FATIRSNO = "F1";
  line.STra_FTIRSIP = u'1';
  line.Irsaliyeno = "W1";
  line.STra_ACIK = "C1";
  line.Stra_SubeKodu = 1;

  // Copied before our run, so the floor still finds 5 of each serial and has the same quantities
  // to take.
  SqliteCopy floor(company);
  floor.Run("PRAGMA synchronous = OFF");  // as the company under test
  // Inside the transaction of the invoice that it belongs to, as the floor's statements are.
  const double ours = Seconds([&] {
    Transaction invoice;
    ParcaliFaturaSeriBagla(serials, nullptr, false, 0, line);
    invoice.Commit();
  });
  // Each serial taken gives 2 of its 5, so exactly `taken` waybill rows must stand at 3.
  if (company.Int("SELECT COUNT(*) FROM TBLSERITRA WHERE BELGETIP = 'H' AND MIKTAR = 3") != taken)
    throw Exception("The waybill's serials did not give their quantity.");

  // Finds the waybill row through the PARENT_ID of the invoice's row and lowers its quantity by 2,
  // but not below 0: 5 becomes 3, and 2 or less becomes 0. Both uses of ?1 are served by one
  // binding.
  const auto update = floor.Prepare(
      "UPDATE TBLSERITRA SET MIKTAR = (CASE WHEN (2<0) THEN MIKTAR-(2) WHEN (MIKTAR>2) THEN MIKTAR-(2) ELSE "
      "0 END), "
      "AKTARILAN_MIKTAR = AKTARILAN_MIKTAR+(2) WHERE SIRA_NO = (SELECT DISTINCT PARENT_ID FROM TBLSERITRA "
      "WHERE "
      "BELGENO = 'F1' AND BELGETIP = 'J' AND STRA_INC = 20 AND SERI_NO = ?1) AND SERI_NO = ?1");
  const auto exists = floor.Prepare(
      "SELECT FATIRS_NO FROM TBLFATUIRS WHERE FTIRSIP = '3' AND FATIRS_NO = 'W1' AND "
      "CARI_KODU = 'C1'");
  const double raw = Seconds([&] {
    Step(exists);
    floor.Run("BEGIN");
    for (const TSeri_Rec& serial : serials) {
      BindText(update, 1, serial.SeriNo);
      Step(update);
    }
    floor.Run("COMMIT");
  });
  return {ours, raw};
}
