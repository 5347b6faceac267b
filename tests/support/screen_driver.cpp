/*
 * Drives a form or window with simulated key and mouse events, and answers the modal dialogs that
 * open meanwhile. Actions such as Fill and Click activate the screen, check that the named control
 * is usable, send their input and then settle events, so that handlers have run before they
 * return. An application-wide event filter spots a modal window and posts a call that runs the
 * next script from a queue at file scope; file dialogs draw on a second queue. A test listener
 * fails the test if either queue still holds something at its end. WatchForDialogs installs all
 * this and needs an existing qApp.
 */
#include "tests/support/screen_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QWindow>
#include <deque>

#include "controls/edits/control_values.h"
#include "controls/edits/screen.h"
#include "core/baselib/numbers.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/ui/file_chooser.h"

namespace {

// The smallest display that the screens are made for.
constexpr QSize kDisplay(1366, 768);
// A handler may post an event whose handler posts another.
constexpr int kSettleRounds = 3;

// Shared by all drivers, because RunScript makes a new driver for each dialog. The two queues are
// emptied after each test; the other three variables keep their values until they are set again.
std::deque<std::function<void(ScreenDriver&)>> dialog_scripts;
std::deque<QString> file_answers;
QString last_file_filter;
bool dismiss_unexpected = false;
std::function<void(ScreenDriver&)> unexpected_script;

// Records a failure without ending the test, so callers return by themselves; being void, it can
// stand in their return statement.
void Fail(const QString& text) { ADD_FAILURE() << text.toStdString(); }

QString Describe(const QWidget& dialog) { return ClassNameOf(dialog) + " \"" + dialog.windowTitle() + '"'; }

// A progress dialog is left out because it closes without an answer. RunScript's cast to QDialog
// relies on this check: whatever passes it is a TForm or a QDialog.
bool WaitsForUser(const QWidget& window) {
  if (const auto* form = dynamic_cast<const TForm*>(&window)) return form->IsModal() && form->IsOpen();
  return window.isVisible() && window.isModal() && dynamic_cast<const QDialog*>(&window) &&
         !dynamic_cast<const QProgressDialog*>(&window);
}

// The dialog may be closed or deleted before the posted call runs, or by its script, hence the
// QPointer and the repeated checks. Whatever happens, a dialog still waiting at the end is
// cancelled, so that the modal loop that opened it returns.
void RunScript(const QPointer<QWidget>& dialog) {
  if (!dialog || !WaitsForUser(*dialog)) return;
  if (dialog_scripts.empty() && !unexpected_script) {
    if (!dismiss_unexpected) Fail("Unexpected dialog: " + Describe(*dialog));
  } else {
    // The script leaves the queue before it runs: it may open a dialog itself, which must find the
    // next script in front. The exchange likewise makes the script for unexpected dialogs run only
    // once.
    std::function<void(ScreenDriver&)> script;
    if (dialog_scripts.empty()) {
      script = std::exchange(unexpected_script, {});
    } else {
      script = std::move(dialog_scripts.front());
      dialog_scripts.pop_front();
    }
    // An exception must not travel through Qt's event handling, so it becomes a test failure here.
    try {
      ScreenDriver driver(*dialog);
      script(driver);
    } catch (const std::exception& error) {
      Fail("The dialog's script threw: " + ExceptionText(error));
    }
    // A script may close its dialog by a posted event, so that has to be handled before asking
    // whether the dialog is still open.
    SettleEvents();
    if (dialog && WaitsForUser(*dialog)) Fail("The script left its dialog open: " + Describe(*dialog));
  }
  if (!dialog || !WaitsForUser(*dialog)) return;
  if (auto* form = dynamic_cast<TForm*>(dialog.data()))
    form->AbortModal();
  else
    static_cast<QDialog*>(dialog.data())->done(QDialog::Rejected);
}

}  // namespace

void DismissUnexpectedDialogs(bool dismiss) { dismiss_unexpected = dismiss; }

