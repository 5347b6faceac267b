/*
 * Times the saving of a full colour and size grid against the same number of rows written straight
 * through SQLite. Our side clears the tables, fills a fresh manager and times only its save, three
 * times over. The floor then works on a copy of the database, with statements prepared once and
 * each run rolled back. Both results are the best of three, taken one side after the other and not
 * in turn.
 */
#include <sqlite3.h>

#include "bench/bench.h"
#include "bench/big_company.h"
#include "platform/base/exception.h"
#include "stock/assortments/assortment_manager.h"
#include "tests/support/variants.h"

namespace {

QStringList Values(const QString& prefix, int count) {
  QStringList values;
  for (int number = 0; number < count; ++number) values << prefix + QString::number(number + 1);
  return values;
}

}  // namespace

// Saving an assortment of 20 colours by 30 sizes, 600 new cells each with its shared configuration code,
// against inserting the same rows through SQLite's own interface in one transaction: the 600 cells, and for
// each the header of its new code and the code's two feature lines.
BENCH_CASE(AssortmentSave, "assortment-save") {
  // Only the sizes follow the scale: at 0.01 they drop to 1, which leaves 20 cells.
  const int colours = 20, sizes = Scaled(30);
  Company company(QString("assortment-save-%1").arg(sizes), [&](Company& fill) {
    TurnOnVariants(fill);
    AddFeature(fill, "RENK", Values("R", colours));
    AddFeature(fill, "BEDEN", Values("B", sizes));
    fill.Insert("TBLASORTIMAS", {{"ASORTIKOD", "A01"}, {"BOZKOD", "BEDEN"}, {"AOZKOD", "RENK"}});
  });
  double ours = std::numeric_limits<double>::max();
  for (int run = 0; run < 3; ++run) {
    // Emptied outside the timed part, and before the manager is built, so that each run saves all
    // its cells and codes as new.
    company.Execute("DELETE FROM TBLASORTITRA")
        .Execute("DELETE FROM TBLESNYAPTRA")
        .Execute("DELETE FROM TBLESNYAPMAS");
    TAsortiManager manager("A01");
    // Every cell gets a quantity, so the whole grid has to be saved; the count after the save
    // checks this.
    for (TAsOzDeger& row : manager.rows)
      for (TBozDeger& cell : row.BOzDegerList) cell.Miktar = 1;
    ours = std::min(ours, Seconds([&] { manager.MiktarKaydet(); }));
    if (company.Count("TBLASORTITRA") != colours * sizes) throw Exception("A cell is missing.");
  }

  // The copy is taken after the last save and still holds the rows of A01, so the floor writes its
  // cells under A02.
  SqliteCopy floor(company);
  const auto header = floor.Prepare(
      "INSERT INTO TBLESNYAPMAS (SUBE_KODU, YAPKOD, YAPACIK, YPLNDRSTOKKOD, GECBASTAR, GECBITTAR, "
      "KAYITYAPANKUL, KAYITTARIHI) VALUES (-1, ?, 'Otomatik', '', 46385, 46385, 'ADMIN', 46385.5)");
  const auto line = floor.Prepare(
      "INSERT INTO TBLESNYAPTRA (YAPKOD, OZKOD, DEGERKOD, KAYITYAPANKUL, KAYITTARIHI) VALUES (?, ?, ?, "
      "'ADMIN', 46385.5)");
  const auto cell = floor.Prepare(
      "INSERT INTO TBLASORTITRA (AKOD, ANAOZKOD, ANADEGERKOD, ASORTIOZKOD, ASORTIDEGERKOD, MIKTAR, YUZDE, "
      "YAPKOD) "
      "VALUES ('A02', 'BEDEN', ?, 'RENK', ?, 1, 0, ?)");
  // Binds the values to the parameters in the order given, counting from 1, then runs and resets
  // the statement for its next row.
  const auto step = [](const auto& statement, std::initializer_list<const QByteArray*> values) {
    int at = 0;
    for (const QByteArray* value : values)
      sqlite3_bind_text(statement.get(), ++at, value->constData(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement.get()) != SQLITE_DONE) throw Exception("SQLite refused a row.");
    sqlite3_reset(statement.get());
  };
  const QByteArray main_feature = "BEDEN", feature = "RENK";
  const double raw = BestSeconds(3, [&] {
    floor.Run("BEGIN");
    for (int colour = 0; colour < colours; ++colour)
      for (int size = 0; size < sizes; ++size) {
        const QByteArray main = ("B" + QString::number(size + 1)).toUtf8();
        const QByteArray value = ("R" + QString::number(colour + 1)).toUtf8();
        // Unique while there are at most 1,000 sizes: colour 2 with size 5 gives K2005. The
        // header, both lines and the cell share this code.
        const QByteArray code = ("K" + QString::number(colour * 1000 + size)).toUtf8();
        step(header, {&code});
        step(line, {&code, &main_feature, &main});
        step(line, {&code, &feature, &value});
        sqlite3_bind_text(cell.get(), 1, main.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(cell.get(), 2, value.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(cell.get(), 3, code.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(cell.get()) != SQLITE_DONE) throw Exception("SQLite refused a cell.");
        sqlite3_reset(cell.get());
      }
    // Takes the rows out again, so the next run can insert the same codes.
    floor.Run("ROLLBACK");
  });
  return {ours, raw};
}
