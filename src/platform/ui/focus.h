#pragma once

#include <vector>

class QWidget;

// Moving the focus. Use these, not QWidget::setFocus: they run the exit handlers (see TControl) before the
// focus moves. Each form remembers its own focus.

// Whether the control is enabled and not hidden. A page that is merely not the current one hides nothing.
bool CanFocus(const QWidget* control);

// Focuses the control, or the first tab stop inside it, bringing its page to the front. False when it cannot
// take the focus or an exit handler refused; that handler's error has been reported by then.
bool SetFocus(QWidget* control);

// Moves to the tab stop after, or before, the focused control of the form that holds the widget.
bool SelectNext(QWidget* inside, bool forward = true);

// Finishes the focused control as leaving it would, but keeps the focus there; it is entered anew when the
// user goes on typing. False when its exit handler refused.
bool CommitActiveControl(QWidget* inside);

// The focused control of the form that holds the widget; null when it has none.
QWidget* ActiveControlOf(const QWidget* inside);

// For an exit handler: the control that the focus is going to; null at any other time.
QWidget* FocusDestination(const QWidget* inside);
// For an exit handler: whether the focus goes to a tab stop of the container that comes before the control,
// as Shift+Tab or a click further up does.
bool FocusGoesBack(QWidget& container, const QWidget& from);

// The focused control of the active form or window.
QWidget* ScreenActiveControl();

// The controls inside the container that Tab visits, in the order in which the layouts hold them, unless
// SetTabOrder placed them otherwise.
std::vector<QWidget*> TabStops(QWidget& container);

// The control's place among those of its parent's children that Tab visits or enters; -1 without a parent.
int TabOrderOf(const QWidget& control);
// Puts the control at that place among them; the others keep their order around it.
void SetTabOrder(QWidget& control, int position);

// Starts watching the application's keys, clicks and focus. Every TForm does so; calling again is harmless.
void InstallFocusController();
