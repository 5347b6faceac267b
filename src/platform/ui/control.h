#pragma once

#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;

using TNotifyEvent = std::function<void()>;

// Returns true when it has used the key, which then goes no further.
using TKeyEvent = std::function<bool(const QKeyEvent&)>;

// What a widget mixes in to take part in focus and key handling. All of it is called inside the guard.
class TControl {
 public:
  virtual ~TControl();

  TNotifyEvent OnEnter;
  // Runs before the focus moves on. Throwing, or setting the focus elsewhere, stops the move and the click
  // that asked for it. Switching windows and opening a pop-up are no exit.
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TNotifyEvent OnDblClick;

  // The message number of the caption, when it came from one.
  int Tag = 0;

  // Whether the form's focus lies in this control, even while another window is active.
  bool Entered() const { return entered_; }

  // True keeps a key from the form: the Enter of a memo, the Esc of an edit with typing to undo.
  virtual bool WantsKey(const QKeyEvent& key) const;

  // Sees a key after the form and before the widget's own handling; true when it has used it.
  virtual bool KeyDown(const QKeyEvent& key);

 protected:
  virtual void DoEnter();
  virtual void DoExit();
  // The focus has left for good: after an exit that was not refused, or because the control was disabled.
  virtual void FocusLeft() {}

 private:
  friend class FocusController;
  bool entered_ = false;
};

// The widget's own TControl; a plain Qt widget is given one on first use.
TControl& ControlOf(QWidget& widget);

// The same without giving: null for a plain widget that has none.
TControl* FindControl(const QWidget* widget);

// Whether the event is this key with exactly these modifiers. Key_Return also matches the keypad's Enter.
bool IsKey(const QKeyEvent& event, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
