/*
 * Shows the records of a source in a table, sorted, filtered and grouped, and gathers changes so
 * that many of them cost one rebuild. Setters change cells_ or arrangement_ and call Invalidate,
 * which marks what is stale and posts a Sync; a reader such as RowData or Table syncs by itself if
 * it comes sooner. Sync runs Rebuild and ResetTable, which refills the table while rebuilding_
 * holds further syncs back, then reports through NoteFocus and ViewChanged. Once a method has
 * synced, it may use rows_ and table_ directly. SetValue and UpdateSource avoid the full rebuild
 * where the arrangement allows it.
 */
#include "controls/grids/grid.h"

#include <QClipboard>
#include <QPaintEvent>
#include <QScrollBar>

#include "controls/grids/cell_delegate.h"
#include "controls/grids/filter_popup.h"
#include "controls/grids/grid_bars.h"
#include "controls/grids/grid_filter.h"
#include "controls/grids/grid_header.h"
#include "controls/grids/grid_table.h"
#include "controls/grids/grid_texts.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/support/module_numbers.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"
#include "platform/ui/guard.h"

namespace {

// Finding each selected record again after the rows changed takes a pass over them.
constexpr int kMostReselected = 200;
// A key that comes this long after the last one, or later, starts a new search text in TextTyped.
constexpr int kTypingPauseMs = 1000;
constexpr int kDefaultDecimals = 2;

}  // namespace

TGrid::TGrid(QWidget* parent)
    : QFrame(parent), table_(new GridTable(*this)), bars_(std::make_unique<GridBars>(*this, *table_)) {
  // The declaration sets this to true, so that the table's notices are ignored while table_ and
  // bars_ are made; from here on Sync works.
  rebuilding_ = false;
  setFrameShape(StyledPanel);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setFocusProxy(table_);
  // These hold until RefreshColumnsKDSValues reads the form's own decimals when the grid is first
  // shown.
  cells_.decimals.fill(kDefaultDecimals);
  // This default looks among the records that pass the filters and compares the whole shown text,
  // case included. Without a match the focus stays where it is.
  OnKavEditExit = [this](int column, const QString& text) {
    for (const int record : FilteredRecords()) {
      if (CellText(record, column) != text) continue;
      FocusRecord(record);
      return FocusColumn(column);
    }
  };
  // The table is the connection's context object, and the destructor names it again to disconnect.
  Connect(qApp, &QApplication::focusChanged, table_,
          [this](QWidget*, QWidget* now) { FollowFocusControl(now); });
}

// The parts refer to the members, so they go first, and without telling anyone.
TGrid::~TGrid() {
  // With this set, Sync returns at once, so nothing called during the teardown can start a
  // rebuild.
  rebuilding_ = true;
  // The bars hold a reference to the table, so they must be gone before it is deleted.
  bars_.reset();
  // Deleting widgets can move the focus, and FollowFocusControl must not run on a grid that is
  // half destroyed.
  disconnect(qApp, nullptr, table_, nullptr);
  table_->reset();
  setFocusProxy(nullptr);
  delete table_;
}

QSize TGrid::sizeHint() const { return {40 * fontMetrics().averageCharWidth(), 9 * fontMetrics().height()}; }

void TGrid::showEvent(QShowEvent* event) {
  // The flag is set before Loaded runs, so showing the grid again, even from within Loaded, does
  // not load it twice.
  if (!std::exchange(loaded_, true)) Guarded([this] { Loaded(); });
  // Pending changes are taken in before the base class handles the event, so the first paint finds
  // the rows in place.
  Guarded([this] { Sync(); });
  QFrame::showEvent(event);
}

void TGrid::changeEvent(QEvent* event) {
  // The cached widths were measured in the old font.
  if (event->type() == QEvent::FontChange) text_widths_.Clear();
  QFrame::changeEvent(event);
}

