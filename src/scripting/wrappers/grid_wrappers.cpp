/*
 * Gives scripts access to the grid controls: columns, cells, focus, scrolling, SQL text and
 * selection. Methods reach the control with RootAs or Root, do their work inside Call and pass it
 * on to the grid. A column is returned as a KavTGridColumn, which keeps the grid, an index and a
 * family; the family decides which settings are real, fixed or ignored. Fonts and SQL texts are
 * returned as live objects that read and write the grid, guarded by a QPointer. The grid kinds
 * count columns differently and react differently to a bad index, so code cannot be moved between
 * them unchanged.
 */
#include "scripting/wrappers/grid_wrappers.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include "controls/grids/list_grid.h"
#include "controls/grids/sql_grid.h"
#include "controls/grids/string_grid.h"
#include "controls/grids/typed_grid.h"
#include "controls/selection/paged_grid.h"
#include "core/baselib/warning.h"
#include "scripting/engine/script_strings.h"
#include "scripting/query/script_query.h"
#include "scripting/wrappers/drawing.h"

namespace {

// The same number that the drawing objects raise, so a lost grid and a lost canvas look alike to a
// script.
constexpr int kObjectGone = -94402;
// The suite's alignments: left, right, centre.
constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};

// Marked noreturn, since callers go on to use the index right after the check.
[[noreturn]] void ColumnIndexError(int index) {
  throw Exception(QString("List index out of bounds (%1)").arg(index));
}

// A text column with the given title; the other settings keep the defaults of GridColumn.
GridColumn NewColumn(const QString& title) {
  GridColumn column;
  column.Title = title;
  column.GridColumnType = CtypeString;
  return column;
}

// Hands out the shared query rather than the script object, so the grid does not depend on how
// long the script keeps its wrapper. Anything that is not a query object throws, before a setter
// has changed the grid.
std::shared_ptr<TKavComQuery> ScriptQueryOf(const QJSValue& query) {
  auto* object = qobject_cast<TKavComQueryObject*>(ScriptObject(query));
  if (!object) throw Exception("A query of the script library is needed");
  return object->Shared();
}

// One decimal number to a line, the form in which string lists give record numbers to scripts.
QStringList Numbers(const std::vector<int>& values) {
  QStringList lines;
  for (const int value : values) lines << QString::number(value);
  return lines;
}

}  // namespace

// Checked on each access, because columns can be removed while a script keeps the object. The
// object knows its column by position only, so after an earlier column is deleted it stands for
// the one that moved into its place.
TGrid& KavTGridColumn::Grid() const {
  if (!grid_) RaiseWarning(kObjectGone);
  if (column_ < 0 || column_ >= grid_->ColumnCount()) ColumnIndexError(column_);
  return *grid_;
}

// Reads go through ColumnAt and writes through EditColumn; both pass the check in Grid() first.
const GridColumn& KavTGridColumn::Column() const { return Grid().ColumnAt(column_); }
GridColumn& KavTGridColumn::EditColumn() { return Grid().EditColumn(column_); }

