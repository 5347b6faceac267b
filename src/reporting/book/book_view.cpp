/*
 * Shows one sheet of a book at a time and turns mouse and keyboard input into selections, edits
 * and column widths. Nothing about the layout is cached: the scroll bars hold the first scrolled
 * row and column, Lay turns them into bands of pixels, and painting and hit testing both work from
 * those bands. Input arrives through viewportEvent and KeyDown, and mostly ends in Select, which
 * sets the book's selection and focus. ShowChanges must run after the book changes, to bring
 * ranges and tabs in line. Cells travel as QPoint, with the column in x and the row in y.
 */
#include "reporting/book/book_view.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>

#include "controls/dialogs/input_box.h"
#include "core/baselib/messages.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"
#include "reporting/book/book_texts.h"
#include "reporting/book/formula.h"
#include "reporting/book/report_book.h"

namespace {

// In pixels: how near the mouse must be to a column's edge to grab it, and also the least width a
// drag can give.
constexpr int kEdgeReach = 4;
constexpr int kSpareRows = 50;

// The frozen rows or columns, and then those from the first scrolled one, as far as there is room.
PaintedBands Lay(int fixed, int first, int last, double start, double end,
                 const std::function<double(int)>& size_of) {
  PaintedBands bands;
  const auto add = [&](int index) {
    // Whole pixels keep neighbouring bands flush. An index whose size rounds to 0 gets no band at
    // all, which Extent relies on.
    const double size = std::round(size_of(index));
    // The exchange gives the band the old start and moves on: with start 30 and size 20, this band
    // lies at 30 and the next begins at 50.
    if (size > 0) bands.push_back({index, std::exchange(start, start + size), size});
  };
  for (int index = 1; index <= fixed && start < end; ++index) add(index);
  // Starting after the frozen ones keeps them from being laid twice: with 2 frozen and first at 1,
  // this begins at 3.
  for (int index = std::max(first, fixed + 1); index <= last && start < end; ++index) add(index);
  return bands;
}

int IndexAt(const PaintedBands& bands, double position) {
  // Left of or above the first band is the heading, index 0. Past the last band the last one
  // counts, so a drag beyond the cells still has a target. With row 1 at 30 to 50 and row 2 at 50
  // to 70, position 50 gives 2, and so does 200.
  if (bands.empty() || position < bands.front().start) return 0;
  const auto found =
      std::ranges::find_if(bands, [&](const PaintedBand& band) { return position < band.End(); });
  return found == bands.end() ? bands.back().index : found->index;
}

// Where the visible ones from first to last lie; of size 0 when none is visible.
PaintedBand Extent(const PaintedBands& bands, int first, int last) {
  PaintedBand extent{first, 0, 0};
  for (const PaintedBand& band : bands) {
    if (band.index < first || band.index > last) continue;
    // Size 0 means that nothing was found yet, as Lay makes no band of size 0.
    if (extent.size == 0) extent.start = band.start;
    extent.size += band.size;
  }
  return extent;
}

QRectF BoxOf(const PaintedBand& rows, const PaintedBand& cols) {
  return {cols.start, rows.start, cols.size, rows.size};
}

// Scrolls just far enough to show the index whole. The bands come from a function because they
// change with each move of the bar.
void Reveal(QScrollBar& bar, int index, int fixed, double end, const std::function<PaintedBands()>& visible) {
  if (index <= fixed) return;
  // The bar would otherwise cut the value off at its old maximum.
  bar.setMaximum(std::max(bar.maximum(), index));
  const auto is_whole = [&] {
    const PaintedBand band = Extent(visible(), index, index);
    return band.size > 0 && band.End() <= end;
  };
  if (is_whole()) return;
  // An index before the view goes to its start. One after it is approached from two pages short,
  // then step by step: with a page of 20, a jump from 1 to 100 goes to 60 and steps on from there.
  // The steps stop at the index itself, so a row taller than the view ends up at the top.
  bar.setValue(index < bar.value() ? index : std::max(bar.value(), index - 2 * bar.pageStep()));
  while (bar.value() < index && !is_whole()) bar.setValue(bar.value() + 1);
}

// The editor keeps all keys from the form, and says when one of them ends the edit.
class CellEditor : public QLineEdit, public TControl {
 public:
  using QLineEdit::QLineEdit;
  bool WantsKey(const QKeyEvent&) const override { return true; }
};

}  // namespace