// The grid paints only its frame, along its edges, within the frame's width. What shows through it, the
// bars and the rows, changes far more often: a paint that does not reach the edges leaves the frame as it is.
void TGrid::paintEvent(QPaintEvent* event) {
  const int width = frameWidth();
  // With a frame 1 pixel wide around 200 by 100 pixels, the inside is 198 by 98. A paint region
  // wholly within that leaves nothing after the subtraction, and the frame is not drawn.
  const QRect inside = frameRect().adjusted(width, width, -width, -width);
  if (width > 0 && (event->region() - inside).isEmpty()) return;
  QFrame::paintEvent(event);
}

// Runs once, from the first showEvent, and the Sync that follows there takes in whatever it has
// made stale.
void TGrid::Loaded() {
  RefreshColumnsKDSValues();
  PopupMenu();
  LoadLayoutGrid();
}

void TGrid::RefreshColumnsKDSValues() {
  cells_.hide_zero_decimals = GetFormDecimalType(this) == notSifirGosterme;
  GetFormDecimalValues(this, cells_.decimals);
  // Decimals change texts and widths but not the order of the records, so the rows are not
  // arranged again.
  Invalidate(kColumns);
}

void TGrid::Invalidate(int what) {
  // The first change since the last Sync posts the call and later ones just add their bits. If a
  // reader syncs before the posted call arrives, that call finds stale_ at 0 and does nothing.
  if (stale_ == 0) PostCall(this, [this] { Sync(); });
  stale_ |= what;
  if (what & kRows) rows_.ForgetSummaries();
}

void TGrid::Bind() const {
  // The flag is set before the work, so a call that comes back here while the source is being
  // bound returns at once. Whoever replaces the source must clear it, as SetSource and
  // UpdateSource do.
  if (std::exchange(bound_, true)) return;
  cells_.source->Bind(cells_.columns);
  const_cast<GridCells&>(cells_).DetectTypes();
}

// Showing what was changed is no change of its own, so the readers may ask for it.
void TGrid::Sync() const {
  // The second test keeps readers called within ResetTable on the old rows and stops a rebuild
  // from starting another.
  if (stale_ == 0 || rebuilding_) return;
  // stale_ is emptied before Rebuild starts, so a change made during the rebuild is marked afresh
  // and posts its own Sync instead of being lost.
  const_cast<TGrid*>(this)->Rebuild(std::exchange(stale_, 0));
}

void TGrid::Rebuild(int what) {
  Bind();
  // Bind does this once for each source; it is repeated here for values stored since then.
  cells_.DetectTypes();
  ResetTable([&] {
    // When just the columns are stale, the table is laid out again with its rows in the order they
    // had.
    if (!(what & kRows)) return;
    // Collected before Arrange, which takes them from the arrangement. Hidden columns and check
    // columns are left out, so the find text does not match what the user cannot read.
    arrangement_.find_columns.clear();
    for (int column = 0; column < ColumnCount(); ++column)
      if (IsShown(column) && cells_.Type(column) != CtypeBoolean) arrangement_.find_columns.push_back(column);
    rows_.Arrange(arrangement_);
  });
}

