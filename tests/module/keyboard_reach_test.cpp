#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <map>
#include <set>

#include "controls/edits/buttons.h"
#include "controls/edits/field_edit.h"
#include "controls/grids/grid.h"
#include "controls/lookups/extended_lookup.h"
#include "controls/web/kav_web_browser.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "dashboards/engine/proje360_form.h"
#include "dashboards/engine/proje360_selection.h"
#include "forms/base_form.h"
#include "forms/menu/desktop_menu.h"
#include "module/entry_points.h"
#include "module/menu_rules.h"
#include "module/menu_table.h"
#include "module/program_table.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"
#include "suite/host/theme.h"
#include "suite/siblings/lookup/lookup_window.h"
#include "tests/support/company_test.h"
#include "tests/support/menu_programs.h"
#include "tests/support/screen_driver.h"

namespace {

// What is kept as it stands, each with its reason: "program: name" of a control that Tab need not reach, or
// "program: &X" of an accelerator that two controls may share.
const std::map<QString, const char*>& Exemptions() {
  static const std::map<QString, const char*> exemptions{
      // Both check lists of the price options answer to the same captions; Alt+H and Alt+B move between the
      // two, and Space presses the one reached.
      {"354: &H", "the two lists' \"&Hepsi\""},
      {"354: &B", "the two lists' \"Hiç&biri\""},
      {"354: &A", "the two lists' \"&All\""},
      {"354: &N", "the two lists' \"&None\""},
      // The quick collection opens on a saved document, which fills its header; alone it has no customer.
      {"6/15: held at CariKodu", "opened alone"},
      {"6/15: \"Kredi Kartı\"", "opened alone"},
      {"6/15: \"Nakit\"", "opened alone"},
      {"6/15: \"Cash\"", "opened alone"},
      {"6/15: \"Credit Card\"", "opened alone"},
      {"6/15: ProjeKodu", "opened alone"},
      {"6/15: Tutar", "opened alone"},
      {"6/15: btnIptal", "opened alone"},
      {"6/15: btnTamam", "opened alone"},
      {"6/15: chkBasim", "opened alone"},
      // Shows whether the personnel is active; the check box is not for changing.
      {"358: cbper", "a display"},
      // Enabled once the template is saved, as Tab past the last field does.
      {"359: btnIleri", "after the save"},
      // A link label and the history pictures beside a code, which are for the mouse.
      {"158: lblOzelYapKisit", "a link"},
      {"160: lblOzelYapKisit", "a link"},
      {"16: imgStokTarihceGoruntule", "a link"},
      {"182: lblOzelYapKisit", "a link"},
      {"184: lblOzelYapKisit", "a link"},
      {"186: lblOzelYapKisit", "a link"},
      {"192: lblOzelYapKisit", "a link"},
      {"208: lblOzelYapKisit", "a link"},
      {"211: lblOzelYapKisit", "a link"},
      {"228: lblOzelYapKisit", "a link"},
      {"268: lblOzelYapKisit", "a link"},
      {"270: lblOzelYapKisit", "a link"},
      {"274: lblOzelYapKisit", "a link"},
      {"278: lblOzelYapKisit", "a link"},
      {"288: lblOzelYapKisit", "a link"},
      {"294: lblOzelYapKisit", "a link"},
      {"296: lblOzelYapKisit", "a link"},
      {"306: lblOzelYapKisit", "a link"},
      {"307: lblOzelYapKisit", "a link"},
      {"309: lblOzelYapKisit", "a link"},
      {"315: lblOzelYapKisit", "a link"},
      {"316: lblOzelYapKisit", "a link"},
      {"317: lblOzelYapKisit", "a link"},
      {"322: lblOzelYapKisit", "a link"},
      {"327: lblOzelYapKisit", "a link"},
      {"332: lblOzelYapKisit", "a link"},
      {"341: imgYapKodTarihceGoruntule", "a link"},
      {"342: lblOzelYapKisit", "a link"},
      {"92: lblOzelYapKisit", "a link"},
      // A label design of one label a row has no gap or height of its parts: entering them skips them.
      {"290: ParcaEtBos", "one label a row"},
      {"290: ParcaEtBoy", "one label a row"},
      // Known faults: a field that holds Tab without a word, as an empty key field does.
      // Known faults: tool bar buttons with a caption but no accelerator, which no key reaches.
  };
  return exemptions;
}

std::set<QString>& UsedKeys() {
  static std::set<QString> keys;
  return keys;
}
// Notes a finding unless "program: what" is exempt; the finding names that key, for the list above.
void Note(std::set<QString>& findings, const QString& where, const QString& what, const QString& text) {
  const QString key = where.section(' ', 0, 0) + ": " + what;
  UsedKeys().insert(key);
  if (!Exemptions().contains(key)) findings.insert(QString("%1: %2   {\"%3\"}").arg(where, text, key));
}

bool HasLetters(const QString& text) { return text.contains(QRegularExpression("\\p{L}")); }

// The caption that a button shows; an icon-only tool button shows its text only as a tip.
QString ShownCaption(const QAbstractButton& button) {
  const auto* tool = dynamic_cast<const QToolButton*>(&button);
  return tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : button.text();
}

// A tool bar's button never takes the focus: the keyboard reaches it by its accelerator.
bool IsToolBarButton(const QWidget& widget) {
  return dynamic_cast<const QToolButton*>(&widget) && !(widget.focusPolicy() & Qt::TabFocus);
}

// The last stop of a row of fields, which passes the focus on as soon as it has it.
bool IsShadowEdit(const QWidget& widget) {
  return widget.objectName().contains("golge", Qt::CaseInsensitive);
}

QString Plain(const QString& caption) {
  return QString(caption).replace("&&", "\x01").remove('&').replace('\x01', '&').simplified();
}

// The letter after a single "&", upper-cased; empty without one.
QString Accelerator(const QString& caption) {
  for (qsizetype at = 0; at + 1 < caption.size(); ++at) {
    if (caption[at] != '&') continue;
    if (caption[at + 1] == '&') {
      ++at;
      continue;
    }
    return caption.mid(at + 1, 1).toUpper();
  }
  return {};
}

// Inside a control that takes the keyboard as a whole: a combo box's edit, a grid's table, a view's buttons.
bool IsPartOfAnother(const QWidget& widget, const QWidget& form) {
  for (const QWidget* parent = widget.parentWidget(); parent && parent != &form;
       parent = parent->parentWidget())
    if (dynamic_cast<const QComboBox*>(parent) || dynamic_cast<const QAbstractSpinBox*>(parent) ||
        dynamic_cast<const TGrid*>(parent) || dynamic_cast<const QAbstractItemView*>(parent) ||
        dynamic_cast<const QMenu*>(parent) || dynamic_cast<const QTabBar*>(parent))
      return true;
  return false;
}

// Edits, combo boxes, check boxes, radio buttons, buttons with a caption, lists and grids.
bool TakesKeysByNature(const QWidget& widget) {
  if (const auto* button = dynamic_cast<const QAbstractButton*>(&widget))
    return dynamic_cast<const QCheckBox*>(button) || dynamic_cast<const QRadioButton*>(button) ||
           HasLetters(ShownCaption(*button));
  return dynamic_cast<const QLineEdit*>(&widget) || dynamic_cast<const QAbstractSpinBox*>(&widget) ||
         dynamic_cast<const QComboBox*>(&widget) || dynamic_cast<const QPlainTextEdit*>(&widget) ||
         dynamic_cast<const QTextEdit*>(&widget) || dynamic_cast<const TGrid*>(&widget) ||
         dynamic_cast<const QAbstractItemView*>(&widget);
}

QString NameOf(const QWidget& widget) {
  if (!widget.objectName().isEmpty()) return widget.objectName();
  if (const auto* button = dynamic_cast<const QAbstractButton*>(&widget))
    return "\"" + Plain(button->text()) + "\"";
  return QString("(%1)").arg(typeid(widget).name());
}

// A definition form saves through a shadow edit that stands last in its tab order: Tab past the last field
// saves and starts over at the first. The list of records beside the fields is for the mouse and the arrow
// keys once clicked, and a button beside them answers to its accelerator.
bool IsBesideShadowEdit(const QWidget& widget, const QWidget& form) {
  const auto* button = dynamic_cast<const QAbstractButton*>(&widget);
  if (!dynamic_cast<const TGrid*>(&widget) && !(button && !Accelerator(button->text()).isEmpty()))
    return false;
  return std::ranges::any_of(form.findChildren<QWidget*>(), [](const QWidget* other) {
    return dynamic_cast<const TCustomEdit*>(other) && IsShadowEdit(*other);
  });
}

// The browser whose page has the keyboard.
TKavWebBrowser* BrowserHolding(QWidget* focused) {
  for (QWidget* widget = focused; widget && !widget->isWindow(); widget = widget->parentWidget())
    if (auto* browser = dynamic_cast<TKavWebBrowser*>(widget)) return browser;
  return nullptr;
}

// The element of the page that has the focus, by its place in the document; -1 for none.
int PageFocus(TKavWebBrowser& browser) {
  const QVariant place = browser.ExecScript(
      "(function () { var e = document.activeElement; return !e || e === document.body ? -1 : "
      "Array.prototype.indexOf.call(document.getElementsByTagName('*'), e); })()");
  return place.isValid() ? place.toInt() : -1;
}

// The controls of the form that a user sees now and could type into or press.
std::vector<QWidget*> KeyboardControls(QWidget& form) {
  std::vector<QWidget*> controls;
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    if (widget->window() != form.window() || !widget->isVisible() || !widget->isEnabled()) continue;
    if (!TakesKeysByNature(*widget) || IsPartOfAnother(*widget, form)) continue;
    // A read-only edit that Tab does not stop at only shows a value.
    const auto* edit = dynamic_cast<const TCustomEdit*>(widget);
    if (edit && edit->ReadOnly() && !(widget->focusPolicy() & Qt::TabFocus)) continue;
    controls.push_back(widget);
  }
  return controls;
}