BookView::BookView(IRaporBook& book, QWidget* parent)
    : QAbstractScrollArea(parent), book_(book), tabs_(new QTabBar) {
  setObjectName("RaporBook");
  setLayoutDirection(Qt::LeftToRight);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setMouseTracking(true);
  tabs_->setShape(QTabBar::RoundedSouth);
  tabs_->setFocusPolicy(Qt::NoFocus);
  tabs_->setExpanding(false);
  tabs_->setParent(this);
  // Tabs count from 0 and sheets from 1. The edit must end before the sheet changes, because
  // EnterValue is given a row and a column but no sheet.
  Connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    EndEdit(true);
    book_.SetSheet(index + 1);
    ShowChanges();
  });
  Connect(tabs_, &QTabBar::tabBarDoubleClicked, this, [this](int index) { RenameSheet(index + 1); });
  ShowChanges();
}

// Pixels per point: a view scale of 200 gives twice the value of 100.
double BookView::Zoom() const { return book_.ViewScale() / 100.0 / kPointsPerPixel; }

QSize BookView::HeadingSize() const {
  // Leaves room for row numbers some way past the data: 5 rows measure "100", and 980 rows measure
  // "1030". The width can thus grow as rows are added.
  const QString widest = QString::number(std::max(book_.LastRow() + kSpareRows, 100));
  return {fontMetrics().horizontalAdvance(widest) + 14, fontMetrics().height() + 6};
}

PaintedBands BookView::VisibleRows() const {
  const BookSheet& sheet = book_.CurrentSheet();
  // Rows that hold data are shown even beyond MaxRow.
  return Lay(sheet.fixed_rows, TopRow(), std::max(book_.MaxRow, sheet.LastRow()), HeadingSize().height(),
             viewport()->height(), [&](int row) { return RowHeight(book_.Store(), sheet, row) * Zoom(); });
}

PaintedBands BookView::VisibleCols() const {
  const BookSheet& sheet = book_.CurrentSheet();
  return Lay(sheet.fixed_cols, horizontalScrollBar()->value(), std::max(book_.MaxCol, sheet.LastCol()),
             HeadingSize().width(), viewport()->width(),
             [&](int col) { return ColumnWidth(sheet, col) * Zoom(); });
}

QPoint BookView::CellAt(QPointF position) const {
  return {IndexAt(VisibleCols(), position.x()), IndexAt(VisibleRows(), position.y())};
}

QRect BookView::CellRect(int row, int col) const {
  return BoxOf(Extent(VisibleRows(), row, row), Extent(VisibleCols(), col, col)).toRect();
}

int BookView::ColumnEdgeAt(QPointF position) const {
  if (position.y() >= HeadingSize().height()) return 0;
  // Where narrow columns put two edges within reach, the leftmost one wins.
  for (const PaintedBand& col : VisibleCols())
    if (std::abs(col.End() - position.x()) <= kEdgeReach) return col.index;
  return 0;
}

int BookView::TopRow() const { return verticalScrollBar()->value(); }

void BookView::SetTopRow(int row) {
  // The range must be current first, or the bar would clamp the new value to the old one.
  ShowChanges();
  verticalScrollBar()->setValue(row);
}

void BookView::ShowChanges() {
  // The exchange stores the book's sheet and returns the one shown before, so this is true once
  // after each change of sheet.
  const bool other_sheet = std::exchange(shown_sheet_, book_.Sheet()) != book_.Sheet();
  const auto set_range = [&](QScrollBar& bar, int fixed, int last, int page) {
    // The range begins after the frozen part. On the same sheet it also keeps the present
    // position, so scrolling past the data is not undone: 1 frozen row, 40 used and position 60
    // give 2 to 60.
    bar.setRange(fixed + 1, std::max({last, fixed + 1, other_sheet ? 0 : bar.value()}));
    bar.setPageStep(std::max(page, 1));
    if (other_sheet) bar.setValue(bar.minimum());
  };
  UpdateTabs();
  // A page is what fits at the default row height, less the frozen rows and 2 rows of overlap:
  // room for 24 rows with 1 frozen gives 21.
  set_range(*verticalScrollBar(), book_.FixedRows(), book_.LastRow(),
            static_cast<int>(viewport()->height() / (kDefaultRowHeight * Zoom())) - 2 - book_.FixedRows());
  set_range(*horizontalScrollBar(), book_.FixedCols(), book_.LastCol(), 4);
  viewport()->update();
}

