/*
 * Moves the focus between controls and runs their exit and enter handlers on the way. A Scope for
 * each form or window holds the active control and the list of entered widgets, outermost first.
 * Keys, clicks and shortcuts come in through an application-wide event filter and Qt's own focus
 * changes through focusChanged. Move leaves entered widgets from the inside out until one holds
 * the destination; Arrive then gives the focus and enters the new widgets from the outside in. A
 * handler may itself move the focus, so Move and Commit count up Scope::moves, and a step that
 * finds the number changed yields to the newer move.
 */
#include "platform/ui/focus_controller.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>

#include "platform/base/scope_exit.h"
#include "platform/ui/focus.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"

namespace {

// The widget and those around it, innermost first, without the form.
QList<QWidget*> ChainOf(QWidget& widget) {
  QList<QWidget*> chain;
  // For the form itself the chain is empty.
  const QWidget* root = &FocusRootOf(widget);
  for (QWidget* link = &widget; link != root; link = link->parentWidget()) chain.append(link);
  return chain;
}

bool Holds(const QWidget* container, const QWidget* widget) {
  return container && widget && (container == widget || container->isAncestorOf(widget));
}

bool IsUsable(const QWidget* control) { return control && control->isVisible() && control->isEnabled(); }

void RevealPagesOf(QWidget& control) {
  for (QWidget* link : ChainOf(control)) {
    auto* stack = qobject_cast<QStackedWidget*>(link->parentWidget());
    if (!stack || stack->currentWidget() == link) continue;
    // A tab widget's page is changed through the tab widget, so that its tab bar follows.
    if (auto* pages = qobject_cast<QTabWidget*>(stack->parentWidget()))
      pages->setCurrentWidget(link);
    else
      stack->setCurrentWidget(link);
  }
}

QWidget* WidgetUnder(const QWindow& window, const QMouseEvent& press) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() != &window) continue;
    QWidget* child = top->childAt(press.position().toPoint());
    return child ? child : top;
  }
  return nullptr;
}

QWidget* FocusTakenByClickOn(QWidget& clicked) {
  // Looks outwards, as Qt does for a click, for the first enabled widget that takes focus by
  // clicking, then follows its proxies to the one that really gets it.
  for (QWidget* link : ChainOf(clicked)) {
    if (!link->isEnabled() || !(link->focusPolicy() & Qt::ClickFocus)) continue;
    while (link->focusProxy()) link = link->focusProxy();
    return link;
  }
  return nullptr;
}

// A key that its receiver ignores travels on through the parents; only the first delivery counts.
bool IsFirstReceiver(const QWidget& widget) {
  const QWidget* focused = widget.window()->focusWidget();
  return focused ? focused == &widget : widget.isWindow();
}

// Plain Qt editors and views cannot say so through TControl::WantsKey. A browser's page follows its focused
// link on Enter; its engine is a plug-in, known here by name only.
bool UsesEnterItself(QWidget& widget) {
  return std::ranges::any_of(ChainOf(widget), [](QWidget* link) {
    return !dynamic_cast<TControl*>(link) &&
           (dynamic_cast<QAbstractItemView*>(link) || dynamic_cast<QPlainTextEdit*>(link) ||
            dynamic_cast<QTextEdit*>(link) || link->inherits("QWebEngineView"));
  });
}

QPushButton* DefaultButtonOf(const QWidget& form) {
  // The check of the root leaves out default buttons that belong to another form nested in this
  // one.
  for (QPushButton* button : form.findChildren<QPushButton*>())
    if (button->isDefault() && IsUsable(button) && &FocusRootOf(*button) == &form) return button;
  return nullptr;
}

}  // namespace

FocusController& FocusController::Instance() {
  // The application owns the controller. Once it has deleted it, the pointer reads null and the
  // next call makes a new one.
  static QPointer<FocusController> instance;
  if (!instance) instance = new FocusController;
  return *instance;
}

FocusController::FocusController() : QObject(qApp) {
  qApp->installEventFilter(this);
  Connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMovedByQt(now); });
}

