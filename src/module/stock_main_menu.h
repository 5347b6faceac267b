#pragma once

#include <QPointer>

#include "forms/main_menu_module.h"

class ProgramTable;
struct MenuRow;

// The stock module's data module: the menu of menu_table.cpp, opening the programs of programs.cpp.
class TStokMainMenu : public TBasGFrmDM {
 public:
  TStokMainMenu(int modul, bool only_for_menu, const ProgramTable& programs);

  // Opens the stock card, on the code when one is given; false when the user may not.
  bool OpenStockCard(const QString& code);
  // Opens a program that the library serves outside the stock menu; false when it serves none of that number.
  bool OpenOutsideMenu(int modul, int program);
  // Opens the sustainability dashboard, or shows it when it is open already.
  void OpenSustainabilityDashboard();

 private:
  void AddStockItems();
  TMenuItem MakeItem(const MenuRow& row);
  void DisableUnwiredPrograms();
  // The form that stays open, if there is one.
  TBasisKavForm* Launch(const MenuRow& row);

  const ProgramTable& programs_;
  QPointer<TBasisKavForm> sustainability_;
};
