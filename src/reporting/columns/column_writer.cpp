/*
 * Adds the user's columns to a finished book. ReadKeys collects the keys of all sheets,
 * OpenDataQuery looks them up, and ColumnWriter puts each result row back at the sheet and row in
 * its first two fields. Reading and writing both switch the book's current sheet and selection.
 * The caption columns belong to the caller and carry over from one call to the next.
 */
#include "reporting/columns/column_writer.h"

#include "core/baselib/texts.h"
#include "database/dataset/xquery.h"
#include "platform/data/database_error.h"
#include "reporting/book/report_book.h"
#include "reporting/columns/column_queries.h"

namespace {

constexpr TBookColor kCaptionColor = 0x0000FF;  // red

// The book keeps red in the low byte: "800000" becomes 0x000080.
TBookColor BookColor(const QString& hex) {
  const QColor color = HexToColor(hex);
  return color.red() | color.green() << 8 | color.blue() << 16;
}

// A column of 0 or less means none was chosen, and reads as empty text.
QString CellText(const IRaporBook& book, int row, int col) {
  return col > 0 ? book.TextRC(row, col) : QString();
}

bool Passes(const TDefinedColumnsRule& rule, const IRaporBook& book, int row) {
  return rule.CompareValue(CellText(book, row, rule.Column));
}

void ReadKey(const IRaporBook& book, const TUserDefinedKeyField& key, int position, RowKeys& keys) {
  // Kept from row to row for a carried key: with matches in rows 3 and 7, rows 3 to 6 get the
  // value of row 3, and the rows from 7 on that of row 7. It starts anew on each sheet.
  QString value;
  for (int row = 1; row <= book.LastRow(); ++row) {
    if (key.ValuationType == vCellValue) {
      value = CellText(book, row, key.ColumnUsedQuery);
      if (value.isEmpty()) continue;
    } else if (Passes(key.Search(), book, row)) {
      value = CellText(book, row, key.ReturnValueColumn);
    }
    QStringList& values = keys[{book.Sheet(), row}];
    // The first key that reaches a row fills all the places, so the list can be indexed by
    // position whichever keys follow.
    if (values.isEmpty()) values.fill(kNoKeyValue, kMostKeyFields);
    values[position] = value;
  }
}

RowKeys ReadKeys(IRaporBook& book, const std::vector<TUserDefinedKeyField>& fields) {
  RowKeys keys;
  for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
    book.SetSheet(sheet);
    for (int position = 0; position < std::min<int>(fields.size(), kMostKeyFields); ++position)
      ReadKey(book, fields[position], position, keys);
  }
  return keys;
}

// Writes the fields of one result row after another.
class ColumnWriter {
 public:
  ColumnWriter(IRaporBook& book, const std::vector<TResultField>& fields, UserColumnCaptions& caption_cols)
      : book_(book), fields_(fields), caption_cols_(caption_cols) {
    // Keeps the columns known from earlier calls; new entries start at 0, not yet written.
    caption_cols_.resize(fields.size());
  }

  void WriteRow(const TDataSet& result) {
    book_.SetSheet(result.Field(0).AsInteger());
    const int row = result.Field(1).AsInteger();
    // An empty value writes no cell but keeps its column, so that the values after it stay under their own
    // captions.
    int last_value_col = 0;
    for (size_t index = 0; index < fields_.size(); ++index) {
      const TResultField& field = fields_[index];
      const QString value = result[field.FieldName].AsString();
      int& caption_col = caption_cols_[index];
      // A caption goes into the row above the value, so row 1 can have none. Without a rule it is
      // written once; with one, whenever the row above passes.
      if (row > 1 && (field.Rule ? Passes(field.CaptionRule, book_, row - 1) : caption_col == 0)) {
        caption_col = book_.LastColOfRow(row - 1) + 1;
        Write(row - 1, caption_col, field.Caption.isEmpty() ? " " : field.Caption, kCaptionColor, true,
              false);
      }
      // Without a rule a value goes after the row's last cell, wherever its caption went.
      if (!field.Rule) {
        // If the row ends at column 5 and the first value is empty, that value still takes 6, and
        // the next gets max(5, 6) + 1 = 7.
        last_value_col = std::max(book_.LastColOfRow(row), last_value_col) + 1;
        Write(row, last_value_col, value, BookColor(field.Color), false, false);
      } else if (caption_col > 0 && Passes(field.DataRule, book_, row))
        Write(row, caption_col, value, BookColor(field.Color), field.Bold, field.Italic);
    }
  }

 private:
  void Write(int row, int col, const QString& text, TBookColor color, bool bold, bool italic) {
    // Values beyond the book's last column are dropped.
    if (text.isEmpty() || col > book_.MaxCol) return;
    book_.SetTextRC(row, col, text);
    // Starts from the cell's own font, so its name and size stay.
    BookFont font = book_.FontRC(row, col);
    font.color = color;
    font.bold = bold;
    font.italic = italic;
    book_.SetActiveCell(row, col);
    book_.SetFont(font);
  }

  IRaporBook& book_;
  const std::vector<TResultField>& fields_;
  UserColumnCaptions& caption_cols_;
};

}  // namespace

void WriteUserColumns(IRaporBook& book, const ColumnDefinition& definition, UserColumnCaptions& captions) {
  if (definition.isEmpty()) return;
  TXQuery results;
  try {
    OpenDataQuery(results, definition.QueryText, ReadKeys(book, definition.UserDefinedKeyFieldList));
  } catch (const EDatabaseError&) {
    // Other exceptions, such as the refusal of a text that is no SELECT, go on to the caller.
    return;
  }
  // Looked up before the first cell is written, so that a failure here leaves no half-written
  // columns.
  for (const TResultField& field : definition.ResultFields) results.FieldByName(field.FieldName);
  ColumnWriter writer(book, definition.ResultFields, captions);
  for (const auto& result : results) writer.WriteRow(result);
  book.SetActiveCell(1, 1);
}
