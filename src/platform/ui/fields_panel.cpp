#include "platform/ui/fields_panel.h"

#include <QGridLayout>

namespace {

constexpr int kLabelSpacing = 8;
constexpr int kRowSpacing = 4;
constexpr int kColumnGap = 12;
// A label, a control and the gap to the next column of fields.
constexpr int kGridColumnsPerField = 3;
// Brings the label of a tall control level with its first line.
constexpr int kTallLabelOffset = 4;
// The dots of Ö and Ü rise above the font's height.
constexpr int kAccentRoom = 2;

bool IsTall(const QWidget& control) {
  return Expands(control, Qt::Vertical) ||
         control.sizeHint().height() > control.fontMetrics().height() * 5 / 2;
}

}  // namespace

bool Expands(const QWidget& widget, Qt::Orientation direction) {
  return widget.sizePolicy().expandingDirections() & direction;
}

void UpdateInItsRow(QWidget& widget, const QWidget* neighbour) {
  QWidget* holder = widget.parentWidget();
  const auto* grid = holder ? qobject_cast<const QGridLayout*>(holder->layout()) : nullptr;
  const int index = grid ? grid->indexOf(&widget) : -1;
  if (index < 0) return widget.update();
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(index, &row, &column, &rows, &columns);
  const QRect cell = grid->cellRect(row, column);
  QRect band = QRect(widget.x(), cell.top(), widget.width(), cell.height()) | widget.geometry();
  // The neighbour's child of the holder, if it stands in the row, and the room between it and the widget.
  while (neighbour && neighbour->parentWidget() != holder) neighbour = neighbour->parentWidget();
  if (neighbour && neighbour->y() <= cell.bottom() && neighbour->geometry().bottom() >= cell.top()) {
    const int left = std::min(band.right(), neighbour->geometry().right()) + 1;
    const int right = std::max(band.left(), neighbour->x()) - 1;
    if (left <= right) band |= QRect(left, cell.top(), right - left + 1, cell.height());
  }
  holder->update(band);
}

void FieldsPanel::Arrange(int columns) {
  columns_ = std::max(columns, 1);
  delete layout();
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins({});
  grid->setHorizontalSpacing(kLabelSpacing);
  grid->setVerticalSpacing(kRowSpacing);

  bool widens = false;
  bool deepens = false;
  for (int i = 0; i < std::ssize(cells_); ++i) {
    const auto [label, control] = cells_[i];
    const int row = i / columns_;
    const int column = i % columns_ * kGridColumnsPerField;
    const bool tall = control && IsTall(*control);
    if (column > 0) grid->setColumnMinimumWidth(column - 1, kColumnGap);
    if (label) {
      label->setContentsMargins(0, tall ? kTallLabelOffset : kAccentRoom, 0, kAccentRoom);
      grid->addWidget(label, row, column, tall ? Qt::AlignTop : Qt::AlignVCenter);
    }
    if (!control) continue;
    const bool wide = Expands(*control, Qt::Horizontal);
    grid->addWidget(control, row, column + 1, wide ? Qt::Alignment() : Qt::AlignLeading);
    if (wide) grid->setColumnStretch(column + 1, 1);
    if (Expands(*control, Qt::Vertical)) grid->setRowStretch(row, 1);
    widens = widens || wide;
    deepens = deepens || Expands(*control, Qt::Vertical);
  }
  if (!widens) grid->setColumnStretch(grid->columnCount(), 1);
  if (!deepens) grid->setRowStretch(grid->rowCount(), 1);
  setSizePolicy(widens ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                deepens ? QSizePolicy::Expanding : QSizePolicy::Preferred);
}

int FieldsPanel::LabelWidth() const {
  int width = 0;
  for (size_t i = 0; i < cells_.size(); i += columns_)
    if (const QWidget* label = cells_[i].label;
        label && !label->testAttribute(Qt::WA_WState_ExplicitShowHide))
      width = std::max(width, label->sizeHint().width());
  return width;
}

void FieldsPanel::SetLabelWidth(int width) {
  static_cast<QGridLayout*>(layout())->setColumnMinimumWidth(0, width);
}
