#include "controls/grids/grid_table.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <array>
#include <cmath>
#include <optional>

#include "controls/grids/cell_delegate.h"
#include "controls/grids/grid.h"
#include "controls/grids/grid_header.h"
#include "controls/grids/grid_texts.h"
#include "platform/base/exception.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/guard.h"
#include "platform/ui/scroll_bar.h"

namespace {

constexpr int kRowPadding = 6;
constexpr int kIndicatorWidth = 16;
constexpr int kDetailHeightInRows = 8;

// Where the widget stands among its siblings, from the bottom.
qsizetype StackedAt(const QWidget& widget) {
  return widget.parentWidget() ? widget.parentWidget()->children().indexOf(&widget) : 0;
}

bool IsTyping(const QKeyEvent& key) {
  const bool command = (key.modifiers() & Qt::ControlModifier) ? !(key.modifiers() & Qt::AltModifier)
                                                               : key.modifiers().testFlag(Qt::AltModifier);
  return !command && !key.text().isEmpty() && key.text()[0].isPrint();
}

// Holds a widget's repainting off while it lives; what the widget would have asked for is asked for
// by the caller.
class QuietWidget {
 public:
  explicit QuietWidget(QWidget& widget)
      : widget_(widget), was_quiet_(widget.testAttribute(Qt::WA_UpdatesDisabled)) {
    widget_.setAttribute(Qt::WA_UpdatesDisabled, true);
  }
  ~QuietWidget() { widget_.setAttribute(Qt::WA_UpdatesDisabled, was_quiet_); }
  QuietWidget(const QuietWidget&) = delete;
  QuietWidget& operator=(const QuietWidget&) = delete;

 private:
  QWidget& widget_;
  bool was_quiet_;
};

// Where a header shows its sections.
struct HeaderPlaces {
  explicit HeaderPlaces(const QHeaderView& header) : offset(header.offset()), length(header.length()) {
    for (int section = 0; section < header.count(); ++section)
      sections.push_back(header.isSectionHidden(section)
                             ? QPoint(-1, 0)
                             : QPoint(header.sectionViewportPosition(section), header.sectionSize(section)));
  }
  bool operator==(const HeaderPlaces&) const = default;

  int offset;
  int length;
  std::vector<QPoint> sections;
};

}  // namespace

// Painting does not go through data(); that is for screen readers.
class GridTable::Model : public QAbstractTableModel {
 public:
  Model(TGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

  void Reset(const std::function<void()>& change) {
    beginResetModel();
    const ScopeExit end([this] {
      rows_ = grid_.rows_.Count();
      columns_ = grid_.ColumnCount();
      endResetModel();
    });
    change();
  }

  void Change(int first, int removed, int inserted) {
    if (inserted > removed) {
      beginInsertRows({}, first + removed, first + inserted - 1);
      rows_ += inserted - removed;
      endInsertRows();
    } else if (removed > inserted) {
      beginRemoveRows({}, first + inserted, first + removed - 1);
      rows_ -= removed - inserted;
      endRemoveRows();
    }
    if (const int changed = std::min(removed, inserted); changed > 0 && columns_ > 0)
      emit dataChanged(index(first, 0), index(first + changed - 1, columns_ - 1));
  }

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : columns_; }

  QVariant data(const QModelIndex& index, int role) const override {
    QVariant text;
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
      Quietly([&] { text = grid_.CellText(grid_.rows_.RecordAt(index.row()), index.column()); });
    return text;
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= grid_.ColumnCount()) return {};
    return QString(grid_.ColumnAt(section).Title);
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid() || index.column() >= grid_.ColumnCount()) return {};
    if (!grid_.ColumnAt(index.column()).ColEnabled) return {};
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
  }

 private:
  TGrid& grid_;
  int rows_ = 0;
  int columns_ = 0;
};

// The narrow column at the left: the mark of the current row, and the sign that unfolds a record's details.
class GridTable::Indicator : public QHeaderView {
 public:
  Indicator(TGrid& grid, QWidget* parent) : QHeaderView(Qt::Vertical, parent), grid_(grid) {
    setSectionResizeMode(Fixed);
    setMinimumSectionSize(1);
    setSectionsClickable(true);
  }