// Whether the focus on `focused` stands in the control.
bool Holds(const QWidget& control, const QWidget& focused) {
  const QWidget* proxy = &control;
  while (proxy->focusProxy()) proxy = proxy->focusProxy();
  return &control == &focused || proxy == &focused || control.isAncestorOf(&focused);
}

// The visible captions with an accelerator, and the buttons without one among neighbours that have one.
void CheckAccelerators(QWidget& form, const QString& where, std::set<QString>& findings) {
  std::map<QString, QStringList> owners;
  const auto note = [&](const QString& caption) {
    if (const QString key = Accelerator(caption); !key.isEmpty()) owners[key] << "\"" + Plain(caption) + "\"";
  };
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    // A disabled control does not answer to its accelerator.
    if (widget->window() != form.window() || !widget->isVisible() || !widget->isEnabled() ||
        IsPartOfAnother(*widget, form))
      continue;
    if (const auto* button = dynamic_cast<const QAbstractButton*>(widget)) note(ShownCaption(*button));
    if (const auto* label = dynamic_cast<const QLabel*>(widget); label && label->buddy()) note(label->text());
    if (const auto* group = dynamic_cast<const QGroupBox*>(widget); group && group->isCheckable())
      note(group->title());
    if (const auto* tabs = dynamic_cast<const QTabBar*>(widget))
      for (int tab = 0; tab < tabs->count(); ++tab)
        if (tabs->isTabVisible(tab) && tabs->isTabEnabled(tab)) note(tabs->tabText(tab));
  }
  for (const auto& [key, captions] : owners) {
    if (captions.size() > 1)
      Note(findings, where, "&" + key, QString("&%1 is shared by %2").arg(key, captions.join(", ")));
  }

  for (QWidget* widget : form.findChildren<QWidget*>()) {
    const auto* button = dynamic_cast<const QAbstractButton*>(widget);
    if (!button || dynamic_cast<const QCheckBox*>(button) || dynamic_cast<const QRadioButton*>(button))
      continue;
    if (!button->isVisible() || !button->isEnabled() || IsPartOfAnother(*button, form) ||
        !HasLetters(ShownCaption(*button)))
      continue;
    if (!Accelerator(button->text()).isEmpty()) continue;
    if (IsToolBarButton(*button)) {
      Note(findings, where, NameOf(*button),
           QString("the tool button \"%1\" has no accelerator").arg(Plain(button->text())));
      continue;
    }
    bool neighbours_have = false;
    for (QObject* sibling : button->parent()->children())
      if (const auto* other = dynamic_cast<const QAbstractButton*>(sibling);
          other && other->isVisible() && other->isEnabled() && other != button &&
          !Accelerator(other->text()).isEmpty())
        neighbours_have = dynamic_cast<const QCheckBox*>(other) == nullptr || neighbours_have;
    if (neighbours_have)
      Note(findings, where, NameOf(*button),
           QString("\"%1\" has no accelerator beside buttons that have one").arg(Plain(button->text())));
  }
}

