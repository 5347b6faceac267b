/*
 * Sets up the engine's two databases and turns a query's result into one line of text that tests
 * can compare.
 */
#include "tests/suite/tsql/engine_fixture.h"

namespace {

QString CellText(const DbCursor& cursor, int column) {
  const DbColumn& described = cursor.Columns()[column];
  if (cursor.IsNull(column)) return "NULL";
  // Relies on the order of SqlType: Date and every type after it are written as a date with time.
  if (described.type >= SqlType::Date)
    return cursor.Value(column).toDateTime().toString("yyyy-MM-dd HH:mm:ss");
  if (described.type == SqlType::Decimal) return QString::number(cursor.Real(column), 'f', described.scale);
  if (described.type == SqlType::Bit) return QString::number(cursor.Integer(column));
  return cursor.Value(column).toString();
}

}  // namespace

EngineFixture::EngineFixture() {
  engine.CreateDatabase("FIRM");
  engine.CreateDatabase("KAVREL");
  db = engine.Open("FIRM");
}

std::string EngineFixture::Rows(DbConnection& connection, const QString& sql,
                                const DbParameters& parameters) {
  try {
    QStringList rows;
    for (const auto cursor = connection.Open(sql, parameters); cursor->Next();) {
      QStringList cells;
      for (int i = 0; i < std::ssize(cursor->Columns()); ++i) cells << CellText(*cursor, i);
      rows << cells.join('|');
    }
    return rows.join(';').toStdString();
  } catch (const EDriverError& error) {
    // An error drops the rows read so far. The text stays until the next error, so callers clear
    // it before they judge it.
    last_error = error.what();
    return "ERROR " + std::to_string(error.NativeError());
  }
}
