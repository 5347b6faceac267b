/*
 * Writes a book as JSON text, ExportToWebNavigatorData for its columns and rows and
 * ExportToWebNavigatorTemplate for its column template. Both take the column names from row 1 of
 * the current sheet and type them alike, unless OnGetNavigatorColumnsInfo is set and supplies the
 * columns itself. A classic book is read from sheet 1 on through its other sheets, and stays on
 * its last sheet afterwards.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "reporting/book/report_book.h"

namespace {

QString Compact(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// Works on UTF-16 units, so a letter beyond U+FFFF becomes two escapes, the surrogate pair that
// JSON expects.
QString EscapeBeyondAscii(const QString& json) {
  QString escaped;
  escaped.reserve(json.size());
  for (const QChar letter : json) {
    if (letter.unicode() < 0x80)
      escaped += letter;
    else
      escaped += QString::asprintf("\\u%04X", letter.unicode());
  }
  return escaped;
}

QStringList Captions(const IRaporBook& book) {
  // LastColOfRow gives at least 1, so an empty sheet is caught first and has no captions.
  const int count = book.IsClassic() || book.LastCol() == 0 ? book.LastCol() : book.LastColOfRow(1);
  QStringList captions;
  for (int col = 1; col <= count; ++col) captions << book.TextRC(1, col);
  return captions;
}

bool IsNumberColumn(const IRaporBook& book, int col) {
  return !book.IsClassic() && book.IsNumberRC(1, col) && book.FormulaRC(1, col).isEmpty();
}

// As text, a row at a time: a document of a large report would take many times the room.
void AddRows(const IRaporBook& book, const QStringList& names, int first_row, QString& rows) {
  for (int row = first_row; row <= book.LastRow(); ++row) {
    QJsonObject values;
    // Columns of the same name share one key, and the text of the last one stays.
    for (int col = 1; col <= names.size(); ++col) values[names[col - 1]] = book.TextRC(row, col);
    rows += (rows.isEmpty() ? "" : ",") + Compact(values);
  }
}

}  // namespace

QString IRaporBook::ExportToWebNavigatorData() {
  if (IsClassic()) SetSheet(1);
  const QStringList names = Captions(*this);
  QJsonArray derived;
  for (int col = 1; col <= names.size(); ++col)
    derived << QJsonObject{{"name", names[col - 1]},
                           {"type", IsNumberColumn(*this, col) ? "Double" : "Text"}};
  const QString columns =
      Compact({{"columns", OnGetNavigatorColumnsInfo ? OnGetNavigatorColumnsInfo(false) : derived}});

  QString rows;
  AddRows(*this, names, 2, rows);
  // The captions of the first sheet name the values of the later ones too.
  for (int sheet = 2; IsClassic() && sheet <= NumSheets(); ++sheet) {
    SetSheet(sheet);
    AddRows(*this, names, BaslikBas ? 2 : 1, rows);
  }
  // The closing brace of {"columns":[...]} comes off, so that "data" goes into the same object.
  return EscapeBeyondAscii(columns.chopped(1) + ",\"data\":[" + rows + "]}");
}

QString IRaporBook::ExportToWebNavigatorTemplate() {
  const QStringList names = Captions(*this);
  QJsonArray derived;
  for (int index = 0; index < names.size(); ++index)
    derived << QJsonObject{
        {"Caption", names[index]},
        {"Index", index},
        {"FieldType", IsNumberColumn(*this, index + 1) ? "System.Double" : "System.String"},
        {"FieldName", names[index]}};
  return Compact({{"Columns", OnGetNavigatorColumnsInfo ? OnGetNavigatorColumnsInfo(true) : derived},
                  {"Version", 1},
                  {"WebSupportType", 0},
                  {"ObjectType", 0}});
}
