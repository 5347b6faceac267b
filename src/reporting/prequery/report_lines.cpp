// How a report thread writes: lines are gathered, and reach the form in batches.

#include <QProgressBar>
#include <QStatusBar>

#include "core/baselib/numbers.h"
#include "platform/data/dataset.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/report_thread.h"

namespace {

// A batch keeps the window busy for a few milliseconds, and a slow report still shows that it is alive.
constexpr size_t kBatchLines = 500;
constexpr int kBatchMilliseconds = 100;

// Summed in the user's groups, but in none of the form's numbered sums.
constexpr int kUnnumberedSum = 255;

// Only a cell that was never given a value is blank. An empty text, such as a null code read from
// a field, is not, and so counts as filled in PutLine.
bool IsBlank(const ReportCell& cell) { return std::holds_alternative<std::monostate>(cell.value); }

}  // namespace

ReportColumn::ReportColumn(Caption title, TKDSType kind, Summing summing)
    : title(title.Text()), kind(kind), summing(summing) {}

ReportColumn::ReportColumn(Caption title, TKavLinkAction link) : title(title.Text()), link(link) {}

// Conditions add up on a copy: If(true) does not bring back a column that an earlier If(false) has
// hidden.
ReportColumn ReportColumn::If(bool condition) const {
  ReportColumn column = *this;
  column.shown = shown && condition;
  return column;
}

ReportValue::ReportValue(const QString& text, CellLink link)
    : ReportCell{.value = text, .link = std::move(link)} {}

ReportValue::ReportValue(double number, TKDSType kind) : ReportCell{.value = number, .kind = kind} {}

ReportValue::ReportValue(const TField& field) {
  // A whole number is a code, which must get no thousands separator.
  if (IsFloatType(field.DataType()))
    value = field.AsFloat();
  else
    value = field.IsNull() ? QString() : field.AsString();
}

void TRaporThread::SetColumns(std::vector<ReportColumn> columns) {
  // The waiting lines are of the former columns.
  if (!lines_.empty()) Synchronize({});
  columns_ = std::move(columns);
  totals_.assign(columns_.size(), 0);
}

// Matches values to columns by position, hidden columns included. With the second of three columns
// hidden, the values 1, 2, 3 give the cells 1 and 3, so a caller must still supply the 2.
std::vector<ReportCell> TRaporThread::CellsOf(ReportValues values) const {
  if (values.size() > columns_.size())
    throw Exception("A report line has more values than the report has columns");
  std::vector<ReportCell> cells;
  cells.reserve(values.size());
  for (size_t index = 0; index < values.size(); ++index) {
    const ReportColumn& column = columns_[index];
    if (!column.shown) continue;
    // ReportValue adds no members to ReportCell, so moving only the base part loses nothing.
    ReportCell& cell = cells.emplace_back(std::move(static_cast<ReportCell&>(values[index])));
    const auto* text = std::get_if<QString>(&cell.value);
    // A kind or a link set on the value itself wins over the column's. An empty text gets no link,
    // since it would be an empty key.
    if (!text && cell.kind == kdstNone) cell.kind = column.kind;
    if (text && !text->isEmpty() && !cell.link && column.link != ActNone) cell.link = {column.link, *text};
  }
  return cells;
}

// A query that selects only some of the fields has its groups by those that it has.
BreakValues TRaporThread::GroupsOf(const TDataSet& row) const {
  // The field is looked up without its table: H.CODE as CODE. Without a dot, indexOf gives -1 and
  // mid(0) keeps the whole name. A field that the row lacks gives an empty group value.
  const auto value_of = [&](int index) {
    const QString& column = selection_.Field(index).column;
    const TField* field =
        column.isEmpty() ? nullptr : row.FindField(QStringView(column).mid(column.indexOf('.') + 1));
    return field ? field->AsString() : QString();
  };
  BreakValues groups;
  for (size_t level = 0; level < selection_.order.size(); ++level)
    groups.levels[level] = value_of(selection_.order[level].field);
  groups.heading = value_of(selection_.heading_field);
  return groups;
}

void TRaporThread::WriteHeadings() {
  std::vector<ReportCell> cells;
  // Each title takes its column's kind along, by which PutLine decides whether to align it to the
  // right.
  for (const ReportColumn& column : columns_)
    if (column.shown) cells.push_back({.value = column.title, .kind = column.kind});
  Queue({.cells = std::move(cells), .style = kHeadingStyle, .is_heading = true});
}

