/*
 * Keeps the grid's columns and works out how wide they are shown. The declared columns sit in
 * cells_.columns and what the grid adds to them (width, least width, hidden, sized by the user) in
 * states_ at the same index, so the two must grow and shrink together. Edits raise
 * columns_version_, clear bound_ and call Invalidate. LayOutColumns, FitRecords, Widen and
 * FitColumn measure widths into states_, and ShareSpareWidth then carries them to the header.
 */
#include <QGuiApplication>
#include <QScrollBar>

#include "controls/grids/cell_delegate.h"
#include "controls/grids/grid.h"
#include "controls/grids/grid_header.h"
#include "controls/grids/grid_table.h"
#include "controls/grids/snapshot_source.h"
#include "core/support/profiler.h"
#include "platform/base/exception.h"

namespace {

// How many rows are measured when the records change, and when the user asks for the best fit.
constexpr int kQuickSample = 60;
constexpr int kFullSample = 2000;

// In average letters.
constexpr int kNarrowestText = 12;
constexpr int kNarrowestAmount = 13;
constexpr int kWidestUnasked = 48;

constexpr double kLargestShare = 0.85;

char16_t AsciiUpperUnit(char16_t unit) { return unit >= u'a' && unit <= u'z' ? unit - u'a' + u'A' : unit; }

// Whether a column's field is `wanted`, a name as BareFieldName makes it, without making the column's own.
bool IsBareField(const QString& data_field, const QString& wanted) {
  // The last letter tells most columns apart without a search for the table's name before the field.
  if (!wanted.isEmpty() && !data_field.isEmpty() && !data_field.back().isSpace() &&
      AsciiUpperUnit(data_field.back().unicode()) != wanted.back().unicode())
    return false;
  // Without a dot indexOf gives -1, so the name is taken from its start; "orders.total" leaves
  // "total".
  const QStringView bare = QStringView(data_field).mid(data_field.indexOf('.') + 1).trimmed();
  if (bare.size() != wanted.size()) return false;
  for (qsizetype at = 0; at < bare.size(); ++at)
    if (AsciiUpperUnit(bare[at].unicode()) != wanted[at].unicode()) return false;
  return true;
}

}  // namespace

// The arrangement refers to columns by index, so it is emptied along with them. Widths and hiding
// set by the user go too, as AddColumn starts each column with a fresh state.
void TGrid::SetColumns(GridColumns columns) {
  ++columns_version_;
  ResetTable([&] {
    cells_.columns.clear();
    states_.clear();
    arrangement_ = {};
    rows_.Arrange(arrangement_);
  });
  for (GridColumn& column : columns) AddColumn(std::move(column));
}

int TGrid::AddColumn(GridColumn column) {
  cells_.columns.push_back(std::move(column));
  states_.emplace_back();
  ++columns_version_;
  bound_ = false;
  Bind();
  Invalidate(kRows | kColumns);
  return ColumnCount() - 1;
}

// Rebuilds the whole list, so the remaining columns lose their arrangement and user widths as
// well. It works on a copy because SetColumns clears the list in cells_.
void TGrid::DeleteColumn(int column) {
  if (column < 0 || column >= ColumnCount()) return;
  GridColumns columns = cells_.columns;
  columns.erase(columns.begin() + column);
  SetColumns(std::move(columns));
  if (auto* memory = dynamic_cast<MemorySource*>(cells_.source.get())) memory->DeleteColumn(column);
}

const GridColumn& TGrid::ColumnAt(int column) const {
  if (column < 0 || column >= ColumnCount())
    throw Exception(QString("The grid has no column %1").arg(column));
  return cells_.columns[column];
}

// The caller changes the column through the reference once this has returned. It points into the
// vector, so adding a column may leave it dangling.
GridColumn& TGrid::EditColumn(int column) {
  ColumnAt(column);
  ++columns_version_;
  bound_ = false;
  Invalidate(arrangement_.DependsOn(column) ? kRows | kColumns : kColumns);
  return cells_.columns[column];
}

