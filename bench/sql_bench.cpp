/*
 * Compares the T-SQL engine with plain SQLite on two kinds of query. The point case looks up
 * single rows by a unique voucher in a table that both sides open from one database file. The
 * group case sums a company's movements, with the floor reading from a copy.
 */
#include <sqlite3.h>

#include <QTemporaryDir>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "suite/tsql/engine.h"
#include "suite/tsql/sqlite_extensions.h"

namespace {

constexpr int kStocks = 10'000;

QString StockCode(int number) { return QString("STOK-%1").arg(number % kStocks, 6, 10, QChar('0')); }

// A table of movements, open both through the engine and through SQLite's own interface.
class Movements {
 public:
  explicit Movements(int count) {
    engine_.CreateDatabase("BENCH");
    db_ = engine_.Open("BENCH");
    db_->Execute(
        "CREATE TABLE MOVES (N INT IDENTITY, VOUCHER VARCHAR(15) UNIQUE, CODE VARCHAR(35), "
        "WAREHOUSE SMALLINT, DIRECTION CHAR(1), QUANTITY DECIMAL(20,8))");
    int n = 0;
    db_->BulkInsert("MOVES", {"VOUCHER", "CODE", "WAREHOUSE", "DIRECTION", "QUANTITY"},
                    [&](std::vector<QVariant>& row) {
                      // The inner modulo keeps the product within an int: at most 9999 * 7919,
                      // about 79 million. Quantities are quarters from 0 to 24, which a double
                      // holds exactly, so the sums of both sides can be compared with ==.
                      row = {"F" + QString::number(n), StockCode(n % kStocks * 7919), n % 5,
                             QString(n % 3 ? "G" : "C"), n % 97 * 0.25};
                      // Gives true exactly `count` times, and leaves `n` one past it.
                      return n++ < count;
                    });
    // Opened after the engine has created and filled the file, since SQLite would otherwise start
    // an empty one.
    sqlite3_open(QFile::encodeName(engine_.FileOf("BENCH")), &sqlite_);
    sqlite3_exec(sqlite_, "PRAGMA cache_size = -32000", nullptr, nullptr, nullptr);
    tsql::AddFunctions(sqlite_);  // the schema needs the collation
  }
  ~Movements() { sqlite3_close(sqlite_); }

  // Both read a text and a number from each row.
  void ReadThroughEngine(const QString& sql) {
    for (const auto rows = db_->Open(sql); rows->Next();)
      ours_ += double(rows->Bytes(0).size()) + rows->Real(1);
  }

  void ReadDirectly(const QByteArray& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(sqlite_, sql.data(), -1, &statement, nullptr);
    // An error ends the loop just as the last row does; the missing rows then show up as a
    // difference in `Checked`.
    while (sqlite3_step(statement) == SQLITE_ROW)
      floor_ += sqlite3_column_bytes(statement, 0) + sqlite3_column_double(statement, 1);
    sqlite3_finalize(statement);
  }

  // The sums add up over all runs, so both sides must have run equally often before this is
  // called.
  Measurement Checked(Measurement measurement) const {
    if (ours_ == 0 || ours_ != floor_) throw Exception("The engine and SQLite read different rows.");
    return measurement;
  }

 private:
  // Declared first and therefore destroyed last: the folder is removed only after the connection
  // and the engine are gone.
  QTemporaryDir folder_;
  tsql::Engine engine_{folder_.path()};
  std::unique_ptr<tsql::Connection> db_;
  sqlite3* sqlite_ = nullptr;
  double ours_ = 0;
  double floor_ = 0;
};

}  // namespace

BENCH_CASE(SqlPoint, "sql-point") {
  const int count = Scaled(100'000);
  Movements movements(count);
  QStringList statements;
  QByteArrayList encoded;
  for (int i = 0; i < count; ++i) {
    // Steps through the vouchers out of order: with 100,000 rows, i = 20 asks for 158380 % 100000,
    // 'F58380'. The LL keeps the product from overflowing at larger counts.
    statements << QString("SELECT CODE, QUANTITY FROM MOVES WHERE VOUCHER = 'F%1'").arg(i * 7919LL % count);
    // Encoded ahead of the timing, so the floor is not charged for the conversion.
    encoded << statements.back().toUtf8();
  }
  return movements.Checked(TimedInTurn(
      3,
      [&] {
        for (const QString& sql : statements) movements.ReadThroughEngine(sql);
      },
      [&] {
        for (const QByteArray& sql : encoded) movements.ReadDirectly(sql);
      }));
}

BENCH_CASE(SqlGroup, "sql-group") {
  const auto company = BigCompany(Scaled(1'000'000));
  SqliteCopy floor(*company);
  const QString sql =
      "SELECT STOK_KODU, SUM(CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END) FROM "
      "TBLSTHAR "
      "GROUP BY STOK_KODU, DEPO_KODU";
  // Fetches both values of each group. The grouping includes the warehouse, so a stock gives one
  // row for each warehouse it moved in.
  const auto read_through_engine = [&] {
    for (const auto rows = company->Database().Open(sql); rows->Next();) {
      rows->Bytes(0);
      rows->Real(1);
    }
  };
  return TimedInTurn(3, read_through_engine, [&] { floor.ReadAll(sql); });
}
