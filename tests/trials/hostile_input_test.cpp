#include <QApplication>
#include <QClipboard>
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

  // Fills every edit of the program, leaving each, saves, and closes.
  void Attack(int program) {
    SCOPED_TRACE("program " + std::to_string(program));
    const auto attack = [this](ScreenDriver& screen) {
      QApplication::clipboard()->setText(GetParam().text);
      for (const QString& name : TypableEdits(screen.Form())) {
        // An earlier field may have disabled a later one, as a stock code does its variant code.
        if (!screen.IsOpen() || !screen.IsEnabled(name) || !screen.Focus(name)) continue;
        ++attacked_;
        screen.Press(Qt::Key_A, Qt::ControlModifier);
        screen.Press(Qt::Key_V, Qt::ControlModifier);
        screen.Press(Qt::Key_Tab);
      }
      if (screen.IsOpen()) screen.Save();
      if (screen.IsOpen()) screen.Press(Qt::Key_Escape);
      if (screen.IsOpen()) screen.Close();
    };
    if (!Offered(program)) return;
    if (IsDialog(program)) ExpectDialog(attack);
    company->RunProgram(program);
    if (TForm* form = ActiveForm()) {
      ScreenDriver screen(*form);
      attack(screen);
    }
    CloseForms();
    for (const QString& text : messages.Texts())
      EXPECT_FALSE(kMalformedSql.match(text).hasMatch()) << text.left(400).toStdString();
    messages.Clear();
  }

  int attacked_ = 0;
};

TEST_P(HostileInput, IntoEveryEditOfEveryProgram) {
  std::set<int> programs;
  for (const MenuRow& row : StockMenuRows()) {
    const int program = ParseMenuItemName(row.name).program;
    if (const ProgramTable::Entry* entry = Programs().Find(program); entry && entry->screen)
      programs.insert(program);
  }
  const QStringList movements = company->Rows("SELECT * FROM TBLSTHAR");
  ModulKapat();
  GetProgramList(company->Host(), kStockModule);
  for (const int program : programs)
    if (MayStartProgram(program)) Attack(program);
  messages.Clear();
  EXPECT_GT(attacked_, 50) << "the trial reached too few edits to mean much";
  EXPECT_THAT(LedgerProblems(*company), testing::IsEmpty());
  EXPECT_EQ(Difference(company->Rows("SELECT * FROM TBLSTHAR"), movements), "") << "movements changed";
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileInput, testing::ValuesIn(HostileTexts()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