// Keeps the focus, the selection and the scroll position as far as the records still allow.
void TGrid::ResetTable(const std::function<void()>& change) {
  {
    const QScopedValueRollback rebuilding(rebuilding_, true);
    // After SetSource the old record numbers mean nothing, so row, selection and vertical scroll
    // start afresh, while the column and the horizontal scroll are kept.
    const bool fresh = std::exchange(new_source_, false);
    const int column = FocusedColumn();
    const int old_row = fresh ? -1 : FocusedRow();
    const int record = fresh ? -1 : FocusedRecord();
    const int top = fresh ? 0 : table_->verticalScrollBar()->value();
    const int left = table_->horizontalScrollBar()->value();
    // The state is remembered as record numbers, because row numbers change with the arrangement.
    // It has to be read before the table is reset.
    std::vector<int> selected = fresh ? std::vector<int>() : SelectedRecords();
    // A focused row that the user had deselected stays deselected if its record is found again.
    const bool current_selected = old_row < 0 || table_->IsRowSelected(old_row);
    // Above the limit the rest of the selection is dropped as a whole, not cut down to the limit;
    // the focused record is still looked up.
    if (std::ssize(selected) > kMostReselected) selected.clear();

    table_->Reset(change);
    LayOutColumns();
    table_->PlaceDetails();
    // The layout is done now because a scroll bar clamps a value to its range, which must already
    // fit the new rows.
    table_->doItemsLayout();
    table_->verticalScrollBar()->setValue(top);

    const int found = rows_.RowOf(record);
    // The record still exists but a filter hides it. With groups it may just lie in a closed one,
    // so that case keeps the old row instead.
    const bool filtered_out = found < 0 && record >= 0 && record < RecordCount() && rows_.Groups().empty();
    // A filtered out record sends the focus to the first row; a deleted one leaves it at the same
    // height. With 8 rows, the focus on row 7 and its record deleted, row 7 is clamped to 6. An
    // empty grid gives -1.
    const int row = found >= 0 ? found : std::min(filtered_out ? 0 : std::max(old_row, 0), rows_.Count() - 1);
    // If the focus keeps its row, making it current must not scroll back to it when the user has
    // scrolled away. If the row is another one, the table may follow it.
    table_->setAutoScroll(row != old_row);
    table_->SetCurrent(row, UsableColumn(column), current_selected || found < 0);
    table_->setAutoScroll(true);
    table_->horizontalScrollBar()->setValue(left);
    for (const int other : selected)
      if (other != record) SetRowSelected(rows_.RowOf(other), true);
    table_->Header().Refresh();
    bars_->Refresh();
  }
  // Called after rebuilding_ is back to false, so that handlers which read or change the grid get
  // a working Sync.
  NoteFocus();
  ViewChanged();
}

void TGrid::NoteFocus() {
  const int record = rows_.RecordAt(table_->currentIndex().row());
  // The new record is noted before any handler runs, so a handler that leads back here does not
  // report the same move twice. A move to another column of the same record reaches
  // FocusedCellChanged but not OnFocusRowChanged.
  const bool moved = std::exchange(noted_record_, record) != record;
  FocusedCellChanged();
  if (moved && OnFocusRowChanged) OnFocusRowChanged();
}

void TGrid::SetSource(std::unique_ptr<GridSource> source) {
  cells_.source = std::move(source);
  new_source_ = true;
  // No real record equals -1, so the next NoteFocus reports a move even if the focus lands on the
  // same number in the new source.
  noted_record_ = -1;
  bound_ = false;
  Bind();
  RecordsChanged();
}

void TGrid::UpdateSource(std::unique_ptr<GridSource> source, const std::vector<int>& earlier) {
  // The rows on the screen must match the old source exactly, hence no pending changes, no open
  // editor, no groups and no details. The list must also give one entry for each new record, since
  // it is indexed by them.
  const bool in_place = stale_ == 0 && bound_ && !table_->IsEditing() && rows_.Groups().empty() &&
                        rows_.OpenDetails().isEmpty() && RecordCount() > 0 && source->RecordCount() > 0 &&
                        std::ssize(earlier) == source->RecordCount();
  if (!in_place) return SetSource(std::move(source));
  {
    const QScopedValueRollback rebuilding(rebuilding_, true);
    // This is a copy, because Arrange is about to replace the records that the span refers to.
    const std::vector<int> before(rows_.Records().begin(), rows_.Records().end());
    cells_.source = std::move(source);
    noted_record_ = -1;
    bound_ = false;
    Bind();
    rows_.Arrange(arrangement_);
    const std::span<const int> after = rows_.Records();
    // A row is unchanged if its new record repeats the old record in the compared row; an entry of
    // -1 matches none.
    const auto same = [&](int row, int earlier_row) { return earlier[after[row]] == before[earlier_row]; };
    const int shorter = static_cast<int>(std::min(before.size(), after.size()));
    // The unchanged rows are counted from both ends, and what lies between is replaced. With old
    // rows 0 to 3 and earlier = {0, 1, -1, 2, 3} in source order, first is 2 and last is 2, so
    // removed is 0 and inserted is 1.
    int first = 0;
    while (first < shorter && same(first, first)) ++first;
    int last = 0;  // the rows after the changed ones
    // The bound keeps the two runs from overlapping, so neither removed nor inserted can fall
    // below 0.
    while (last < shorter - first && same(std::ssize(after) - 1 - last, std::ssize(before) - 1 - last))
      ++last;
    const int removed = static_cast<int>(before.size()) - first - last;
    const int inserted = static_cast<int>(after.size()) - first - last;
    table_->ChangeRows(first, removed, inserted);
    FitRecords(after.subspan(first, inserted));
    bars_->RepaintFooter();
  }
  NoteFocus();
  ViewChanged();
}