  QSize sizeHint() const override { return {wanted_width, 0}; }

  int wanted_width = kIndicatorWidth;

 protected:
  // The indicator shows nothing of the selection, so a change of it repaints none of its rows.
  void selectionChanged(const QItemSelection&, const QItemSelection&) override {}

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!grid_.OnRowDragged) return QHeaderView::mouseMoveEvent(event);
    const int target = logicalIndexAt(event->position().toPoint());
    if (!(event->buttons() & Qt::LeftButton) || target < 0) return;
    Guarded([&] {
      for (int before = -1, row = grid_.FocusedRow(); row != target && row != before;
           row = grid_.FocusedRow()) {
        before = row;
        grid_.OnRowDragged(grid_.RecordAt(row), grid_.RecordAt(row + (target > row ? 1 : -1)));
      }
    });
  }

  void paintSection(QPainter* painter, const QRect& rect, int row) const override {
    const int record = grid_.rows_.RecordAt(row);
    const QString label = record < 0 ? QString() : grid_.RowLabel(record);
    const bool sign = label.isEmpty() && record >= 0 && grid_.OnCreateDetail;
    const bool marked = row == grid_.table_->currentIndex().row();
    if (label.isEmpty() && !sign && PaintKept(*painter, rect, marked)) return;
    PaintHeading(*painter, rect, palette());
    if (!label.isEmpty() && grid_.OnGetRowLabelColor) {
      QColor face;
      Quietly([&] { face = grid_.OnGetRowLabelColor(record); });
      if (face.isValid()) painter->fillRect(rect.adjusted(0, 0, -1, -1), face);
    }
    painter->setPen(palette().color(QPalette::ButtonText));
    if (!label.isEmpty())
      painter->drawText(rect, Qt::AlignCenter, label);
    else if (sign)
      painter->drawText(rect, Qt::AlignCenter, grid_.rows_.OpenDetails().contains(record) ? "−" : "+");
    else if (marked)
      PaintMark(*painter, rect);
  }

 private:
  void PaintMark(QPainter& painter, const QRect& rect) const {
    PaintArrow(painter, rect, isRightToLeft() ? Qt::LeftArrow : Qt::RightArrow,
               palette().color(QPalette::ButtonText));
  }

  // A row without a label looks as every other one of its size does, with the current row's mark or without
  // it: each look is drawn once into a picture in the format of what the indicator paints on, as it would
  // be drawn there, and copied. The picture is opaque, as the heading's face is; where the face is not, or
  // what the indicator paints on is no picture, or its pixels are not whole, the row is drawn in place.
  bool PaintKept(QPainter& painter, const QRect& rect, bool marked) const {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    const qreal ratio = viewport()->devicePixelRatioF();
    if (!device || device->devType() != QInternal::Image || !painter.transform().isIdentity() ||
        ratio != std::floor(ratio) || palette().color(QPalette::Window).alpha() != 255)
      return false;
    const Look look{.size = rect.size(),
                    .palette = palette().cacheKey(),
                    .right_to_left = isRightToLeft(),
                    .ratio = ratio,
                    .format = static_cast<const QImage*>(device)->format()};
    if (look != look_) {
      look_ = look;
      looks_ = {};
    }
    QImage& kept = looks_[marked];
    if (kept.isNull()) {
      kept = QImage(rect.size() * ratio, look.format);
      kept.setDevicePixelRatio(ratio);
      QPainter own(&kept);
      const QRect place(QPoint(), rect.size());
      PaintHeading(own, place, palette());
      if (marked) PaintMark(own, place);
    }
    painter.drawImage(rect.topLeft(), kept);
    return true;
  }

  // What a kept look depends on.
  struct Look {
    QSize size;
    qint64 palette = 0;
    bool right_to_left = false;
    qreal ratio = 0;
    QImage::Format format = QImage::Format_Invalid;
    bool operator==(const Look&) const = default;
  };

  TGrid& grid_;
  mutable Look look_;
  mutable std::array<QImage, 2> looks_;  // without the mark and with it
};

