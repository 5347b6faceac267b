#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QRegularExpression>
#include <set>

#include "controls/edits/field_edit.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "forms/base_form.h"
#include "forms/main_menu_module.h"
#include "forms/menu/desktop_menu.h"
#include "forms/menu/program_dispatch.h"
#include "module/entry_points.h"
#include "module/menu_rules.h"
#include "module/menu_table.h"
#include "module/program_table.h"
#include "platform/ui/containers.h"
#include "tests/support/ledger.h"
#include "tests/trials/trial_support.h"

namespace {

struct Hostile {
  const char* name;
  QString text;
};

void PrintTo(const Hostile& hostile, std::ostream* out) { *out << hostile.name; }

const std::vector<Hostile>& HostileTexts() {
  static const std::vector<Hostile> texts{
      {"Quote", "x' OR 1=1; DELETE FROM TBLSTHAR--"},
      {"Placeholders", "$0#1"},
      {"Wildcards", "%_"},
      {"Markup", "<b>\"&amp;</b><script>alert(1)</script>"},
      {"Long", QString(10'000, u'Ş')},
      {"TurkishI", "İıIi"},
      {"HugeNumber", "99999999999999999999999999"},
      {"NegativeNumber", "-123456789.987"},
      {"ImpossibleDate", "31.02.2025"},
  };
  return texts;
}

// What the engine says when a statement could not be read or bound: the SQL was built wrongly.
const QRegularExpression kMalformedSql("42000|could not be bound|Incorrect syntax|Unclosed quotation",
                                       QRegularExpression::CaseInsensitiveOption);

bool IsDialog(int program) {
  return std::ranges::any_of(StockMenuRows(), [program](const MenuRow& row) {
    return row.kind == MenuRow::kModal && ParseMenuItemName(row.name).program == program;
  });
}

// Whether the menu offers the program: the count system in use hides the other system's programs.
bool Offered(int program) {
  TBasGFrmDM* module = TKavrelMainFormDispatcher::GetBasGFrm();
  return !module || FindProgramMenuItem(module->TorvanMenu, kStockModule, program);
}

// The edits that a user can type into; those meant for SQL take SQL.
std::vector<QString> TypableEdits(QWidget& form) {
  std::vector<QString> names;
  std::set<QString> seen;
  // The controls have no meta-object of their own, so findChildren cannot tell their classes.
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    const auto* edit = dynamic_cast<const TCustomEdit*>(widget);
    const QString name = widget->objectName();
    if (!edit || name.isEmpty() || !widget->isVisible() || !widget->isEnabled() || edit->ReadOnly()) continue;
    if (name.contains("SQL", Qt::CaseInsensitive) || !seen.insert(name).second) continue;
    names.push_back(name);
  }
  return names;
}

class HostileInput : public Trial, public testing::WithParamInterface<Hostile> {
 protected:
  void SetUp() override {
    NewCompany(Company::kDemo);
    messages.AllowErrors();
    messages.AnswerEveryQuestion(maNo);  // nothing is saved on a mere question
    DismissUnexpectedDialogs(true);
  }
  void TearDown() override { DismissUnexpectedDialogs(false); }

  // Fills every edit of the program, on each of its pages, leaving each, saves, and closes. A program that
  // opens a dialog of its own, where the menu does not say so, has that dialog attacked.
  void Attack(int program) {
    SCOPED_TRACE("program " + std::to_string(program));
    if (!Offered(program)) return;
    attacked_programs_.insert(QString::number(program));
    const auto attack = [this](ScreenDriver& screen) { AttackScreen(screen); };
    if (IsDialog(program))
      ExpectDialog(attack);
    else
      OnUnexpectedDialog(attack);
    company->RunProgram(program);
    AttackWhatOpened();
  }

  // The same for a program that the module serves outside its menu.
  void Attack(int module, int program) {
    SCOPED_TRACE("program " + std::to_string(module) + "/" + std::to_string(program));
    attacked_programs_.insert(QString("%1/%2").arg(module).arg(program));
    OnUnexpectedDialog([this](ScreenDriver& screen) { AttackScreen(screen); });
    company->RunProgram(module, program);
    AttackWhatOpened();
  }

  void AttackWhatOpened() {
    OnUnexpectedDialog({});
    if (TForm* form = ActiveForm()) {
      ScreenDriver screen(*form);
      // The forms that a dashboard opens to choose what it shows.
      for (const char* button : {"tbSecim", "tbVeriSecim"}) {
        if (!screen.IsOpen() || !screen.Form().findChild<QWidget*>(button) || !screen.IsVisible(button) ||
            !screen.IsEnabled(button))
          continue;
        OnUnexpectedDialog([this](ScreenDriver& dialog) { AttackScreen(dialog); });
        screen.Click(button);
        OnUnexpectedDialog({});
      }
      if (screen.IsOpen()) AttackScreen(screen);
    }
    CloseForms();
    for (const QString& text : messages.Texts())
      EXPECT_FALSE(kMalformedSql.match(text).hasMatch()) << text.left(400).toStdString();
    messages.Clear();
  }

  void AttackScreen(ScreenDriver& screen) {
    QApplication::clipboard()->setText(GetParam().text);
    const auto attack_edits = [&] {
      for (const QString& name : TypableEdits(screen.Form())) {
        // An earlier field may have disabled or hidden a later one, as a stock code does its variant code.
        if (!screen.IsOpen() || !screen.IsVisible(name) || !screen.IsEnabled(name) || !screen.Focus(name))
          continue;
        ++attacked_;
        const QString before = screen.Text(name);
        screen.Press(Qt::Key_A, Qt::ControlModifier);
        screen.Press(Qt::Key_V, Qt::ControlModifier);
        screen.Press(Qt::Key_Tab);
        // A field that refused the text keeps the focus: it gets its value back, so that the later ones
        // are reached too.
        if (!screen.IsOpen() || screen.Focused() != name) continue;
        QApplication::clipboard()->setText(before);
        screen.Press(Qt::Key_A, Qt::ControlModifier);
        screen.Press(Qt::Key_V, Qt::ControlModifier);
        screen.Press(Qt::Key_Tab);
        QApplication::clipboard()->setText(GetParam().text);
      }
    };
    attack_edits();
    // The edits of the other pages, which show only on theirs.
    for (const QPointer<TPageControl> pages : screen.Form().findChildren<TPageControl*>())
      for (int page = 0; pages && screen.IsOpen() && page < pages->count(); ++page) {
        if (page == pages->currentIndex() || !pages->isVisible() || !pages->isTabEnabled(page)) continue;
        pages->setCurrentIndex(page);
        SettleEvents();
        attack_edits();
      }
    if (screen.IsOpen()) screen.Save();
    if (screen.IsOpen()) screen.Press(Qt::Key_Escape);
    if (screen.IsOpen()) screen.Close();
  }

  // Every program of the menu that the company opens, and every one outside the menu; on a second company
  // only those that the first did not open.
  void AttackEveryProgram() {
    std::set<int> programs;
    for (const MenuRow& row : StockMenuRows()) {
      const int program = ParseMenuItemName(row.name).program;
      if (const ProgramTable::Entry* entry = Programs().Find(program); entry && entry->screen)
        programs.insert(program);
    }
    ModulKapat();
    GetProgramList(company->Host(), kStockModule);
    for (const int program : programs)
      if (!attacked_programs_.contains(QString::number(program)) && MayStartProgram(program)) Attack(program);
    for (const auto& [module, program] : ProgramsOutsideMenu())
      if (!attacked_programs_.contains(QString("%1/%2").arg(module).arg(program))) Attack(module, program);
    messages.Clear();
  }

  // What a company that the trial attacked must still hold.
  void ExpectUnharmed(const QStringList& movements) {
    EXPECT_THAT(LedgerProblems(*company), testing::IsEmpty());
    EXPECT_EQ(Difference(company->Rows("SELECT * FROM TBLSTHAR"), movements), "") << "movements changed";
  }

  int attacked_ = 0;
  std::set<QString> attacked_programs_;
};

// Both demo companies: the second opens the programs of its accounting and of its count system.
TEST_P(HostileInput, IntoEveryEditOfEveryProgram) {
  for (const Company::Kind kind : {Company::kDemo, Company::kSecondDemo}) {
    SCOPED_TRACE(kind == Company::kDemo ? "first demo company" : "second demo company");
    if (kind != Company::kDemo) NewCompany(kind);
    const QStringList movements = company->Rows("SELECT * FROM TBLSTHAR");
    AttackEveryProgram();
    ExpectUnharmed(movements);
  }
  EXPECT_GT(attacked_, 50) << "the trial reached too few edits to mean much";
  // Some of each company's own, and of the other modules' programs.
  for (const char* program : {"354", "359", "360", "361", "362", "297", "80", "9/3", "7/3", "37/13", "355"})
    EXPECT_TRUE(attacked_programs_.contains(program)) << program;
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileInput, testing::ValuesIn(HostileTexts()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
