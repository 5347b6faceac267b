/*
 * Lays a real control over one cell of a string grid at a time and carries text between the two.
 * MakeCellReadyToUse opens a cell, and Close ends the edit by discarding the text, keeping it, or
 * keeping it and moving on. Keys, focus changes and cursor moves lead to Close, and open_ with
 * open_col_ and open_row_ tells what is being edited. Both methods move the focus themselves, so
 * they hold switching_ meanwhile to keep those moves from closing the control again.
 */
#include "controls/grids/composite_grid.h"

#include <QClipboard>
#include <QTableView>

#include "platform/base/exception.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/focus.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/node.h"

namespace {

bool EndsEditing(const QKeyEvent& key) {
  return IsKey(key, Qt::Key_Tab) || IsKey(key, Qt::Key_Return) || IsKey(key, Qt::Key_Escape);
}

const QWidget* RootOf(const QWidget& widget) {
  const TForm* form = ParentForm(&widget);
  return form ? form : widget.window();
}

}  // namespace

TKavCompGrid::TKavCompGrid(QWidget* parent) : TStrGrid(parent) {
  focus_watch_ = Connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* to) {
    // The exit handlers, which may refuse the move, have not run yet.
    if (open_ && to && !switching_) PostCall(this, [this] { FocusMoved(QApplication::focusWidget()); });
  });
}

// Qt itself would drop the connection only in the QObject destructor, when open_ is already gone;
// a focus change while the child widgets are destroyed would then reach a dead member.
TKavCompGrid::~TKavCompGrid() { disconnect(focus_watch_); }

void TKavCompGrid::SetColumnControl(int column, QWidget* control) {
  if (control == this) throw Exception("Cannot set circular reference object");
  controls_[column] = control;
  if (!control) return;
  control->setParent(Table().viewport());
  control->hide();
}

// A control named by OnFindControl comes first, and null falls back to the column's own. The map
// counts declared columns without the fixed ones: with FixedCols 1, col 3 looks up key 2.
QWidget* TKavCompGrid::ControlOfColumn(int col) const {
  if (QWidget* named = OnFindControl ? OnFindControl(col) : nullptr) return named;
  const auto own = controls_.find(col - FixedCols);
  return own == controls_.end() ? nullptr : own->second.data();
}

