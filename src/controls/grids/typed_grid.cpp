#include "controls/grids/typed_grid.h"

#include "controls/grids/grid_export.h"
#include "database/dataset/message_markers.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/variant.h"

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

void TStrGrid2::SetCells(int col, int record, const QString& text) {
  const int column = col - FixedCols;
  if (column < 0) return;
  while (ColumnCount() <= column) AddColumn({});
  std::optional<double> number;
  if (ColumnAt(column).KDSType != kdstNone)
    number = TryStrToFloat(QString(text).remove(FormatSettings().ThousandSeparator));
  SetValue(record, column, number ? QVariant(*number) : QVariant(text));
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
