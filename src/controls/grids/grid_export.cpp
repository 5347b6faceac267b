/*
 * Writes a grid as a workbook, as text with tabs or as an HTML table. All three take their lines
 * from ForEachLine, which puts titles, groups, records and the footer in order, and their wording
 * from TextOf. The workbook alone goes through ValueOf, which keeps numbers and dates as values
 * and falls back on the text.
 */
#include "controls/grids/grid_export.h"

#include <QUuid>

#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/warning.h"
#include "platform/base/variant.h"
#include "platform/office/xlsx_writer.h"
#include "platform/system/paths.h"

namespace {

constexpr int kCannotOpenFile = -1482;

// One line of an export.
struct Line {
  // Titles and the footer leave index at -1, which Summary takes as the whole grid.
  enum Kind { kTitles, kGroup, kRecord, kFooter } kind;
  int index = -1;  // of the group or the record
  int level = 0;
};

template <typename Write>
void ForEachLine(const TGrid& grid, const std::vector<int>& columns, Write write) {
  const GridRows& rows = grid.RowData();
  const int depth = static_cast<int>(grid.Arrangement().groups.size());
  write(Line{Line::kTitles});
  auto group = rows.Groups().begin();
  // Groups and records are walked side by side, which needs the groups in order of `first`. With
  // groups starting at 0, 0 and 3, two group lines come before the first record and one before the
  // fourth.
  for (int place = 0; place < std::ssize(rows.Records()); ++place) {
    for (; group != rows.Groups().end() && group->first == place; ++group)
      write(Line{Line::kGroup, static_cast<int>(group - rows.Groups().begin()), group->level});
    write(Line{Line::kRecord, rows.Records()[place], depth});
  }
  if (std::ranges::any_of(columns, [&](int column) { return grid.ColumnAt(column).FooterKind != fkNone; }))
    write(Line{Line::kFooter});
}

QString TextOf(const TGrid& grid, const Line& line, int column, bool first) {
  const GridCells& cells = grid.CellData();
  if (line.kind == Line::kTitles) return grid.ColumnAt(column).Title;
  if (line.kind == Line::kRecord) return cells.Text(line.index, column);
  // The caption takes the first cell of a group's line, so a summary of that column is not shown
  // there.
  if (line.kind == Line::kGroup && first) {
    const GridRows::Group& group = grid.RowData().Groups()[line.index];
    return grid.ColumnAt(group.column).Title + ": " + group.text;
  }
  if (line.kind == Line::kFooter) return cells.FooterText(column, grid.RowData().Summary(-1, column));
  return cells.SummaryText(column, grid.RowData().Summary(line.index, column));
}

class WorkbookExport {
 public:
  WorkbookExport(const TGrid& grid, const QString& path)
      : grid_(grid), cells_(grid.CellData()), columns_(grid.VisibleColumns()), book_(path) {
    // Styles are made once per column, in the order of columns_, so that Write can find them by
    // place.
    for (const int column : columns_) {
      XlsxFormat format{.alignment = cells_.Alignment(column), .number_format = NumberFormat(column)};
      Styles& styles = styles_.emplace_back();
      styles.plain = book_.Style(format);
      styles.with_time = book_.Style({.alignment = format.alignment, .number_format = "dd.mm.yyyy hh:mm:ss"});
      format.bold = true;
      format.fill = QColor(0xEE, 0xEE, 0xEE);
      // A count in a date column would otherwise be shown as a date.
      if (grid.ColumnAt(column).FooterKind == fkCount) format.number_format.clear();
      styles.heading = book_.Style(format);
    }
  }

  void Run() {
    ForEachLine(grid_, columns_, [this](const Line& line) {
      // A full sheet is followed by a new one that begins with the titles again; the line that no
      // longer fitted is then written there. The titles are left out below because StartSheet
      // writes them.
      if (line.kind == Line::kTitles || row_ == XlsxWriter::kMaxRows) StartSheet();
      if (line.kind != Line::kTitles) Write(line);
    });
    book_.Close();
  }

 private:
  struct Styles {
    XlsxStyle plain, with_time, heading;
  };

  // Two decimals give "#,##0.00" and none "#,##0"; a column that has no decimals setting gets no
  // format.
  QString NumberFormat(int column) const {
    if (cells_.Type(column) == CtypeDate) return "dd.mm.yyyy";
    const std::optional<int> decimals = cells_.Decimals(column);
    if (!decimals) return {};
    return *decimals > 0 ? "#,##0." + QString(*decimals, '0') : "#,##0";
  }