void OnUnexpectedDialog(std::function<void(ScreenDriver&)> script) { unexpected_script = std::move(script); }

namespace {

// Stands in for the file chooser. The filter is kept even when no answer is queued. An empty list
// means cancelled, which is also what a queued empty path gives.
QStringList AnswerFileDialog(FileRequest& request) {
  last_file_filter = request.filter;
  if (file_answers.empty()) {
    if (!dismiss_unexpected) Fail("Unexpected file dialog: " + request.title + ' ' + request.filter);
    return {};
  }
  const QString path = file_answers.front();
  file_answers.pop_front();
  return path.isEmpty() ? QStringList() : QStringList{path};
}

// Belongs to qApp, which deletes it. As a filter on the application it sees the events of every
// object in the main thread.
class DialogWatcher : public QObject {
 public:
  DialogWatcher() : QObject(qApp) { qApp->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and open nothing new.
    auto* window =
        event->type() == QEvent::Show && !event->spontaneous() ? dynamic_cast<QWidget*>(watched) : nullptr;
    // The filter runs before the window has handled its own Show event, so the script is posted
    // instead of run here; the dialog's own event loop then picks it up.
    if (window && window->isWindow() && window->isModal())
      PostCall(this, [dialog = QPointer(window)] { RunScript(dialog); });
    return false;
  }
};

// The queues are emptied after the check, or a leftover script would answer a dialog of the next
// test.
class UnusedScriptCheck : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    if (!dialog_scripts.empty()) Fail("An expected dialog never opened");
    if (!file_answers.empty()) Fail("An expected file dialog never opened");
    dialog_scripts.clear();
    file_answers.clear();
  }
};

// Only controls with an active data link that the user could focus are checked; an unbound or
// unusable one may lack its field.
void CheckFieldNames(const QWidget& screen) {
  for (TInputControl* control : ComponentsOf<TInputControl>(screen)) {
    const auto* widget = dynamic_cast<QWidget*>(control);
    if (control->DataLink().Active() && !control->Field() && CanFocus(widget))
      Fail("The dataset of \"" + widget->objectName() + "\" has no field " + control->DataField());
  }
}

// Qt's codes for letters and digits equal the upper-case character: 'a' (0x61) becomes 0x41, which
// is Key_A.
Qt::Key KeyFor(QChar character) {
  if (character == u'\n') return Qt::Key_Return;
  if (character == u'\t') return Qt::Key_Tab;
  return static_cast<Qt::Key>(character.toUpper().unicode());
}

// Lets the menus around the item enable and hide their items, as opening them would.
void PrepareMenusOf(const QAction& item) {
  // The walk goes from the item outwards, so prepending puts the outermost menu first, the order
  // in which a user opens them.
  QList<QMenu*> menus;
  for (QObject* owner = item.parent(); owner; owner = owner->parent())
    if (auto* menu = dynamic_cast<QMenu*>(owner)) menus.prepend(menu);
  for (QMenu* menu : menus) emit menu->aboutToShow();
}

// A page is judged by its tab, since a page behind another is hidden too. Other widgets count as
// hidden only when hidden explicitly, because isHidden is also true of one that was never shown.
// The walk stops below the screen, whose own state does not matter.
bool IsShown(const QWidget& widget, const QWidget& screen) {
  for (const QWidget* link = &widget; link && link != &screen; link = link->parentWidget()) {
    const auto* page = dynamic_cast<const TTabSheet*>(link);
    if (page ? !page->TabVisible() : link->isHidden() && link->testAttribute(Qt::WA_WState_ExplicitShowHide))
      return false;
  }
  return true;
}

}  // namespace

ScreenDriver::Input::Input(double number) : text(FloatToStr(number)) {}

