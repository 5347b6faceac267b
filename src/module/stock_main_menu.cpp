/*
 * Builds the stock menu from a table of rows and opens the programs behind it. The constructor
 * adds the items and then narrows them by rights, rules and the programs that exist; a click later
 * reaches Launch, which looks the program up, checks that it may start and runs a command or shows
 * a screen. Two further ways in open screens without a menu row. The session's program number is
 * shared by all of them: it is set before a screen is made and handed back to the active form's
 * number afterwards.
 */
#include "module/stock_main_menu.h"

#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "forms/menu/program_dispatch.h"
#include "forms/screen_roles.h"
#include "module/menu_rules.h"
#include "module/menu_table.h"
#include "module/program_table.h"
#include "platform/base/scope_exit.h"
#include "stock/common/stock_parameters.h"

namespace {

constexpr char kStockCardItem[] = "StokKart__4__16";
// The user's rights do not reach the file, tools and edit menus.
constexpr int kMenusWithoutRights = 3;

}  // namespace

// The order matters: items must exist before rights and rules can act on them, and the parameter
// button copies the state of its menu item last, once the steps that may disable that item have
// run.
TStokMainMenu::TStokMainMenu(int modul, bool only_for_menu, const ProgramTable& programs)
    : TBasGFrmDM(modul, only_for_menu), programs_(programs) {
  setObjectName("StokMainMenu");
  AddStockItems();
  CompleteMenu();
  for (auto menu = std::next(TorvanMenu.Items.begin(), kMenusWithoutRights); menu != TorvanMenu.Items.end();
       ++menu)
    ApplyMenuRights(*menu);
  EnsureStokParamRow();
  ApplyMenuRules(TorvanMenu);
  DisableUnwiredPrograms();
  ParameterButton.SetEnabled(TorvanMenu["StokParam__4__32"].Enabled);
}

// parents holds the path from the top menu to the latest row. For depths 0, 1, 2, 1 the last row
// cuts the path back to one entry, so it is added under the top menu and not under the row before
// it. A row may be at most one level deeper than its predecessor, or resize would pad the path
// with null pointers.
void TStokMainMenu::AddStockItems() {
  std::vector<TMenuItem*> parents;
  for (const MenuRow& row : StockMenuRows()) {
    parents.resize(row.depth);
    parents.push_back(row.depth == 0 ? &TorvanMenu[row.name] : &parents.back()->Add(MakeItem(row)));
  }
}

TMenuItem TStokMainMenu::MakeItem(const MenuRow& row) {
  TMenuItem item{.Name = row.name, .Tag = row.tag, .Hint = row.hint};
  if (row.kind == MenuRow::kSeparator) item.Caption = "-";
  item.Visible = row.kind != MenuRow::kWithdrawn;
  // The handler keeps a reference to the row, not a copy, so the table's rows must live as long as
  // the menu. Items named for another module get no handler here.
  if (ParseMenuItemName(item.Name).modul == kStockModule) item.OnClick = [this, &row] { Launch(row); };
  return item;
}

// Launch uses the result of Find without a null check; disabling the stock items that have no
// program keeps them from leading there. User reports are left as they are.
void TStokMainMenu::DisableUnwiredPrograms() {
  TorvanMenu.ForEach([this](TMenuItem& item) {
    const ProgramNumbers numbers = ParseMenuItemName(item.Name);
    const bool is_own = numbers.modul == kStockModule && !item.Name.startsWith(kUserReportPrefix);
    if (is_own && !programs_.Find(numbers.program)) item.Enabled = false;
  });
}

TBasisKavForm* TStokMainMenu::Launch(const MenuRow& row) {
  const int program = ParseMenuItemName(row.name).program;
  const ProgramTable::Entry& entry = *programs_.Find(program);
  // Without a user nobody could answer a dialog.
  if (fFromRaporCalistir && (entry.command || row.kind == MenuRow::kModal)) return nullptr;
  // Asked before the session is touched, so a refusal leaves its module and program numbers as
  // they were.
  if (!MayStartProgram(program)) return nullptr;

  // Declared before the form, so it runs after a modal form has been destroyed and looks for the
  // form that is active then. With no active form the number stays.
  const ScopeExit back_to_active_form([] {
    if (const TBasisKavForm* form = ActiveKavForm()) Session().SetKavrel_Program(form->KavPrgNo());
  });
  Session().SetKavrel_Modul(KavrelModul());
  Session().SetKavrel_Program(program);
  if (entry.command) {
    entry.command();
    return nullptr;
  }
  std::unique_ptr<TBasisKavForm> form = entry.screen({.modul = kStockModule,
                                                      .program = program,
                                                      .owner = this,
                                                      .text_modul = kStockModule,
                                                      .designable = row.kind == MenuRow::kDesignable,
                                                      .caption = TorvanMenu[row.name].Caption,
                                                      .report_id = row.report_id});
  // A modeless form is handed over to ShowModeless and outlives this call; a modal one stays owned
  // here and ends with it, hence the null result.
  if (row.kind != MenuRow::kModal) return &ShowModeless(std::move(form));
  form->ShowModal();
  return nullptr;
}

bool TStokMainMenu::OpenOutsideMenu(int modul, int program) {
  const ProgramTable::Entry* entry = programs_.FindOutsideMenu(modul, program);
  // The result tells whether the number is served here, not whether a form opened: a refusal by
  // the date lock below also gives true.
  if (!entry) return false;
  // No menu of this module stands before another module's form, so its right to look is checked here.
  if (!CheckDateLock(modul, program, LockOperation::kView)) return true;
  const ScopeExit back_to_active_form([] {
    if (const TBasisKavForm* form = ActiveKavForm()) Session().SetKavrel_Program(form->KavPrgNo());
  });
  Session().SetKavrel_Program(program);
  ShowModeless(entry->screen({.modul = modul, .program = program, .owner = this, .text_modul = modul}));
  return true;
}

void TStokMainMenu::OpenSustainabilityDashboard() {
  // The QPointer turns null when the form is destroyed, so a closed and deleted dashboard is built
  // anew.
  if (sustainability_) return sustainability_->Show();
  const ScopeExit back_to_active_form([] {
    if (const TBasisKavForm* form = ActiveKavForm()) Session().SetKavrel_Program(form->KavPrgNo());
  });
  constexpr int kProgram = 366;
  Session().SetKavrel_Program(kProgram);
  sustainability_ = &ShowModeless(programs_.sustainability_dashboard(
      {.modul = kStockModule, .program = kProgram, .owner = this, .text_modul = kStockModule}));
}

bool TStokMainMenu::OpenStockCard(const QString& code) {
  const TMenuItem& item = TorvanMenu[kStockCardItem];
  if (!item.Visible || !item.Enabled) return false;
  const auto row =
      std::ranges::find_if(StockMenuRows(), [&](const MenuRow& row) { return item.Name == row.name; });
  // Launch may return null, and the cast then gives null too, so the code is set only on an open
  // form that is a card screen.
  auto* card = dynamic_cast<ICardScreen*>(Launch(*row));
  if (card && !code.isEmpty()) card->SetCode(code);
  return true;
}