int KavTGridColumn::Get_Alignment() const {
  return Call([&] {
    // The kCxColumn family has no alignment of its own for scripts: it reads as left, and the
    // setter ignores it.
    if (family_ == kCxColumn) return 0;
    // Only the horizontal flags are tested, so right combined with a vertical flag still gives 1.
    // A column with no horizontal flag counts as left.
    for (int i = 0; i < 3; ++i)
      if (Column().Alignment & kAlignments[i]) return i;
    return 0;
  });
}
void KavTGridColumn::Set_Alignment(int value) {
  Call([&] {
    if (family_ == kCxColumn) return;
    // Comes after the family test, so a value out of range throws only for families that use it.
    if (value < 0 || value > 2) throw EConvertError(QString("%1 is out of range").arg(value));
    EditColumn().Alignment = kAlignments[value];
    // Told after the column has been edited, so that the grid works with the new value; the
    // colour, font, width and title setters keep the same order.
    Grid().RecordsChanged();
  });
}
int KavTGridColumn::Get_Color() const {
  // A column without a colour gives 0, the same number as black, so a script cannot tell the two
  // apart.
  return Call(
      [&] { return family_ == kCxColumn || !Column().Color.isValid() ? 0 : ColorNumber(Column().Color); });
}
void KavTGridColumn::Set_Color(int value) {
  Call([&] {
    if (family_ == kCxColumn) return;
    EditColumn().Color = ColorOf(value);
    Grid().RecordsChanged();
  });
}
bool KavTGridColumn::Get_ColMaxWidth() const {
  // The test on the family comes first, so for kCxColumn the answer does not touch the grid.
  return Call([&] { return family_ == kCxColumn ? true : Column().ColMaxWidth; });
}
void KavTGridColumn::Set_ColMaxWidth(bool value) {
  Call([&] { EditColumn().ColMaxWidth = value; });
}
QString KavTGridColumn::Get_DataField() const {
  return Call([&] { return Column().DataField; });
}
void KavTGridColumn::Set_DataField(const QString& value) {
  Call([&] { EditColumn().DataField = value; });
}
QJSValue KavTGridColumn::Get_Font() {
  return Call([&] {
    // The kCxColumn family has no font object, so a script must be ready for null.
    if (family_ == kCxColumn) return QJSValue(QJSValue::NullValue);
    // The lambdas hold a guarded pointer and the index, not this column object, which the script
    // may drop before the font. TKavFont checks the grid before it calls them.
    QPointer<TGrid> grid = &Grid();
    const int column = column_;
    // A column without a font of its own shows the grid's. The first write stores a whole font in
    // the column, even if only Bold was changed, and from then on the column no longer follows the
    // grid's font.
    return ToScript(new TKavFont(
        grid, [grid, column] { return grid->ColumnAt(column).Font.value_or(grid->font()); },
        [grid, column](const QFont& font) {
          grid->EditColumn(column).Font = font;
          grid->RecordsChanged();
        }));
  });
}
int KavTGridColumn::Get_Width() const {
  // Asks the grid for the width, while the setter writes the Width setting of the column.
  return Call([&] { return Grid().ColumnWidth(column_); });
}
void KavTGridColumn::Set_Width(int value) {
  Call([&] {
    EditColumn().Width = value;
    Grid().RecordsChanged();
  });
}
QString KavTGridColumn::Get_Title() const {
  return Call([&] { return QString(Column().Title); });
}
void KavTGridColumn::Set_Title(const QString& value) {
  Call([&] {
    EditColumn().Title = ColumnTitle(value);
    Grid().RecordsChanged();
  });
}
int KavTGridColumn::Get_KDSType() const {
  return Call([&] { return static_cast<int>(Column().KDSType); });
}
void KavTGridColumn::Set_KDSType(int value) {
  Call([&] { EditColumn().KDSType = static_cast<TKDSType>(value); });
}
bool KavTGridColumn::Get_ColVisible() const {
  return Call([&] { return family_ == kCxColumn ? true : Column().ColVisible; });
}
void KavTGridColumn::Set_ColVisible(bool value) {
  // HideColumn takes the opposite sense, hence the negation: visible false hides the column.
  Call([&] { Grid().HideColumn(column_, !value); });
}
bool KavTGridColumn::Get_ColEnabled() const {
  return Call([&] { return family_ == kCxColumn ? true : Column().ColEnabled; });
}
void KavTGridColumn::Set_ColEnabled(bool value) {
  Call([&] {
    // Ignored for the family whose getter always answers true, so reading and writing agree.
    if (family_ != kCxColumn) EditColumn().ColEnabled = value;
  });
}
bool KavTGridColumn::Get_DrawGradient() const {
  return Call([&] { return family_ == kCxColumn ? false : Column().DrawGradient; });
}
void KavTGridColumn::Set_DrawGradient(bool value) {
  Call([&] {
    // Only kStrColumn takes this setting. For kStrColumn2 the getter still shows the column's
    // value, but writing does nothing; DrawOddColor works the same way.
    if (family_ == kStrColumn) EditColumn().DrawGradient = value;
  });
}
bool KavTGridColumn::Get_DrawOddColor() const {
  return Call([&] { return family_ == kCxColumn ? false : Column().DrawOddColor; });
}
void KavTGridColumn::Set_DrawOddColor(bool value) {
  Call([&] {
    if (family_ == kStrColumn) EditColumn().DrawOddColor = value;
  });
}
bool KavTGridColumn::Get_EnableEditing() const {
  return Call([&] { return Column().EnableEditing; });
}
void KavTGridColumn::Set_EnableEditing(bool value) {
  Call([&] {
    // The other way round from the look settings: only kCxColumn can be written here, while the
    // getter reads the column for every family.
    if (family_ == kCxColumn) EditColumn().EnableEditing = value;
  });
}