void BookView::UpdateTabs() {
  // Adding, removing or selecting a tab would otherwise emit currentChanged, which ends the edit,
  // switches the book's sheet and comes back here through ShowChanges.
  const QSignalBlocker quiet(tabs_);
  while (tabs_->count() > book_.NumSheets()) tabs_->removeTab(0);
  while (tabs_->count() < book_.NumSheets()) tabs_->addTab({});
  // QTabBar reads a single ampersand as a shortcut mark, so it is doubled to appear as itself.
  for (int sheet = 1; sheet <= book_.NumSheets(); ++sheet)
    tabs_->setTabText(sheet - 1, book_.SheetName(sheet).replace("&", "&&"));
  tabs_->setCurrentIndex(book_.Sheet() - 1);
  const int height = tabs_->sizeHint().height();
  // Setting margins resizes the viewport, and its resize event calls ShowChanges again; the
  // comparison stops that from going round.
  if (viewportMargins().bottom() != height) setViewportMargins(0, 0, 0, height);
  tabs_->setGeometry(viewport()->x(), viewport()->geometry().bottom() + 1, viewport()->width(), height);
}

void BookView::scrollContentsBy(int, int) {
  // The editor sits at a fixed place in the viewport and would end up over another cell, so a
  // scroll keeps its text and closes it.
  Guarded([this] { EndEdit(true); });
  viewport()->update();
}

void BookView::Paint() {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), Qt::white);
  const PaintedBands rows = VisibleRows();
  const PaintedBands cols = VisibleCols();
  // The order matters: marks go over the cells, and the headings come last to cover the parts of
  // the lines that run beneath them.
  PaintCells(painter, book_.Store(), book_.CurrentSheet(), rows, cols,
             {.units_per_point = Zoom(), .grid_lines = true});
  PaintMarks(painter, rows, cols);
  PaintHeadings(painter, rows, cols);
}

void BookView::PaintMarks(QPainter& painter, const PaintedBands& rows, const PaintedBands& cols) const {
  const BookSheet& sheet = book_.CurrentSheet();
  // A break is stored under the row or column that starts the new page, so the line below row 10
  // is dashed when 11 is in the set. The frozen edge is solid, and wins when both fall together.
  const auto rule = [&](bool frozen, bool page_break, const QLineF& line) {
    painter.setPen(QPen(Qt::darkGray, 1, frozen ? Qt::SolidLine : Qt::DashLine));
    if (frozen || page_break) painter.drawLine(line);
  };
  for (const PaintedBand& row : rows)
    rule(row.index == sheet.fixed_rows, sheet.row_breaks.contains(row.index + 1),
         QLineF(0, row.End(), width(), row.End()));
  for (const PaintedBand& col : cols)
    rule(col.index == sheet.fixed_cols, sheet.col_breaks.contains(col.index + 1),
         QLineF(col.End(), 0, col.End(), height()));

  const auto [row1, col1, row2, col2] = book_.GetSelection();
  QColor mark = palette().color(QPalette::Active, QPalette::Highlight);
  painter.setPen(QPen(mark, 2));
  if (const QRect focus = CellRect(book_.Row(), book_.Col()); !focus.isEmpty()) painter.drawRect(focus);
  // Nearly transparent, so the cells show through. A single selected cell gets the outline alone.
  mark.setAlpha(45);
  if (row1 != row2 || col1 != col2)
    painter.fillRect(BoxOf(Extent(rows, row1, row2), Extent(cols, col1, col2)), mark);
}

void BookView::PaintHeadings(QPainter& painter, const PaintedBands& rows, const PaintedBands& cols) const {
  const QSizeF size = HeadingSize();
  const CellRange& selection = book_.GetSelection();
  const auto draw = [&](const QRectF& box, const QString& text, bool selected) {
    painter.setPen(palette().window().color().darker(120));
    // A factor of 100 leaves the colour as it is; 112 makes selected headings slightly darker.
    painter.setBrush(palette().window().color().darker(selected ? 112 : 100));
    painter.drawRect(box);
    painter.setPen(palette().windowText().color());
    painter.drawText(box, Qt::AlignCenter, text);
  };
  for (const PaintedBand& row : rows)
    draw({0, row.start, size.width(), row.size}, QString::number(row.index),
         row.index >= selection.row1 && row.index <= selection.row2);
  for (const PaintedBand& col : cols)
    draw({col.start, 0, col.size, size.height()}, LettersOfColumn(col.index),
         col.index >= selection.col1 && col.index <= selection.col2);
  draw({{}, size}, {}, false);
}