// A modal dialog keeps its own size. Activate handles events, which may destroy the screen, so the
// pointer is tested again before the fields are checked.
ScreenDriver::ScreenDriver(QWidget& screen) : screen_(&screen) {
  auto* form = dynamic_cast<TForm*>(&screen);
  if (form && !form->IsOpen()) form->Show();
  if (!form && !screen.isVisible()) screen.show();
  if (screen.isWindow() && !screen.isModal()) screen.resize(kDisplay);
  Activate();
  if (screen_) CheckFieldNames(screen);
}

void ScreenDriver::Activate() {
  if (!IsOpen()) return Fail("The screen is closed");
  auto* form = dynamic_cast<TForm*>(screen_.data());
  if (form && form != ActiveForm()) form->Show();
  if (!screen_->isActiveWindow()) screen_->activateWindow();
  SettleEvents();
}

// Throws instead of recording a failure, because callers need a reference to go on.
QWidget& ScreenDriver::Screen() const {
  if (!screen_) throw Exception("The screen has been destroyed");
  return *screen_;
}

QObject& ScreenDriver::Find(const QString& name) const {
  QObject* component = FindComponent(Screen(), name);
  if (!component) throw Exception(Describe(Screen()) + " has no component " + name);
  return *component;
}

void ScreenDriver::RefuseClass(const QObject& object, const std::type_info& wanted) {
  throw Exception('"' + object.objectName() + "\" is a " + ClassNameOf(object) + ", not a " +
                  ClassNameOf(wanted));
}

// A hidden or disabled control records a failure and gives null; a missing one throws from Get.
QWidget* ScreenDriver::Usable(const QString& name) const {
  QWidget& widget = Get<QWidget>(name);
  if (CanFocus(&widget)) return &widget;
  Fail(name + (widget.isEnabled() ? " is hidden" : " is disabled"));
  return nullptr;
}

bool ScreenDriver::Focus(const QString& name) {
  Activate();
  QWidget* control = Usable(name);
  const bool focused = control && Reveal(*control) && SetFocus(control);
  SettleEvents();
  return focused;
}

// Collects the widgets from the outermost inwards, so that an outer page is selected before one
// nested in it. False when a page refuses to be selected.
bool ScreenDriver::Reveal(QWidget& widget) {
  QList<QWidget*> around;
  for (QWidget* link = &widget; link && link != screen_; link = link->parentWidget()) around.prepend(link);
  for (QWidget* link : around) {
    const auto* page = dynamic_cast<TTabSheet*>(link);
    if (page && !page->PageControl()->SelectPage(page->PageIndex())) return false;
  }
  // A newly selected page gets its layout through posted events, and scrolling needs the final
  // positions.
  SettleEvents();
  for (QWidget* link : around)
    if (auto* area = dynamic_cast<QScrollArea*>(link)) area->ensureWidgetVisible(&widget);
  return true;
}

bool ScreenDriver::Fill(const std::vector<Entry>& entries) {
  // Stops at the first entry that fails, so later entries are not typed.
  return std::ranges::all_of(entries, [this](const Entry& entry) { return Fill(entry.name, entry.input); });
}

bool ScreenDriver::Fill(const QString& name, const Input& input) {
  if (!Focus(name)) return false;
  // Handlers that run during the entry may destroy the control.
  const QPointer<QWidget> control = &Get<QWidget>(name);
  if (const auto* value = dynamic_cast<TInputControl*>(control.data()); value && value->ReadOnly()) {
    Fail(name + " is read-only");
    return false;
  }
  // The focus may sit on a child, such as the button inside a radio group.
  const auto has_focus = [&] {
    const QWidget* active = ActiveControlOf(screen_);
    return control && active && (active == control || control->isAncestorOf(active));
  };
  // An enter handler may have moved the focus, and the keys would then land in another control.
  if (!has_focus()) {
    Fail(name + " passed the focus on to " + Focused());
    return false;
  }
  Enter(*control, input.text);
  // If the entry itself moved the focus, the control has already been left; otherwise it is
  // committed here, which may be refused.
  const bool left = !has_focus() || CommitActiveControl(screen_);
  SettleEvents();
  return left;
}