void TGrid::RecordsChanged() {
  // Open details are kept by record number, which may now belong to another record, so they are
  // closed at once and not at the next Sync.
  if (!rows_.OpenDetails().isEmpty()) ResetTable([this] { rows_.CloseDetails(); });
  Invalidate(kRows);
}

// Reads the source without a Sync, because a record number does not depend on the arrangement. A
// loop that reads and writes values therefore causes no rebuild of its own.
QVariant TGrid::Value(int record, int column) const {
  Bind();
  return cells_.Value(record, column);
}

QVariant TGrid::Value(int record, const QString& data_field) const {
  return Value(record, ColumnIndex(data_field));
}

QString TGrid::CellText(int record, int column) const {
  Bind();
  return cells_.Text(record, column);
}

void TGrid::SetValue(int record, int column, const QVariant& value) {
  // There is no upper limit on the record, because a source may grow when it is written past its
  // end. The comparison below is therefore made just for records that exist.
  if (record < 0 || column < 0 || column >= ColumnCount()) return;
  Bind();
  const int count = RecordCount();
  if (record < count && cells_.source->Value(record, column) == value) return;
  cells_.source->SetValue(record, column, value);
  // A new record, or a value by which the grid is arranged, can move rows and needs a rebuild. For
  // other values it is enough to forget the summaries, widen the column and repaint the record.
  if (RecordCount() != count || arrangement_.DependsOn(column)) return Invalidate(kRows);
  rows_.ForgetSummaries();
  // The pending rebuild will lay out and paint everything anyway.
  if (stale_ != 0) return;
  Widen(record, column);
  RepaintRecord(record);
}

// Its row and the summaries, not the whole grid: the frame is not opaque, so repainting it would repaint
// the window behind it as well.
void TGrid::RepaintRecord(int record) {
  bars_->RepaintFooter();
  const int row = rows_.RowOf(record);
  if (!rows_.Groups().empty() || !rows_.OpenDetails().isEmpty()) return table_->viewport()->update();
  if (row >= 0)
    table_->viewport()->update(0, table_->rowViewportPosition(row), table_->viewport()->width(),
                               table_->rowHeight(row));
}

bool TGrid::CanEdit(int record, int column) const {
  if (!cells_.Exists(record, column)) return false;
  const GridColumn& declared = cells_.columns[column];
  // The handler is asked last, so it hears just of existing cells in columns that allow editing.
  return declared.EnableEditing && declared.ColEnabled && (!OnCanEdit || OnCanEdit(record, column));
}

void TGrid::EnterValue(int record, int column, QVariant value) {
  if (!cells_.Exists(record, column)) return;
  // The handler is copied before it is called, so it may change the column's declaration while it
  // runs. If it throws, nothing is stored and OnCellEdited does not run.
  if (const auto validate = ColumnAt(column).OnValidate) validate(record, value);
  SetValue(record, column, value);
  if (OnCellEdited) OnCellEdited(record, column);
}

void TGrid::PostEditor() {
  if (!table_->IsEditing()) return;
  if (QWidget* editor = table_->indexWidget(table_->currentIndex())) table_->CommitOnExit(*editor);
}