std::shared_ptr<FocusController::Scope> FocusController::ScopeOf(const QWidget& widget) {
  QWidget* root = &FocusRootOf(widget);
  std::shared_ptr<Scope>& scope = scopes_[root];
  if (!scope) {
    scope = std::make_shared<Scope>();
    scope->root = root;
    // A handler may destroy the form in the middle of a move. The entry goes then, but callers
    // hold a shared pointer, so the scope itself lives on with a null root until they are done.
    connect(root, &QObject::destroyed, this, [this, root] { scopes_.remove(root); });
  }
  return scope;
}

QWidget* FocusController::ActiveControl(const QWidget& inside) {
  // Looks the scope up without creating one, so a mere question leaves no entry behind.
  const std::shared_ptr<Scope> scope = scopes_.value(&FocusRootOf(inside));
  return scope ? scope->active.data() : nullptr;
}

QWidget* FocusController::ExitDestination(const QWidget& inside) {
  const std::shared_ptr<Scope> scope = scopes_.value(&FocusRootOf(inside));
  return scope && scope->exits_running > 0 ? scope->destination.data() : nullptr;
}

bool FocusController::MoveTo(QWidget& control, Qt::FocusReason reason) {
  // Held weakly and checked at each call: an exit handler may have deleted, hidden or disabled the
  // control, which ends the move.
  const auto destination = [wanted = QPointer(&control)] {
    return CanFocus(wanted) ? wanted.data() : nullptr;
  };
  return Move(*ScopeOf(control), destination, reason, false);
}

bool FocusController::MoveToNeighbour(QWidget& inside, bool forward) {
  const std::shared_ptr<Scope> scope = ScopeOf(inside);
  // The starting point is copied, so the neighbour is still counted from the control being left if
  // the active one changes meanwhile.
  const auto destination = [&scope, forward, from = scope->active] {
    return scope->root ? NeighbourStop(*scope->root, from, forward) : nullptr;
  };
  return Move(*scope, destination, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason, true);
}

// The destination is asked again after each exit, because a handler may enable or disable the next controls.
bool FocusController::Move(Scope& scope, const Destination& destination, Qt::FocusReason reason,
                           bool always_exit) {
  QPointer<QWidget> to = destination();
  if (!to) return false;
  const int move = ++scope.moves;
  const QPointer<QWidget> from = scope.active;
  // Where a form has a single stop, Tab leads back to the same control. It is then still left and
  // entered again, once, so that its handlers run; a control that is not the innermost one entered
  // is exempt.
  always_exit = always_exit && to == from && !scope.entered.isEmpty() && scope.entered.last() == from;

  // With Panel and Edit1 entered, a move to Edit2 in the same Panel leaves Edit1 only, because
  // Panel holds the destination.
  while (to && !scope.entered.isEmpty() && (always_exit || !Holds(scope.entered.last(), to))) {
    always_exit = false;
    scope.destination = to;
    const bool agreed = ExitInnermost(scope);
    // The handler began a move of its own, which has already settled the focus. This one counts as
    // done only if it ended at the same control.
    if (scope.moves != move) return agreed && scope.active == to;
    to = agreed ? destination() : nullptr;
  }

  const bool moved = to;
  // After a refusal the focus returns to the old control, or to the stop after it when the old one
  // can no longer take it.
  if (!moved) to = CanFocus(from) || !scope.root ? from.data() : NeighbourStop(*scope.root, from, true);
  if (to) Arrive(scope, *to, moved ? reason : Qt::OtherFocusReason);
  return moved;
}

