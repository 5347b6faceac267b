/*
 * Presents the base grid's records and columns as one sheet of texts, addressed by column and row,
 * where row 0 holds the titles and the fixed columns hold row labels. Cell texts live in the
 * grid's source, labels in a separate list that has to be cut and shifted along with the records.
 * Writing outside the sheet enlarges it, and at least one data row is kept. Coloured rows are
 * remembered by their texts, not by their position. The rest fills the menu that sends the grid to
 * other programs.
 */
#include "controls/grids/string_grid.h"

#include "controls/grids/grid_export.h"
#include "controls/grids/grid_texts.h"
#include "core/baselib/siblings.h"
#include "core/baselib/warning.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "core/support/chart_library.h"
#include "platform/ui/focus.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/wait_cursor.h"

namespace {

// A number such as "1.2" would also read as a day of this year.
std::optional<TDateTime> DateIn(const QString& text) {
  // With "." as the separator, "1.2" has one and stays a text, while "1.2.2024" has two and is
  // tried as a date.
  return text.count(FormatSettings().DateSeparator) == 2 ? TryStrToDate(text) : std::nullopt;
}

}  // namespace

TStrGrid::TStrGrid(QWidget* parent) : TGrid(parent) {
  CanArrange = false;
  LayoutFromRegistry = false;
  SetMultiSelect(false);
  SetDataRowCount(1);
  if (!IsIranCulture()) return;
  // Only the displayed text changes; GetKavCells still returns the text as stored.
  SetOnGetDisplayText([](int, int, QString& text) {
    if (const std::optional<TDateTime> date = DateIn(text)) text = LocalizationConvert::DateToLocalStr(*date);
  });
}

// With FixedCols 1, col 0 becomes column -1 and reads a label, and col 1 reads the first real
// column. The title row of a fixed column lies before the first label and gives an empty text.
QString TStrGrid::GetKavCells(int col, int row) const {
  const int column = col - FixedCols;
  if (col < 0 || column >= ColumnCount()) return {};
  if (column < 0) return labels_.value(row - kDataRowStart);
  return row == 0 ? QString(ColumnAt(column).Title) : Value(row - kDataRowStart, column).toString();
}

// Adds the columns and rows that the cell needs: with FixedCols 1 and no columns yet, col 4
// becomes column 3 and adds four. A negative position is ignored, as is a title for a fixed
// column.
void TStrGrid::SetKavCells(int col, int row, const QString& text) {
  const int column = col - FixedCols;
  const int record = row - kDataRowStart;
  if (col < 0 || row < 0) return;
  while (ColumnCount() <= column) AddColumn({});
  if (row == 0) {
    if (column >= 0) EditColumn(column).Title = text;
    return;
  }
  if (record >= DataRowCount()) SetDataRowCount(record + 1);
  if (column >= 0) {
    // One text with a line break makes every row two lines high; a larger height already set is
    // kept.
    if (text.contains('\n') && LinesPerRow() == 1) SetLinesPerRow(2);
    return TGrid::SetValue(record, column, text);
  }
  if (labels_.size() <= record) labels_.resize(record + 1);
  labels_[record] = text;
  // The width follows the label with the most characters so far, so a shorter one never narrows
  // it.
  if (text.size() > widest_label_.size()) SetFixedColWidth(text);
  update();
}

void TStrGrid::SetDataRowCount(int count) {
  count = std::max(count, 1);
  // Only a source held in memory can be resized here; the labels are cut in either case.
  if (auto* cells = dynamic_cast<MemorySource*>(&Source())) cells->SetRecordCount(count);
  if (labels_.size() > count) labels_.resize(count);
  RecordsChanged();
}

// Without a focused record this is the first data row, so callers always get a row they can
// address.
int TStrGrid::Row() const { return std::max(FocusedRecord(), 0) + kDataRowStart; }

int TStrGrid::Col() const { return std::max(FocusedColumn(), 0) + FixedCols; }

// Takes the row first, unlike GetKavCells and SetKavCells, which take the column first.
void TStrGrid::SelectAndFocusCell(int row, int col) {
  SetFocus(this);
  SetRow(row);
  SetCol(col);
}

int TStrGrid::AddLine(const QStringList& texts) {
  // A lone empty row is the grid's empty state, so the first line fills it instead of leaving a
  // blank row above.
  const bool unused = DataRowCount() == 1 && RowKey(kDataRowStart).join(QString()).isEmpty();
  if (!unused) AddNewLine();
  const int row = RowCount() - 1;
  for (int column = 0; column < texts.size(); ++column) SetKavCells(column + FixedCols, row, texts[column]);
  return row;
}

void TStrGrid::ClearAllLines() {
  labels_.clear();
  // One record without values, not none: the grid keeps at least one data row.
  SetSource(std::make_unique<MemorySource>(std::vector<QVariantList>(1)));
}