void ScreenDriver::Enter(QWidget& control, const QString& text) {
  auto* combo = dynamic_cast<TKavComboBox*>(&control);
  if (auto* box = dynamic_cast<TKavCheckBox*>(&control)) {
    // A space toggles the box, so it is typed only when the wanted state differs: "True" on a
    // checked box sends nothing.
    if (box->Checked() != (text == box->ValueChecked || text == "True" || text == "1")) Type(" ");
  } else if (auto* group = dynamic_cast<TRadioGroup*>(&control)) {
    QAbstractButton* button = group->ButtonAt(group->IndexOf(text));
    if (!button || !CanFocus(button)) return Fail(control.objectName() + " offers no " + text);
    ClickOn(*button);
  } else if (combo && !combo->isEditable()) {
    // Stored values go before captions: if "1" is the value of the first item and the caption of
    // the third, the first is chosen.
    const int index =
        combo->Values().contains(text) ? int(combo->Values().indexOf(text)) : combo->findText(text);
    if (index < 0) return Fail(control.objectName() + " offers no " + text);
    combo->setCurrentIndex(index);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // handlers tied to it need this.
    emit combo->activated(index);
  } else if (combo || dynamic_cast<QLineEdit*>(&control) || dynamic_cast<QPlainTextEdit*>(&control)) {
    Press(Qt::Key_A, Qt::ControlModifier);
    // Typing replaces a selection, except under a mask.
    const auto* edit = dynamic_cast<QLineEdit*>(&control);
    // Empty text types nothing that could replace the selection, so it needs Delete as well. Under
    // a mask, Home then brings the cursor back to the first position.
    const bool masked = edit && !edit->inputMask().isEmpty();
    if (text.isEmpty() || masked) Press(Qt::Key_Delete);
    if (masked) Press(Qt::Key_Home);
    Type(text);
  } else if (!SetControlText(control, text)) {
    Fail(control.objectName() + " takes no text");
  }
}

void ScreenDriver::SendKey(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
  // An open popup, such as a combo box's list, takes the keys before the window beneath it.
  QWidget* window = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : Screen().window();
  // The press may close and destroy the window, in which case there is nothing left to release the
  // key on.
  const QPointer<QWindow> handle = window->windowHandle();
  QTest::simulateEvent(handle, true, key, modifiers, text, false);
  if (handle) QTest::simulateEvent(handle, false, key, modifiers, text, false);
  // Qt would go on believing that the modifiers are held.
  if (handle && modifiers) QTest::simulateEvent(handle, false, Qt::Key_Control, Qt::NoModifier, {}, false);
}

void ScreenDriver::Type(const QString& text) {
  Activate();
  for (const QChar character : text) SendKey(KeyFor(character), character, Qt::NoModifier);
  SettleEvents();
}

void ScreenDriver::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  Activate();
  // Codes up to the tilde stand for characters and carry text, so Key_A sends "a". Function keys,
  // and combinations with Ctrl or Alt, send none.
  const bool character = key <= Qt::Key_AsciiTilde && !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
  // The key may close the screen, after which Screen() could throw.
  const QPointer<QWidget> window = Screen().window();
  SendKey(key, character ? QString(QChar(key).toLower()) : QString(), modifiers);
  SettleEvents();
  // An accelerator shows its button pressed and clicks it a moment later, as a real key does.
  if (!window) return;
  // Waits up to two seconds for the buttons that are down now; one destroyed meanwhile counts as
  // released.
  std::vector<QPointer<QAbstractButton>> pressed;
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (button->isDown()) pressed.emplace_back(button);
  (void)QTest::qWaitFor(
      [&] {
        return std::ranges::none_of(pressed,
                                    [](const QPointer<QAbstractButton>& b) { return b && b->isDown(); });
      },
      2000);
  SettleEvents();
}

