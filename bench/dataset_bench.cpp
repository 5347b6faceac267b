#include <sqlite3.h>

#include <QFile>

#include "bench/bench.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/variant.h"
#include "suite/tsql/engine.h"
#include "tests/support/company.h"

namespace {

// A movement table with its indexes and a balance that a trigger keeps. SQLite reads these texts too.
const QStringList kColumns = {"STOK_KODU",  "FISNO",       "STHAR_TARIH",    "STHAR_GCKOD",
                              "STHAR_HTUR", "STHAR_GCMIK", "STHAR_NF",       "STHAR_BF",
                              "DEPO_KODU",  "SUBE_KODU",   "STHAR_ACIKLAMA", "SIRA"};
constexpr char kTable[] =
    "CREATE TABLE BENCH_MOVES (INCKEYNO %1, STOK_KODU VARCHAR(35), FISNO VARCHAR(15), STHAR_TARIH DATETIME,"
    " STHAR_GCKOD VARCHAR(1), STHAR_HTUR VARCHAR(1), STHAR_GCMIK DECIMAL(28,8), STHAR_NF DECIMAL(28,8),"
    " STHAR_BF DECIMAL(28,8), DEPO_KODU SMALLINT, SUBE_KODU SMALLINT, STHAR_ACIKLAMA VARCHAR(35), SIRA INT,"
    " KAYITYAPANKUL VARCHAR(12), KAYITTARIHI DATETIME)";
const QStringList kRestOfSchema = {
    "CREATE INDEX BENCH_MOVES_STOCK ON BENCH_MOVES (STOK_KODU, STHAR_TARIH)",
    "CREATE INDEX BENCH_MOVES_VOUCHER ON BENCH_MOVES (FISNO)",
    "CREATE TABLE BENCH_BALANCES (STOK_KODU VARCHAR(35) NOT NULL PRIMARY KEY, MIKTAR DECIMAL(28,8))",
};
constexpr int kStocks = 1000;

QString StockCode(int row) { return "STK-" + QString::number(10000 + row * 7 % kStocks); }

std::vector<QVariant> Movement(int row) {
  return {StockCode(row),
          "F" + QString::number(1000000 + row / 10),
          VarFromDateTime(45658 + row % 365),
          row % 3 ? "C" : "G",
          "A",
          1.5 + row % 40,
          12.25 + row % 100,
          12.25 + row % 100,
          1 + row % 5,
          1,
          "Sayım farkı düzeltmesi",
          row % 10};
}

// The same tables straight on SQLite.
class Floor {
 public:
  explicit Floor(const QString& name) : path_(BenchCacheFolder() + '/' + name + ".db") {
    RemoveFiles();
    sqlite3_open(qPrintable(path_), &db_);
    Run("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
    Run(QString(kTable).arg("INTEGER PRIMARY KEY"));
    for (const QString& sql : kRestOfSchema) Run(sql);
  }
  ~Floor() {
    sqlite3_close(db_);
    RemoveFiles();
  }

  void Run(const QString& sql) {
    if (sqlite3_exec(db_, sql.toUtf8(), nullptr, nullptr, nullptr) != SQLITE_OK)
      throw Exception(sqlite3_errmsg(db_));
  }

  void Insert(int count) {
    Run("BEGIN");
    const auto insert =
        Prepare("INSERT INTO BENCH_MOVES (" + kColumns.join(',') +
                ", KAYITYAPANKUL, KAYITTARIHI) VALUES (?,?,?,?,?,?,?,?,?,?,?,?, 'ADMIN', 46000.5)");
    for (int row = 0; row < count; ++row) {
      int place = 0;
      for (const QVariant& cell : Movement(row)) Bind(insert.get(), ++place, cell);
      if (sqlite3_step(insert.get()) != SQLITE_DONE) throw Exception(sqlite3_errmsg(db_));
      sqlite3_reset(insert.get());
    }
    Run("COMMIT");
  }

  double Scan() {
    const auto select = Prepare("SELECT " + kColumns.join(',') + " FROM BENCH_MOVES");
    double sum = 0;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
      for (const int text : {0, 1, 3, 4, 10})
        sum += sqlite3_column_text(select.get(), text) ? sqlite3_column_bytes(select.get(), text) : 0;
      for (const int number : {2, 5, 6, 7}) sum += sqlite3_column_double(select.get(), number);
      for (const int integer : {8, 9, 11}) sum += sqlite3_column_int(select.get(), integer);
    }
    return sum;
  }

