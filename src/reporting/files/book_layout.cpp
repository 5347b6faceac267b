/*
 * Turns the look of a book into JSON and back. The Members functions give tuples of references,
 * and since both Pack and Unpack walk them, writing and reading use the same order. Styles are
 * stored once, in a list, and the cells of a column refer to it by index in runs. On reading, the
 * list is interned first, because the target store may number the same styles differently.
 */
#include "reporting/files/book_layout.h"

#include <QJsonArray>

#include "reporting/book/cell_store.h"
#include "reporting/book/print_settings.h"

namespace {

// Stored layouts hold these members in this order; new ones go at the end.
auto Members(BookStyle& s) {
  // Values are stored without names, so position is all that ties them to a member: one inserted
  // in the middle would shift all later values of stored layouts. A shorter list is fine, as
  // Unpack leaves the members at the end alone.
  return std::tie(s.font.name, s.font.size, s.font.bold, s.font.italic, s.font.underline, s.font.strikeout,
                  s.font.color, s.horizontal, s.vertical, s.wrap, s.pattern, s.pattern_color, s.background,
                  s.lines[0], s.lines[1], s.lines[2], s.lines[3], s.hidden, s.number_format);
}

auto PageMembers(TPrintSettings& p) {
  return std::tie(p.PrintTitles, p.PrintGridLines, p.PrintLandscape, p.PrintNoColor, p.PrintRowHeading,
                  p.PrintColHeading, p.PrintLeftToRight, p.PrintHCenter, p.PrintVCenter, p.PrintLeftMargin,
                  p.PrintRightMargin, p.PrintTopMargin, p.PrintBottomMargin, p.PrintScale,
                  p.PrintScaleFitToPage);
}

auto TextMembers(TPrintSettings& p) {
  return std::tie(p.Title, p.PrintHeader, p.PrintFooter, p.PrintHeaderLeft, p.PrintHeaderCenter,
                  p.PrintHeaderRight);
}

QJsonArray Pack(const auto& members) {
  return std::apply([](const auto&... each) { return QJsonArray::fromVariantList({QVariant(each)...}); },
                    members);
}

// Writes through the references in the tuple. Members beyond the end of the list keep their value;
// a value that cannot be converted gives the member type's default.
void Unpack(const QJsonValue& packed, const auto& members) {
  const QVariantList values = packed.toArray().toVariantList();
  qsizetype index = 0;
  const auto take = [&]<typename Member>(Member& member) {
    if (index < values.size()) member = values[index++].value<Member>();
  };
  // The comma fold runs from left to right, which keeps index in step with the members.
  std::apply([&](auto&... each) { (take(each), ...); }, members);
}

QJsonArray ToArray(const auto& numbers) {
  QJsonArray array;
  for (const int number : numbers) array << number;
  return array;
}

// Pairs of a style and the number of cells that have it.
QJsonArray StyleRuns(const BookSheet& sheet, int col) {
  // Styles 3, 3, 3, 5, 5 down a column give [3, 3, 5, 2]. A run is written at its last row, and
  // first then moves to the row after it, so the counts add up to LastRow.
  QJsonArray runs;
  for (int row = 1, first = 1; row <= sheet.LastRow(); ++row) {
    if (row < sheet.LastRow() && sheet.StyleAt(row + 1, col) == sheet.StyleAt(row, col)) continue;
    runs << static_cast<int>(sheet.StyleAt(row, col)) << row + 1 - std::exchange(first, row + 1);
  }
  return runs;
}

QJsonObject SheetLayout(const BookSheet& sheet, bool with_cells) {
  QJsonArray columns;
  for (int col = 1; col <= sheet.LastCol(); ++col) {
    QJsonObject column{{"width", sheet.ColumnAt(col).width}, {"hidden", sheet.ColumnAt(col).hidden}};
    if (with_cells) column["styles"] = StyleRuns(sheet, col);
    columns << column;
  }
  QJsonObject layout{{"columns", columns}, {"frozen", QJsonArray{sheet.fixed_rows, sheet.fixed_cols}}};
  // Heights, breaks and hidden rows belong to particular rows of data, so they are kept only along
  // with the cells.
  if (!with_cells) return layout;
  QJsonObject heights;
  for (const auto& [row, height] : sheet.row_heights) heights[QString::number(row)] = height;
  layout["heights"] = heights;
  layout["breaks"] = ToArray(sheet.row_breaks);
  layout["hidden"] = ToArray(sheet.hidden_rows);
  return layout;
}

// Expects the sheet's values to be in place, since styles are set only up to its last row. An
// empty layout changes nothing but fitted, which becomes false.
void ApplySheetLayout(const QJsonObject& layout, const std::vector<StyleId>& styles, BookSheet& sheet) {
  int col = 0;
  for (const QJsonValue column : layout["columns"].toArray()) {
    sheet.EditColumn(++col).width = std::clamp(column["width"].toInt(), 0, 0xFFFF);
    sheet.EditColumn(col).hidden = column["hidden"].toBool();
    const QJsonArray runs = column["styles"].toArray();
    // Each column starts again at the top. A style without a count at the end of the list is
    // ignored.
    for (int run = 0, row = 0; run + 1 < runs.size(); run += 2) {
      // A negative index becomes a huge unsigned number, so the one comparison below catches both
      // ends and gives style 0.
      const size_t style = runs[run].toInt();
      for (int left = runs[run + 1].toInt(); left > 0 && row < sheet.LastRow(); --left)
        sheet.Edit(++row, col).style = style < styles.size() ? styles[style] : 0;
    }
  }
  Unpack(layout["frozen"], std::tie(sheet.fixed_rows, sheet.fixed_cols));
  const QJsonObject heights = layout["heights"].toObject();
  // JSON object keys are text, so row numbers are turned back here.
  for (const QString& row : heights.keys()) sheet.row_heights[row.toInt()] = heights[row].toInt();
  for (const QJsonValue row : layout["breaks"].toArray()) sheet.row_breaks.insert(row.toInt());
  for (const QJsonValue row : layout["hidden"].toArray()) sheet.hidden_rows.insert(row.toInt());
  sheet.fitted = !layout.isEmpty();
}

}  // namespace