// The buttons of the screen itself that may open a dialog: not those that close it, nor the lookups' buttons
// beside an edit, nor the parts of a grid or list.
std::vector<QPointer<QAbstractButton>> OwnButtons(QWidget& form) {
  std::vector<QPointer<QAbstractButton>> buttons;
  for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
    if (button->window() != form.window() || !button->isVisible() || !button->isEnabled()) continue;
    if (dynamic_cast<QCheckBox*>(button) || dynamic_cast<QRadioButton*>(button)) continue;
    if (!HasLetters(button->text()) || IsPartOfAnother(*button, form)) continue;
    // The default button runs the screen's own work, as a report does, rather than a dialog.
    if (const auto* bit = dynamic_cast<TKavBitButton*>(button);
        bit && (bit->ModalResult() != 0 || bit->isDefault()))
      continue;
    bool in_edit = false;
    for (const QWidget* link = button->parentWidget(); link && link != &form; link = link->parentWidget())
      in_edit = in_edit || dynamic_cast<const QLineEdit*>(link) || dynamic_cast<const TCustomEdit*>(link);
    if (in_edit || dynamic_cast<TKavLookupEx*>(button)) continue;
    buttons.emplace_back(button);
  }
  // A button that starts the screen over goes last, as the screen it leaves has no more buttons to press.
  std::ranges::stable_partition(buttons, [](const QPointer<QAbstractButton>& button) {
    const auto* bit = dynamic_cast<const TKavBitButton*>(button.data());
    return !bit || bit->KavButtonType() != kbtnRefresh;
  });
  return buttons;
}