bool BookView::viewportEvent(QEvent* event) {
  // Starts as true, so an event whose handler did not get as far as returning a value is not
  // passed on to the base class.
  bool handled = true;
  Guarded([&] { handled = HandleViewportEvent(*event); });
  return handled || QAbstractScrollArea::viewportEvent(event);
}

bool BookView::HandleViewportEvent(QEvent& event) {
  switch (event.type()) {
    case QEvent::Paint:
      Paint();
      return true;
    case QEvent::MouseButtonPress:
      MousePressed(static_cast<QMouseEvent&>(event));
      return true;
    case QEvent::MouseMove:
      MouseMoved(static_cast<QMouseEvent&>(event));
      return true;
    case QEvent::MouseButtonDblClick:
      DoubleClicked(static_cast<QMouseEvent&>(event));
      return true;
    case QEvent::ContextMenu:
      ShowCellMenu(static_cast<QContextMenuEvent&>(event).globalPos());
      return true;
    // False here and for Leave lets the base class handle the event as well.
    case QEvent::Resize:
      ShowChanges();
      return false;
    case QEvent::Leave:
      // Row 0 and column 0 are what the heading corner reports too: no cell is under the mouse.
      if (book_.MouseMoveEvent) book_.MouseMoveEvent(0, 0);
      return false;
    default:
      return false;
  }
}

void BookView::MousePressed(const QMouseEvent& mouse) {
  EndEdit(true);
  if (book_.OnMouseDown) book_.OnMouseDown();
  // Set anew on every press, as MouseMoved reads it to tell a width drag from a selection drag.
  dragged_column_ = ColumnEdgeAt(mouse.position());
  if (dragged_column_ != 0) return;
  const QPoint cell = CellAt(mouse.position());
  // A right click inside the selection leaves it alone, so the menu that follows acts on the whole
  // block. QRect takes both corner cells as inside.
  const auto [row1, col1, row2, col2] = book_.GetSelection();
  if (mouse.button() == Qt::RightButton && QRect(QPoint(col1, row1), QPoint(col2, row2)).contains(cell))
    return;
  Select(cell, mouse.modifiers().testFlag(Qt::ShiftModifier));
}

