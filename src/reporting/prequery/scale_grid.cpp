#include "reporting/prequery/scale_grid.h"

#include "controls/edits/typed_edit.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "platform/base/string_list.h"
#include "platform/base/text.h"

namespace {

struct ScaleRow {
  TKDSType kind;
  int caption;
};

constexpr ScaleRow kScales[] = {{kdstMiktar, -623},       {kdstFiyat, -1713},    {kdstTutar, -1690},
                                {kdstKur, -199},          {kdstDovTutar, -1691}, {kdstDovFiyat, -1714},
                                {kdstFirmaDovTut, -1692}, {kdstOran, -1699}};
constexpr int kRowCount = std::size(kScales);
constexpr int kCaptionColumn = 1;
constexpr int kScaleColumn = 2;

// Nothing is divided by zero.
QString ScaleText(double scale) { return FloatToStr(scale == 0 ? 1 : scale); }

}  // namespace

ScaleGrid::ScaleGrid() {
  setObjectName("ncOlcek");
  SetColumns({{.Title = -90320, .ColEnabled = false, .TakesSpareRoom = true},
              {.Title = -90321, .Width = 140, .Alignment = Qt::AlignRight}});
  auto* edit = new TKavEdit(this, taDouble);
  edit->setObjectName("nedOlcek");
  SetColumnControl(kScaleColumn - FixedCols, edit);
  OnSetDataValue = [edit](int, int, QString& text) { text = ScaleText(edit->AsFloat()); };
  ResetScales();
}

void ScaleGrid::ResetScales() {
  ClearActiveControl();
  for (int row = 1; row <= kRowCount; ++row) {
    SetKavCells(kCaptionColumn, row, GetMessageText(kScales[row - 1].caption));
    SetKavCells(kScaleColumn, row, ScaleText(1));
  }
}

double ScaleGrid::ScaleOf(TKDSType kind) const {
  const ScaleRow* row = std::ranges::find(kScales, kind, &ScaleRow::kind);
  return row == std::end(kScales)
             ? 1
             : StrToFloatSafe(GetKavCells(kScaleColumn, static_cast<int>(row - kScales) + 1));
}

QString ScaleGrid::ScaleLines() const {
  QStringList lines;
  for (const ScaleRow& row : kScales)
    lines.append(FloatToStr(ScaleOf(row.kind), TFormatSettings::Invariant()));
  return JoinLines(lines);
}

void ScaleGrid::SetScaleLines(const QString& lines) {
  for (int row = 1; const QString& line : SplitLines(lines).mid(0, kRowCount))
    SetKavCells(kScaleColumn, row++,
                ScaleText(TryStrToFloat(line, TFormatSettings::Invariant()).value_or(StrToFloatSafe(line))));
}