GridTable::GridTable(TGrid& grid)
    : QTableView(&grid), grid_(grid), model_(new Model(grid, this)), header_(new GridHeader(grid, this)) {
  setHorizontalHeader(header_);
  setVerticalHeader(new Indicator(grid, this));
  setModel(model_);
  ReplaceScrollBars();
  setItemDelegate(new CellDelegate(grid, grid.cells_, grid.rows_, *this));
  setFrameShape(NoFrame);
  setShowGrid(false);
  setCornerButtonEnabled(false);
  setSelectionBehavior(SelectRows);
  setSelectionMode(ExtendedSelection);
  setEditTriggers(NoEditTriggers);
  setTabKeyNavigation(false);
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerItem);
  SetLinesPerRow(1);
  KeepOwnBackground();

  // The table's own answers to a title would select or measure whole columns.
  disconnect(header_, SIGNAL(sectionPressed(int)), this, nullptr);
  disconnect(header_, SIGNAL(sectionEntered(int)), this, nullptr);
  disconnect(header_, SIGNAL(sectionHandleDoubleClicked(int)), this, nullptr);
  Connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) { grid_.ToggleRow(row); });
  Connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int) {
    if (!grid_.rebuilding_) grid_.ViewChanged();
  });
}

// The list's bars repaint only what a change of the rows moves. The view's own answers to its bars go
// with the bars that it made, so they are given again.
void GridTable::ReplaceScrollBars() {
  auto* vertical = new ScrollBar(Qt::Vertical);
  setVerticalScrollBar(vertical);
  Connect(vertical, &QScrollBar::actionTriggered, this,
          [this](int action) { verticalScrollbarAction(action); });
  Connect(vertical, &QScrollBar::valueChanged, this,
          [this](int value) { verticalScrollbarValueChanged(value); });
  LayOutOnlyForNeededBar(*vertical);
  auto* horizontal = new ScrollBar(Qt::Horizontal);
  setHorizontalScrollBar(horizontal);
  Connect(horizontal, &QScrollBar::actionTriggered, this,
          [this](int action) { horizontalScrollbarAction(action); });
  Connect(horizontal, &QScrollBar::valueChanged, this,
          [this](int value) { horizontalScrollbarValueChanged(value); });
  LayOutOnlyForNeededBar(*horizontal);
}

// The scroll area lays its bars and viewport out again after each change of a bar's range, a row more or
// less in a list, though that layout sees of the range only whether it is empty, which decides whether the
// bar is needed; the layout is asked for where that changes. Where this version of Qt has no such layout
// to ask for, the bar keeps the scroll area's own answer.
void GridTable::LayOutOnlyForNeededBar(QScrollBar& bar) {
  constexpr char kLayout[] = "_q_showOrHideScrollBars()";
  if (QAbstractScrollArea::staticMetaObject.indexOfSlot(kLayout) < 0) return;
  if (!disconnect(&bar, SIGNAL(rangeChanged(int, int)), this, SLOT(_q_showOrHideScrollBars()))) return;
  Connect(&bar, &QScrollBar::rangeChanged, this,
          [this, needed = std::make_shared<bool>(bar.minimum() < bar.maximum())](int minimum, int maximum) {
            const bool now = minimum < maximum;
            if (std::exchange(*needed, now) != now)
              QMetaObject::invokeMethod(this, "_q_showOrHideScrollBars", Qt::QueuedConnection);
          });
}

void GridTable::Reset(const std::function<void()>& change) {
  for (const int row : std::exchange(detail_rows_, {}))
    setRowHeight(row, verticalHeader()->defaultSectionSize());
  clearSpans();
  selection_.clear();
  model_->Reset(change);
}

