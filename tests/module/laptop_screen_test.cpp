#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include "core/modules/module_object.h"
#include "forms/base_form.h"
#include "forms/menu/desktop_menu.h"
#include "module/entry_points.h"
#include "module/menu_rules.h"
#include "module/menu_table.h"
#include "module/program_table.h"
#include "suite/host/theme.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

// A form's room in the desktop of a laptop's screen of 1366 by 768, beside the menu and under the tabs; a
// dialog has the whole screen.
constexpr QSize kDesktopPage{1090, 640};
constexpr QSize kDisplay{1366, 768};
// Those of the window's frame and of the smallest window, by which a dialog is fitted to the screen.
constexpr QSize kWindowFrame(16, 48);
constexpr QSize kSmallestWindow(320, 0);

// What a user sees and works with, as against the frames that hold it.
bool IsControl(const QWidget& widget) {
  return qobject_cast<const QLabel*>(&widget) || qobject_cast<const QAbstractButton*>(&widget) ||
         qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
         qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractScrollArea*>(&widget) ||
         qobject_cast<const QGroupBox*>(&widget) || qobject_cast<const QTabBar*>(&widget);
}

// A control inside another (the edit of a combo box, the button of a lookup edit) belongs to that one.
bool IsPartOfAControl(const QWidget& widget, const QWidget& window) {
  for (const QWidget* parent = widget.parentWidget(); parent && parent != &window;
       parent = parent->parentWidget())
    if (IsControl(*parent) && !qobject_cast<const QGroupBox*>(parent) &&
        !qobject_cast<const QScrollArea*>(parent))
      return true;
  return false;
}

QString Describe(const QWidget& widget) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) text = label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) text = button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) text = group->title();
  text = QString(text).remove('&').simplified();
  const QString name = widget.objectName().isEmpty() ? widget.metaObject()->className() : widget.objectName();
  return text.isEmpty() ? name : QString("%1 \"%2\"").arg(name, text.left(40));
}

QRect RectIn(const QWidget& widget, const QWidget& ancestor) {
  return QRect(widget.mapTo(&ancestor, QPoint()), widget.size());
}

// What of the widget can be brought into sight: the window's room, cut by every frame around it, up to a
// scroll area of the screen's own that can scroll to it. The window's body scrolls as well, but only as a
// last resort: a clerk should not have to scroll a whole screen to reach its fields. Null where the widget
// lies in the view of a list or an editor, which manage it.
std::optional<QRect> Room(const QWidget& widget, const QWidget& window, const QRect& window_room) {
  QRect room = window_room;
  for (const QWidget* parent = widget.parentWidget(); parent && parent != &window;
       parent = parent->parentWidget()) {
    if (const auto* scroll = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        scroll && scroll->viewport() == parent && scroll->parentWidget() != &window) {
      const auto* area = qobject_cast<const QScrollArea*>(scroll);
      if (!area || !area->widget()) return std::nullopt;
      return RectIn(*area->widget(), window);
    }
    room &= RectIn(*parent, window);
  }
  return room;
}

// The width of a caption's text, and that which its control gives the text.
std::optional<std::pair<int, int>> CaptionWidths(const QWidget& widget) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    if (label->text().isEmpty() || label->wordWrap() ||
        label->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
      return std::nullopt;
    return std::pair{label->sizeHint().width(), label->width()};
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
    if (group->title().isEmpty()) return std::nullopt;
    return std::pair{group->fontMetrics().horizontalAdvance(QString(group->title()).remove('&')) + 8,
                     group->width()};
  }
  const auto* button = qobject_cast<const QAbstractButton*>(&widget);
  if (!button || button->text().isEmpty()) return std::nullopt;
  const int text = button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&'));
  const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(button)) contents = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(button)) contents = QStyle::SE_RadioButtonContents;
  if (const auto* tool = qobject_cast<const QToolButton*>(button)) {
    if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) return std::nullopt;
    return std::pair{tool->sizeHint().width(), tool->width()};
  }
  return std::pair{text + icon, button->style()->subElementRect(contents, &option, button).width()};
}

// A code or a number of up to so many characters is mostly full, and its box shows all of it.
constexpr int kLongestKey = 15;