void ScreenDriver::ClickOn(QWidget& widget, bool twice) {
  if (!Reveal(widget)) return;
  const auto* button = dynamic_cast<QAbstractButton*>(&widget);
  // A check box reacts only over its box and text.
  const bool at_start = button && button->isCheckable() && !widget.isRightToLeft();
  // A check box 200 wide and 20 high is clicked at (6, 10), a plain button of that size near (100,
  // 10).
  const QPoint spot = at_start ? QPoint(6, widget.height() / 2) : widget.rect().center();
  QWidget* window = widget.window();
  const QPoint in_window = widget.mapTo(window, spot);
  // Finds the topmost child at that point. Anything but the widget or something inside it means
  // that the widget is covered or outside the window.
  const QWidget* hit = window->childAt(in_window);
  if (hit != &widget && !widget.isAncestorOf(hit))
    return Fail(widget.objectName() + " cannot be reached by the mouse");
  if (twice)
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, in_window);
  else
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, in_window);
  SettleEvents();
}

void ScreenDriver::Click(const QString& name) {
  Activate();
  // A menu item is triggered directly, without the mouse, once its menus have updated its state. A
  // page is selected through Reveal.
  if (auto* item = dynamic_cast<QAction*>(&Find(name))) {
    PrepareMenusOf(*item);
    if (!item->isEnabled() || !item->isVisible())
      return Fail("The menu item " + name + " is disabled or hidden");
    item->trigger();
  } else if (QWidget* widget = Usable(name)) {
    if (dynamic_cast<TTabSheet*>(widget))
      Reveal(*widget);
    else
      ClickOn(*widget);
  }
  SettleEvents();
}

void ScreenDriver::DoubleClick(const QString& name) {
  Activate();
  if (QWidget* widget = Usable(name)) ClickOn(*widget, true);
}

void ScreenDriver::ClickLookup(const QString& edit_name) {
  Activate();
  // value(0) gives null for an edit without buttons, which ends in the failure below.
  QAbstractButton* button = Get<TCustomEdit>(edit_name).TrailingButtons().value(0);
  if (!CanFocus(button)) return Fail(edit_name + " has no usable lookup button");
  ClickOn(*button);
}

void ScreenDriver::Close() {
  // A close handler may refuse, so a caller that depends on the result should ask IsOpen.
  Screen().close();
  SettleEvents();
}

QString ScreenDriver::Text(const QString& name) const {
  const QObject& component = Find(name);
  if (const auto* item = dynamic_cast<const QAction*>(&component)) return StripMnemonic(item->text());
  if (const auto* page = dynamic_cast<const TTabSheet*>(&component)) return StripMnemonic(page->Caption());
  if (const auto* group = dynamic_cast<const QGroupBox*>(&component)) return StripMnemonic(group->title());
  const auto* button = dynamic_cast<const QAbstractButton*>(&component);
  // A check box bound to data is a button too, but falls through to give its value instead of its
  // caption.
  if (button && !dynamic_cast<const TInputControl*>(button)) return StripMnemonic(button->text());
  // Under an input mask, text() returns the separators even when nothing was entered, so emptiness
  // is asked for separately.
  if (const auto* edit = dynamic_cast<const TCustomEdit*>(&component))
    return edit->IsEmpty() ? QString() : edit->text();
  return GetControlText(&Get<QWidget>(name));
}

QString ScreenDriver::Value(const QString& name) const {
  const auto* combo = dynamic_cast<const TKavComboBox*>(&Find(name));
  return combo ? combo->Value() : GetControlText(&Get<QWidget>(name));
}

// Reads Value, not Text, so a combo box gives the number stored for its item and not its caption.
double ScreenDriver::Number(const QString& name) const { return StrToFloatSafe(Value(name)); }

bool ScreenDriver::Checked(const QString& name) const {
  const auto* item = dynamic_cast<const QAction*>(&Find(name));
  return item ? item->isChecked() : Get<QAbstractButton>(name).isChecked();
}