void GridTable::ChangeRows(int first, int removed, int inserted) {
  if (removed == inserted) return model_->Change(first, removed, inserted);
  // The headers repaint themselves whole at every inserted or removed row; the titles stay as they
  // were unless the columns moved, and the indicator changes from the first changed row down.
  const HeaderPlaces titles(*horizontalHeader());
  const int indicator_offset = verticalHeader()->offset();
  {
    const QuietWidget quiet_titles(*horizontalHeader()->viewport());
    const QuietWidget quiet_indicator(*verticalHeader()->viewport());
    model_->Change(first, removed, inserted);
    const QScopedValueRollback quiet(quiet_layout_, true);
    doItemsLayout();
  }
  if (HeaderPlaces(*horizontalHeader()) != titles) horizontalHeader()->viewport()->update();
  // The rows from the first changed one down have moved or changed.
  const int from = first < model_->rowCount({}) ? rowViewportPosition(first) : viewport()->height();
  viewport()->update(0, std::max(from, 0), viewport()->width(), viewport()->height());
  // What was painted moves with the rows, as the indicator's own scroll would have moved it.
  QWidget& indicator = *verticalHeader()->viewport();
  if (const int moved = indicator_offset - verticalHeader()->offset(); moved != 0) indicator.scroll(0, moved);
  indicator.update(0, std::max(from, 0), indicator.width(), indicator.height());
}

// After the number of rows changed the base class lays them out and paints every one of them again;
// ChangeRows says which need it. Where the layout moved the rows up or down, what was painted moves with
// them, as a scroll moves it.
void GridTable::doItemsLayout() {
  // The rows may move, and with them what was asked to be painted again.
  asked_ = QRegion();
  if (!quiet_layout_) return QTableView::doItemsLayout();
  QWidget& port = *viewport();
  const QScrollBar& bar = *verticalScrollBar();
  const bool updates_disabled = port.testAttribute(Qt::WA_UpdatesDisabled);
  const int left = horizontalHeader()->offset();
  const int top = verticalHeader()->offset();
  const int value = bar.value();
  const bool at_end = value == bar.maximum();
  port.setAttribute(Qt::WA_UpdatesDisabled, true);
  QTableView::doItemsLayout();
  port.setAttribute(Qt::WA_UpdatesDisabled, updates_disabled);
  // At its end the bar shows the last row whole at the bottom. Once rows come after it, the base class
  // would move the rows to where the row at the bar's value starts, though nothing above has changed; they
  // stay, and a move to the new rows scrolls them once.
  if (at_end && bar.value() == value && value < bar.maximum()) verticalHeader()->setOffset(top);
  if (horizontalHeader()->offset() != left)
    port.update();
  else if (verticalHeader()->offset() != top)
    port.scroll(0, top - verticalHeader()->offset());
}