bool FocusController::Commit(QWidget& inside) {
  const std::shared_ptr<Scope> scope = ScopeOf(inside);
  // The innermost entered widget is not the active control when that was committed before and
  // nothing has been typed since, so its exit handler does not run twice.
  if (!scope->active || scope->entered.isEmpty() || scope->entered.last() != scope->active) return true;
  const int move = ++scope->moves;
  const QPointer<QWidget> committed = scope->active;
  scope->destination = committed;
  const bool agreed = ExitInnermost(*scope);
  if (!scope->root) return agreed;
  // A handler that focuses its own control again has refused, as it has when the user tries to leave.
  if (scope->moves != move) return agreed && scope->active != committed;
  // Puts the control back into the entered list, from which ExitInnermost took it.
  if (!agreed && CanFocus(scope->active)) Arrive(*scope, *scope->active, Qt::OtherFocusReason);
  // The handler may have disabled or hidden its own control, and the focus then needs another
  // place.
  if (!IsUsable(scope->active)) SettleLater(*scope->root);
  return agreed;
}

bool FocusController::ExitInnermost(Scope& scope) {
  // Taken off before its handler runs, so that a move started by the handler does not leave the
  // same widget again.
  const QPointer<QWidget> widget = scope.entered.takeLast();
  TControl* control = FindControl(widget);
  if (!control) return true;

  const int move = scope.moves;
  bool agreed = true;
  // A control that is hidden or disabled by now is not asked and so cannot refuse, but it is still
  // told below that the focus left.
  if (CanFocus(widget)) {
    // A counter rather than a flag, since a handler's own move can run further exits inside this
    // one. ExitDestination answers only while it is above zero.
    const QScopedValueRollback running(scope.exits_running, scope.exits_running + 1);
    agreed = Guarded([control] { control->DoExit(); });
  }
  // Without a newer move, the control stays if it refused and can still take the focus. After one,
  // what counts is whether that move entered it again.
  const bool stays = scope.moves == move ? !agreed && CanFocus(widget) : scope.entered.contains(widget);
  if (widget && !stays) {
    control->entered_ = false;
    Guarded([control] { control->FocusLeft(); });
  }
  return agreed;
}

void FocusController::Arrive(Scope& scope, QWidget& control, Qt::FocusReason reason) {
  const int move = scope.moves;
  const QPointer<QWidget> previous = scope.active;
  const QPointer<QWidget> arrived = &control;
  Give(scope, control, reason);
  // Bringing a page to the front or setting the focus can run code that starts another move, which
  // then does the entering.
  if (scope.moves != move) return;

  auto* form = dynamic_cast<TForm*>(scope.root.data());
  if (form && previous != arrived) Guarded([&] { form->FocusChanged(previous, arrived); });

  const QList<QWidget*> chain = ChainOf(control);
  // Goes from the outermost widget inwards, which keeps the entered list in the order that
  // ExitInnermost relies on. Containers already entered stay as they are.
  for (auto link = chain.rbegin(); link != chain.rend() && arrived && scope.moves == move; ++link) {
    if (!scope.entered.contains(*link)) scope.entered.append(*link);
    TControl* entering = FindControl(*link);
    // A control whose exit was refused still has entered_ set, so coming back to it does not run
    // DoEnter again.
    if (entering && !std::exchange(entering->entered_, true)) Guarded([entering] { entering->DoEnter(); });
  }
}

void FocusController::Give(Scope& scope, QWidget& control, Qt::FocusReason reason) {
  const int move = scope.moves;
  {
    // Switching pages makes Qt move the focus by itself; FocusMovedByQt ignores that while this is
    // set.
    const QScopedValueRollback giving(scope.giving, true);
    RevealPagesOf(control);
  }
  if (scope.moves != move) return;
  // Set before setFocus, so that FocusMovedByQt sees the active control arrive and starts no
  // second move.
  scope.active = &control;
  // A form behind another tab must not take the keyboard.
  if (!scope.root->isVisible()) return;
  control.setFocus(reason);
  // Qt selects the text of an edit that is tabbed into, but not in a window that has yet to become active.
  auto* edit = qobject_cast<QLineEdit*>(&control);
  if (edit && reason == Qt::TabFocusReason && edit->inputMask().isEmpty()) edit->selectAll();
}