void TGrid::DeleteRecord(int record) {
  if (record < 0 || record >= RecordCount()) return;
  // The numbers of the other selected records are about to shift.
  if (stale_ == 0) table_->SetCurrent(FocusedRow(), FocusedColumn(), true);
  cells_.source->DeleteRecord(record);
  // The noted number now belongs to another record or to none. With record 5 noted, deleting
  // record 3 turns 5 into 4, so the next NoteFocus reports a move.
  if (record <= noted_record_) noted_record_ = -1;
  RecordsChanged();
}

void TGrid::DeleteSelected() {
  std::vector<int> records = SelectedRecords();
  // The highest number goes first, so that the others stay valid: deleting record 3 before record
  // 7 would turn 7 into 6. OnDeleting must be set, as TableKeyDown checks.
  std::ranges::sort(records, std::greater());
  ClearSelection();
  for (const int record : records)
    if (OnDeleting(record)) DeleteRecord(record);
  // Asking for the focused row syncs the grid once for all the deletions; that row then becomes
  // the selected one.
  FocusRow(FocusedRow());
}

void TGrid::CheckAll(int column, bool checked) {
  // The list is a copy, so it stays whole even if the values set here make the rows stale through
  // a filter or sorting on this column.
  for (const int record : FilteredRecords())
    if (!OnCanEdit || OnCanEdit(record, column)) SetValue(record, column, checked);
}

std::vector<int> TGrid::CheckedRecords(int column) const {
  Bind();
  std::vector<int> records;
  // Goes through the whole source, so checked records that a filter hides are included.
  for (int record = 0; record < RecordCount(); ++record)
    if (cells_.Checked(record, column)) records.push_back(record);
  return records;
}

// This and the next two sync first, so what they return is up to date at the moment of the call; a
// later change makes the grid stale again until the next read.
const GridCells& TGrid::CellData() const {
  Sync();
  return cells_;
}

const GridRows& TGrid::RowData() const {
  Sync();
  return rows_;
}

QTableView& TGrid::Table() const {
  Sync();
  return *table_;
}

int TGrid::ViewRowCount() const { return RowData().Count(); }

int TGrid::RecordAt(int row) const { return RowData().RecordAt(row); }

int TGrid::RowOf(int record) const { return RowData().RowOf(record); }

int TGrid::FocusedRow() const { return Table().currentIndex().row(); }

int TGrid::FocusedRecord() const { return RecordAt(FocusedRow()); }

int TGrid::FocusedColumn() const { return Table().currentIndex().column(); }

void TGrid::FocusRow(int row) {
  if (row < 0 || row >= ViewRowCount()) return;
  table_->SetCurrent(row, UsableColumn(FocusedColumn()), true);
  table_->scrollTo(table_->currentIndex());
}

void TGrid::FocusRecord(int record) {
  // A record in a closed group has no row until the group is opened, so its row is looked up again
  // below. For a record that is filtered out it stays -1, and FocusRow ignores that.
  if (RowOf(record) < 0 && !rows_.Groups().empty()) ResetTable([&] { rows_.Reveal(record); });
  FocusRow(RowOf(record));
}

void TGrid::FocusColumn(int column) {
  if (FocusedRow() >= 0 && UsableColumn(column) == column) table_->SetCurrent(FocusedRow(), column, false);
}

void TGrid::SetRowSelected(int row, bool selected) {
  const auto command = selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
  // One cell is enough, because the Rows flag extends the command to the whole row. A row of -1
  // gives an invalid index and is ignored.
  const QModelIndex index = Table().model()->index(row, UsableColumn(-1));
  if (index.isValid()) table_->selectionModel()->select(index, command | QItemSelectionModel::Rows);
}

void TGrid::ClearSelection() { Table().clearSelection(); }