void TStrGrid::RemoveActiveLine() {
  if (DataRowCount() == 1) return ClearAllLines();
  const int record = Row() - kDataRowStart;
  // Moves the later labels up with their rows. The list may be shorter than the records, as it
  // grows only when a label is written.
  if (record < labels_.size()) labels_.removeAt(record);
  DeleteRecord(record);
}

// A row's texts, which identify it for colouring: rows with equal texts are coloured together, and
// a row whose text changes loses its colour.
QStringList TStrGrid::RowKey(int row) const {
  QStringList key;
  for (int col = HashFromFixedCol ? 0 : 1; col < ColCount(); ++col) key << GetKavCells(col, row);
  return key;
}

// For cpCheck, tells whether the row is coloured; otherwise, whether the set of marks changed, so
// enabling a marked row again gives false. Row 0 with cpDisable clears all the marks.
bool TStrGrid::SetRowColor(int row, TColorParam action) {
  if (action == cpCheck) return row > 0 && !marks_.isEmpty() && marks_.contains(RowKey(row));
  const qsizetype before = marks_.size();
  if (row == 0 && action == cpDisable) marks_.clear();
  if (row > 0 && action == cpDisable) marks_.remove(RowKey(row));
  if (row > 0 && action == cpEnable) marks_.insert(RowKey(row));
  update();
  return marks_.size() != before;
}

CellStyle TStrGrid::StyleOf(int record, int column) const {
  CellStyle style = TGrid::StyleOf(record, column);
  // The test for no marks comes first because building a row's key reads all its cells, and this
  // runs for a single cell.
  if (!marks_.isEmpty() && marks_.contains(RowKey(record + kDataRowStart))) style.text = SelectedRowColor;
  return style;
}

void TStrGrid::SetFixedColWidth(const QString& sample) {
  widest_label_ = sample;
  SetIndicatorSample(sample);
}

QString TStrGrid::CurrentRowSign() const { return isRightToLeft() ? "<<" : ">>"; }

bool TStrGrid::TableKeyDown(const QKeyEvent& key) {
  if (!IsKey(key, Qt::Key_Space)) return TGrid::TableKeyDown(key);
  DblClick();
  return true;
}

QString TStrGrid::HintOf(int record, int column) const {
  // A tooltip set on the grid itself takes the place of the cell hints.
  if (!toolTip().isEmpty()) return {};
  const std::optional<TDateTime> date = DateIn(Value(record, column).toString());
  return date ? FormatDateTime("d mmmm yyyy dddd", *date) : TGrid::HintOf(record, column);
}

// False when the menu already has an item with the send caption. The "&" of shortcut letters is
// left out of the comparison.
bool TStrGrid::AddsItemsTo(const TPopupMenu& menu) const {
  const QString send = MenuCaption(-1466);
  return send.isEmpty() || std::ranges::none_of(menu.actions(), [&send](const QAction* item) {
           return !item->isSeparator() && QString(item->text()).remove('&') == QString(send).remove('&');
         });
}

void TStrGrid::AddStandardItems(TPopupMenu& menu) {
  TPopupMenu& send = AddSendMenu(menu);
  const auto add = [&](const QString& name, int message, const QString& fallback, Target target) {
    send.Add(name, MenuCaption(message, fallback), [this, target] { SendIt(target); });
  };
  add("mnInternalExcel", -5420, "Excel", Target::kExcel);
  if (!CurrentBasisClass || CurrentBasisClass->RightToLeft) {
    add("mnInternalWord", -5647, "Word", Target::kWord);
    add("mnInternalCalculator", -5648, "Calculator", Target::kCalculator);
    add("mnInternalWriter", -5649, "Writer", Target::kWriter);
  }
  send.Add("mnInternalChart", MenuCaption(-2494, "Grafik Hazırla"), [this] { ChartCizdir(); });
  send.Add("MiSendDevX", MenuCaption(-5646, "Akıllı Gride Gönder"), [this] { SendItDevx(); });
  ExtendPopupMenu(menu);
}

// Word processors open an HTML table that is named as a document.
void TStrGrid::SendIt(Target target) {
  // The calculator target takes the same way as Excel.
  if (target == Target::kWord || target == Target::kWriter)
    SendAs(".doc", ExportGridToHtml);
  else
    SendToExcel();
}

void TStrGrid::ChartCizdir() {
  if (CheckExportRight()) ChartDLLCaller::LoadChartFunction(*this);
}

void TStrGrid::SendItDevx() {
  if (!CheckExportRight()) return;
  const QString path = Session().RootProgDir + "TICARI\\vantodb.DLL";
  if (const auto show = GetDllProc(lkCommercial, path, kShowSmartGrid)) show(CreateDataGlobal(), *this);
}