  void StartSheet() {
    constexpr double kWidestColumn = 60;
    book_.AddSheet();
    book_.FreezePanes(1, 0);
    book_.SetGroupTitlesAbove();
    for (int place = 0; place < std::ssize(columns_); ++place) {
      // Sheet columns are measured in digits: 140 pixels with a digit of 7 make 20, and one more
      // for room.
      const double letters =
          grid_.ColumnWidth(columns_[place]) / double(grid_.fontMetrics().horizontalAdvance('0'));
      book_.SetColumn(place, {.size = std::min(letters + 1, kWidestColumn)});
    }
    // Set before the titles are written, as Write moves row_ on and the next line must land in row
    // 1.
    row_ = 0;
    Write({Line::kTitles});
  }

  // Numbers and dates go as such, so that the spreadsheet can reckon with them.
  QVariant ValueOf(const Line& line, int column, bool first) const {
    const bool caption = line.kind == Line::kTitles || (line.kind == Line::kGroup && first);
    if (!caption && line.kind != Line::kRecord) return grid_.RowData().Summary(line.index, column);
    const QString text = TextOf(grid_, line, column, first);
    // A column with Items shows the text of an item instead of the stored value, so that text is
    // exported.
    if (caption || text.isEmpty() || !cells_.columns[column].Items.empty()) return text;
    const bool is_date = cells_.Type(column) == CtypeDate;
    const auto value =
        is_date || cells_.IsNumber(column) ? cells_.Magnitude(line.index, column) : std::nullopt;
    if (!value) return text;
    return is_date ? VarFromDateTime(*value) : QVariant(*value);
  }

  void Write(const Line& line) {
    if (line.level > 0) book_.SetRow(row_, {.level = line.level});
    for (int place = 0; place < std::ssize(columns_); ++place) {
      const QVariant value = ValueOf(line, columns_[place], place == 0);
      const Styles& styles = styles_[place];
      // A time of midnight is taken as a date alone and keeps the shorter format.
      const bool has_time = VarIsDate(value) && value.toDateTime().time() != QTime(0, 0);
      book_.Write(row_, place, value,
                  line.kind != Line::kRecord ? styles.heading
                  : has_time                 ? styles.with_time
                                             : styles.plain);
    }
    ++row_;
  }

  const TGrid& grid_;
  const GridCells& cells_;
  std::vector<int> columns_;
  XlsxWriter book_;
  std::vector<Styles> styles_;
  int row_ = 0;
};

}  // namespace

void ExportGridToXlsx(const TGrid& grid, const QString& path) {
  WorkbookExport(grid, NativePath(path)).Run();
}

void ExportGridToText(const TGrid& grid, const QString& path) {
  const std::vector<int> columns = grid.VisibleColumns();
  QByteArray text;
  ForEachLine(grid, columns, [&](const Line& line) {
    QStringList cells;
    // A tab or line break inside a cell would shift the cells after it or split the line. The list
    // is still empty for the first column only, which marks it as first.
    for (const int column : columns)
      cells << TextOf(grid, line, column, cells.isEmpty()).replace('\t', ' ').replace('\n', ' ').remove('\r');
    text += cells.join('\t').toUtf8() + "\r\n";
  });
  WriteFileBytes(path, text);
}

void ExportGridToHtml(const TGrid& grid, const QString& path) {
  const std::vector<int> columns = grid.VisibleColumns();
  QByteArray page =
      "<!DOCTYPE html>\n<meta charset=\"utf-8\">\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";
  ForEachLine(grid, columns, [&](const Line& line) {
    const QString tag = line.kind == Line::kRecord ? "td" : "th";
    page += "<tr>";
    for (const int column : columns) {
      const QString text = TextOf(grid, line, column, column == columns.front()).toHtmlEscaped();
      const QString side = grid.CellData().IsNumber(column) ? "right" : "left";
      // All three values go into one call of arg, so that a "%1" inside a cell's text is not
      // replaced in turn.
      page += QString("<%1 align=\"%2\">%3</%1>").arg(tag, side, text).toUtf8();
    }
    page += "</tr>\n";
  });
  WriteFileBytes(path, page + "</table>\n");
}

QString NewExportFileName(const QString& extension) {
  // The parts are joined as they are, so the extension must bring its own dot.
  return GetTempDir() + QUuid::createUuid().toString().toUpper() + extension;
}

void OpenExportedFile(const QString& path) {
  // A false result and a warning end in the same message; other exceptions go on to the caller.
  try {
    if (ShellOpen(path)) return;
  } catch (const EKavrelWarning&) {
    // The message below says the same in the user's words.
  }
  ShowError(kCannotOpenFile);
}