QJsonObject BookLayout(const CellStore& store, const TPrintSettings& print, bool with_cells) {
  // A copy, because PageMembers and TextMembers need a modifiable object to refer to; the same
  // holds for each style below.
  TPrintSettings settings = print;
  QJsonArray sheets;
  for (const BookSheet& sheet : store.sheets) sheets << SheetLayout(sheet, with_cells);
  QJsonObject layout{{"sheets", sheets}, {"page", Pack(PageMembers(settings))}};
  if (!with_cells) return layout;
  QJsonArray styles;
  // The position in the list must equal the style's id, because StyleRuns stores ids.
  for (int id = 0; id < store.StyleCount(); ++id) {
    BookStyle style = store.Style(id);
    styles << Pack(Members(style));
  }
  layout["styles"] = styles;
  layout["texts"] = Pack(TextMembers(settings));
  return layout;
}

void ApplyBookLayout(const QJsonObject& layout, CellStore& store, TPrintSettings& print) {
  Unpack(layout["page"], PageMembers(print));
  Unpack(layout["texts"], TextMembers(print));
  std::vector<StyleId> styles;
  for (const QJsonValue packed : layout["styles"].toArray()) {
    BookStyle style;
    Unpack(packed, Members(style));
    // styles maps a stored index to the id in this store.
    styles.push_back(store.Intern(style));
  }
  const QJsonArray sheets = layout["sheets"].toArray();
  // Sheets beyond the stored ones take the look of the first: with one stored layout and three
  // sheets, all three get it.
  for (qsizetype index = 0; index < std::ssize(store.sheets) && !sheets.isEmpty(); ++index)
    ApplySheetLayout(sheets[index < sheets.size() ? index : 0].toObject(), styles, store.sheets[index]);
}