std::vector<int> TGrid::SelectedRecords() const {
  Sync();
  std::vector<int> rows;
  for (const QItemSelectionRange& range : table_->Selection())
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  // The selection can hold several ranges over the same row, in the order in which they were made,
  // so the rows are sorted and repeats removed. Group rows have no record and drop out below.
  std::ranges::sort(rows);
  rows.erase(std::ranges::unique(rows).begin(), rows.end());
  std::vector<int> records;
  for (const int row : rows)
    if (const int record = rows_.RecordAt(row); record >= 0) records.push_back(record);
  return records;
}

std::vector<int> TGrid::FilteredRecords() const {
  const std::span<const int> records = RowData().Records();
  return {records.begin(), records.end()};
}

std::vector<int> TGrid::RecordsInView() const {
  const int top = Table().verticalScrollBar()->value();
  // The scroll value counts rows. A viewport of 300 pixels with rows of 20 gives 16, so rows top
  // to top + 16 are tried, which covers one cut off at the bottom.
  const int fitting = table_->viewport()->height() / table_->verticalHeader()->defaultSectionSize() + 1;
  std::vector<int> records;
  for (int row = top; row <= top + fitting; ++row)
    if (const int record = rows_.RecordAt(row); record >= 0) records.push_back(record);
  return records;
}

QRect TGrid::CellRect(int record, int column) const {
  return Table().visualRect(table_->model()->index(RowOf(record), column));
}

void TGrid::SortBy(std::vector<SortKey> keys) {
  std::erase_if(keys, [this](const SortKey& key) { return key.column < 0 || key.column >= ColumnCount(); });
  arrangement_.sort = std::move(keys);
  Invalidate(kRows);
  if (OnSortingChanged) OnSortingChanged();
}

// Each click goes on from rising to falling, and from falling to the source's own order.
void TGrid::ToggleSort(int column, bool add) {
  if (!CanArrange || column < 0 || !ColumnAt(column).Sortable) return;
  std::vector<SortKey> keys = arrangement_.sort;
  // Without add the column becomes the sole key but keeps its direction, so the cycle goes on.
  // With add, clicking column 5 in {2 rising, 5 rising} makes 5 falling, and the next click leaves
  // {2}.
  if (!add) std::erase_if(keys, [column](const SortKey& key) { return key.column != column; });
  const auto key = std::ranges::find(keys, column, &SortKey::column);
  if (key == keys.end())
    keys.push_back({column});
  else if (std::exchange(key->descending, true))
    keys.erase(key);
  SortBy(std::move(keys));
  // This syncs, so the new order is in place on return, with its first row focused.
  FocusRow(0);
}

void TGrid::GroupBy(std::vector<int> columns) {
  std::erase_if(columns, [this](int column) { return column < 0 || column >= ColumnCount(); });
  arrangement_.groups = std::move(columns);
  Invalidate(kRows);
}

void TGrid::SetGrouped(int column, bool grouped) {
  std::vector<int> columns = arrangement_.groups;
  // Removed first, so a column is not listed twice: grouping column 3 again in {3, 5} gives {5,
  // 3}.
  std::erase(columns, column);
  if (grouped) columns.push_back(column);
  GroupBy(std::move(columns));
  if (grouped) ShowGroupBox(true);
}

void TGrid::ExpandGroups(bool expanded) {
  // Pending changes are arranged first, so that the groups opened or closed are the current ones.
  // ShowDetail syncs for the same reason.
  Sync();
  ResetTable([&] { rows_.SetAllExpanded(expanded); });
}

void TGrid::ToggleRow(int row, std::optional<bool> open) {
  if (row < 0 || row >= ViewRowCount()) return;
  // The index is a group's number on a group row and a record on the others. Without a value for
  // open, the present state is reversed.
  const GridRows::Row found = rows_.At(row);
  if (found.kind == GridRows::Kind::kGroup)
    ResetTable([&] { rows_.SetExpanded(found.index, open.value_or(!rows_.IsExpanded(found.index))); });
  else if (OnCreateDetail)
    ShowDetail(found.index, open.value_or(!rows_.OpenDetails().contains(found.index)));
}

