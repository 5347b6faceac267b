/*
 * Generates large companies whose rows depend on the row number, and opens copies of a company's
 * database for raw SQLite work. Fill writes warehouses, stock cards and movements in that order,
 * passing the rows on in chunks. SqliteCopy makes its own file from the company's database, works
 * on that file alone and deletes it at the end.
 */
#include "bench/big_company.h"

#include <sqlite3.h>

#include <QFile>

#include "bench/bench.h"
#include "core/baselib/periods.h"
#include "platform/base/variant.h"
#include "suite/company/data_folder.h"
#include "suite/tsql/engine.h"
#include "suite/tsql/sqlite_extensions.h"
#include "tests/support/movements.h"

namespace {

// A statement's rows are held in memory for its trigger.
constexpr int kRowsPerInsert = 50'000;

void InsertRows(Company& company, const QString& table, const QStringList& columns, int count,
                const std::function<std::vector<QVariant>(int)>& row_of) {
  // The callback moves `next` on, and the call that returns false leaves it at `end`, where the
  // following chunk starts. 120,000 rows go in as 50,000, 50,000 and 20,000.
  for (int next = 0; next < count;) {
    const int end = std::min(count, next + kRowsPerInsert);
    company.Database().BulkInsert(table, columns, [&](std::vector<QVariant>& cells) {
      if (next == end) return false;
      cells = row_of(next++);
      return true;
    });
  }
}

void Fill(Company& company, int movements, int stocks) {
  for (int warehouse = 1; warehouse <= kBigWarehouses; ++warehouse)
    AddWarehouse(company, warehouse, kStopsOnNegative);
  StopOnNegativeBalance(company);
  InsertRows(company, "TBLSTSABIT", {"STOK_KODU", "STOK_ADI", "ISLETME_KODU", "SUBE_KODU", "OLCU_BR1"},
             stocks, [](int n) -> std::vector<QVariant> {
               return {BigStockCode(n), QString("Çelik vida %1").arg(n), 1, -1, "AD"};
             });
  company.Execute("INSERT INTO TBLSTSABITEK (STOK_KODU) SELECT STOK_KODU FROM TBLSTSABIT");
  InsertRows(company, "TBLSTHAR", kBigMovementColumns, movements,
             [=](int n) { return BigMovement(n, movements, stocks); });
}

// The -wal and -shm files must go too, as a leftover log does not belong to a new database of the
// same name.
void RemoveDatabase(const QString& path) {
  for (const char* ending : {"", "-wal", "-shm"}) QFile::remove(path + ending);
}

}  // namespace

const QStringList kBigMovementColumns = {"STOK_KODU",  "FISNO",       "STHAR_TARIH",    "STHAR_GCKOD",
                                         "STHAR_HTUR", "STHAR_GCMIK", "STHAR_NF",       "STHAR_BF",
                                         "DEPO_KODU",  "SUBE_KODU",   "STHAR_ACIKLAMA", "SIRA"};

// `head` must end where the first row begins, and each row brings its own brackets, as only commas
// are put between them. A count of 0 runs nothing.
void InsertRows(Company& company, const QString& head, int count, const std::function<QString(int)>& row) {
  constexpr int kRowsPerStatement = 1000;
  for (int first = 0; first < count; first += kRowsPerStatement) {
    QStringList rows;
    for (int number = first; number < std::min(first + kRowsPerStatement, count); ++number)
      rows << row(number);
    company.Execute(head + rows.join(','));
  }
}

QString BigStockCode(int number) { return QString("STK-%1").arg(number, 5, 10, QChar('0')); }

std::vector<QVariant> BigMovement(int number, int movements, int stocks) {
  static const TDateTime year_start = EncodeDate(GetYear(Today()), 1, 1);
  // `turn` counts the rounds through all stocks. With 1,000 stocks, movement 4123 is turn 4 of
  // stock 123: an issue, from warehouse 2.
  const int turn = number / stocks;
  const bool receipt = turn % 3 == 0;
  const double price = (receipt ? 12.25 : 15.5) + number % 101;
  // A receipt and the two issues after it share a warehouse, because turn / 3 is the same for all
  // three. A receipt brings at least 100 and two issues take at most 95, so the balance stays
  // above zero if movements go in by number.
  return {BigStockCode(number % stocks),
          "F" + QString::number(1'000'000 + number / 10),
          VarFromDateTime(year_start + double(number * 365LL / movements)),
          receipt ? "G" : "C",
          "D",
          receipt ? 100.0 + number % 41 : 1.5 + number % 47,
          price,
          price,
          1 + turn / 3 % kBigWarehouses,
          1,
          receipt ? "Tedarikçiden giriş" : "Müşteriye çıkış",
          1 + number % 10};
}

std::unique_ptr<Company> BigCompany(int movements, int stocks) {
  return std::make_unique<Company>(QString("big-%1-%2").arg(movements).arg(stocks),
                                   [=](Company& empty) { Fill(empty, movements, stocks); });
}

// Every copy uses the same file, so only one may exist at a time.
SqliteCopy::SqliteCopy(const Company& company) : path_(BenchCacheFolder() + "/floor.db") {
  // VACUUM INTO refuses a target that already has content, so a file left by an earlier run has to
  // go first.
  RemoveDatabase(path_);
  Open(company.Folder().Engine()->FileOf(company.Name()));
  Run("VACUUM INTO '" + QString(path_).replace('\'', "''") + '\'');
  // The company's own file is closed here; from now on `db_` is the copy, and nothing run through
  // it reaches the company.
  sqlite3_close(db_);
  Open(path_);
  // With FULL, each commit in WAL mode waits for the log to reach the disk. A negative cache size
  // is in KiB, so this is about 32 MB.
  Run("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA cache_size = -32000");
}

// Statements from Prepare must be gone by now, since sqlite3_close refuses to close a connection
// that still has some. Declaring them after the copy gives that order.
SqliteCopy::~SqliteCopy() {
  sqlite3_close(db_);
  RemoveDatabase(path_);
}

void SqliteCopy::Open(const QString& path) {
  if (sqlite3_open(QFile::encodeName(path), &db_) != SQLITE_OK) throw Exception(sqlite3_errmsg(db_));
  tsql::AddFunctions(db_);  // the schema needs the collation
}

void SqliteCopy::Run(const QString& sql) {
  if (sqlite3_exec(db_, sql.toUtf8(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throw Exception(sqlite3_errmsg(db_));
}

SqliteCopy::Statement SqliteCopy::Prepare(const QString& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.toUtf8(), -1, &statement, nullptr) != SQLITE_OK)
    throw Exception(sqlite3_errmsg(db_));
  // The caller owns the statement, and the pointer finalizes it when it goes.
  return {statement, sqlite3_finalize};
}

int SqliteCopy::ReadAll(const QString& sql) {
  const Statement select = Prepare(sql);
  const int columns = sqlite3_column_count(select.get());
  int rows = 0;
  for (; sqlite3_step(select.get()) == SQLITE_ROW; ++rows) {
    for (int column = 0; column < columns; ++column) {
      // Text is fetched as text and any other type as a double, so each cell is really read and
      // not just stepped over.
      if (sqlite3_column_type(select.get(), column) == SQLITE_TEXT)
        sqlite3_column_text(select.get(), column);
      else
        sqlite3_column_double(select.get(), column);
    }
  }
  return rows;
}