void TKavCompGrid::MakeCellReadyToUse(int col, int row) {
  // Closing may fail because the open control refuses to give up the focus. open_ is then still
  // set, and the test below leaves the new cell closed.
  ClearActiveControl();
  QWidget* control = ControlOfColumn(col);
  if (open_ || !control || (OnCheckDataValue && !OnCheckDataValue(col, row))) return;
  const QScopedValueRollback switching(switching_, true);
  SetRow(row);
  SetCol(col);
  open_ = control;
  open_col_ = col;
  open_row_ = row;

  if (control->parentWidget() != Table().viewport()) control->setParent(Table().viewport());
  // The focus may lie in an inner part of the control, so the parts are watched too. Parts in a
  // window of their own, such as a drop-down list, keep Enter, Tab and Escape for themselves.
  control->installEventFilter(this);
  for (QWidget* part : control->findChildren<QWidget*>())
    if (part->window() == window()) part->installEventFilter(this);
  control->setAutoFillBackground(true);
  // Whatever width the control would like on a form, here it has the cell's.
  for (QWidget* part : {control, &PrincipalOf(*control)}) {
    part->setMinimumSize(1, 1);
    part->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  // Places the control over its cell before it is shown.
  ViewChanged();
  control->show();
  if (OnGetDataValue)
    OnGetDataValue(col, row, GetKavCells(col, row));
  else
    SetControlText(PrincipalOf(*control), GetKavCells(col, row));
  SetFocus(&PrincipalOf(*control));
}

void TKavCompGrid::Close(Closing how) {
  if (!open_ || switching_) return;
  const QScopedValueRollback switching(switching_, true);
  const bool has_focus = open_ == ActiveControlOf(this) || open_->isAncestorOf(ActiveControlOf(this));
  if (how == Closing::kDiscard) {
    // A hidden control is left without its exit handler, which might refuse what is being thrown away.
    std::exchange(open_, nullptr)->hide();
    if (has_focus) SetFocus(this);
    return;
  }
  // Moving the focus to the grid runs the control's exit handler. If that refuses, the control
  // stays open and the cell keeps its old text.
  if (has_focus && !SetFocus(this)) return;

  // With OnSetDataValue the text starts as the cell's present one, so a handler that leaves it
  // alone changes nothing. Otherwise the control's text is read here, while open_ still points to
  // it.
  QString text = OnSetDataValue ? GetKavCells(open_col_, open_row_) : GetControlText(&PrincipalOf(*open_));
  std::exchange(open_, nullptr)->hide();
  if (OnSetDataValue) OnSetDataValue(open_col_, open_row_, text);
  // The handler may have removed rows, and the cell with them.
  if (open_row_ >= RowCount()) return;
  SetKavCells(open_col_, open_row_, text);
  if (how == Closing::kKeepAndMoveOn) MoveToNextControl(open_col_, open_row_);
}

void TKavCompGrid::MoveToNextControl(int col, int row) {
  // Looks at no more than ColumnCount cells, so it ends even if no column qualifies, and the
  // cursor then stays. With ColCount 4 and FixedCols 1, column 3 of row 2 is followed by column 1
  // of row 3, or of kDataRowStart if row 2 was the last.
  for (int step = 0; step < ColumnCount(); ++step) {
    if (++col >= ColCount()) {
      col = FixedCols;
      row = row + 1 < RowCount() ? row + 1 : kDataRowStart;
    }
    const GridColumn& column = ColumnAt(col - FixedCols);
    if (!column.ColVisible || !column.ColEnabled || column.Width < 0 || !ControlOfColumn(col)) continue;
    SetRow(row);
    return SetCol(col);
  }
}

void TKavCompGrid::ClearActiveControl() { Close(Closing::kKeep); }

void TKavCompGrid::SetValue(const QString& text) {
  if (!open_) MakeCellReadyToUse(Col(), Row());
  if (open_) SetControlText(PrincipalOf(*open_), text);
}

void TKavCompGrid::SetText(const QString& text) {
  // An edit in progress is dropped first, so that the new text goes through a freshly opened
  // control. If the cell does not open, the two calls below do nothing.
  Close(Closing::kDiscard);
  SetValue(text);
  Close(Closing::kKeepAndMoveOn);
}

// A lookup or a message box over the form leaves the control open, for the user comes back to it.
void TKavCompGrid::FocusMoved(const QWidget* to) {
  if (!open_ || !to || to == open_ || open_->isAncestorOf(to)) return;
  if (RootOf(*to) == RootOf(*this))
    Close(Closing::kKeep);
  else if (!to->window()->isModal() && to->window()->windowType() != Qt::Popup)
    Close(Closing::kDiscard);
}

void TKavCompGrid::FocusedCellChanged() {
  // Acts only when the cursor has really left the open cell.
  if (open_ && (Col() != open_col_ || Row() != open_row_)) ClearActiveControl();
}

void TKavCompGrid::ViewChanged() {
  // Cells are counted here with the heading rows and fixed columns, while CellRect takes them
  // without.
  if (open_) open_->setGeometry(CellRect(open_row_ - kDataRowStart, open_col_ - FixedCols));
}

void TKavCompGrid::DblClick() {
  TStrGrid::DblClick();
  if (!open_) MakeCellReadyToUse(Col(), Row());
}

bool TKavCompGrid::WantsKey(const QKeyEvent& key) const {
  if (open_) return EndsEditing(key);
  return IsKey(key, Qt::Key_F2) ? ControlOfColumn(Col()) != nullptr : TStrGrid::WantsKey(key);
}

bool TKavCompGrid::TableKeyDown(const QKeyEvent& key) {
  // What the open control leaves unused must not move the cursor under it.
  if (open_) return true;
  if (key.matches(QKeySequence::Paste))
    SetValue(QGuiApplication::clipboard()->text().trimmed());
  else if ((IsKey(key, Qt::Key_F2) || IsKey(key, Qt::Key_Space)) && ControlOfColumn(Col()))
    MakeCellReadyToUse(Col(), Row());
  else
    return TStrGrid::TableKeyDown(key);
  return true;
}

void TKavCompGrid::TextTyped(const QString& text) {
  // The key that opened the cell is sent on to the control, so the first letter is not lost. For
  // "a" the key code is that of "A", as Qt's key codes for letters are, while the text stays "a".
  // The text must not be empty.
  MakeCellReadyToUse(Col(), Row());
  if (!open_ || !open_->focusWidget()) return;
  QKeyEvent typed(QEvent::KeyPress, text[0].toUpper().unicode(), Qt::NoModifier, text);
  QCoreApplication::sendEvent(open_->focusWidget(), &typed);
}

bool TKavCompGrid::eventFilter(QObject* watched, QEvent* event) {
  if (!open_ || event->type() != QEvent::KeyPress || !EndsEditing(*static_cast<QKeyEvent*>(event)))
    return TStrGrid::eventFilter(watched, event);
  const bool discards = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
  Guarded([&] { Close(discards ? Closing::kDiscard : Closing::kKeepAndMoveOn); });
  // The key is swallowed even if the control refused to close, so the control does not act on it
  // as well.
  return true;
}