void TGrid::ShowDetail(int record, bool shown) {
  Sync();
  ResetTable([&] { rows_.SetDetailsOpen(record, shown); });
}

ColumnFilter TGrid::FilterOf(int column) const {
  const auto found = arrangement_.filters.find(column);
  return found == arrangement_.filters.end() ? ColumnFilter() : found->second;
}

void TGrid::SetFilter(int column, ColumnFilter filter) {
  // An empty filter is removed, not stored, so FilterText has nothing empty to describe.
  if (filter.IsEmpty() || column < 0 || column >= ColumnCount())
    arrangement_.filters.erase(column);
  else
    arrangement_.filters[column] = std::move(filter);
  FilterChanged();
}

void TGrid::SetFindText(const QString& text) {
  arrangement_.find = text;
  FilterChanged();
}

void TGrid::ClearFilter() {
  if (!arrangement_.Filters()) return;
  // Emptied directly, so that SetFindText tells OnFilterChanged once for all the filters and the
  // find text together.
  arrangement_.filters.clear();
  SetFindText({});
}

QString TGrid::FilterText() const {
  QStringList filters;
  for (const auto& [column, filter] : arrangement_.filters)
    filters << DescribeFilter(ColumnAt(column).Title, filter);
  return filters.join(' ' + GridText("and") + ' ');
}

void TGrid::FilterChanged() {
  Invalidate(kRows);
  if (OnFilterChanged) OnFilterChanged();
}

void TGrid::ShowFilterPopup(int column) {
  if (CanArrange && column >= 0 && ColumnAt(column).Filterable)
    OpenFilterPopup(*this, column, table_->Header().PointBelow(column));
}

QVariant TGrid::FooterValue(int column) const { return RowData().Summary(-1, column); }

void TGrid::ShowFilterRow(bool shown) { table_->Header().ShowFilterRow(shown); }

bool TGrid::FilterRowShown() const { return table_->Header().FilterRowShown(); }

void TGrid::ShowGroupBox(bool shown) { bars_->ShowGroupBox(shown); }

bool TGrid::GroupBoxShown() const { return bars_->GroupBoxShown(); }

void TGrid::SetMultiSelect(bool multiple) {
  table_->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                                    : QAbstractItemView::SingleSelection);
}

void TGrid::SetLinesPerRow(int lines) { table_->SetLinesPerRow(lines); }

int TGrid::LinesPerRow() const { return table_->LinesPerRow(); }

void TGrid::SetIndicatorSample(const QString& text) { table_->SetIndicatorSample(text); }

void TGrid::ShowSearchEdit(int column, const QString& text) {
  // Pending column changes are laid out first, because the edit is opened over the column.
  Sync();
  if (column >= 0 && column < ColumnCount()) bars_->OpenSearch(column, text);
}

void TGrid::SetOnGetDisplayText(std::function<void(int, int, QString&)> handler) {
  cells_.adjust_text = std::move(handler);
  Invalidate(kRows);
}

CellStyle TGrid::StyleOf(int record, int column) const {
  CellStyle style{.background = ColumnAt(column).Color};
  if (OnGetContentStyle) OnGetContentStyle(record, column, style);
  return style;
}

QString TGrid::RowLabel(int) const { return {}; }

bool TGrid::TextIsCut(int record, int column) const {
  return fontMetrics().horizontalAdvance(CellText(record, column)) + 2 * kCellPadding > ColumnWidth(column);
}

QString TGrid::HintOf(int record, int column) const {
  // The handler's text comes first, then the whole text of a cut cell; a check column has no text
  // to show and gets no hint of its own.
  if (OnCellHint)
    if (QString hint = OnCellHint(record, column); !hint.isEmpty()) return hint;
  return cells_.Type(column) != CtypeBoolean && TextIsCut(record, column) ? CellText(record, column)
                                                                          : QString();
}

void TGrid::DblClick() {
  if (OnDblClick) OnDblClick();
}

