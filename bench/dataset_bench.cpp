/*
 * Times posting stock movements and scanning them, each through the program's own query classes
 * and through plain SQLite on a copy of the company. A case builds its company and takes the copy
 * before any timing, then gives our time first and the floor's second. Both ways of posting draw
 * their rows from BigMovement with the same arguments, and both scans run the text of ScanSql.
 */
#include <sqlite3.h>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/variant.h"

namespace {

constexpr int kStocks = 1000;

// Both ways of posting stay out of line, so that a profile can tell them apart.
[[gnu::noinline]] void InsertDirectly(SqliteCopy& floor, int count) {
  floor.Run("BEGIN");
  // The twelve marks stand for kBigMovementColumns in their order; the last two columns are
  // literals and are not bound. A column added to that list needs another mark here.
  const auto insert =
      floor.Prepare("INSERT INTO TBLSTHAR (" + kBigMovementColumns.join(',') +
                    ", KAYITYAPANKUL, KAYITTARIHI) VALUES (?,?,?,?,?,?,?,?,?,?,?,?, 'ADMIN', 46000.5)");
  for (int row = 0; row < count; ++row) {
    int place = 0;
    for (const QVariant& cell : BigMovement(row, count, kStocks)) {
      if (cell.typeId() == QMetaType::QString)
        sqlite3_bind_text(insert.get(), ++place, cell.toString().toUtf8(), -1, SQLITE_TRANSIENT);
      else
        sqlite3_bind_double(insert.get(), ++place, VarToFloat(cell));
    }
    if (sqlite3_step(insert.get()) != SQLITE_DONE) throw Exception("SQLite refused a movement.");
    // A reset keeps the old bindings, so each row has to bind all twelve places again.
    sqlite3_reset(insert.get());
  }
  floor.Run("COMMIT");
}

[[gnu::noinline]] void PostMovements(int count) {
  Transaction transaction;
  // The condition is never true: the query brings the table's columns but no rows to read first.
  TXQuery moves("SELECT * FROM STHAR WHERE 1 = 2");
  moves.TableName = "STHAR";
  moves.AfterInsertOpr = aiNone;
  for (int row = 0; row < count; ++row) {
    moves.Insert();
    int column = 0;
    for (const QVariant& cell : BigMovement(row, count, kStocks)) moves[kBigMovementColumns[column++]] = cell;
    moves.Post();
  }
  transaction.Commit();
}

QString ScanSql() { return "SELECT " + kBigMovementColumns.join(',') + " FROM TBLSTHAR"; }

// Positions 0 to 11 each stand in one of the three lists, by the type they are read as, so a
// change in the order of kBigMovementColumns must be followed here. The sum only gives the reads a
// result.
double ScanMovements() {
  double sum = 0;
  for (auto& row : TXQuery(ScanSql())) {
    for (const int text : {0, 1, 3, 4, 10}) sum += row.Field(text).AsString().size();
    for (const int number : {2, 5, 6, 7}) sum += row.Field(number).AsFloat();
    for (const int integer : {8, 9, 11}) sum += row.Field(integer).AsInteger();
  }
  return sum;
}

}  // namespace

BENCH_CASE(Post, "post") {
  const int count = Scaled(10'000);
  // Enough for every stock to have its totals in every warehouse.
  const auto company = BigCompany(3 * kBigWarehouses * kStocks, kStocks);
  SqliteCopy floor(*company);
  floor.Run(kBigFloorTrigger);
  return {Seconds([&] { PostMovements(count); }), Seconds([&] { InsertDirectly(floor, count); })};
}

BENCH_CASE(Scan, "scan") {
  const auto company = BigCompany(Scaled(1'000'000));
  SqliteCopy floor(*company);
  return TimedInTurn(3, ScanMovements, [&] { floor.ReadAll(ScanSql()); });
}