void FocusController::Restore(QWidget& form) {
  const std::shared_ptr<Scope> scope = ScopeOf(form);
  // While an exit is running the active control is kept even if it cannot take the focus, because
  // the move in progress decides where to go.
  if (scope->active && (CanFocus(scope->active) || scope->exits_running > 0)) {
    // Qt's focus alone is put back here; no control was left, so no handlers run.
    if (form.isVisible()) scope->active->setFocus(Qt::ActiveWindowFocusReason);
  } else if (QWidget* stop = NeighbourStop(form, scope->active, true)) {
    MoveTo(*stop, Qt::TabFocusReason);
  } else if (form.isVisible()) {
    form.setFocus();
  }
}

void FocusController::SettleLater(QWidget& form) {
  // The posted call shares ownership of the scope, which thus outlives its entry in scopes_.
  PostCall(&form, [this, scope = ScopeOf(form)] { Settle(*scope); });
}

void FocusController::Settle(Scope& scope) {
  // Asked when the call runs, since the form may have been hidden or another exit begun after it
  // was posted.
  if (!scope.root->isVisible() || scope.exits_running > 0) return;
  if (dynamic_cast<TForm*>(scope.root.data()) && scope.root != ActiveForm()) return;
  if (IsUsable(scope.active)) return scope.active->setFocus();

  QWidget* chosen_by_qt = scope.root->focusWidget();
  // Qt's own choice is kept if it is a usable control; the form itself is not one, and the next
  // stop is taken instead.
  const bool fits = IsUsable(chosen_by_qt) && chosen_by_qt != scope.root;
  if (QWidget* successor = fits ? chosen_by_qt : NeighbourStop(*scope.root, scope.active, true))
    MoveTo(*successor, Qt::TabFocusReason);
  else
    scope.root->setFocus();
}

void FocusController::FocusMovedByQt(QWidget* now) {
  // Null means that no widget has the focus, as when another application comes to the front; the
  // scope keeps its active control for the return.
  if (!now) return;
  if (TForm* form = ParentForm(now); form && form != ActiveForm()) {
    if (form->in_transit_) return;
    if (form->IsOpen()) return form->ActivateForm();
  }
  const std::shared_ptr<Scope> scope = ScopeOf(*now);
  // These are moves made by this class, or focus on the bare form, which leaves no control.
  if (now == scope->active || now == scope->root || scope->giving) return;
  if (scope->exits_running > 0 && now == scope->destination) return;
  // Qt is in the middle of hiding or disabling something, which is no moment to run handlers.
  if (scope->active && !IsUsable(scope->active)) return SettleLater(*scope->root);
  MoveTo(*now, Qt::OtherFocusReason);
}

bool FocusController::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  if (!press && type != QEvent::KeyPress && type != QEvent::Shortcut) return false;

  // Stays true if the code below ends in an error, so the event is then swallowed rather than
  // acted on.
  bool used = true;
  Guarded([&] {
    auto* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    // Presses are caught at the window, before Qt passes them to a widget and moves the focus; the
    // exit handlers can thus still refuse.
    if (press && watched->isWindowType())
      used = RefusesPress(*static_cast<QWindow*>(watched), *static_cast<QMouseEvent*>(event));
    else if (widget && type == QEvent::KeyPress)
      used = IsFirstReceiver(*widget) && HandleKey(*widget, *static_cast<QKeyEvent*>(event));
    else if (widget && type == QEvent::Shortcut)
      used = RefusesShortcut(*widget);
    else
      used = widget && type == QEvent::MouseButtonDblClick && HandleDoubleClick(*widget);
  });
  return used;
}