bool TGrid::WantsKey(const QKeyEvent& key) const {
  // The second part covers other edits inside the grid, such as the search edit. focusWidget can
  // still name a child that has since been hidden, hence the test for visibility.
  const bool in_an_edit =
      table_->IsEditing() || (focusWidget() && focusWidget() != table_ && focusWidget()->isVisible());
  if (in_an_edit) return IsKey(key, Qt::Key_Return) || IsKey(key, Qt::Key_Escape);
  if (IsKey(key, Qt::Key_F2)) return CanEdit(FocusedRecord(), FocusedColumn());
  // Elsewhere on a form these press the record buttons.
  return IsKey(key, Qt::Key_PageUp) || IsKey(key, Qt::Key_PageDown) ||
         IsKey(key, Qt::Key_Home, Qt::ControlModifier) || IsKey(key, Qt::Key_End, Qt::ControlModifier);
}

bool TGrid::TableKeyDown(const QKeyEvent& key) {
  if (key.matches(QKeySequence::Copy)) {
    const int record = FocusedRecord();
    const QVariant value = Value(record, FocusedColumn());
    // The stored value is copied, not the shown text. On a group row the clipboard keeps its
    // content, but the key still counts as used.
    if (record >= 0) QGuiApplication::clipboard()->setText(VarToStr(value));
    return true;
  }
  if (IsKey(key, Qt::Key_Delete, Qt::ControlModifier) && OnDeleting) {
    DeleteSelected();
    return true;
  }
  return CanArrange && ArrangingKey(key);
}

bool TGrid::ArrangingKey(const QKeyEvent& key) {
  constexpr auto kControlShift = Qt::ControlModifier | Qt::ShiftModifier;
  // If no column can take the cursor this is -1, and the keys are left to others.
  const int column = UsableColumn(FocusedColumn());
  if (column < 0) return false;
  if (IsKey(key, Qt::Key_F, Qt::ControlModifier))
    bars_->OpenFind();
  else if (IsKey(key, Qt::Key_Down, Qt::AltModifier))
    ShowFilterPopup(column);
  else if (IsKey(key, Qt::Key_Up, Qt::AltModifier))
    ShowColumnMenu(column, table_->Header().PointBelow(column));
  else if (IsKey(key, Qt::Key_S, kControlShift))
    ToggleSort(column, false);
  else
    return false;
  return true;
}

void TGrid::TextTyped(const QString& text) {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  const bool goes_on = now - std::exchange(typed_at_, now) < kTypingPauseMs;
  typed_ = goes_on ? typed_ + text : text;
  const int count = ViewRowCount();
  // A new text starts at the next row, so pressing the same letter after a pause moves on; a
  // longer text starts at the focused row, which may still match. With 10 rows and row 4 focused,
  // "a" tries 5 to 9 and then 0 to 4, while "ah" begins at 4.
  const int start = std::max(FocusedRow(), 0) + (goes_on ? 0 : 1);
  const int column = FocusedColumn();
  for (int step = 0; step < count; ++step) {
    const int row = (start + step) % count;
    if (StartsWithTurkish(cells_.Text(rows_.RecordAt(row), column), typed_)) return FocusRow(row);
  }
}

void TGrid::WndProc(TMessage& message) {
  if (message.Msg != WM_COLUMNSECURITY) return;
  // Set before the work, so the sender gets this result even if the column cannot be changed.
  message.Result = 1;
  // Both the cast and the search for the column can throw, and both come before the first
  // assignment, so a failure changes neither flag and ends as a warning to the user.
  try {
    const auto security = std::any_cast<ColumnSecurity>(message.Data);
    GridColumn& column = EditColumn(security.column);
    column.ColVisible = security.visible;
    column.ColEnabled = security.enabled;
  } catch (const std::exception& error) {
    RaiseWarning(MenuCaption(16833, "Form bazı güvenlik hatası", kStockModule) + kLineBreak +
                 ExceptionText(error));
  }
}