// The pixels that an edit shows of its text: its contents within the frame and beside its buttons, less the
// edit's own margin on each side and the caret.
int TextRoom(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.rect();
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  option.state |= QStyle::State_Sunken;
  const QRect contents = edit.style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                             .marginsRemoved(edit.textMargins());
  constexpr int kEditMargin = 2;
  return contents.width() - 2 * kEditMargin - 1;
}

// The width of the longest code or number that an edit takes, or of what it holds when that is wider.
std::optional<int> KeyWidth(const QWidget& widget) {
  const auto* edit = qobject_cast<const QLineEdit*>(&widget);
  if (!edit || !edit->inputMask().isEmpty() || edit->maxLength() > kLongestKey) return std::nullopt;
  const QFontMetrics metrics = edit->fontMetrics();
  return std::max(metrics.horizontalAdvance(QString(edit->maxLength(), u'0')),
                  metrics.horizontalAdvance(edit->displayText()));
}

// Controls that lie outside the window's room, captions that their controls cut off, and controls over their
// neighbours, as the window shows them now.
void Inspect(const QWidget& window, const QRect& window_room, const QString& where,
             std::set<QString>& found) {
  const auto note = [&](const QString& what, const QWidget& widget) {
    found.insert(QString("%1: %2 %3").arg(where, Describe(widget), what));
  };
  std::map<const QWidget*, std::vector<const QWidget*>> by_parent;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->isWindow() || !widget->isVisibleTo(&window) || !IsControl(*widget) ||
        IsPartOfAControl(*widget, window))
      continue;
    const std::optional<QRect> room = Room(*widget, window, window_room);
    if (!room) continue;
    const QRect rect = RectIn(*widget, window);
    if (rect.isEmpty()) continue;  // a place for the focus to rest, and no control
    if (!room->adjusted(-1, -1, 1, 1).contains(rect))
      note(rect.intersects(*room) ? "is cut off" : "is out of sight", *widget);
    if (const auto widths = CaptionWidths(*widget); widths && widths->first > widths->second + 1)
      note(QString("shows %1 of its caption's %2 pixels").arg(widths->second).arg(widths->first), *widget);
    if (const std::optional<int> key = KeyWidth(*widget);
        key && *key > TextRoom(static_cast<const QLineEdit&>(*widget)))
      note(QString("shows %1 of the %2 pixels of its longest value")
               .arg(TextRoom(static_cast<const QLineEdit&>(*widget)))
               .arg(*key),
           *widget);
    by_parent[widget->parentWidget()].push_back(widget);
  }
  for (const auto& [parent, children] : by_parent)
    for (size_t one = 0; one < children.size(); ++one)
      for (size_t other = one + 1; other < children.size(); ++other) {
        const QRect both = children[one]->geometry() & children[other]->geometry();
        if (both.width() > 2 && both.height() > 2)
          found.insert(QString("%1: %2 lies over %3")
                           .arg(where, Describe(*children[one]), Describe(*children[other])));
      }
}

// The same for each page of the window's page controls in turn.
void InspectEveryPage(QWidget& window, const QRect& room, const QString& where, std::set<QString>& found) {
  Inspect(window, room, where, found);
  for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
    if (!tabs->isVisibleTo(&window)) continue;
    const int shown = tabs->currentIndex();
    for (int page = 0; page < tabs->count(); ++page) {
      if (page == shown || !tabs->isTabVisible(page) || !tabs->isTabEnabled(page)) continue;
      tabs->setCurrentIndex(page);
      SettleEvents();
      if (tabs->currentIndex() == page)
        Inspect(window, room, QString("%1 \"%2\"").arg(where, QString(tabs->tabText(page)).remove('&')),
                found);
    }
    tabs->setCurrentIndex(shown);
    SettleEvents();
  }
}

bool IsDialog(int program) {
  return std::ranges::any_of(StockMenuRows(), [program](const MenuRow& row) {
    return row.kind == MenuRow::kModal && ParseMenuItemName(row.name).program == program;
  });
}

// These ask whether the user really wants to leave.
bool AsksBeforeClosing(int program) { return program == 280 || program == 281 || program == 336; }

class LaptopScreen : public DemoTest, public testing::WithParamInterface<Language> {
 protected:
  void VisitNewPrograms() {
    ModulKapat();
    GetProgramList(company.Host(), kStockModule);
    LoadModuleMenu(kStockModule).ForEach([this](const TMenuItem& item) {
      const auto [modul, program] = ParseMenuItemName(item.Name);
      if (modul == kStockModule && item.Visible && item.Enabled && unseen.contains(program)) Visit(program);
    });
  }

