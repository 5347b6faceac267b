#pragma once

#include <memory>
#include <vector>

#include "core/rights/rights_table.h"
#include "core/session/data_global.h"
#include "suite/host/installation.h"

class TG_VClass;
struct TMenuItem;

// A user at work in a company: the session that the host hands to the module. It is the calling thread's
// current one while it lives, and ends the module's session with it.
class UserSession : public IDataGlobal {
 public:
  // The password has been checked by now. The main window receives the module's messages.
  UserSession(const UserAccount& account, QObject& main_window);
  ~UserSession() override;

  TG_VClass& Settings() const { return *settings_; }
  DbConnection& Database() const;

  // The stock module's menu, as this user may use it.
  TMenuItem Menu();
  void RunProgram(int program);

  TBasisClass* GetBasisClass() const override;
  TModulRights* GetModulRights() const override { return rights_.get(); }
  QObject* GetModulHandle() const override;
  std::shared_ptr<IVMGlobal> GetBridgeGlobal() const override { return nullptr; }

 private:
  std::unique_ptr<TG_VClass> settings_;
  std::unique_ptr<TModulRights> rights_;
};

struct ProgramEntry {
  int number;
  QString title;
};

// The top-level menus that hold programs, without their hidden items.
std::vector<TMenuItem> ProgramMenus(const TMenuItem& menu);

// The programs that can be opened from these menus, each once, in the menu's order.
std::vector<ProgramEntry> UsablePrograms(const TMenuItem& menu);

// Throws unless the program is one of these.
void RequireProgram(const std::vector<ProgramEntry>& programs, int program);
// The same for a program of a module, where the stock module serves it outside its menu.
void RequireProgram(const std::vector<ProgramEntry>& programs, int module, int program);