 private:
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> Prepare(const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.toUtf8(), -1, &statement, nullptr)) throw Exception(sqlite3_errmsg(db_));
    return {statement, sqlite3_finalize};
  }

  static void Bind(sqlite3_stmt* statement, int place, const QVariant& cell) {
    if (cell.typeId() == QMetaType::QString)
      sqlite3_bind_text(statement, place, cell.toString().toUtf8(), -1, SQLITE_TRANSIENT);
    else
      sqlite3_bind_double(statement, place, VarToFloat(cell));
  }

  void RemoveFiles() const {
    for (const char* ending : {"", "-wal", "-shm"}) QFile::remove(path_ + ending);
  }

  QString path_;
  sqlite3* db_ = nullptr;
};

void CreateTables(Company& company) {
  company.Execute(QString(kTable).arg("INT IDENTITY PRIMARY KEY"));
  for (const QString& sql : kRestOfSchema) company.Execute(sql);
}

QString BalanceRows() {
  QStringList rows;
  for (int stock = 0; stock < kStocks; ++stock) rows << "('" + StockCode(stock) + "', 0)";
  return "INSERT INTO BENCH_BALANCES (STOK_KODU, MIKTAR) VALUES " + rows.join(',');
}

void PostMovements(int count) {
  Transaction transaction;
  TXQuery moves("SELECT * FROM BENCH_MOVES WHERE 1 = 2");
  moves.TableName = "BENCH_MOVES";
  moves.AfterInsertOpr = aiNone;
  for (int row = 0; row < count; ++row) {
    moves.Insert();
    int column = 0;
    for (const QVariant& cell : Movement(row)) moves[kColumns[column++]] = cell;
    moves.Post();
  }
  transaction.Commit();
}

double ScanMovements() {
  TXQuery moves("SELECT " + kColumns.join(',') + " FROM BENCH_MOVES");
  double sum = 0;
  for (auto& row : moves) {
    for (const int text : {0, 1, 3, 4, 10}) sum += row.Field(text).AsString().size();
    for (const int number : {2, 5, 6, 7}) sum += row.Field(number).AsFloat();
    for (const int integer : {8, 9, 11}) sum += row.Field(integer).AsInteger();
  }
  return sum;
}

}  // namespace

BENCH_CASE(Post, "post") {
  const int count = Scaled(10'000);
  Company company("post", [](Company& empty) {
    CreateTables(empty);
    empty.Execute(BalanceRows());
    empty.Execute(
        "CREATE TRIGGER BENCH_BALANCE ON BENCH_MOVES AFTER INSERT AS UPDATE BENCH_BALANCES SET MIKTAR = "
        "MIKTAR +"
        " (SELECT SUM(STHAR_GCMIK) FROM inserted WHERE inserted.STOK_KODU = BENCH_BALANCES.STOK_KODU)"
        " WHERE STOK_KODU IN (SELECT STOK_KODU FROM inserted)");
  });
  company.Execute("DELETE FROM BENCH_MOVES");
  Floor floor("post-floor");
  floor.Run(BalanceRows());
  floor.Run(
      "CREATE TRIGGER BENCH_BALANCE AFTER INSERT ON BENCH_MOVES BEGIN UPDATE BENCH_BALANCES"
      " SET MIKTAR = MIKTAR + NEW.STHAR_GCMIK WHERE STOK_KODU = NEW.STOK_KODU; END");
  return {Seconds([&] { PostMovements(count); }), Seconds([&] { floor.Insert(count); })};
}

BENCH_CASE(Scan, "scan") {
  const int count = Scaled(1'000'000);
  const Company company("scan-" + QString::number(count), [&](Company& empty) {
    CreateTables(empty);
    int row = 0;
    empty.Database().BulkInsert("BENCH_MOVES", kColumns, [&](std::vector<QVariant>& cells) {
      cells = Movement(row);
      return row++ < count;
    });
  });
  Floor floor("scan-floor");
  floor.Insert(count);
  return {BestSeconds(3, ScanMovements), BestSeconds(3, [&] { floor.Scan(); })};
}