GridColumn& TGrid::EditColumn(const QString& data_field) {
  const int column = ColumnIndex(data_field);
  if (column < 0) throw Exception("The grid has no column " + data_field);
  return EditColumn(column);
}

int TGrid::ColumnIndex(const QString& data_field) const {
  const QString wanted = BareFieldName(data_field);
  for (int column = 0; column < ColumnCount() && !wanted.isEmpty(); ++column)
    if (IsBareField(cells_.columns[column].DataField, wanted)) return column;
  return -1;
}

bool TGrid::CustomColumnsEnabled() {
  // Holding Ctrl during one call switches them off for later calls too, as the flag is not set
  // back here.
  if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) custom_columns_ = false;
  return custom_columns_;
}

bool TGrid::IsShown(int column) const {
  const GridColumn& declared = cells_.columns[column];
  return declared.ColVisible && declared.Width >= 0 && !states_[column].hidden;
}

std::vector<int> TGrid::VisibleColumns() const {
  const QHeaderView& header = *Table().horizontalHeader();
  std::vector<int> columns;
  for (int position = 0; position < header.count(); ++position)
    if (const int column = header.logicalIndex(position); column < ColumnCount() && IsShown(column))
      columns.push_back(column);
  return columns;
}

// Falls back to the first column on screen that is shown and enabled, then to the first shown one
// even if it is disabled; -1 means that no column is shown.
int TGrid::UsableColumn(int wanted) const {
  const auto usable = [this](int column) { return IsShown(column) && cells_.columns[column].ColEnabled; };
  if (wanted >= 0 && wanted < ColumnCount() && usable(wanted)) return wanted;
  const std::vector<int> columns = VisibleColumns();
  const auto first = std::ranges::find_if(columns, usable);
  if (first != columns.end()) return *first;
  return columns.empty() ? -1 : columns.front();
}

void TGrid::MoveColumn(int column, int position) {
  QHeaderView& header = *Table().horizontalHeader();
  header.moveSection(header.visualIndex(column), std::clamp(position, 0, ColumnCount() - 1));
}

void TGrid::HideColumn(int column, bool hidden) {
  // Checks the index before states_ is touched. The declared ColVisible stays as it was.
  EditColumn(column);
  states_[column].hidden = hidden;
}

int TGrid::ColumnWidth(int column) const { return Table().columnWidth(column); }

// Bold is assumed wherever a cell may turn out bold, as a width measured in the lighter font could
// cut its text off.
QFont TGrid::MeasuringFont(int column) const {
  const QFont& font = ColumnAt(column).Font ? *ColumnAt(column).Font : table_->font();
  // A handler may make any cell bold.
  const bool bold = font.bold() || OnGetContentStyle || ColumnAt(column).FooterKind != fkNone;
  // The columns mostly share the table's font, which is made bold once for all of them rather than copied
  // for each; the copy kept of it tells whether the font is still the same.
  if (!measuring_ || !measuring_->of.isCopyOf(font) || measuring_->bold != bold) {
    measuring_ = MeasuringFonts{.of = font, .bold = bold, .font = font};
    measuring_->font.setBold(bold);
  }
  return measuring_->font;
}

int TGrid::CellWidth(int record, int column) const {
  return CellWidth(record, column, MeasuringFont(column));
}

int TGrid::CellWidth(int record, int column, const QFont& cell_font) const {
  const TKavrel_GridColumType type = cells_.Type(column);
  if (!HasEditor(type)) return 0;
  const int button =
      type == CtypeDropDown || type == CtypeButtonEdit ? fontMetrics().height() + kCellPadding : 0;
  return text_widths_.Of(cell_font, cells_.Text(record, column)) + button + 2 * kCellPadding + 2;
}

