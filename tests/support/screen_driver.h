#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/ui/components.h"

// Works a screen as a user does, with real key and mouse events. Controls, pages, buttons and menu items are
// named by their component names. Naming one that is missing, hidden or disabled fails the test.
class ScreenDriver {
 public:
  // What to enter: a text, or a number, which is typed with the user's decimal separator.
  struct Input {
    Input(const QString& text) : text(text) {}
    Input(const char* text) : text(QString::fromUtf8(text)) {}
    Input(int number) : text(QString::number(number)) {}
    Input(double number);
    Input(bool checked) : text(checked ? "True" : "False") {}
    QString text;
  };
  struct Entry {
    QString name;
    Input input;
  };

  // Shows the form if it is not open yet. Fails the test if a control names a field that its dataset lacks.
  explicit ScreenDriver(QWidget& screen);

  // Goes to the control, replaces its value and leaves it, so that its exit handler has run; no other control
  // is passed through. A combo box or radio group takes an item's value or caption, a check box a bool or its
  // letter. False, at the first such entry, when a control would not be left.
  bool Fill(const QString& name, const Input& input);
  bool Fill(const std::vector<Entry>& entries);

  // False when the focused control would not be left.
  bool Focus(const QString& name);
  // These go to whatever has the focus, and do not leave it.
  void Type(const QString& text);
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

  // A button, any other widget, a page's tab, or a menu item.
  void Click(const QString& name);
  void DoubleClick(const QString& name);
  // The first small button inside an edit, which is its lookup's.
  void ClickLookup(const QString& edit_name);

  // The record keys.
  void Save() { Press(Qt::Key_F5); }
  void Delete() { Press(Qt::Key_F7); }
  void New() { Press(Qt::Key_F8); }
  // As by the window's close button.
  void Close();

  // What the control shows, or a button's or page's caption.
  QString Text(const QString& name) const;
  // The stored value of a combo box's item; otherwise the text.
  QString Value(const QString& name) const;
  double Number(const QString& name) const;
  bool Checked(const QString& name) const;
  bool IsEnabled(const QString& name) const;
  // A page that is merely behind another hides nothing.
  bool IsVisible(const QString& name) const;
  // The name of the focused control.
  QString Focused() const;
  bool IsOpen() const;

  // Throws when there is no such component of that class.
  template <typename T>
  T& Get(const QString& name) const {
    return Require<T>(Find(name));
  }
  template <typename T = QWidget>
  T& Form() const {
    return Require<T>(Screen());
  }

  // Handles events until the condition holds; fails the test after the time.
  void WaitUntil(const std::function<bool()>& done, int timeout_ms = 20000);

  // Writes build/screenshots/NAME.png and returns the path.
  QString Screenshot(const QString& name);

 private:
  template <typename T>
  static T& Require(QObject& object) {
    auto* wanted = dynamic_cast<T*>(&object);
    if (!wanted) RefuseClass(object, typeid(T));
    return *wanted;
  }
  [[noreturn]] static void RefuseClass(const QObject& object, const std::type_info& wanted);

  QWidget& Screen() const;
  QObject& Find(const QString& name) const;
  QWidget* Usable(const QString& name) const;
  void Activate();
  bool Reveal(QWidget& widget);
  void Enter(QWidget& control, const QString& text);
  void ClickOn(QWidget& widget, bool twice = false);
  void SendKey(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers);

  QPointer<QWidget> screen_;
};

// Scripts the next modal form or dialog; several wait in the order given. The script must close it. A dialog
// without a script, one left open and a script never used each fail the test, and none of them hangs it.
void ExpectDialog(std::function<void(ScreenDriver&)> script);

// Where the next dialog stands. The window in front moves into the screen's top left corner first, so that a
// dialog opened over it stands apart from one in the middle of the screen, as far as their sizes let them: a
// dialog as wide or as high as the screen stands alike either way along that side. `open` shows the dialog;
// the script closes it.
struct DialogPlace {
  QPoint off_centre;  // from the middle of the screen to the middle of the dialog
  bool sizeable = false;
};
DialogPlace PlaceOfNextDialog(QWidget& front, const std::function<void()>& open,
                              std::function<void(ScreenDriver&)> script);

// For trials that cannot know what a screen asks: while on, a dialog or file dialog without a script is
// cancelled instead of failing the test.
void DismissUnexpectedDialogs(bool dismiss);
// Runs the script on the first dialog that opens without a script of its own, instead of that rule; an empty
// one takes it back. For trials that cannot know which programs open as dialogs.
void OnUnexpectedDialog(std::function<void(ScreenDriver&)> script);

// Answers the next file dialog with this path; an empty one cancels it.
void ExpectFileDialog(const QString& path);
// The filter of the last file dialog that opened.
QString LastFileDialogFilter();

// Handles all pending events, deferred deletions too.
void SettleEvents();

// Called once, by the test program's main.
void WatchForDialogs();
