/*
 * Finds the stock menu's programs that have a screen, and walks a test through those the menu
 * offers. VisitMenuPrograms makes three passes over one shared set: each reloads the program list
 * and the menu, and visits only what is still in `unseen`.
 */
#include "tests/support/menu_programs.h"

#include "core/modules/module_object.h"
#include "core/support/module_numbers.h"
#include "forms/menu/desktop_menu.h"
#include "module/entry_points.h"
#include "module/menu_table.h"
#include "module/program_table.h"
#include "tests/support/company.h"

namespace {

// Offers what the menu shows now and has not been seen yet.
void VisitOffered(Company& company, const std::set<int>& unseen, const std::function<void(int)>& visit) {
  ModulKapat();
  GetProgramList(company.Host(), kStockModule);
  LoadModuleMenu(kStockModule).ForEach([&](const TMenuItem& item) {
    const auto [modul, program] = ParseMenuItemName(item.Name);
    // The set is looked up afresh for each item, so a program that visit has just erased is not
    // visited again through a second item.
    if (modul == kStockModule && item.Visible && item.Enabled && unseen.contains(program)) visit(program);
  });
}

}  // namespace

std::set<int> MenuProgramsWithScreens() {
  std::set<int> programs;
  for (const MenuRow& row : StockMenuRows()) {
    const int program = ParseMenuItemName(row.name).program;
    if (const ProgramTable::Entry* entry = Programs().Find(program); entry && entry->screen)
      programs.insert(program);
  }
  return programs;
}

void VisitMenuPrograms(Company& company, std::set<int>& unseen,
                       const std::function<void(int program)>& visit) {
  VisitOffered(company, unseen, visit);
  // The settings of the last round stay in force after the return.
  for (const bool alternative : {false, true}) {
    company.Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", alternative ? "E" : "H"}});
    GV().Proje_Uygulamasi = true;
    GV().Detay_Fiyat_Listesi = alternative;
    GV().Dovizli_Muhasebe = alternative ? u'U' : u'I';
    VisitOffered(company, unseen, visit);
  }
}
