/*
 * Lets a grid of typed values be read and written as texts by column and record number. Column
 * numbers are shifted by FixedCols on their way to TGrid, and written texts pass through
 * TypedValue, which makes dates or numbers of those that parse. The rest adapts TGrid's display
 * texts, security messages, export and menu.
 */
#include "controls/grids/typed_grid.h"

#include "controls/grids/grid_export.h"
#include "controls/grids/snapshot_source.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/message_markers.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/variant.h"
#include "platform/ui/focus.h"
#include "platform/ui/popup_menu.h"

namespace {

// A text that does not parse as its type is kept as text. With "." as the thousand separator,
// "1.234" loses the dot and is stored as the number 1234.
QVariant TypedValue(TFieldType type, const QString& text) {
  if (const std::optional<TDateTime> date = IsDateType(type) ? TryStrToDateTime(text) : std::nullopt)
    return VarFromDateTime(*date);
  if (!IsNumericType(type)) return text;
  const std::optional<double> number =
      TryStrToFloat(QString(text).remove(FormatSettings().ThousandSeparator));
  return number ? QVariant(*number) : QVariant(text);
}

}  // namespace

// Even the empty handler installs the wrapper below, so markers are translated in a grid that sets
// no handler of its own.
TStrGrid2::TStrGrid2(QWidget* parent) : TGrid(parent) { SetOnGetDisplayText({}); }

void TStrGrid2::SetOnGetDisplayText(std::function<void(int, int, QString&)> handler) {
  TGrid::SetOnGetDisplayText([handler = std::move(handler)](int record, int column, QString& text) {
    try {
      if (HasMessageMarker(text)) text = TranslateMessageMarker(text);
    } catch (const Exception&) {
      // A marker that names no message is shown as it is.
    }
    if (handler) handler(record, column, text);
  });
}

QString TStrGrid2::Cells(int col, int record) const { return VarToStr(Value(record, col - FixedCols)); }

// Numbers below FixedCols are ignored. With FixedCols 1 and one declared column, col 3 means
// column 2, so two columns are added before the value is stored.
void TStrGrid2::SetCells(int col, int record, const QString& text) {
  const int column = col - FixedCols;
  if (column < 0) return;
  while (ColumnCount() <= column) AddColumn({});
  SetValue(record, column, TypedValue(ColumnAt(column).KDSType != kdstNone ? ftFloat : ftString, text));
}

void TStrGrid2::WriteCell(int col, int record, TFieldType type, const QString& text) {
  const int column = col - FixedCols;
  if (column < 0) return;
  while (ColumnCount() <= column) AddColumn({});
  // The column takes a type just while it has none; a later write of another type leaves it as it
  // is.
  if (ColumnAt(column).GridColumnType == CtypeNone && type != ftBoolean)
    EditColumn(column).GridColumnType = ColumnTypeOf(type);
  SetValue(record, column, TypedValue(type, text));
}

QStringList TStrGrid2::Rows(int record) const {
  QStringList texts;
  for (int col = 0; col < ColCount(); ++col) texts << Cells(col, record);
  return texts;
}

void TStrGrid2::SetRows(int record, const QStringList& texts) {
  // The list is indexed as Rows returns it, fixed columns included; one that is too short empties
  // the remaining cells.
  for (int col = FixedCols; col < ColCount(); ++col) SetCells(col, record, texts.value(col));
}

void TStrGrid2::SelectAndFocusCell(int row, int col) {
  SetFocus(this);
  FocusRow(row == 1 ? 0 : row);
  FocusColumn(col - FixedCols);
}

int TStrGrid2::ColWidths(int col) const {
  constexpr int kDefaultColWidth = 60;
  return col >= FixedCols && col < ColCount() ? ColumnWidth(col - FixedCols) : kDefaultColWidth;
}

void TStrGrid2::SetColWidths(int col, int width) {
  if (col < FixedCols || col >= ColCount()) return;
  GridColumn& column = EditColumn(col - FixedCols);
  if (width > 0)
    column.Width = width;
  else
    column.ColVisible = false;
}

QStringList TStrGrid2::GetCheckedValueList(int check_col, bool quoted, int value_col) const {
  QStringList values;
  for (const int record : CheckedRecords(check_col - FixedCols))
    values << (quoted ? SQLQuotedStr(Cells(value_col, record)) : Cells(value_col, record));
  return values;
}

void TStrGrid2::WndProc(TMessage& message) {
  // The cast gives null for other data, so other messages pass untouched. With FixedCols 1, column
  // 3 becomes 2 in the caller's message itself.
  if (auto* security = std::any_cast<ColumnSecurity>(&message.Data);
      security && message.Msg == WM_COLUMNSECURITY)
    security->column -= FixedCols;
  TGrid::WndProc(message);
}

void TStrGrid2::ClearAllLines() { SetSource(std::make_unique<MemorySource>()); }

QString TStrGrid2::ExportToFile(const QString& file_name) const {
  try {
    ExportGridToText(*this, file_name);
    return file_name;
  } catch (const Exception&) {
    return {};
  }
}

QString TStrGrid2::GetRegKey() const { return "KCXGRIDVIEW_" + SessionKey(); }

void TStrGrid2::AddStandardItems(TPopupMenu& menu) {
  const qsizetype first = menu.actions().size();
  TGrid::AddStandardItems(menu);
  QStringList order{"mnInternalGonderItem", "mnInternalSetGrouping", "mnInternalSetLayout",
                    "mnAutosizeColumns",    "mnAutoFilterRow",       "mnInternalFind"};
  if (menu.parent() != this) order.swapItemsAt(0, 1);
  // Just the items that TGrid has added are taken out and put back by name. Those before them keep
  // their place, and an added item whose name is not in the order stays out of the menu.
  QList<QAction*> added = menu.actions().mid(first);
  for (QAction* item : added) menu.removeAction(item);
  added.removeIf([](QAction* item) { return item->isSeparator() && (delete item, true); });
  for (const QString& name : order)
    for (QAction* item : added)
      if (item->objectName() == name) menu.addAction(item);
}