void TRaporThread::WriteLine(const TDataSet& row, ReportValues values) {
  // The smaller size keeps columns_[index] valid when there are too many values; CellsOf then
  // rejects the line with its exception.
  for (size_t index = 0; index < std::min(values.size(), columns_.size()); ++index) {
    const ReportColumn& column = columns_[index];
    ReportValue& cell = values[index];
    const auto* number = std::get_if<double>(&cell.value);
    if (!number || column.summing != ReportColumn::kSummed) continue;
    if (cell.sum_position == 0) cell.sum_position = kUnnumberedSum;
    // Rounded before it is added, so that the total agrees with the figures above it. At two
    // decimals, 1.004 twice makes 2.00, where the plain sum 2.008 would read 2.01. Hidden columns
    // are summed too, and dropped later by CellsOf.
    totals_[index] += rounded_decimals_ && column.kind != kdstNone
                          ? RoundDecimal((*rounded_decimals_)[column.kind], *number)
                          : *number;
  }
  // The groups are read now, while the row is current; by the time the batch is written the query
  // may have moved on.
  Queue({CellsOf(std::move(values)), kDetailStyle, GroupsOf(row)});
}

void TRaporThread::WriteLine(ReportValues values, LineStyle style) {
  Queue({CellsOf(std::move(values)), style});
}

void TRaporThread::WriteTotals() {
  if (selection_.HasSubtotals()) return;
  // Columns that are not summed keep a blank cell, which holds the sums in their own columns.
  ReportValues values(columns_.size());
  for (size_t index = 0; index < columns_.size(); ++index)
    if (columns_[index].summing == ReportColumn::kSummed) values[index] = totals_[index];
  WriteLine(std::move(values), kTotalStyle);
}

void TRaporThread::WriteTitle(ReportValues values, LineStyle style) {
  // The cells bypass CellsOf, so their number is not limited and they get no kind or link from a
  // column.
  Queue({{values.begin(), values.end()}, style});
}

void TRaporThread::ShowProgress(const QString& text, const TDataSet* rows) {
  progress_text_ = text;
  // The test for rows also avoids a division by zero. Row 50 of 200 gives 25.
  if (rows && !rows->IsEmpty())
    progress_percent_ = static_cast<int>(100.0 * rows->CurrentRow() / rows->RecordCount());
  if (since_flush_.hasExpired(kBatchMilliseconds)) Synchronize({});
}

void TRaporThread::Queue(Line line) {
  lines_.push_back(std::move(line));
  // No timer writes the lines: those that wait go out with a later line, a call of ShowProgress or
  // Synchronize, or at the latest in Finish.
  if (lines_.size() >= kBatchLines || since_flush_.hasExpired(kBatchMilliseconds)) Synchronize({});
}

void TRaporThread::PutQueuedLines() {
  // Emptied before the first line is written, so that after an error halfway the call in Finish
  // does not write the same lines again.
  const std::vector<Line> lines = std::exchange(lines_, {});
  TRaporForm& form = RapFrm();
  for (const Line& line : lines) PutLine(line);
  if (!progress_text_.isEmpty()) form.RaporStatus->showMessage(std::exchange(progress_text_, {}));
  // Still -1 until ShowProgress has been given rows; the bar then keeps the busy state from
  // ShowRunning.
  if (progress_percent_ < 0) return;
  form.frmOlcek->setRange(0, 100);
  form.frmOlcek->setValue(progress_percent_);
}

void TRaporThread::PutLine(const Line& line) {
  TRaporForm& form = RapFrm();
  IRaporBook& book = *form.RaporBook;
  form.RaporBas(line.cells, SatirNo, line.groups ? &*line.groups : nullptr);
  int first = 0;
  int last = 0;
  // Columns count from 1, cells from 0. For blank, A, blank, B, blank, the font goes to columns 2
  // to 4, including the gap. A line with nothing filled leaves first at 0 and gets no font.
  for (int col = 1; col <= std::ssize(line.cells); ++col) {
    const ReportCell& cell = line.cells[col - 1];
    if (IsBlank(cell)) continue;
    if (first == 0) first = col;
    last = col;
    if (!line.is_heading || cell.kind == kdstNone) continue;
    book.SetActiveCell(SatirNo, col);
    book.SetAlignment(haRight);
  }

  // Of a cumulative listing's lines only the sums appear, in the row of their group.
  const bool appears = !line.groups || !form.Kumule;
  const auto [section, entry] = line.style;
  // Only the first filled cell is compared, which saves setting the font again on a row that has
  // it already.
  if (appears && first > 0 && book.FontRC(SatirNo, first) != form.FRaporYapisi.Bolum[section][entry])
    RaporAraligiFontUygula(book, SatirNo, SatirNo, first, last, section, entry, form.FRaporYapisi);
  form.NewSheetControl(SatirNo, appears);
}