  void Visit(int program) {
    SCOPED_TRACE("program " + std::to_string(program));
    if (!MayStartProgram(program)) return messages.Clear();
    unseen.erase(program);
    const bool dialog = IsDialog(program);
    if (dialog)
      ExpectDialog([this, program](ScreenDriver& screen) {
        Look(screen, QString::number(program), true);
        screen.Close();
      });
    company.RunProgram(program);
    if (TForm* form = ActiveForm()) {
      ScreenDriver screen(*form);
      Look(screen, QString::number(program), false);
      if (AsksBeforeClosing(program)) messages.Yes();
      screen.Close();
    }
    Settle();
  }

  void VisitOtherModules() {
    for (const auto& [module, program] : ProgramsOutsideMenu()) {
      const QString name = QString("%1/%2").arg(module).arg(program);
      OnUnexpectedDialog([this, name](ScreenDriver& screen) {
        Look(screen, name, true);
        screen.Close();
      });
      company.RunProgram(module, program);
      OnUnexpectedDialog({});
      SettleEvents();
      if (TForm* form = ActiveForm()) {
        ScreenDriver screen(*form);
        Look(screen, name, false);
        screen.Close();
      }
      Settle();
    }
  }

  void Look(ScreenDriver& screen, const QString& program, bool dialog) {
    auto& window = screen.Form<QWidget>();
    if (!dialog) window.resize(kDesktopPage);
    if (dialog) FitToTheDisplay(window);
    SettleEvents();
    const QRect room(QPoint(), dialog ? kDisplay : kDesktopPage);
    const QString where = QString("%1 %2").arg(program, GetParam() == Language::kTurkish ? "tr" : "en");
    for (const QScrollArea* body : window.findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly))
      if (const QWidget* content = body->widget(); content && body->isVisible()) {
        const QSize needs = content->minimumSizeHint(), has = body->viewport()->size();
        if (needs.width() > has.width() || needs.height() > has.height())
          found.insert(QString("%1: needs %2x%3 where it has %4x%5")
                           .arg(where)
                           .arg(needs.width())
                           .arg(needs.height())
                           .arg(has.width())
                           .arg(has.height()));
      }
    InspectEveryPage(window, room, where, found);
    const QString folder = qEnvironmentVariable("KAVREL_SCREENSHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
      window.grab().save(
          QString("%1/%2.png").arg(folder, QString(where).replace('/', '-').replace(' ', '-')));
  }

  // A dialog takes the size that it asks for, within the screen, unless it chose one; the test's screen is
  // smaller than a laptop's.
  static void FitToTheDisplay(QWidget& dialog) {
    const auto fitted = [&](QSize room) {
      return dialog.sizeHint().expandedTo(kSmallestWindow).boundedTo(room - kWindowFrame);
    };
    if (dialog.size() == fitted(dialog.screen()->availableSize())) dialog.resize(fitted(kDisplay));
    SettleEvents();
  }

  void Settle() {
    SettleEvents();
    messages.Clear();
  }

  std::set<int> unseen;
  std::set<QString> found;
};

TEST_P(LaptopScreen, EveryProgramFitsWithNothingCutOffOrCovered) {
  ApplyDesktopTheme();
  company.SetLanguage(GetParam());
  DismissUnexpectedDialogs(true);
  for (const MenuRow& row : StockMenuRows()) {
    const int program = ParseMenuItemName(row.name).program;
    if (const ProgramTable::Entry* entry = Programs().Find(program); entry && entry->screen)
      unseen.insert(program);
  }
  VisitNewPrograms();
  for (const bool alternative : {false, true}) {
    company.Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", alternative ? "E" : "H"}});
    GV().Proje_Uygulamasi = true;
    GV().Detay_Fiyat_Listesi = alternative;
    GV().Dovizli_Muhasebe = alternative ? u'U' : u'I';
    VisitNewPrograms();
  }
  VisitOtherModules();
  DismissUnexpectedDialogs(false);
  EXPECT_TRUE(found.empty()) << QStringList(found.begin(), found.end()).join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, LaptopScreen, testing::Values(Language::kTurkish, Language::kEnglish),
                         [](const auto& info) {
                           return info.param == Language::kTurkish ? "Turkish" : "English";
                         });

}  // namespace