int KavTStrGrid::Get_Col() const {
  return Call([&] { return RootAs<TStrGrid>().Col(); });
}
void KavTStrGrid::Set_Col(int value) {
  Call([&] { RootAs<TStrGrid>().SetCol(value); });
}
int KavTStrGrid::Get_ColCount() const {
  return Call([&] { return RootAs<TStrGrid>().ColCount(); });
}
void KavTStrGrid::Set_ColCount(int value) {
  Call([&] {
    // Grows with untitled text columns and shrinks from the right end, but never below the fixed
    // columns: with FixedCols at 2, asking for 1 leaves 2. A negative count ends there too.
    auto& grid = RootAs<TStrGrid>();
    while (grid.ColCount() < value) grid.AddColumn(NewColumn({}));
    while (grid.ColCount() > std::max(value, grid.FixedCols)) grid.DeleteColumn(grid.ColumnCount() - 1);
  });
}
int KavTStrGrid::Get_DefaultRowHeight() const {
  return Call([&] { return RootAs<TStrGrid>().Table().verticalHeader()->defaultSectionSize(); });
}
void KavTStrGrid::Set_DefaultRowHeight(int value) {
  Call([&] {
    QHeaderView& rows = *RootAs<TStrGrid>().Table().verticalHeader();
    // A height of 0 or less is ignored and leaves the rows as they were.
    if (value <= 0) return;
    // The default serves rows added later; the loop brings the rows already there to the same
    // height, including any that had been resized.
    rows.setDefaultSectionSize(value);
    for (int row = 0; row < rows.count(); ++row) rows.resizeSection(row, value);
  });
}
int KavTStrGrid::Get_FixedCols() const {
  return Call([&] { return RootAs<TStrGrid>().FixedCols; });
}
void KavTStrGrid::Set_FixedCols(int value) {
  // Negative counts become 0; there is no upper limit here.
  Call([&] { RootAs<TStrGrid>().FixedCols = std::max(0, value); });
}
// The first scrolled column in view, counted as Col counts; writing it scrolls and leaves the focus.
int KavTStrGrid::Get_LeftCol() const {
  return Call([&] {
    const auto& grid = RootAs<TStrGrid>();
    // The table holds only the scrolled columns, so the fixed ones are added. With one fixed
    // column and table column 2 at the left edge the answer is 3. columnAt() gives -1 when there
    // is no column, which counts as 0.
    const int column = grid.Table().columnAt(0);
    return grid.FixedCols + std::max(column, 0);
  });
}
void KavTStrGrid::Set_LeftCol(int value) {
  Call([&] {
    auto& grid = RootAs<TStrGrid>();
    // Fixed columns do not scroll, and columns past the end do not exist; both are ignored without
    // an error.
    if (value < grid.FixedCols || value >= grid.ColCount()) return;
    QTableView& table = grid.Table();
    // sectionPosition() is an offset in pixels, so this relies on the table scrolling horizontally
    // by pixel.
    table.horizontalScrollBar()->setValue(table.horizontalHeader()->sectionPosition(value - grid.FixedCols));
  });
}
int KavTStrGrid::Get_Row() const {
  return Call([&] { return RootAs<TStrGrid>().Row(); });
}
void KavTStrGrid::Set_Row(int value) {
  Call([&] { RootAs<TStrGrid>().SetRow(value); });
}
int KavTStrGrid::Get_RowCount() const {
  return Call([&] { return RootAs<TStrGrid>().RowCount(); });
}
void KavTStrGrid::Set_RowCount(int value) {
  Call([&] { RootAs<TStrGrid>().SetRowCount(value); });
}
int KavTStrGrid::Get_TopRow() const {
  return Call([&] {
    const auto& grid = RootAs<TStrGrid>();
    const auto shown = grid.RecordsInView();
    // Records are counted from 0 and script rows from DataRowStart(): a start of 1 and record 4 at
    // the top give 5. With no record in view the first data row is returned.
    return (shown.empty() ? 0 : shown.front()) + grid.DataRowStart();
  });
}
// Scrolls the row to the top and leaves the focus where it is.
void KavTStrGrid::Set_TopRow(int value) {
  Call([&] {
    auto& grid = RootAs<TStrGrid>();
    // The script's row becomes a record number, then its row in the table. A negative result means
    // there is no row to scroll to and nothing happens.
    const int row = grid.RowOf(value - grid.DataRowStart());
    // The scroll bar gets a row number, not pixels, so here the table has to scroll vertically by
    // row.
    if (row >= 0) grid.Table().verticalScrollBar()->setValue(row);
  });
}
QString KavTStrGrid::Get_Cells(int col, int row) const {
  return Call([&] { return RootAs<TStrGrid>().GetKavCells(col, row); });
}
void KavTStrGrid::Set_Cells(int col, int row, const QString& value) {
  Call([&] { RootAs<TStrGrid>().SetKavCells(col, row, value); });
}
QJSValue KavTStrGrid::Get_StrColumn(int index) {
  return Call([&] {
    auto& grid = RootAs<TStrGrid>();
    // Counted from 0, and a bad index throws; the kStrColumn2 grid below counts from 1 and returns
    // null.
    if (index < 0 || index >= grid.ColumnCount()) ColumnIndexError(index);
    return ToScript(new KavTGridColumn(grid, index, KavTGridColumn::kStrColumn));
  });
}
QJSValue KavTXGrid::Get_Sql() {
  return Call([&] {
    // Guarded, because the string list may be kept by the script after the grid has been
    // destroyed.
    QPointer<TKavrelGrid> grid = &RootAs<TKavrelGrid>();
    // The list is a live view: reading splits the current SQL into lines, with no lines for an
    // empty text, and writing joins all lines with CR LF and replaces the whole SQL.
    return ToScript(new TKavStringsObject(
        grid, [grid] { return grid->SQL().isEmpty() ? QStringList() : SplitLines(grid->SQL()); },
        [grid](const QStringList& lines) { grid->SetSQL(lines.join("\r\n")); }));
  });
}
bool KavTXGrid::Get_Active() const {
  return Call([&] { return RootAs<TKavrelGrid>().Active(); });
}
void KavTXGrid::Set_Active(bool value) {
  Call([&] { RootAs<TKavrelGrid>().SetActive(value); });
}
bool KavTXGrid::Get_IntegratedWithQuery() const {
  return Call([&] { return RootAs<TKavrelGrid>().IntegratedWithQuery; });
}
void KavTXGrid::Set_IntegratedWithQuery(bool value) {
  Call([&] { RootAs<TKavrelGrid>().IntegratedWithQuery = value; });
}