class KeyboardReach : public DemoTest, public testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    // A button pressed on the way may write its findings beside the program.
    program_dir_ = std::exchange(Session().Prog_Dir, program_folder_.path() + "/");
    messages.AllowErrors();
    messages.AnswerEveryQuestion(maNo);
    DismissUnexpectedDialogs(true);
  }
  void TearDown() override {
    DismissUnexpectedDialogs(false);
    Session().Prog_Dir = program_dir_;
  }

  // Presses Tab from the control that has the focus until it comes back there, or stops moving, and names the
  // controls that it never reached.
  void WalkTabs(ScreenDriver& screen, const QString& where) {
    QWidget& form = screen.Form();
    const std::vector<QWidget*> controls = KeyboardControls(form);
    std::vector<QPointer<QWidget>> reached, passed_by;
    QPointer<QWidget> start = QApplication::focusWidget();
    if (start) reached.push_back(start);
    QPointer<QWidget> last = start;
    const int limit = 3 * static_cast<int>(controls.size()) + 50;
    for (int press = 0, stay = 0; press < limit && screen.IsOpen(); ++press) {
      const qsizetype shown = messages.Texts().size();
      TKavWebBrowser* pressed_in_page = BrowserHolding(QApplication::focusWidget());
      const int page_before = pressed_in_page ? PageFocus(*pressed_in_page) : -1;
      bool dialog = false;
      OnUnexpectedDialog([&dialog](ScreenDriver& opened) {
        dialog = true;
        opened.Press(Qt::Key_Escape);
        if (opened.IsOpen()) opened.Close();
      });
      screen.Press(Qt::Key_Tab);
      OnUnexpectedDialog({});
      if (!screen.IsOpen()) return;
      QWidget* now = QApplication::focusWidget();
      // A page moves its focus to its next element, or passes it on past its last, a moment after the key,
      // which a clerk sees: Tab through its elements is no hold.
      if (TKavWebBrowser* browser = now == last ? BrowserHolding(now) : nullptr) {
        bool in_page = false;
        const QPointer<QWidget> pressed_in = now;
        (void)QTest::qWaitFor(
            [&] {
              const int place = PageFocus(*browser);
              in_page = place >= 0 && place != page_before;
              return in_page || QApplication::focusWidget() != pressed_in;
            },
            2000);
        now = QApplication::focusWidget();
        if (in_page && now == pressed_in) continue;
      }
      if (!now || now->window() != form.window()) break;
      if (now == last) {
        // A grid that edits its cells moves on to the next one.
        const bool in_a_grid = std::ranges::any_of(controls, [&](QWidget* control) {
          return dynamic_cast<const TGrid*>(control) && control->isAncestorOf(now);
        });
        // So does a time or date edit to its next section.
        const bool in_sections = dynamic_cast<const QDateTimeEdit*>(now) != nullptr;
        if ((in_a_grid || in_sections) && ++stay < 40) continue;
        // A field that refuses what it holds, and says why, is passed by as a clerk would after typing a
        // value that it takes; one that holds the focus without a word traps the clerk.
        // The only stop of the page has nowhere to go.
        const std::vector<QWidget*> others = TabStops(form);
        const bool alone = std::ranges::none_of(others, [now](QWidget* stop) {
          return !Holds(*stop, *now) && stop->isVisible() && CanFocus(stop);
        });
        if (alone) break;
        if (messages.Texts().size() == shown && !dialog) {
          Note(findings, where, "held at " + NameOf(*now),
               QString("Tab is held at %1 without a word").arg(NameOf(*now)));
        }
        passed_by.push_back(now);
        const std::vector<QWidget*> stops = TabStops(form);
        const auto held = std::ranges::find_if(stops, [now](QWidget* stop) { return Holds(*stop, *now); });
        QPointer<QWidget> next = held == stops.end() || held + 1 == stops.end() ? nullptr : *(held + 1);
        now->setEnabled(false);
        SettleEvents();
        if (next && CanFocus(next)) SetFocus(next);
        SettleEvents();
        now = QApplication::focusWidget();
        if (!now || now->window() != form.window()) break;
      }
      stay = 0;
      // Back where it started, or in a round that comes back to a control already seen, as the entry of a
      // row does when Tab past its last field starts the next row.
      if (now == start ||
          std::ranges::any_of(reached, [now](const QPointer<QWidget>& seen) { return seen == now; }))
        break;
      reached.push_back(now);
      last = now;
    }
    for (const QPointer<QWidget>& control : passed_by)
      if (control) control->setEnabled(true);
    messages.Clear();
    if (!screen.IsOpen()) return;
    for (QWidget* control : KeyboardControls(form)) {
      const bool seen = std::ranges::any_of(
          reached, [&](const QPointer<QWidget>& focused) { return focused && Holds(*control, *focused); });
      // Radio buttons are one stop together.
      const auto* radio = dynamic_cast<const QRadioButton*>(control);
      const bool group_seen = radio && std::ranges::any_of(reached, [&](const QPointer<QWidget>& focused) {
                                return focused && dynamic_cast<const QRadioButton*>(focused.data()) &&
                                       focused->parentWidget() == radio->parentWidget();
                              });
      if (seen || group_seen || IsToolBarButton(*control) || IsShadowEdit(*control) ||
          IsBesideShadowEdit(*control, form))
        continue;
      Note(findings, where, NameOf(*control), "Tab never reaches " + NameOf(*control));
    }
  }

  // Presses each of the screen's own buttons and sweeps the dialog that it opens, each kind of dialog once;
  // a dialog's own buttons are not followed further.
  void SweepDialogs(ScreenDriver& screen, const QString& program, std::set<const QObject*>& pressed) {
    QWidget& form = screen.Form();
    for (const QPointer<QAbstractButton>& button : OwnButtons(form)) {
      if (!screen.IsOpen()) return;
      if (!button || !button->isVisible() || !button->isEnabled() || !pressed.insert(button).second) continue;
      SweepDialogOf(program, [&] { button->click(); });
    }
  }

  // Runs the script on the dialog that `open` shows: sweeps it, once for each kind, and closes it.
  void SweepDialogOf(const QString& program, const std::function<void()>& open,
                     const std::function<void(ScreenDriver&)>& before = {}) {
    OnUnexpectedDialog([this, program, before](ScreenDriver& dialog) {
      QWidget& opened = dialog.Form();
      const QString name = opened.objectName().isEmpty() ? typeid(opened).name() : opened.objectName();
      const QString kind = QString("%1 \"%2\"").arg(name, opened.windowTitle());
      if (dynamic_cast<TForm*>(&opened) && !dynamic_cast<LookupWindow*>(&opened) &&
          swept_dialogs.insert(kind).second) {
        Sweep(dialog, program + ">" + name, false);
      }
      if (before && dialog.IsOpen()) before(dialog);
      if (dialog.IsOpen()) dialog.Press(Qt::Key_Escape);
      if (dialog.IsOpen()) dialog.Close();
    });
    open();
    SettleEvents();
    OnUnexpectedDialog({});
    messages.Clear();
  }

  // A dashboard's page opens the table behind a card, and its selection a detail window for each code chosen;
  // they are reached by the page's links and the selection's ticks rather than by a button of their own.
  void SweepDashboardWindows(TfrmProje360& dashboard, const QString& program) {
    const QPointer<TfrmProje360> main = &dashboard;
    (void)QTest::qWaitFor([&] { return !main || main->Ready(); }, 10000);
    if (!main || !main->Ready()) return;
    if (!main->ExportDataList().isEmpty()) {
      const QString table = "Export_" + QString::number(main->ExportDataList().firstKey());
      SweepDialogOf(program, [&] { main->HandleCommand(table); });
    }
    if (!main || !FindComponent<QWidget>(*main, "tbSecim")->isVisible()) return;
    std::set<TfrmProje360*> before;
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* window = dynamic_cast<TfrmProje360*>(widget)) before.insert(window);
    SweepDialogOf(
        program, [&] { main->Secim(); },
        [](ScreenDriver& dialog) {
          auto* selection = dynamic_cast<TfrmProje360Secim*>(&dialog.Form());
          if (!selection) return;
          selection->GridDoldur();
          if (selection->Rows().empty()) return;
          selection->Rows()[0].SECIM = true;
          selection->Tamam();
        });
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* detail = dynamic_cast<TfrmProje360*>(widget);
      if (!detail || before.contains(detail)) continue;
      const QPointer<TfrmProje360> opened = detail;
      (void)QTest::qWaitFor([&] { return !opened || opened->Ready(); }, 10000);
      if (!opened) continue;
      ScreenDriver window(*opened);
      Sweep(window, program + ">detail", false);
      break;
    }
  }

  void Sweep(ScreenDriver& screen, const QString& program, bool dialogs = true) {
    // A key or a dialog may close the screen and free its form.
    const QPointer<QWidget> form = &screen.Form();
    const auto open = [&] { return form && screen.IsOpen(); };
    SettleEvents();
    WalkTabs(screen, program);
    if (open()) CheckAccelerators(*form, program, findings);
    for (const QPointer<TPageControl> pages :
         form ? form->findChildren<TPageControl*>() : QList<TPageControl*>()) {
      for (int page = 0; pages && open() && page < pages->count(); ++page) {
        if (!pages->isVisible() || !pages->isTabEnabled(page) || !pages->isTabVisible(page)) continue;
        pages->setCurrentIndex(page);
        SettleEvents();
        if (!pages || !open()) break;
        const QString where = QString("%1 page \"%2\"").arg(program, Plain(pages->tabText(page)));
        SetFocus(pages->widget(page));
        SettleEvents();
        WalkTabs(screen, where);
        if (open()) CheckAccelerators(*form, where, findings);
      }
    }
    // Then the dialogs, once the screen itself has been seen as it opened.
    std::set<const QObject*> pressed;
    if (dialogs && open()) SweepDialogs(screen, program, pressed);
    for (const QPointer<TPageControl> pages :
         open() ? form->findChildren<TPageControl*>() : QList<TPageControl*>()) {
      for (int page = 0; dialogs && pages && open() && page < pages->count(); ++page) {
        if (!pages->isVisible() || !pages->isTabEnabled(page) || !pages->isTabVisible(page)) continue;
        pages->setCurrentIndex(page);
        SettleEvents();
        if (pages && open()) SweepDialogs(screen, program, pressed);
      }
    }
    if (dialogs && screen.IsOpen())
      if (auto* dashboard = dynamic_cast<TfrmProje360*>(&screen.Form()))
        SweepDashboardWindows(*dashboard, program);
    if (screen.IsOpen()) screen.Press(Qt::Key_Escape);
    if (screen.IsOpen()) screen.Close();
  }

  void Visit(int program) {
    SCOPED_TRACE("program " + std::to_string(program));
    if (!MayStartProgram(program)) return messages.Clear();
    unseen.erase(program);
    const auto sweep = [this, program](ScreenDriver& screen) {
      auto& form = screen.Form<TBasisKavForm>();
      if (!form.IsModal()) form.resize(1090, 640);
      Sweep(screen, QString::number(program));
    };
    OnUnexpectedDialog(sweep);
    company.RunProgram(program);
    OnUnexpectedDialog({});
    if (TForm* form = ActiveForm()) {
      ScreenDriver screen(*form);
      sweep(screen);
    }
    CloseAll();
  }

  void CloseAll() {
    SettleEvents();
    while (TForm* form = ActiveForm()) {
      ScreenDriver(*form).Close();
      SettleEvents();
      if (ActiveForm() == form) break;
    }
    messages.Clear();
  }

  std::set<int> unseen;
  std::set<QString> findings;
  std::set<QString> swept_dialogs;
  QTemporaryDir program_folder_;
  QString program_dir_;
};