// Measures the first rows and a spread of the rest, so that it takes no longer in a huge grid.
int TGrid::ContentWidth(int column, int sample) const {
  const int signs = CanArrange ? GridHeader::kSignWidth : 0;
  int width = text_widths_.AdvanceOf(font(), ColumnAt(column).Title) + 2 * kCellPadding + signs + 2;
  const std::span<const int> records = rows_.Records();
  const qsizetype count = std::ssize(records);
  // Half of the sample goes to the first rows: with 3000 records and a sample of 60 the stride is
  // 100, so places 0 to 29 are measured, then 30, 130, 230 and so on. With 40 records the stride
  // is 1 and none is left out.
  const qsizetype stride = std::max<qsizetype>(2 * count / sample, 1);
  const QFont cell_font = MeasuringFont(column);
  for (qsizetype place = 0; place < count; place += place < sample / 2 ? 1 : stride)
    width = std::max(width, CellWidth(records[place], column, cell_font));
  if (ColumnAt(column).EnableEditing && !ColumnAt(column).TakesSpareRoom)
    for (const DropDownItem& item : ColumnAt(column).Items)
      width = std::max(
          width, fontMetrics().horizontalAdvance(item.text) + fontMetrics().height() + 3 * kCellPadding + 2);
  // The stride may step over the last record, so it is measured by itself.
  if (count > 0) width = std::max(width, CellWidth(records.back(), column, cell_font));
  return std::max(width, SummaryWidth(column));
}

int TGrid::SummaryWidth(int column) const {
  QFont bold = font();
  bold.setBold(true);
  const QString summary = cells_.FooterText(column, rows_.Summary(-1, column));
  return text_widths_.AdvanceOf(bold, summary) + 2 * kCellPadding + 2;
}

int TGrid::LargestWidth(int column) const {
  const int share = static_cast<int>(kLargestShare * width());
  return ColumnAt(column).ColMaxWidth ? share : kWidestUnasked * text_widths_.AverageCharWidthOf(font());
}

// A Width of 0 asks for fitting; with ColMaxWidth a declared Width is only the least the column
// asks for. Once the user has sized a column, it no longer fits itself.
bool TGrid::FitsItself(int column) const {
  return !states_[column].sized_by_user && (ColumnAt(column).Width == 0 || ColumnAt(column).ColMaxWidth);
}

// A column that fits itself only grows, so that reloading or filtering does not make the grid jump.
void TGrid::LayOutColumns() {
  const int letter = fontMetrics().averageCharWidth();
  for (int column = 0; column < ColumnCount(); ++column) {
    ColumnState& state = states_[column];
    if (!state.sized_by_user && !FitsItself(column)) state.width = ColumnAt(column).Width;
    if (IsShown(column) && FitsItself(column)) {
      const int wanted = std::max(ContentWidth(column, kQuickSample), ColumnAt(column).Width);
      // At 120 now, a column that wants 90 stays at 120, and one that wants 400 under a limit of
      // 288 gets 288.
      state.width = std::max(state.width, std::min(wanted, LargestWidth(column)));
    }
    // Kept apart from width, which only grows: the room given to a column in an empty grid can be
    // taken back once records arrive.
    int least = 0;
    if (FitsItself(column) && cells_.Decimals(column)) least = kNarrowestAmount * letter;
    if (FitsItself(column) && RecordCount() == 0 && HasEditor(cells_.Type(column)))
      least = std::max(least, kNarrowestText * letter);
    state.least = least;
  }
  ShareSpareWidth();
}

// What LayOutColumns makes of these records and of the summaries, the other records measured already.
void TGrid::FitRecords(std::span<const int> records) {
  // The header is laid out once for all the columns that grew, and not at all when everything
  // fits.
  bool widened = false;
  for (int column = 0; column < ColumnCount(); ++column) {
    if (!IsShown(column) || !FitsItself(column)) continue;
    const QFont cell_font = MeasuringFont(column);
    int wanted = ColumnAt(column).FooterKind == fkNone ? 0 : SummaryWidth(column);
    for (const int record : records) wanted = std::max(wanted, CellWidth(record, column, cell_font));
    wanted = std::min(wanted, LargestWidth(column));
    if (wanted <= states_[column].width) continue;
    states_[column].width = wanted;
    widened = true;
  }
  if (widened) ShareSpareWidth();
}