QJSValue KavTXGrid::Get_SourceCQuery() {
  return Call([&] {
    // The cast gives null both when the grid has no query and when its query is not a script one;
    // a script sees null in either case. Otherwise each read makes a new object around the same
    // shared query.
    auto query = std::dynamic_pointer_cast<TKavComQuery>(RootAs<TKavrelGrid>().SourceCQuery());
    return query ? ToScript(new TKavComQueryObject(query)) : QJSValue(QJSValue::NullValue);
  });
}
void KavTXGrid::Set_SourceCQuery(const QJSValue& query) {
  Call([&] { RootAs<TKavrelGrid>().SetSourceCQuery(ScriptQueryOf(query)); });
}

int KavTcxStrGrid::Get_Col() const {
  return Call([&] {
    // A number written by a script is kept as a dynamic property on the control and has priority
    // over the grid's own column. Until something is written the property is invalid and the real
    // column is returned.
    const QVariant written = Root().property("ScriptCol");
    return written.isValid() ? written.toInt() : RootAs<TStrGrid2>().Col();
  });
}
void KavTcxStrGrid::Set_Col(int value) {
  // Only remembers the number: it does not move the focus. Because it is stored on the control,
  // other wrappers of the same grid read it too.
  Call([&] { Root().setProperty("ScriptCol", value); });
}
int KavTcxStrGrid::Get_ColCount() const {
  return Call([&] { return RootAs<TStrGrid2>().ColumnCount(); });
}
void KavTcxStrGrid::Set_ColCount(int value) {
  Call([&] {
    auto& grid = RootAs<TStrGrid2>();
    // Only grows; a count at or below the present one changes nothing. Titles use the count before
    // each addition, so going from 2 to 4 adds "Column2" and "Column3".
    for (int more = value - grid.ColumnCount(); more > 0; --more)
      grid.AddColumn(NewColumn("Column" + QString::number(grid.ColumnCount())));
  });
}
int KavTcxStrGrid::Get_Row() const {
  return Call([&] { return RootAs<TStrGrid2>().FocusedRecord(); });
}
void KavTcxStrGrid::Set_Row(int value) {
  Call([&] { Root().setProperty("ScriptRow", value); });
}
int KavTcxStrGrid::Get_RowCount() const {
  return Call([&] { return RootAs<TStrGrid2>().RowCount(); });
}
QString KavTcxStrGrid::Get_Cells(int col, int row) const {
  return Call([&] { return RootAs<TStrGrid2>().Cells(col, row); });
}
void KavTcxStrGrid::Set_Cells(int col, int row, const QString& value) {
  Call([&] { RootAs<TStrGrid2>().SetCells(col, row, value); });
}
QJSValue KavTcxStrGrid::Get_StrColumn(int index) {
  return Call([&] {
    auto& grid = RootAs<TStrGrid2>();
    // A column's display order is its place, counted from 1.
    if (index < 1 || index > grid.ColumnCount()) return QJSValue(QJSValue::NullValue);
    // From the script's count to the grid's: index 1 is column 0.
    return ToScript(new KavTGridColumn(grid, index - 1, KavTGridColumn::kStrColumn2));
  });
}
QJSValue KavTcxXGrid::Get_Sql() {
  return Call([&] {
    QPointer<TKavrelGrid2> grid = &RootAs<TKavrelGrid2>();
    // Works like the list in KavTXGrid: each write sends the whole text to SetSQL.
    return ToScript(new TKavStringsObject(
        grid, [grid] { return grid->SQL().isEmpty() ? QStringList() : SplitLines(grid->SQL()); },
        [grid](const QStringList& lines) { grid->SetSQL(lines.join("\r\n")); }));
  });
}
bool KavTcxXGrid::Get_Active() const {
  return Call([&] { return RootAs<TKavrelGrid2>().Active(); });
}
void KavTcxXGrid::Set_Active(bool value) {
  Call([&] { RootAs<TKavrelGrid2>().SetActive(value); });
}
bool KavTcxXGrid::Get_IntegratedWithQuery() const {
  // Goes through the Qt property system instead of a member; a property that was never set reads
  // as false.
  return Call([&] { return RootAs<TKavrelGrid2>().property("IntegratedWithQuery").toBool(); });
}
void KavTcxXGrid::Set_IntegratedWithQuery(bool value) {
  Call([&] { RootAs<TKavrelGrid2>().setProperty("IntegratedWithQuery", value); });
}