// The base class lays its bars out again at every change of the rows, and once more after a change of
// their ranges, and raises them over the view each time, which repaints them whole where they stay as they
// were; a bar repaints what a change alters on it itself.
void GridTable::LayOutBars(const std::function<void()>& layout) {
  struct Place {
    QWidget* holder;
    QRect geometry;
    bool visible;
    qsizetype stacked;
  };
  std::vector<Place> places;
  for (const QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
    if (QWidget* holder = bar->parentWidget(); holder && holder != this && holder != viewport())
      places.push_back({holder, holder->geometry(), holder->isVisible(), StackedAt(*holder)});
  {
    std::vector<std::unique_ptr<QuietWidget>> quiet;
    for (const Place& place : places) quiet.push_back(std::make_unique<QuietWidget>(*place.holder));
    layout();
  }
  for (const Place& place : places)
    if (place.holder->geometry() != place.geometry || place.holder->isVisible() != place.visible ||
        StackedAt(*place.holder) != place.stacked)
      place.holder->update();
}

void GridTable::updateGeometries() {
  LayOutBars([this] { QTableView::updateGeometries(); });
}

// The layout after a change of the bars' ranges comes as a queued call.
bool GridTable::event(QEvent* event) {
  if (event->type() != QEvent::MetaCall) return QTableView::event(event);
  bool used = false;
  LayOutBars([&] { used = QTableView::event(event); });
  return used;
}

// A scroll by whole rows of an indicator whose rows all look alike, but for the current row's mark, leaves
// what it shows as it was at each place; Qt would copy its pixels all the same. Only the mark moves. And
// the rows that the table has asked to paint again where the scroll brings new rows in (the row that lost
// the selection, at the end of the list) are painted wherever they go: their pixels are not moved.
void GridTable::scrollContentsBy(int dx, int dy) {
  QWidget& port = *viewport();
  const bool own_scroll =
      dy != 0 && dx == 0 && !showGrid() && port.updatesEnabled() && port.children().isEmpty();
  const bool repeats = dy != 0 && IndicatorRepeats();
  if (!own_scroll && !repeats) {
    asked_ = QRegion();
    return QTableView::scrollContentsBy(dx, dy);
  }
  QHeaderView& indicator = *verticalHeader();
  QWidget& marks = *indicator.viewport();
  const int offset = indicator.offset();
  const int current = currentIndex().row();
  const int mark_before = current >= 0 ? indicator.sectionViewportPosition(current) : 0;
  // What the view holds back to paint later goes to the viewport before its pixels move, as the base class
  // does it, so that it is not lost while the viewport is held quiet.
  if (own_scroll) scrollDirtyRegion(dx, dy);
  {
    std::optional<QuietWidget> quiet_port;
    std::optional<QuietWidget> quiet_marks;
    if (own_scroll) quiet_port.emplace(port);
    if (repeats) quiet_marks.emplace(marks);
    QTableView::scrollContentsBy(dx, dy);
  }
  const int moved = offset - indicator.offset();
  if (own_scroll && moved != 0) port.scroll(0, moved, PixelsToMove(moved));
  asked_ = QRegion();
  if (!repeats || moved == 0) return;
  // Moved by part of a row, or uncovering what lies below the rows, it shows otherwise everywhere.
  if (moved % indicator.defaultSectionSize() != 0 || !IndicatorRepeats()) return marks.update();
  if (current < 0) return;
  const int height = indicator.sectionSize(current);
  marks.update(0, mark_before, marks.width(), height);
  marks.update(0, indicator.sectionViewportPosition(current), marks.width(), height);
}

// Pixels that are painted again after the scroll need not be moved: a band of the whole width, asked to be
// painted again, along the edge where new rows come in. Left out of the scroll, such a band stays asked for
// where it is, and what the scroll uncovers next to it is asked for as well, which is what the whole scroll
// would have asked for. Its pixels elsewhere come from the same places.
QRect GridTable::PixelsToMove(int moved) const {
  QRect part = viewport()->rect();
  for (const QRect& asked : asked_) {
    if (asked.left() > part.left() || asked.right() < part.right()) continue;
    if (moved < 0 && asked.bottom() >= part.bottom() && asked.top() <= part.bottom())
      part.setBottom(asked.top() - 1);
    if (moved > 0 && asked.top() <= part.top() && asked.bottom() >= part.top())
      part.setTop(asked.bottom() + 1);
  }
  return part;
}

// The indicator's rows are all of one height and show nothing but the current row's mark, and they cover it.
bool GridTable::IndicatorRepeats() const {
  const QHeaderView& indicator = *verticalHeader();
  const int height = indicator.defaultSectionSize();
  return !grid_.OnCreateDetail && detail_rows_.empty() && grid_.rows_.Groups().empty() &&
         !grid_.HasRowLabels() && height > 0 && indicator.length() == height * model_->rowCount({}) &&
         indicator.length() - indicator.offset() >= indicator.viewport()->height() &&
         indicator.viewport()->children().isEmpty();
}

void GridTable::PlaceDetails() {
  const std::vector<int> columns = grid_.VisibleColumns();
  if (!grid_.OnCreateDetail || columns.empty()) return;
  for (const int record : grid_.rows_.OpenDetails()) {
    const int row = grid_.rows_.RowOf(record) + 1;
    if (row == 0) continue;
    detail_rows_.push_back(row);
    const int first = header_->logicalIndex(0);
    if (grid_.ColumnCount() > 1) setSpan(row, first, 1, grid_.ColumnCount());
    setRowHeight(row, kDetailHeightInRows * verticalHeader()->defaultSectionSize());
    setIndexWidget(model_->index(row, columns.front()), grid_.OnCreateDetail(record));
  }
}

void GridTable::SetLinesPerRow(int lines) {
  lines_ = std::max(lines, 1);
  verticalHeader()->setDefaultSectionSize(lines_ * fontMetrics().height() + kRowPadding);
}

void GridTable::SetIndicatorSample(const QString& text) {
  static_cast<Indicator*>(verticalHeader())->wanted_width =
      std::max(kIndicatorWidth, fontMetrics().horizontalAdvance(text) + kRowPadding);
  updateGeometries();
}

void GridTable::SetCurrent(int row, int column, bool select) {
  const auto command = select ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                              : QItemSelectionModel::NoUpdate;
  selectionModel()->setCurrentIndex(model_->index(row, column), command);
}

bool GridTable::IsRowSelected(int row) const {
  return std::ranges::any_of(selection_, [row](const QItemSelectionRange& range) {
    return range.top() <= row && row <= range.bottom();
  });
}

void GridTable::SetLookUpValue(const QString& value) {
  if (auto* own_way = dynamic_cast<ILookUpSetValue*>(&grid_)) return own_way->SetLookUpValue(value);
  const int record = grid_.FocusedRecord();
  const int column = grid_.FocusedColumn();
  if (grid_.CanEdit(record, column)) grid_.EnterValue(record, column, grid_.cells_.Parse(column, value));
}

void GridTable::keyPressEvent(QKeyEvent* event) {
  bool used = true;
  Guarded([&] { used = !IsEditing() && UseKey(*event); });
  if (used) return event->accept();
  // These belong to the form or the dialog around the grid.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
    return event->ignore();
  QTableView::keyPressEvent(event);
}

bool GridTable::UseKey(QKeyEvent& key) {
  const int row = grid_.FocusedRow();
  const int record = grid_.FocusedRecord();
  if (record >= 0 && UseCellKey(key, record, grid_.FocusedColumn())) return true;
  if (grid_.TableKeyDown(key)) return true;

  const bool folds = row >= 0 && (record < 0 || grid_.OnCreateDetail);
  if (folds && (key.key() == Qt::Key_Plus || key.key() == Qt::Key_Minus))
    grid_.ToggleRow(row, key.key() == Qt::Key_Plus);
  else if (row >= 0 && record < 0 && (IsKey(key, Qt::Key_Left) || IsKey(key, Qt::Key_Right)))
    grid_.ToggleRow(row, key.key() == Qt::Key_Right);
  else if (row >= 0 && record < 0 && IsKey(key, Qt::Key_Space))
    grid_.ToggleRow(row);
  else if (IsKey(key, Qt::Key_Home, Qt::ControlModifier))
    grid_.FocusRow(0);
  else if (IsKey(key, Qt::Key_End, Qt::ControlModifier))
    grid_.FocusRow(grid_.ViewRowCount() - 1);
  else if (IsKey(key, Qt::Key_Up) && row <= 0 && header_->FilterRowShown())
    header_->FocusFilter(grid_.FocusedColumn());
  else if (IsTyping(key))
    grid_.TextTyped(key.text());
  else
    return false;
  return true;
}

bool GridTable::UseCellKey(QKeyEvent& key, int record, int column) {
  if (IsKey(key, Qt::Key_Space)) {
    if (grid_.cells_.Type(column) != CtypeButtonEdit && Press(record, column)) return true;
    // Space ticks the row wherever the cursor is, unless it would be typed.
    for (const int other : grid_.VisibleColumns())
      if (!grid_.CanEdit(record, column) && grid_.cells_.Type(other) == CtypeBoolean && Press(record, other))
        return true;
  }
  if (IsKey(key, Qt::Key_Return, Qt::ControlModifier)) return Press(record, column);
  if (!HasEditor(grid_.cells_.Type(column)) || !grid_.CanEdit(record, column)) return false;
  if (IsKey(key, Qt::Key_F2)) return edit(currentIndex(), AllEditTriggers, nullptr);
  if (!IsTyping(key) || !edit(currentIndex(), AllEditTriggers, nullptr)) return false;
  QWidget* editor = indexWidget(currentIndex());
  // A closed list would take the first letter for the whole choice.
  if (auto* list = dynamic_cast<QComboBox*>(editor)) {
    list->showPopup();
    if (key.key() != Qt::Key_Space) list->view()->keyboardSearch(key.text());
  } else if (editor) {
    QCoreApplication::sendEvent(editor, &key);
  }
  return true;
}

bool GridTable::Press(int record, int column) {
  const TKavrel_GridColumType type = grid_.cells_.Type(column);
  if (type == CtypeBoolean && grid_.CanEdit(record, column)) {
    grid_.EnterValue(record, column, !grid_.cells_.Checked(record, column));
    return true;
  }
  if (type != CtypeButton && type != CtypeButtonEdit) return false;
  if (const auto handler = grid_.ColumnAt(column).OnButtonClick) handler(record);
  return true;
}

void GridTable::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  QTableView::mousePressEvent(event);
  const bool plain = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
  if (plain && !IsEditing()) Guarded([&] { Click(indexAt(at), at); });
}

