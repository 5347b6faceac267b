#include "platform/ui/fields_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <typeinfo>

#include "platform/ui/form.h"
#include "platform/ui/scroll_area.h"
#include "platform/ui/window_pictures.h"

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

// Whether Qt paints nothing beneath the widget but its window's background, and the widget none of its own:
// the window is a form, which paints nothing of its own over the background of its palette's colour, and
// every container between the two is a plain widget, a row's or a column's panel or the form's scroll area,
// none of which paints a background or anything else there.
bool OnTheFormsBackground(const QWidget& widget) {
  const QWidget* window = widget.window();
  if (window == &widget || !dynamic_cast<const TForm*>(window)) return false;
  const auto plain = [](const QWidget& each) {
    return !each.autoFillBackground() && !each.testAttribute(Qt::WA_StyledBackground) &&
           !each.testAttribute(Qt::WA_TranslucentBackground) && !each.graphicsEffect() &&
           !each.style()->inherits("QStyleSheetStyle");
  };
  for (const QWidget* holder = widget.parentWidget(); holder != window; holder = holder->parentWidget()) {
    const std::type_info& kind = typeid(*holder);
    if (!plain(*holder) ||
        (kind != typeid(QWidget) && kind != typeid(TPanel) && kind != typeid(ContentScrollArea)))
      return false;
  }
  const QBrush& colour = window->palette().brush(QPalette::Window);
  return plain(widget) && plain(*window) && !window->testAttribute(Qt::WA_NoSystemBackground) &&
         colour.style() == Qt::SolidPattern && colour.isOpaque() &&
         widget.palette().brush(widget.backgroundRole()) == colour;
}

}  // namespace

bool FieldsPanel::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::ParentChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
      setAttribute(Qt::WA_OpaquePaintEvent, OnTheFormsBackground(*this));
      break;
    default:
      break;
  }
  return TPanel::event(event);
}

void FieldsPanel::paintEvent(QPaintEvent* event) {
  if (!testAttribute(Qt::WA_OpaquePaintEvent)) return;
  // The form fills its background with the colour so, without a painter where the paint goes into the
  // window's own image.
  const QColor colour = palette().color(backgroundRole());
  const std::optional<window_pictures::Target> target = window_pictures::ImageTargetOf(*this, rect());
  if (target && window_pictures::FillInto(*target, colour, rect(), event->region())) return;
  QPainter painter(this);
  for (const QRect& area : event->region()) painter.fillRect(area, colour);
}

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
