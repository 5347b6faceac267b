#pragma once

#include <QWidget>

#include "platform/ui/control.h"
#include "platform/ui/messages.h"

class ContentScrollArea;
class Node;
class QEventLoop;
class QVBoxLayout;
class TForm;

enum TModalResult {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrClose = 8,
  mrAll = 12,
};

enum TCloseAction { caNone, caHide, caFree, caMinimize };

// Where modeless forms live. The host implements it; without one each form is a window of its own.
class FormDesktop {
 public:
  virtual ~FormDesktop();

  // The window over which dialogs open.
  virtual QWidget* DesktopWindow() = 0;
  // Makes the form a child widget of the desktop, if it is not one yet, and brings it to the front.
  virtual void Present(TForm& form) = 0;
  // The form has closed, is about to be shown modally or is being destroyed: drop its tab or frame, and do
  // not delete the form.
  virtual void Withdraw(TForm& form) = 0;
};

void SetFormDesktop(FormDesktop* desktop);
FormDesktop* CurrentFormDesktop();

// The base of every window: embedded in the desktop by Show, a dialog by ShowModal.
class TForm : public QWidget, public MessageTarget {
 public:
  // A form has no owning widget. Keep a dialog on the stack; a modeless form lives on the heap and ends
  // itself by answering caFree in DoClose.
  TForm();
  ~TForm() override;

  // Runs DoCreate once. Show and ShowModal do it; call it to reach the controls before that.
  void EnsureCreated();

  // Fills the form, usually from BuildScreen. Content that outgrows the window scrolls.
  void SetContent(const Node& content);
  // Bars stay above and below the content and have no margins.
  void AddTopBar(QWidget* bar);
  void AddBottomBar(QWidget* bar);

  // A form with Qt::WindowStaysOnTopHint floats above the desktop instead of joining it.
  void Show();
  // Returns the modal result; mrCancel when the user just closed the window. Never deletes the form.
  int ShowModal();
  // False when CloseQuery or DoClose kept the form open.
  bool Close();
  // Makes this the active form and gives the keyboard to its active control. The desktop calls it when the
  // user picks the form's tab.
  void ActivateForm();

  // How ShowModal frames the window and where it opens it: by default the user can size it, and it opens over
  // the window that it belongs to.
  struct DialogStyle {
    bool fixed_size = false;  // a dialog's border: the size that the form asks for, and only a close button
    bool screen_centre = false;  // in the middle of the screen, whichever window is in front
  };
  void SetDialogStyle(DialogStyle style) { dialog_style_ = style; }

  int ModalResult() const { return modal_result_; }
  // Anything but mrNone closes a modal form once the running handler has returned, if CloseQuery agrees.
  void SetModalResult(int result);
  // Sets the result and runs the handler, which takes it back by throwing or by setting mrNone. The form
  // stays open meanwhile, even behind a message box. True when a result stands.
  bool DecideModalResult(int result, const TNotifyEvent& handler);
  bool IsModal() const { return modal_loop_ != nullptr; }
  // Ends the modal state without asking the form, as when the program shuts down.
  void AbortModal();

  // Whether the form is between being shown and being closed, even if its tab is not the front one.
  bool IsOpen() const { return open_; }
  // Whether what the form shows is complete; a page that is still being filled answers false, and a picture
  // of the screen waits for it.
  virtual bool Settled() const { return true; }

  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& caption);

  QWidget* ActiveControl() const;

  // By object name, case ignored; null when there is none. See also components.h.
  QObject* FindComponent(const QString& name) const;

  void WndProc(TMessage& message) override;

  TNotifyEvent OnShow;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  std::function<bool()> OnCloseQuery;
  std::function<void(TCloseAction&)> OnClose;
  TKeyEvent OnKeyDown;

 protected:
  // Calls BuildScreen. What these two and DoShow throw reaches the caller of Show or ShowModal.
  virtual void DoCreate();
  virtual void BuildScreen() {}
  // The form is about to appear.
  virtual void DoShow();

  virtual void Activate();
  virtual void Deactivate();

  // Answering false or throwing keeps the form open.
  virtual bool CloseQuery();
  // The action starts as caHide.
  virtual void DoClose(TCloseAction& action);

  // Sees each key before the focused control does, unless that control wants it (TControl::WantsKey).
  // True when it has used the key.
  virtual bool KeyDown(const QKeyEvent& key);
  // Whether an Enter that nobody used, on a form without a default button, moves to the next control.
  virtual bool EnterMovesFocus() const { return true; }
  // The active control changed; the first may be null.
  virtual void FocusChanged(QWidget* from, QWidget* to);

  // Bracket the modal state, also when it ends by an exception.
  virtual void ModalStateChanged(bool modal);

  void closeEvent(QCloseEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  friend class FocusController;

  static void MakeActive(TForm* form);
  bool RunClose();
  void SetOpen(bool open);
  bool Open();
  void Disappear();
  void PlaceAsDialog(QWidget* over);

  QVBoxLayout* frame_;
  ContentScrollArea* body_;
  QEventLoop* modal_loop_ = nullptr;
  int modal_result_ = mrNone;
  DialogStyle dialog_style_;
  bool created_ = false;
  bool open_ = false;
  bool closing_ = false;
  bool deciding_ = false;
  bool on_desktop_ = false;
  // Appearing or disappearing: where Qt puts the focus meanwhile means nothing.
  bool in_transit_ = false;
};

// The form that holds the widget, which may be the form itself; null when there is none.
TForm* ParentForm(const QWidget* widget);

// The form that the user works in; null when none is open.
TForm* ActiveForm();

// The open forms, the one shown last at the end.
std::vector<TForm*> OpenForms();

// The window over which a dialog should open now: the topmost modal one, else the desktop's.
QWidget* DialogParent();
