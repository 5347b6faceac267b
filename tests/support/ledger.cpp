/*
 * Checks a company's books by working them out a second time and reporting each difference as a
 * line of text. Expected adds up the stock movements per key, LedgerProblems compares those sums
 * with the stored totals and looks for orphaned rows, and two helpers check the current accounts
 * and the database file. The business data is read through Company, while the file check opens a
 * connection of its own. Nothing here changes the data, so a test can call it after any step.
 */
#include "tests/support/ledger.h"

#include <sqlite3.h>

#include <QDir>
#include <QMap>
#include <cmath>
#include <tuple>

#include "suite/company/data_folder.h"
#include "suite/tsql/sqlite_extensions.h"
#include "tests/support/company.h"

namespace {

// Names one row of stock totals. Warehouse 0 stands for all warehouses together, and an empty
// variant for the row that sums over variants. The order serves the QMap and also the removal of
// duplicates in Expected.
struct Key {
  QString branch;
  QString stock;
  int warehouse = 0;
  QString variant;  // empty for none
  friend bool operator<(const Key& a, const Key& b) {
    return std::tie(a.branch, a.stock, a.warehouse, a.variant) <
           std::tie(b.branch, b.stock, b.warehouse, b.variant);
  }
};

struct Sums {
  double quantity_in = 0;
  double quantity_out = 0;
  double amount_in = 0;
  double amount_out = 0;
};

QString Describe(const Key& key) {
  return QString("%1/%2/%3/%4").arg(key.branch, key.stock).arg(key.warehouse).arg(key.variant);
}

// The sums are doubles added up in different orders, so tiny differences are expected. The
// tolerance is absolute, whatever the size of the totals.
bool Same(double a, double b) { return std::abs(a - b) < 1e-6; }

// What the movements say the totals are, counted here apart from the database's own routine.
QMap<Key, Sums> Expected(Company& company) {
  QMap<Key, Sums> expected;
  const QStringList rows = company.Rows(
      "SELECT SUBE_KODU, STOK_KODU, DEPO_KODU, ISNULL(YAPKOD, ''), STHAR_HTUR, STHAR_GCKOD, STHAR_GCMIK, "
      "STHAR_NF FROM TBLSTHAR");
  for (const QString& line : rows) {
    // Rows joins the columns with a bar, so the indexes below follow the order of the SELECT list
    // and must change with it.
    const QStringList cell = line.split('|');
    // The variant is brought to the same form here and in LedgerProblems: NULL, blanks and an
    // empty text all mean none. If the two places differed, equal keys would not meet.
    const QString variant = cell[3] == "NULL" ? QString() : cell[3].trimmed();
    const int warehouse = cell[2].toInt();
    Sums change;
    // A movement whose type starts with E changes amounts but no quantities, and the sign gives
    // the direction: 50 adds 50 to the incoming amount, -50 adds 50 to the outgoing one.
    if (cell[4].startsWith('E')) {
      const double amount = cell[7].toDouble();
      (amount > 0 ? change.amount_in : change.amount_out) += std::abs(amount);
    } else {
      // A code starting with G is a receipt; anything else counts as an issue. Each amount is
      // rounded to eight decimals before it is added: 3 at 0.333333333 is 0.999999999 and counts
      // as 1.
      const bool in = cell[5].startsWith('G');
      const double quantity = cell[6].toDouble();
      (in ? change.quantity_in : change.quantity_out) += quantity;
      (in ? change.amount_in : change.amount_out) += std::round(quantity * cell[7].toDouble() * 1e8) / 1e8;
    }
    // A movement feeds up to four rows. One in warehouse 2 with variant V feeds 2/V, 0/V, 2
    // without variant and 0 without variant; with no variant it feeds just the two warehouse rows.
    QList<Key> fed{{cell[0], cell[1], warehouse, variant}, {cell[0], cell[1], 0, variant}};
    if (!variant.isEmpty()) fed << Key{cell[0], cell[1], warehouse, {}} << Key{cell[0], cell[1], 0, {}};
    // A movement of warehouse 0 yields the same key twice and would be counted double. Sorting
    // comes first because unique drops only neighbours.
    std::sort(fed.begin(), fed.end());
    fed.erase(
        std::unique(fed.begin(), fed.end(), [](const Key& a, const Key& b) { return !(a < b) && !(b < a); }),
        fed.end());
    for (const Key& key : fed) {
      // The first use of a key creates zero sums, so a key whose movements add up to nothing still
      // expects its row.
      Sums& sums = expected[key];
      sums.quantity_in += change.quantity_in;
      sums.quantity_out += change.quantity_out;
      sums.amount_in += change.amount_in;
      sums.amount_out += change.amount_out;
    }
  }
  return expected;
}

// The totals that each current account keeps of its movements.
QStringList AccountProblems(Company& company) {
  QStringList problems;
  // The outer join keeps accounts without movements; their sums become 0, so their stored totals
  // must be 0 as well.
  for (const QString& line : company.Rows(
           "SELECT A.CARI_KOD, A.CM_BORCT, A.CM_ALACT, ISNULL(SUM(H.BORC), 0), ISNULL(SUM(H.ALACAK), 0) "
           "FROM TBLCASABIT A LEFT JOIN TBLCAHAR H ON H.CARI_KOD = A.CARI_KOD "
           "GROUP BY A.CARI_KOD, A.CM_BORCT, A.CM_ALACT ORDER BY A.CARI_KOD")) {
    const QStringList cell = line.split('|');
    if (!Same(cell[1].toDouble(), cell[3].toDouble()) || !Same(cell[2].toDouble(), cell[4].toDouble()))
      problems << QString("account %1 keeps %2/%3, its movements give %4/%5")
                      .arg(cell[0], cell[1], cell[2], cell[3], cell[4]);
  }
  return problems;
}

QStringList IntegrityProblems(Company& company) {
  const QString file = QDir(company.Folder().Path()).filePath(company.Name() + ".db");
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and it must be closed too;
    // closing a null one does nothing.
    sqlite3_close(db);
    return {"cannot open " + file};
  }
  // The indexes of texts are in the engine's own order.
  tsql::AddFunctions(db);
  QStringList problems;
  sqlite3_stmt* statement = nullptr;
  // If this fails, the statement stays null: the loop is skipped and the error is reported below,
  // read before the connection closes.
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
  while (statement && sqlite3_step(statement) == SQLITE_ROW) {
    const QString answer =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    // A sound file gives the single row "ok"; otherwise each row describes one problem.
    if (answer != "ok") problems << "integrity: " + answer;
  }
  if (!statement) problems << QString("integrity check failed: ") + sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return problems;
}

}  // namespace