void BookView::MouseMoved(const QMouseEvent& mouse) {
  const QPoint cell = CellAt(mouse.position());
  if (!mouse.buttons().testFlag(Qt::LeftButton)) {
    viewport()->setCursor(ColumnEdgeAt(mouse.position()) != 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    if (book_.MouseMoveEvent) book_.MouseMoveEvent(cell.y(), cell.x());
  } else if (dragged_column_ != 0) {
    const double pixels =
        mouse.position().x() - Extent(VisibleCols(), dragged_column_, dragged_column_).start;
    // Undoes the view scale, so the stored width does not depend on it: 150 pixels at a scale of
    // 200 are stored as 75 pixels' worth of units.
    const double unzoomed = std::max<double>(pixels, kEdgeReach) * 100 / book_.ViewScale();
    book_.CurrentSheet().EditColumn(dragged_column_).width = qRound(unzoomed * BookColumn::kUnitsPerPixel);
    viewport()->update();
  } else {
    // Each mouse move below the viewport scrolls one row further, letting a drag select more than
    // is visible.
    if (mouse.position().y() > viewport()->height()) verticalScrollBar()->setValue(TopRow() + 1);
    Select(cell, true);
  }
}

void BookView::DoubleClicked(const QMouseEvent& mouse) {
  const QPoint cell = CellAt(mouse.position());
  if (const int col = ColumnEdgeAt(mouse.position())) {
    // The qualified name bypasses the override of the modern book, which ignores its arguments and
    // does nothing once the sheet is fitted.
    book_.IRaporBook::SetColWidthAuto(-1, col, 0, col);
    ShowChanges();
  } else if (cell.x() > 0 && cell.y() > 0) {
    Select(cell, false);
    if (book_.OnRaporBookDblClick) book_.OnRaporBookDblClick(cell.y(), cell.x());
  }
}

// A heading selects its whole row or column.
void BookView::Select(QPoint cell, bool extend) {
  // Extending holds the focus and moves the other corner to the cell; otherwise both are the cell.
  const QPoint focus = extend ? QPoint(book_.Col(), book_.Row()) : cell;
  // A 0 in the cell marks a heading, and the start is then passed as -1: a click on the heading of
  // row 5 passes 5, -1, 5, 0.
  book_.SetSelection(cell.y() == 0 ? -1 : focus.y(), cell.x() == 0 ? -1 : focus.x(), cell.y(), cell.x());
  // Set after SetSelection, so the focus stays where the selection began: extending from row 8 up
  // to row 3 leaves it on 8. A heading click focuses row or column 1.
  book_.row_ = std::max(focus.y(), 1);
  book_.col_ = std::max(focus.x(), 1);
  // The next Shift with an arrow key moves on from here, not from the focus.
  far_corner_ = {std::max(cell.x(), 1), std::max(cell.y(), 1)};
  viewport()->update();
}

void BookView::GoTo(int row, int col, bool extend) {
  // Callers may pass positions outside the sheet: Page Up near the top gives a negative row, which
  // becomes 1.
  row = std::clamp(row, 1, std::max(book_.MaxRow, book_.LastRow()));
  col = std::clamp(col, 1, std::max(book_.MaxCol, book_.LastCol()));
  ShowChanges();
  Select({col, row}, extend);
  Reveal(*verticalScrollBar(), row, book_.FixedRows(), viewport()->height(),
         [this] { return VisibleRows(); });
  Reveal(*horizontalScrollBar(), col, book_.FixedCols(), viewport()->width(),
         [this] { return VisibleCols(); });
}

bool BookView::WantsKey(const QKeyEvent& key) const {
  // Qt numbers Home, End, the four arrows, Page Up and Page Down in one unbroken run, so the two
  // comparisons cover them all.
  return key.key() >= Qt::Key_Home && key.key() <= Qt::Key_PageDown;
}

bool BookView::Navigate(const QKeyEvent& key) {
  const bool extend = key.modifiers().testFlag(Qt::ShiftModifier);
  const bool far = key.modifiers().testFlag(Qt::ControlModifier);
  const int page = verticalScrollBar()->pageStep();
  // With Shift held the far corner moves, otherwise the focus does.
  const QPoint from = extend ? far_corner_ : QPoint(book_.Col(), book_.Row());
  int row = from.y();
  int col = from.x();
  switch (key.key()) {
    case Qt::Key_Up:
      row = far ? 1 : row - 1;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
      row = far ? book_.LastRow() : row + 1;
      break;
    case Qt::Key_Left:
      col = far ? 1 : col - 1;
      break;
    case Qt::Key_Right:
      col = far ? book_.LastCol() : col + 1;
      break;
    case Qt::Key_PageUp:
      row -= page;
      break;
    case Qt::Key_PageDown:
      row += page;
      break;
    case Qt::Key_Home:
      col = 1, row = far ? 1 : row;
      break;
    case Qt::Key_End:
      col = book_.LastCol(), row = far ? book_.LastRow() : row;
      break;
    default:
      return false;
  }
  // Hidden rows and columns are stepped over in the direction of travel: with 5 to 7 hidden, Down
  // from 4 lands on 8. An axis that did not move is left as it is.
  const BookSheet& sheet = book_.CurrentSheet();
  while (row != from.y() && sheet.hidden_rows.contains(row)) row += row > from.y() ? 1 : -1;
  while (col != from.x() && sheet.ColumnAt(col).hidden) col += col > from.x() ? 1 : -1;
  GoTo(row, col, extend);
  return true;
}

bool BookView::KeyDown(const QKeyEvent& key) {
  // While a cell is being edited, its editor handles the keys through OnKeyDown.
  if (editor_) return false;
  if (Navigate(key)) return true;
  // Control and Alt combinations are left out, so shortcuts do not start an edit.
  const bool typed = !key.text().isEmpty() && key.text()[0].isPrint() &&
                     !key.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
  if (IsKey(key, Qt::Key_A, Qt::ControlModifier)) {
    // Cell 0, 0 is the heading corner, which selects all rows and columns.
    Select({0, 0}, false);
  } else if (IsKey(key, Qt::Key_Delete)) {
    if (book_.AllowDelete) book_.EditClear(ctValues);
  } else if (IsKey(key, Qt::Key_F2)) {
    QString formula = book_.FormulaRC(book_.Row(), book_.Col());
    // Shows the formula with the user's separators: "SUM(A1,1.5)" becomes "SUM(A1;1,5)". Commas
    // must go first, or the new decimal commas would turn into semicolons as well.
    if (FormatSettings().DecimalSeparator == ',') formula.replace(',', ';').replace('.', ',');
    BeginEdit(formula.isEmpty() ? book_.TextRC(book_.Row(), book_.Col()) : formula);
  } else if (typed) {
    BeginEdit(key.text());
  } else {
    return TControl::KeyDown(key);
  }
  return true;
}

void BookView::BeginEdit(const QString& text) {
  if (!book_.AllowInCellEditing) return;
  // Scrolls before the editor exists, because a scroll closes an open one, and CellRect is empty
  // for a cell out of view.
  GoTo(book_.Row(), book_.Col());
  // Kept apart from the focus, which may have moved by the time the text is stored.
  edited_cell_ = {book_.Col(), book_.Row()};
  auto* editor = new CellEditor(text, viewport());
  editor_ = editor;
  editor->setFrame(false);
  // One pixel in on each side leaves the cell's outline in sight.
  editor->setGeometry(CellRect(book_.Row(), book_.Col()).adjusted(1, 1, -1, -1));
  editor->OnKeyDown = [this](const QKeyEvent& key) {
    const bool ends = IsKey(key, Qt::Key_Return) || IsKey(key, Qt::Key_Up) || IsKey(key, Qt::Key_Down);
    if (!ends && !IsKey(key, Qt::Key_Escape)) return false;
    // The text is stored before the focus moves on; Escape drops it and stays on the cell.
    EndEdit(ends);
    if (ends) Navigate(key);
    return true;
  };
  // Also emitted when the editor loses the focus, so clicking elsewhere keeps the text.
  Connect(editor, &QLineEdit::editingFinished, this, [this] { EndEdit(true); });
  editor->show();
  editor->setFocus();
}

void BookView::EndEdit(bool keep) {
  // Emptied first, because moving the focus or hiding the editor can emit editingFinished and call
  // this again; the second call then finds no editor and returns.
  QLineEdit* editor = std::exchange(editor_, nullptr);
  if (!editor) return;
  if (editor->hasFocus()) setFocus();
  editor->hide();
  // Deletion waits for the event loop, as this may run inside the editor's own key handler or
  // signal. Its text can still be read below.
  editor->deleteLater();
  if (!keep) return;
  book_.EnterValue(edited_cell_.y(), edited_cell_.x(), editor->text());
  book_.EndUpdate();
}

void BookView::ShowCellMenu(QPoint screen_position) {
  using namespace book_text;
  auto* menu = new TPopupMenu(this, "CellMenu");
  // popup returns while the menu is still open, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const auto add = [&](TPopupMenu* to, int caption, bool allowed, TNotifyEvent handler) {
    // Without edit rights every command is greyed, even copying; with them, the book's own
    // switches decide.
    to->Add({}, GetMessageText(caption), std::move(handler))->setEnabled(allowed && book_.HasEditRight());
  };
  add(menu, kCut, book_.AllowDelete, [this] { book_.EditCut(); });
  add(menu, kCopy, true, [this] { book_.EditCopy(); });
  add(menu, kPaste, book_.AllowInCellEditing, [this] { book_.EditPaste(); });
  menu->addSeparator();
  TPopupMenu* insert = menu->AddSubMenu({}, GetMessageText(kInsert));
  add(insert, kRow, book_.AllowInCellEditing, [this] { book_.InsertRow(); });
  add(insert, kColumn, book_.AllowInCellEditing, [this] { book_.InsertColumn(); });
  TPopupMenu* remove = menu->AddSubMenu({}, GetMessageText(kDelete));
  add(remove, kRow, book_.AllowDelete, [this] { book_.DeleteRows(); });
  add(remove, kColumn, book_.AllowDelete, [this] { book_.DeleteColumns(); });
  add(menu, kClearContents, book_.AllowDelete, [this] { book_.EditClear(ctValues); });
  menu->addSeparator();
  add(menu, kFormatCells, true, [this] { book_.FormatCellsDlg(); });
  menu->popup(screen_position);
}

void BookView::RenameSheet(int sheet) {
  // Qt reports tab -1 for a double click beside the tabs, which arrives here as sheet 0.
  if (sheet < 1 || !book_.AllowEditHeaders) return;
  const QString name =
      ShowInputBox({.caption = GetMessageText(book_text::kRename), .initial = book_.SheetName(sheet)})
          .toString();
  // A blank answer leaves the name as it was, and outer spaces are dropped.
  if (!name.trimmed().isEmpty()) book_.SetSheetName(sheet, name.trimmed());
}