// Every control that a clerk can type into or press is reached by Tab from the first focus, on every page and
// in every dialog that the screen's own buttons open, and no two controls of a page answer to one
// accelerator.
TEST_P(KeyboardReach, EveryControlOfEveryProgram) {
  ApplyDesktopTheme();
  company.SetLanguage(GetParam());
  unseen = MenuProgramsWithScreens();
  VisitMenuPrograms(company, unseen, [this](int program) { Visit(program); });
  for (const auto& [module, program] : ProgramsOutsideMenu()) {
    SCOPED_TRACE(QString("program %1/%2").arg(module).arg(program).toStdString());
    const QString name = QString("%1/%2").arg(module).arg(program);
    OnUnexpectedDialog([&](ScreenDriver& screen) { Sweep(screen, name); });
    company.RunProgram(module, program);
    OnUnexpectedDialog({});
    if (TForm* form = ActiveForm()) {
      ScreenDriver screen(*form);
      Sweep(screen, name);
    }
    CloseAll();
  }
  QStringList lines(findings.begin(), findings.end());
  EXPECT_TRUE(findings.empty()) << lines.join('\n').toStdString();
  // A mended fault leaves the list, so that the list names only what still holds. A reasoned exemption may
  // hold in one language only, as an accelerator does.
  QStringList stale;
  for (const auto& [key, why] : Exemptions())
    if (!UsedKeys().contains(key) && QString(why) == "known fault") stale.append(key);
  EXPECT_TRUE(stale.isEmpty()) << "exempt, but no longer found: " << stale.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, KeyboardReach, testing::Values(Language::kTurkish, Language::kEnglish),
                         [](const auto& info) {
                           return info.param == Language::kTurkish ? "Turkish" : "English";
                         });

}  // namespace