void TGrid::Widen(int record, int column) {
  if (!IsShown(column) || !FitsItself(column)) return;
  const int wanted = std::min(CellWidth(record, column), LargestWidth(column));
  if (wanted <= states_[column].width) return;
  states_[column].width = wanted;
  ShareSpareWidth();
}

void TGrid::ShareSpareWidth() {
  GridHeader& header = table_->Header();
  // With another number of sections in the header, the indexes below would not match them.
  if (header.count() != ColumnCount()) return;
  const auto own_width = [this](int column) {
    return IsShown(column) ? std::max(states_[column].width, states_[column].least) : 0;
  };
  int spare = table_->viewport()->width();
  int taker = -1;
  for (int column = 0; column < ColumnCount(); ++column) {
    spare -= own_width(column);
    const bool is_text =
        IsShown(column) && cells_.Type(column) == CtypeString && !states_[column].sized_by_user;
    // The widest text column takes the spare room, and of equally wide ones the last.
    if (ColumnAutoWidth && is_text && (taker < 0 || own_width(column) >= own_width(taker))) taker = column;
  }
  // A column with TakesSpareRoom goes before the one found above, even without ColumnAutoWidth;
  // the last of several wins.
  for (int column = 0; column < ColumnCount(); ++column)
    if (IsShown(column) && ColumnAt(column).TakesSpareRoom && !states_[column].sized_by_user) taker = column;
  // In a viewport of 800, columns of 100, 200 and 300 leave 200, so a taker of 300 becomes 500.
  // When the columns are wider than the viewport, spare is negative and none of them is shrunk.
  for (int column = 0; column < ColumnCount(); ++column)
    header.SetWidth(column, own_width(column) + (column == taker ? std::max(spare, 0) : 0));
}

// Unlike LayOutColumns this may also narrow a column. Marking it as sized by the user keeps later
// layouts from changing the result.
void TGrid::FitColumn(int column) {
  Sync();
  const int largest = std::max(static_cast<int>(kLargestShare * width()), LargestWidth(column));
  states_[column].width = std::min(ContentWidth(column, kFullSample), largest);
  states_[column].least = 0;
  states_[column].sized_by_user = true;
  ShareSpareWidth();
}

void TGrid::ApplyBestFit() {
  const ProfileScope timing("TGrid.ApplyBestFit");
  // The fitted columns count as sized by the user, so none of them takes the spare room
  // afterwards.
  for (const int column : VisibleColumns()) FitColumn(column);
}

void TGrid::FollowFocusControl(const QWidget* focused) {
  for (int column = 0; focused && column < ColumnCount(); ++column) {
    const QWidget* control = cells_.columns[column].FocusControl;
    // The focus may be on a child widget inside the control. The first column that matches is
    // scrolled to.
    if (control && (control == focused || control->isAncestorOf(focused)))
      return Table().horizontalScrollBar()->setValue(table_->Header().sectionPosition(column));
  }
}

void TGrid::StepColumn(int column, int direction) {
  const std::vector<int> columns = VisibleColumns();
  // Counts among the shown columns, so hidden ones in between are jumped over: with 4, 0, 2 on
  // screen, stepping column 0 by 1 moves it to the place of column 2. Past either end nothing
  // happens.
  const auto place = std::ranges::find(columns, column) - columns.begin() + direction;
  if (place >= 0 && place < std::ssize(columns))
    MoveColumn(column, table_->Header().visualIndex(columns[place]));
}

void TGrid::SetFooterKind(int column, TGridColumnFooterKind kind) {
  EditColumn(column).FooterKind = kind;
  // Summaries reckoned for the former kind no longer hold.
  rows_.ForgetSummaries();
}
