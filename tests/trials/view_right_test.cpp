#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>
#include <set>

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/rights/rights_table.h"
#include "forms/base_form.h"
#include "forms/menu/desktop_menu.h"
#include "module/entry_points.h"
#include "module/menu_rules.h"
#include "module/menu_table.h"
#include "module/program_table.h"
#include "platform/ui/popup_menu.h"
#include "tests/trials/trial_support.h"

namespace {

constexpr int kViewer = 61;

// Kept by the user's own work whatever his rights: screen layouts, report drafts and what was done, and in
// the system database his desktop's settings and his drafts' data.
bool IsBusinessRow(const QString& line) {
  static const QRegularExpression kKept(
      R"(^(GRIDCUSTOMCOLUMN|FORMGORSEL|TBLRAPORTASLAK|TBLDIZAYN|KAVREL\.\.KAVRELREGISTRY|KAVREL\.\.RAPFORDATA))",
      QRegularExpression::CaseInsensitiveOption);
  return !kKept.match(line).hasMatch();
}

QStringList BusinessPicture(const Company& company) {
  QStringList picture = Picture(company);
  picture.removeIf([](const QString& line) { return !IsBusinessRow(line); });
  return picture;
}

bool IsDialog(int program) {
  return std::ranges::any_of(StockMenuRows(), [program](const MenuRow& row) {
    return row.kind == MenuRow::kModal && ParseMenuItemName(row.name).program == program;
  });
}

// What a user can press on the screen: its enabled buttons, the record bar's among them, and the enabled
// items of its menus, in a fixed order so that a reopened screen gives the same list.
std::vector<QPointer<QObject>> Pressable(QWidget& form) {
  std::vector<QPointer<QObject>> targets;
  QList<QMenu*> menus = form.findChildren<QMenu*>();
  if (auto* kav_form = dynamic_cast<TBasisKavForm*>(&form)) {
    QMenu* system = &kav_form->SystemMenu();
    if (!menus.contains(system)) menus.push_back(system);
  }
  for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || !button->isEnabled()) continue;
    if (auto* tool = dynamic_cast<QToolButton*>(button); tool && tool->menu()) {
      menus.push_back(tool->menu());
      continue;
    }
    // The record bar's menu button opens the system menu, whose items follow.
    if (button->objectName() == "ToolBtnMenu") continue;
    targets.emplace_back(button);
  }
  for (QMenu* menu : menus) {
    emit menu->aboutToShow();  // the menu enables its items as it opens
    for (QAction* action : menu->actions())
      if (action->isEnabled() && action->isVisible() && !action->isSeparator() && !action->menu())
        targets.emplace_back(action);
  }
  return targets;
}

void Press(QObject& target) {
  if (auto* button = dynamic_cast<QAbstractButton*>(&target))
    button->click();
  else if (auto* action = dynamic_cast<QAction*>(&target))
    action->trigger();
  SettleEvents();
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

class ViewRight : public Trial {
 protected:
  void SetUp() override {
    NewCompany(Company::kDemo);
    messages.AllowErrors();
    messages.AnswerEveryQuestion(maYes);  // the user agrees to whatever he is asked
    DismissUnexpectedDialogs(true);
  }
  void TearDown() override { DismissUnexpectedDialogs(false); }

  // Opens the program as often as it takes to press each target once, going on after whatever closed it.
  void PressEverything(int program) {
    SCOPED_TRACE("program " + std::to_string(program));
    size_t next = 0;
    for (int opened = 0; opened < 50; ++opened) {
      bool finished = true;
      const auto press = [&](ScreenDriver& screen) {
        std::vector<QPointer<QObject>> targets = Pressable(screen.Form());
        for (; next < targets.size() && screen.IsOpen(); ++next) {
          if (targets[next]) {
            ++pressed_;
            Press(*targets[next]);
          }
        }
        finished = next >= targets.size();
        if (screen.IsOpen()) screen.Press(Qt::Key_Escape);
        if (screen.IsOpen()) screen.Close();
      };
      if (IsDialog(program)) ExpectDialog(press);
      company->RunProgram(program);
      if (TForm* form = ActiveForm()) {
        ScreenDriver screen(*form);
        press(screen);
      }
      CloseForms();
      if (finished) break;
    }
    messages.Clear();
  }

  int pressed_ = 0;
};

TEST_F(ViewRight, ChangesNoBusinessRecordThroughAnyButtonOrMenu) {
  std::set<int> programs;
  for (const MenuRow& row : StockMenuRows()) {
    const int program = ParseMenuItemName(row.name).program;
    if (const ProgramTable::Entry* entry = Programs().Find(program);
        entry && (entry->screen || entry->command))
      programs.insert(program);
  }
  company->User("GOREN", kViewer);
  for (const int program : programs) company->Grant(kViewer, program, kRightView);
  company->SignIn("GOREN");
  const QStringList before = BusinessPicture(*company);
  ModulKapat();
  GetProgramList(company->Host(), kStockModule);
  // Those that refuse to start without a right to change leave the viewer out at once.
  for (const int program : programs)
    if (MayStartProgram(program)) PressEverything(program);
  messages.Clear();
  EXPECT_GT(pressed_, 200) << "the trial pressed too few buttons to mean much";
  EXPECT_EQ(Difference(BusinessPicture(*company), before), "");
}

}  // namespace