void GridTable::Click(const QModelIndex& index, QPoint at) {
  if (!index.isValid()) return;
  const int record = grid_.RecordAt(index.row());
  const int column = index.column();
  if (record < 0) return grid_.ToggleRow(index.row());
  const TKavrel_GridColumType type = grid_.cells_.Type(column);
  if (type != CtypeButtonEdit || ButtonPartOf(visualRect(index)).contains(at)) Press(record, column);
  if (type == CtypeDropDown && grid_.CanEdit(record, column)) edit(index, AllEditTriggers, nullptr);
  if (const auto handler = grid_.ColumnAt(column).OnCellClick) handler(record);
}

void GridTable::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() != Qt::LeftButton || !index.isValid()) return;
  Guarded([&] {
    const int record = grid_.RecordAt(index.row());
    if (record < 0) return;
    if (record != grid_.FocusedRecord()) grid_.FocusRecord(record);
    if (HasEditor(grid_.cells_.Type(index.column())) && grid_.CanEdit(record, index.column()))
      edit(index, AllEditTriggers, nullptr);
    else
      grid_.DblClick();
  });
}

void GridTable::contextMenuEvent(QContextMenuEvent* event) {
  const bool by_key = event->reason() == QContextMenuEvent::Keyboard && currentIndex().isValid();
  const QPoint at =
      by_key ? viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft()) : event->globalPos();
  Guarded([&] { grid_.ShowPopupMenu(at); });
}