QJSValue KavTcxXGrid::Get_SourceCQuery() {
  return Call([&] {
    // As in KavTXGrid, a missing query and one of another type both become null.
    auto query = std::dynamic_pointer_cast<TKavComQuery>(RootAs<TKavrelGrid2>().SourceCQuery());
    return query ? ToScript(new TKavComQueryObject(query)) : QJSValue(QJSValue::NullValue);
  });
}
void KavTcxXGrid::Set_SourceCQuery(const QJSValue& query) {
  Call([&] { RootAs<TKavrelGrid2>().SetSourceCQuery(ScriptQueryOf(query)); });
}

int KavTcxBaseGrid::Get_Col() const {
  // Works on the common TGrid, so any grid control will do; the row and cell methods that need
  // more ask for TKavrelCxGrid.
  return Call([&] { return RootAs<TGrid>().FocusedColumn(); });
}
void KavTcxBaseGrid::Set_Col(int value) {
  Call([&] { RootAs<TGrid>().FocusColumn(value); });
}
int KavTcxBaseGrid::Get_ColCount() const {
  return Call([&] { return RootAs<TGrid>().ColumnCount(); });
}
void KavTcxBaseGrid::Set_ColCount(int value) {
  Call([&] {
    auto& grid = RootAs<TGrid>();
    // Adds columns but never removes any, and titles them by the count before each addition.
    for (int more = value - grid.ColumnCount(); more > 0; --more) {
      GridColumn column;
      column.Title = ColumnTitle("Column" + QString::number(grid.ColumnCount()));
      // Width and alignment are set here explicitly, unlike in the other grids, whose new columns
      // keep the defaults.
      column.Width = 64;
      column.Alignment = Qt::AlignLeft;
      grid.AddColumn(column);
    }
  });
}
int KavTcxBaseGrid::Get_Row() const {
  return Call([&] { return RootAs<TGrid>().FocusedRow(); });
}
void KavTcxBaseGrid::Set_Row(int value) {
  Call([&] { RootAs<TGrid>().FocusRow(value); });
}
int KavTcxBaseGrid::Get_RowCount() const {
  // Counts the records of the grid, whereas Get_FilteredRowCount counts the rows of its view, so
  // the two can differ.
  return Call([&] { return RootAs<TGrid>().RecordCount(); });
}
void KavTcxBaseGrid::Set_RowCount(int value) {
  Call([&] { RootAs<TKavrelCxGrid>().SetRowCount(value); });
}
QString KavTcxBaseGrid::Get_Cells(int col, int row) const {
  // The cell is a variant; an empty one, or one that has no text form, becomes an empty string.
  return Call([&] { return RootAs<TKavrelCxGrid>().GetCells(col, row).toString(); });
}
void KavTcxBaseGrid::Set_Cells(int col, int row, const QString& value) {
  Call([&] { RootAs<TKavrelCxGrid>().SetCells(col, row, value); });
}
QJSValue KavTcxBaseGrid::Get_StrColumn(int index) {
  return Call([&] {
    auto& grid = RootAs<TGrid>();
    if (index < 0 || index >= grid.ColumnCount()) ColumnIndexError(index);
    // With this family alignment, colour and font are not available to the script, while
    // EnableEditing can be written.
    return ToScript(new KavTGridColumn(grid, index, KavTGridColumn::kCxColumn));
  });
}
int KavTcxBaseGrid::Get_FilteredRowCount() const {
  return Call([&] { return RootAs<TGrid>().ViewRowCount(); });
}
void KavTcxKavrelGrid::SelectRow(int record) {
  Call([&] { RootAs<TKavrelCxGrid>().SelectRow(record); });
}
void KavTcxKavrelGrid::DeleteRow(int record) {
  Call([&] {
    auto& grid = RootAs<TKavrelCxGrid>();
    // A record number out of range is ignored, so DeleteRow is only called for a record that
    // exists.
    if (record >= 0 && record < grid.RecordCount()) grid.DeleteRow(record);
  });
}
void KavTcxKavrelGrid::DeSelectRow(int row) {
  Call([&] { RootAs<TKavrelCxGrid>().DeSelectRow(row); });
}
QString KavTcxKavrelGrid::Get_SQLText() const {
  return Call([&] { return RootAs<TKavrelCxGrid>().SQLText(); });
}
void KavTcxKavrelGrid::Set_SQLText(const QString& text) {
  Call([&] { RootAs<TKavrelCxGrid>().SetSQLText(text); });
}
void KavTcxKavrelGrid::RefreshData() {
  Call([&] { RootAs<TKavrelCxGrid>().Refresh(); });
}
QJSValue KavTcxKavrelGrid::Get_SelectedIndexList() {
  // A snapshot without a link to the grid: changing the list does not change the selection.
  // Selected records 2 and 5 give the lines "2" and "5".
  return Call([&] { return ToScript(new TKavStringsObject(Numbers(RootAs<TGrid>().SelectedRecords()))); });
}
QJSValue KavTcxKavrelGrid::Get_CheckedIndexList() {
  // The list grid keeps no list of checked rows: a list of its own, empty.
  return Call([&] {
    // The result is not used; the call makes a control that cannot be reached fail here just as it
    // does in the other methods.
    RootAs<TKavrelCxGrid>();
    return ToScript(new TKavStringsObject);
  });
}
QString KavTcxKavrelGrid::Get_FilterText() const {
  return Call([&] { return RootAs<TKavrelCxGrid>().FilterText(); });
}