bool FocusController::RefusesPress(const QWindow& window, const QMouseEvent& press) {
  if (QApplication::activePopupWidget()) return false;
  const QPointer<QWidget> clicked = WidgetUnder(window, press);
  if (!clicked) return false;
  if (TForm* form = ParentForm(clicked); form && form->IsOpen() && form != ActiveForm()) form->ActivateForm();

  // Activating the form may have deleted the clicked widget, so it is checked again.
  QWidget* target = clicked ? FocusTakenByClickOn(*clicked) : nullptr;
  if (!target || target == ActiveControl(*target)) return false;
  // Noted before handlers run, so that a button that did not show as down at the start is not
  // taken for one let go meanwhile.
  const bool held = QGuiApplication::mouseButtons() & press.button();
  if (!MoveTo(*target, Qt::MouseFocusReason)) return true;
  // If a handler showed a message, the button was let go meanwhile and this press would never end.
  return !clicked || ActiveControl(*target) != target ||
         (held && !(QGuiApplication::mouseButtons() & press.button()));
}

bool FocusController::RefusesShortcut(QWidget& widget) {
  // A button pressed by its shortcut first takes the focus, so the control being left is finished
  // before the button acts. If that is refused, the shortcut is swallowed.
  const bool takes_focus = dynamic_cast<QAbstractButton*>(&widget) && (widget.focusPolicy() & Qt::ClickFocus);
  return takes_focus && !MoveTo(widget, Qt::ShortcutFocusReason);
}

bool FocusController::HandleKey(QWidget& widget, const QKeyEvent& key) {
  const std::shared_ptr<Scope> scope = ScopeOf(widget);
  const bool types = !key.text().isEmpty() && key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab &&
                     key.key() != Qt::Key_Escape && !IsKey(key, Qt::Key_Return);
  // After Commit the control has the focus but is no longer entered. Typing a letter enters it
  // again, so that its exit handler will run at the next leave; Tab, Escape and Enter do not.
  if (types && scope->active == &widget && !scope->entered.contains(&widget) && scope->exits_running == 0)
    MoveTo(widget, Qt::OtherFocusReason);

  TControl* nearest = nullptr;
  bool wanted = false;
  for (QWidget* link : ChainOf(widget)) {
    TControl* control = FindControl(link);
    if (!nearest) nearest = control;
    wanted = wanted || (control && control->WantsKey(key));
  }

  // A key handler may delete the widget, as by closing its form. The key then counts as used and
  // nothing more is asked.
  const QPointer<QWidget> alive = &widget;
  TForm* form = ParentForm(&widget);
  // The form sees the key first unless a control in the chain wants it, then the innermost
  // TControl does, and Enter's own meaning comes last.
  if (form && !wanted && (form->KeyDown(key) || !alive)) return true;
  if (nearest && (nearest->KeyDown(key) || !alive)) return true;
  return form && !wanted && IsKey(key, Qt::Key_Return) && HandleEnter(widget);
}

bool FocusController::HandleEnter(QWidget& widget) {
  if (UsesEnterItself(widget)) return false;
  TForm& form = *ParentForm(&widget);
  // A tool button that Tab reaches is pressed by Enter, as a push button is.
  if (auto* tool = dynamic_cast<QToolButton*>(&widget); tool && tool->hasFocus()) {
    tool->click();
    return true;
  }
  // A focused push button goes before the form's default button.
  QPointer<QPushButton> button = dynamic_cast<QPushButton*>(&widget);
  if (!button) button = DefaultButtonOf(form);
  if (button) {
    // Moving to the button first runs the exit handlers, so a click does not act on unfinished
    // input. A refusal drops the click, yet Enter counts as used; a handler may also have deleted
    // the button.
    if (MoveTo(*button, Qt::TabFocusReason) && button) button->click();
    return true;
  }
  if (!form.EnterMovesFocus()) return false;
  // The form serves only to find the scope; the move starts from its active control.
  MoveToNeighbour(form, true);
  return true;
}

bool FocusController::HandleDoubleClick(QWidget& widget) {
  // A view's clicks go to its viewport.
  auto* area = dynamic_cast<QAbstractScrollArea*>(widget.parentWidget());
  const TControl* control = FindControl(area && area->viewport() == &widget ? area : &widget);
  if (!control || !control->OnDblClick || !widget.isEnabled()) return false;
  Fire(control->OnDblClick);
  return true;
}