void GridTable::paintEvent(QPaintEvent* event) {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // The rows' pictures cover the whole width down to the last row. At a ratio of pixels that is not whole
  // their edges may fall between pixels, and the background goes under them, as Qt would lay it.
  const bool own_background = viewport()->testAttribute(Qt::WA_OpaquePaintEvent);
  const qreal ratio = viewport()->devicePixelRatioF();
  const bool whole_pixels = ratio == std::floor(ratio);
  if (own_background && !whole_pixels) FillBackground(event->region());
  bool painted = false;
  Quietly([&] { painted = pictures_.Paint(*this, grid_, grid_.cells_, grid_.rows_, *event, option); });
  if (own_background && whole_pixels) {
    const int below_rows = painted ? verticalHeader()->length() - verticalHeader()->offset() : 0;
    FillBackground(event->region() & QRect(0, below_rows, viewport()->width(), viewport()->height()));
  }
  if (!painted) QTableView::paintEvent(event);
  asked_ = QRegion();
  if (grid_.rows_.Count() > 0) return;
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::PlaceholderText));
  painter.drawText(viewport()->rect(), Qt::AlignCenter,
                   grid_.NoDataText.isEmpty() ? GridText("<No data to display>") : grid_.NoDataText);
}

void GridTable::FillBackground(const QRegion& region) {
  if (region.isEmpty()) return;
  QPainter painter(viewport());
  const QBrush& background = viewport()->palette().brush(viewport()->backgroundRole());
  for (const QRect& part : region) painter.fillRect(part, background);
}