QStringList LedgerProblems(Company& company) {
  QStringList problems;
  QMap<Key, Sums> expected = Expected(company);
  for (const QString& line : company.Rows("SELECT SUBE_KODU, STOK_KODU, DEPO_KODU, ISNULL(YAPKOD, ''), "
                                          "TOP_GIRIS_MIK, TOP_CIKIS_MIK, TOP_GIRIS_TUT, TOP_CIKIS_TUT FROM "
                                          "TBLSTOKPH")) {
    const QStringList cell = line.split('|');
    const Key key{cell[0], cell[1], cell[2].toInt(), cell[3] == "NULL" ? QString() : cell[3].trimmed()};
    const Sums stored{cell[4].toDouble(), cell[5].toDouble(), cell[6].toDouble(), cell[7].toDouble()};
    // Taking the entry out leaves in expected just the keys that have no stored row, which are
    // reported after the loop. A stored row without movements gets zero sums here, so it passes if
    // its own totals are zero.
    const Sums wanted = expected.take(key);
    if (!Same(stored.quantity_in, wanted.quantity_in) || !Same(stored.quantity_out, wanted.quantity_out) ||
        !Same(stored.amount_in, wanted.amount_in) || !Same(stored.amount_out, wanted.amount_out))
      problems << QString("totals of %1 are %2/%3/%4/%5, the movements give %6/%7/%8/%9")
                      .arg(Describe(key))
                      .arg(stored.quantity_in)
                      .arg(stored.quantity_out)
                      .arg(stored.amount_in)
                      .arg(stored.amount_out)
                      .arg(wanted.quantity_in)
                      .arg(wanted.quantity_out)
                      .arg(wanted.amount_in)
                      .arg(wanted.amount_out);
  }
  for (auto missing = expected.cbegin(); missing != expected.cend(); ++missing)
    problems << "no totals for " + Describe(missing.key());
  for (const QString& serial :
       company.Rows("SELECT S.SIRA_NO, S.STRA_INC FROM TBLSERITRA S WHERE S.STRA_INC IS "
                    "NOT NULL AND NOT EXISTS (SELECT 1 FROM TBLSTHAR M WHERE M.INCKEYNO = "
                    "S.STRA_INC)"))
    problems << "serial row without its movement: " + serial;
  // TABLOTIPI decides which table holds the line: 1 TBLSTHAR, 2 TBLSIPATRA, 3 TBLTEKLIFTRA, 4
  // TBLPROFORMATRA. A detail of any other type finds no line and is reported.
  for (const QString& detail : company.Rows(
           "SELECT D.TABLOTIPI, D.REFINCKEYNO FROM TBLKALEMDETAY D WHERE NOT EXISTS (SELECT 1 FROM TBLSTHAR "
           "M "
           "WHERE D.TABLOTIPI = 1 AND M.INCKEYNO = D.REFINCKEYNO) AND NOT EXISTS (SELECT 1 FROM TBLSIPATRA M "
           "WHERE D.TABLOTIPI = 2 AND M.INCKEYNO = D.REFINCKEYNO) AND NOT EXISTS (SELECT 1 FROM TBLTEKLIFTRA "
           "M "
           "WHERE D.TABLOTIPI = 3 AND M.INCKEYNO = D.REFINCKEYNO) AND NOT EXISTS (SELECT 1 FROM "
           "TBLPROFORMATRA M WHERE D.TABLOTIPI = 4 AND M.INCKEYNO = D.REFINCKEYNO)"))
    problems << "line detail without its line: " + detail;
  return problems + AccountProblems(company) + IntegrityProblems(company);
}
