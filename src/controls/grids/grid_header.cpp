/*
 * Draws a grid's titles with their sort and filter signs, keeps a row of filter edits below them,
 * and turns mouse and keyboard input into calls on the grid. Painting goes from paintEvent through
 * the base class to paintSection, which copies a cached picture or has DrawSection make one. What
 * the signs show is read from the grid's arrangement, so the header holds no sort or filter state
 * of its own. Refresh must run after the columns or filters change, because it matches the edits
 * to the columns by index.
 */
#include "controls/grids/grid_header.h"

#include <QPainter>
#include <QScrollBar>
#include <memory>

#include "controls/grids/cell_delegate.h"
#include "controls/grids/grid.h"
#include "controls/grids/grid_bars.h"
#include "controls/grids/grid_table.h"
#include "controls/grids/grid_texts.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/guard.h"

namespace {

constexpr int kTitlePadding = 9;
constexpr int kGripWidth = 4;
constexpr int kNarrowestColumn = 16;
// Each section is kept in a few states (its widths and signs), so that hovering and resizing find them.
constexpr int kSectionsKept = 4;

// The outline is given around its own centre, 9 wide and 8.5 high, so the painter is moved to the
// centre of the rectangle first. Saving and restoring keeps that shift, the pen and the brush away
// from the drawing that follows with the same painter.
void PaintFunnel(QPainter& painter, const QRect& rect, const QColor& color) {
  static constexpr QPointF kOutline[] = {{-4.5, -4}, {4.5, -4}, {1, 0.5}, {1, 4.5}, {-1, 3.5}, {-1, 0.5}};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(QRectF(rect).center());
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawPolygon(kOutline, std::size(kOutline));
  painter.restore();
}

}  // namespace

GridHeader::GridHeader(TGrid& grid, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), grid_(grid) {
  setSectionsClickable(true);
  setMinimumSectionSize(kNarrowestColumn);
  setMouseTracking(true);
  Connect(this, &QHeaderView::sectionClicked, this, [this](int column) {
    grid_.ToggleSort(column, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
  });
  Connect(this, &QHeaderView::sectionHandleDoubleClicked, this,
          [this](int column) { grid_.FitColumn(column); });
  // A width counts as the user's choice unless SetWidth or a rebuild of the grid caused it. Hiding
  // a section reports width 0, which must not be stored either. The edits are placed again in
  // every case, since a new width also shifts the columns after it.
  Connect(this, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    if (!setting_width_ && !grid_.rebuilding_ && width > 0) {
      grid_.states_[column] = {.width = width, .sized_by_user = true};
      grid_.ColumnResized();
    }
    PlaceFilterEdits();
  });
  Connect(this, &QHeaderView::sectionMoved, this, [this](int, int, int) { PlaceFilterEdits(); });
}

int GridHeader::TitleHeight() const { return fontMetrics().height() + kTitlePadding; }

QSize GridHeader::sizeHint() const { return {length(), TitleHeight() * (filter_row_ ? 2 : 1)}; }

// Takes any index, including the -1 that logicalIndexAt gives beyond the last section, so callers
// need no range check of their own.
bool GridHeader::CanFilter(int column) const {
  return grid_.CanArrange && column >= 0 && column < grid_.ColumnCount() && grid_.ColumnAt(column).Filterable;
}

// The clickable area must match where DrawSection puts the funnel. A section at 100 that is 80
// wide ends at 180, so the funnel covers 162 to 175 and leaves 4 pixels for the resize grip.
QRect GridHeader::FunnelOf(int column) const {
  const int right = sectionViewportPosition(column) + sectionSize(column);
  return {right - kSignWidth - kGripWidth, 0, kSignWidth, TitleHeight()};
}

// For a column scrolled partly out at the left, the point is held at the viewport's edge.
QPoint GridHeader::PointBelow(int column) const {
  return viewport()->mapToGlobal(QPoint(std::max(sectionViewportPosition(column), 0), TitleHeight()));
}

// Qt emits sectionResized during these calls, so the flag has to be up before either of them; the
// rollback restores it on return. A width of 0 or less hides the section and is not passed on as a
// size.
void GridHeader::SetWidth(int column, int width) {
  const QScopedValueRollback setting(setting_width_, true);
  setSectionHidden(column, width <= 0);
  if (width > 0) resizeSection(column, width);
}

// The table view takes the header's height from sizeHint, which doubles with the filter row, and
// reads it again on geometriesChanged.
void GridHeader::ShowFilterRow(bool shown) {
  filter_row_ = shown;
  Refresh();
  emit geometriesChanged();
}

void GridHeader::FocusFilter(int column) {
  if (column >= 0 && column < std::ssize(filter_edits_)) filter_edits_[column]->setFocus();
}