// Qt fills the viewport's background under every paint; where it is one opaque colour the table fills
// only what its rows leave bare, as the rows' pictures cover the rest.
void GridTable::KeepOwnBackground() {
  const QPalette& palette = viewport()->palette();
  const bool opaque = std::ranges::all_of(
      std::initializer_list{QPalette::Active, QPalette::Inactive, QPalette::Disabled}, [&](auto group) {
        const QBrush& background = palette.brush(group, viewport()->backgroundRole());
        return background.style() == Qt::SolidPattern && background.color().alpha() == 255;
      });
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void GridTable::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  if (grid_.rebuilding_) return;
  Guarded([this] {
    grid_.ShareSpareWidth();
    grid_.ViewChanged();
  });
}

void GridTable::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  SetLinesPerRow(lines_);
  grid_.Invalidate(TGrid::kColumns);
}

void GridTable::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  viewport()->update();
}

void GridTable::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  viewport()->update();
}

bool GridTable::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) KeepOwnBackground();
  // What was asked for may have moved with the viewport.
  if (event->type() == QEvent::Resize || event->type() == QEvent::Move) asked_ = QRegion();
  if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = indexAt(help->pos());
  const int record = grid_.rows_.RecordAt(index.row());
  QString hint;
  if (record >= 0) Quietly([&] { hint = grid_.HintOf(record, index.column()); });
  if (hint.isEmpty()) return QTableView::viewportEvent(event);
  QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(hint), viewport(), visualRect(index));
  return true;
}

void GridTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // The indicator marks the current row.
  QHeaderView& indicator = *verticalHeader();
  for (const QModelIndex& row : {previous, current})
    if (row.isValid())
      indicator.viewport()->update(0, indicator.sectionViewportPosition(row.row()),
                                   indicator.viewport()->width(), indicator.sectionSize(row.row()));
  if (!grid_.rebuilding_) Guarded([this] { grid_.NoteFocus(); });
}

// The base class would walk the selected cells to find out what to paint again; a range of whole rows is
// one rectangle.
void GridTable::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  selection_ = selectionModel()->selection();
  for (const QItemSelection* ranges : {&selected, &deselected})
    for (const QItemSelectionRange& range : *ranges) {
      const int top = rowViewportPosition(range.top());
      const int bottom = rowViewportPosition(range.bottom()) + rowHeight(range.bottom());
      const QRect rows(0, top, viewport()->width(), bottom - top);
      viewport()->update(rows);
      if (viewport()->updatesEnabled() && viewport()->isVisible()) asked_ += rows & viewport()->rect();
    }
  if (!grid_.rebuilding_) Fire(grid_.OnSelectionChanged);
}

// Told that the current cell moved, the base class offers the move to the cell's delegate, which takes
// nothing without an event, and then finds that the table does not edit where the current cell moves; a cell
// with a widget of its own (a record's details) takes the focus. Where none of that can happen, the table
// says at once that nothing is edited.
bool GridTable::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (trigger == CurrentChanged && !event && editTriggers() == NoEditTriggers && !indexWidget(index))
    return false;
  return QTableView::edit(index, trigger, event);
}

void GridTable::CommitOnExit(QWidget& editor) {
  commitData(&editor);
  if (value_refused_) Abort();
}

void GridTable::commitData(QWidget* editor) {
  // The message about a refused value takes the focus from the editor, which asks to commit once more.
  if (committing_ || !IsEditing()) return;
  value_refused_ = false;
  if (editor->property(kStoredText) == GetControlText(editor)) return;
  const QScopedValueRollback committing(committing_, true);
  const QModelIndex index = editor->property(kEditedCell).value<QPersistentModelIndex>();
  value_refused_ = index.isValid() && !Guarded([&] {
                     const QVariant value = EditorValue(*editor, grid_.cells_, index.column());
                     grid_.EnterValue(grid_.rows_.RecordAt(index.row()), index.column(), value);
                     editor->setProperty(kStoredText, GetControlText(editor));
                   });
}

void GridTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (committing_) return;
  const bool still_there = editor->property(kEditedCell).value<QPersistentModelIndex>() == currentIndex();
  if (std::exchange(value_refused_, false) && still_there) return editor->setFocus();
  QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  if (hint == QAbstractItemDelegate::EditNextItem) setCurrentIndex(moveCursor(MoveNext, {}));
  if (hint == QAbstractItemDelegate::EditPreviousItem) setCurrentIndex(moveCursor(MovePrevious, {}));
}