bool ScreenDriver::IsEnabled(const QString& name) const {
  const auto* item = dynamic_cast<const QAction*>(&Find(name));
  // Menus may set the state of their items only when about to show, so they are prepared before
  // the state is read.
  if (item) PrepareMenusOf(*item);
  return item ? item->isEnabled() : Get<QWidget>(name).isEnabled();
}

bool ScreenDriver::IsVisible(const QString& name) const {
  const auto* item = dynamic_cast<const QAction*>(&Find(name));
  if (item) PrepareMenusOf(*item);
  return item ? item->isVisible() : IsShown(Get<QWidget>(name), Screen());
}

QString ScreenDriver::Focused() const {
  // Climbs to the nearest named widget, passing over Qt's inner ones: in a spin box the focus is
  // on "qt_spinbox_lineedit", and the spin box's name is returned.
  for (const QWidget* widget = ActiveControlOf(screen_); widget && widget != screen_;
       widget = widget->parentWidget())
    if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
      return widget->objectName();
  return {};
}

bool ScreenDriver::IsOpen() const {
  const auto* form = dynamic_cast<const TForm*>(screen_.data());
  // A destroyed screen leaves a null pointer, which makes both the cast and the result false.
  return form ? form->IsOpen() : screen_ && screen_->isVisible();
}

void ScreenDriver::WaitUntil(const std::function<bool()>& done, int timeout_ms) {
  if (!ProcessMessagesUntil(done, timeout_ms)) Fail("Waited in vain");
  SettleEvents();
}

QString ScreenDriver::Screenshot(const QString& name) {
  SettleEvents();
  const QDir folder("build/screenshots");
  const QString path = folder.absoluteFilePath(name + ".png");
  // The folder is relative to the working directory; mkpath(".") creates it together with its
  // parents.
  if (!folder.mkpath(".") || !Screen().window()->grab().save(path)) Fail("Could not write " + path);
  return path;
}

void ExpectDialog(std::function<void(ScreenDriver&)> script) { dialog_scripts.push_back(std::move(script)); }

DialogPlace PlaceOfNextDialog(QWidget& front, const std::function<void()>& open,
                              std::function<void(ScreenDriver&)> script) {
  QWidget& window = *front.window();
  const QRect room = window.screen()->availableGeometry();
  // In a room of 1366 by 768 at the origin, this puts the window's middle near (169, 119) and the
  // room's at (682, 383), about 777 apart.
  window.setGeometry(QRect(room.topLeft() + QPoint(20, 20), QSize(300, 200)));
  EXPECT_GT((window.frameGeometry().center() - room.center()).manhattanLength(), 100)
      << "the window in front still stands in the middle of the screen";
  DialogPlace place;
  // Capturing place by reference requires that open() returns only after the dialog has closed, as
  // a modal one does.
  ExpectDialog([&place, room, script = std::move(script)](ScreenDriver& dialog) {
    const QWidget& form = dialog.Form();
    place.off_centre = form.geometry().center() - room.center();
    place.sizeable = form.minimumSize() != form.maximumSize();
    script(dialog);
  });
  // If no dialog opens, place keeps its defaults and the unused script fails the test at its end.
  open();
  return place;
}

void ExpectFileDialog(const QString& path) { file_answers.push_back(path); }

QString LastFileDialogFilter() { return last_file_filter; }

void SettleEvents() {
  for (int round = 0; round < kSettleRounds; ++round) {
    QCoreApplication::processEvents();
    // processEvents alone may leave deferred deletions waiting for an outer event loop, so they
    // are sent explicitly. What they post is handled in the next round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void WatchForDialogs() {
  new DialogWatcher;
  SetFileChooser(AnswerFileDialog);
  // The framework owns the listener. It calls OnTestEnd in reverse order of registration, so these
  // failures are recorded before the default printer reports the test's result.
  testing::UnitTest::GetInstance()->listeners().Append(new UnusedScriptCheck);
}