// Edits are added and deleted at the end, so that the edit at index n keeps belonging to column n,
// as its captured column number requires. Without the filter row the wanted count is 0 and all
// edits go.
void GridHeader::Refresh() {
  const int wanted = filter_row_ ? grid_.ColumnCount() : 0;
  for (; std::ssize(filter_edits_) > wanted; filter_edits_.pop_back()) delete filter_edits_.back();
  while (std::ssize(filter_edits_) < wanted) AddFilterEdit();
  for (int column = 0; column < wanted; ++column) {
    const auto filter = grid_.arrangement_.filters.find(column);
    const QString typed = filter == grid_.arrangement_.filters.end() ? QString() : filter->second.typed;
    // The text is replaced only if it differs by more than outer blanks. While the user types "ab
    // ", a filter kept as "ab" thus neither removes the blank nor moves the cursor.
    if (filter_edits_[column]->text().trimmed() != typed.trimmed()) filter_edits_[column]->setText(typed);
  }
  PlaceFilterEdits();
  viewport()->update();
}

void GridHeader::AddFilterEdit() {
  const int column = static_cast<int>(filter_edits_.size());
  auto* edit = filter_edits_.emplace_back(new QLineEdit(viewport()));
  edit->setObjectName("FilterEdit" + QString::number(column));
  edit->setFrame(false);
  edit->setFocusPolicy(Qt::ClickFocus);
  edit->setToolTip(GridText("Click here to define a filter"));
  edit->installEventFilter(this);
  // textEdited reports typing but not setText, so Refresh can fill an edit without setting the
  // filter again. The handler starts from the column's present filter and changes just its typed
  // part.
  Connect(edit, &QLineEdit::textEdited, this, [this, column](const QString& text) {
    ColumnFilter filter = grid_.FilterOf(column);
    filter.typed = text;
    grid_.SetFilter(column, filter);
  });
}

void GridHeader::PlaceFilterEdits() {
  for (int column = 0; column < std::ssize(filter_edits_); ++column) {
    QLineEdit* edit = filter_edits_[column];
    edit->setGeometry(sectionViewportPosition(column), TitleHeight(), sectionSize(column) - 1,
                      TitleHeight() - 1);
    edit->setVisible(column < count() && !isSectionHidden(column) && CanFilter(column));
  }
}

// Handles the keys that leave an edit: Tab and Backtab go to a neighbouring visible column, and
// Down, Return and Escape go back to the table. Returning false leaves every other key to the edit
// itself.
bool GridHeader::eventFilter(QObject* watched, QEvent* event) {
  const auto edit = std::ranges::find(filter_edits_, watched);
  if (edit == filter_edits_.end() || event->type() != QEvent::KeyPress)
    return QHeaderView::eventFilter(watched, event);
  const auto& key = *static_cast<QKeyEvent*>(event);
  const int column = static_cast<int>(edit - filter_edits_.begin());
  if (IsKey(key, Qt::Key_Tab) || key.key() == Qt::Key_Backtab) {
    const std::vector<int> columns = grid_.VisibleColumns();
    // Adding the number of columns keeps the step back from becoming negative. With three columns,
    // Backtab on the first gives (0 + 3 - 1) % 3 = 2, the last, and Tab on the last gives (2 + 3 +
    // 1) % 3 = 0.
    const auto place = std::ranges::find(columns, column) - columns.begin() + std::ssize(columns);
    const int next = columns[(place + (key.key() == Qt::Key_Tab ? 1 : -1)) % columns.size()];
    Guarded([&] { grid_.FocusColumn(next); });
    FocusFilter(next);
    return true;
  }
  if (!IsKey(key, Qt::Key_Down) && !IsKey(key, Qt::Key_Return) && !IsKey(key, Qt::Key_Escape)) return false;
  grid_.table_->setFocus();
  return true;
}

void GridHeader::paintEvent(QPaintEvent* event) {
  const QString style = viewport()->font().key() + u'|' + QString::number(palette().cacheKey(), 36) + u'|' +
                        QString::number(viewport()->devicePixelRatioF());
  // The section keys leave out font, palette and pixel ratio, so a change of any of these has to
  // drop all the pictures before the base class paints from them.
  if (style != style_) {
    pictures_.clear();
    style_ = style;
  }
  QHeaderView::paintEvent(event);
  if (isRightToLeft()) return;
  QPainter painter(viewport());
  // Fills the room after the last section. With a length of 500, an offset of 100 and a width of
  // 600, it starts at 400.
  const int end = length() - offset();
  PaintHeading(painter, {end, 0, std::max(width() - end + 1, 0), height()}, palette());
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int column) const {
  if (column >= grid_.ColumnCount() || rect.isEmpty()) return;
  const QString key = SectionKey(rect.size(), column);
  if (const QPixmap* picture = pictures_.object(key)) return painter->drawPixmap(rect.topLeft(), *picture);

  const qreal ratio = viewport()->devicePixelRatioF();
  // The pixmap is made in device pixels: 80x24 at a ratio of 1.5 gives 120x36. Once the ratio is
  // set on it, DrawSection can go on working in logical units.
  auto picture = std::make_unique<QPixmap>(rect.size() * ratio);
  picture->setDevicePixelRatio(ratio);
  picture->fill(palette().color(QPalette::Window));
  {
    // The inner block ends this painter before the pixmap is itself drawn to the screen.
    QPainter drawing(picture.get());
    drawing.setFont(viewport()->font());
    DrawSection(drawing, QRect(QPoint(0, 0), rect.size()), column);
  }
  // Drawing comes before the insert, because the cache then owns the picture and may delete it.
  // Each picture costs 1, so ten sections keep up to 40 pictures and the least recently used go
  // first.
  painter->drawPixmap(rect.topLeft(), *picture);
  pictures_.setMaxCost(std::max(kSectionsKept * count(), kSectionsKept));
  pictures_.insert(key, picture.release());
}

// What a section's picture depends on besides the font and colours: its size, its title and its signs.
QString GridHeader::SectionKey(const QSize& size, int column) const {
  // Whatever DrawSection comes to show must also enter this key, or an outdated picture would be
  // copied. A filtered column in ascending order, 80x24 with alignment 1 and the title City, gives
  // "80x24|1^FCity".
  const bool filtered = grid_.arrangement_.filters.contains(column);
  const auto& sort = grid_.arrangement_.sort;
  const auto key = std::ranges::find(sort, column, &SortKey::column);
  const QChar sign = key == sort.end() ? u'-' : key->descending ? u'v' : u'^';
  const QChar funnel = filtered ? u'F' : column == hovered_ && CanFilter(column) ? u'f' : u'-';
  return QString::number(size.width()) + u'x' + QString::number(size.height()) + u'|' +
         QString::number(grid_.cells_.Alignment(column).toInt()) + sign + funnel +
         grid_.ColumnAt(column).Title;
}

void GridHeader::DrawSection(QPainter& painter, const QRect& rect, int column) const {
  QRect title(rect.left(), rect.top(), rect.width(), TitleHeight());
  PaintHeading(painter, rect, palette());
  PaintHeading(painter, title, palette());
  const QColor ink = palette().windowText().color();
  // Cuts a sign's place off the right end of the title and leaves the rest for the text. In a
  // title 80 wide, the funnel gets 62 to 75, the arrow 48 to 61 and the text the first 52 pixels.
  // The funnel has to be taken first, since FunnelOf expects it outermost.
  const auto take_sign = [&title] {
    const QRect sign(title.right() - kSignWidth - kGripWidth + 1, title.top(), kSignWidth, title.height());
    title.setRight(title.right() - kSignWidth);
    return sign;
  };

  const bool filtered = grid_.arrangement_.filters.contains(column);
  if (filtered || (column == hovered_ && CanFilter(column)))
    PaintFunnel(painter, take_sign(),
                filtered ? palette().highlight().color() : palette().placeholderText().color());
  const auto& sort = grid_.arrangement_.sort;
  if (const auto key = std::ranges::find(sort, column, &SortKey::column); key != sort.end())
    PaintArrow(painter, take_sign(), key->descending ? Qt::DownArrow : Qt::UpArrow, ink);
  painter.setPen(ink);
  PaintText(painter, title, grid_.cells_.Alignment(column), grid_.ColumnAt(column).Title);
}

void GridHeader::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // The split cursor means that the press is on a resize handle. With -1 stored, a width dragged
  // as far as the group box does not group the column.
  pressed_ = cursor().shape() == Qt::SplitHCursor ? -1 : logicalIndexAt(at);
  setSectionsMovable(grid_.CanArrange);
  // A press on the funnel is kept from the base class, so it starts neither a sort click nor a
  // move. Clearing pressed_ stops the release from being taken for a drop.
  if (event->button() == Qt::LeftButton && CanFilter(pressed_) && FunnelOf(pressed_).contains(at))
    Guarded([this] { grid_.ShowFilterPopup(std::exchange(pressed_, -1)); });
  else
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseMoveEvent(QMouseEvent* event) {
  const int column = logicalIndexAt(event->position().toPoint());
  // Mouse moves are frequent, so the titles are repainted only when the pointer enters another
  // column and the pale funnel has to follow it.
  if (std::exchange(hovered_, column) != column) viewport()->update();
  QHeaderView::mouseMoveEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event) {
  const int column = std::exchange(pressed_, -1);
  if (column < 0 || !grid_.bars_->GroupBoxHolds(event->globalPosition().toPoint()))
    return QHeaderView::mouseReleaseEvent(event);

  // A title dropped on the group box groups by its column, and keeps its place.
  const int position = visualIndex(column);
  {
    // The base class must see the release to end its drag, but its signals would sort the column
    // or report a move. Any move that it made is undone here, and SetGrouped runs after the
    // blocker is gone.
    const QSignalBlocker no_click(this);
    QHeaderView::mouseReleaseEvent(event);
    moveSection(visualIndex(column), position);
  }
  Guarded([&] { grid_.SetGrouped(column, true); });
}

void GridHeader::leaveEvent(QEvent* event) {
  hovered_ = -1;
  viewport()->update();
  QHeaderView::leaveEvent(event);
}

void GridHeader::contextMenuEvent(QContextMenuEvent* event) {
  // Beyond the last title the column is -1, for which ShowColumnMenu shows the grid's general
  // menu.
  Guarded([&] { grid_.ShowColumnMenu(logicalIndexAt(event->pos()), event->globalPos()); });
}
