/*
 * Opens a user's session with the module, runs programs in it, closes it again, and works out
 * which programs the user may open. The constructor fills in the settings first, since
 * StartSession takes them along with the user and the branch and gives back the rights. The menu
 * loaded for the session is then cut down by ProgramMenus and flattened by UsablePrograms, and
 * RequireProgram checks a wanted program against that list.
 */
#include "suite/host/user_session.h"

#include <QScopeGuard>

#include "core/modules/module_object.h"
#include "core/modules/session_start.h"
#include "core/session/exception_engine.h"
#include "core/session/stack_global.h"
#include "database/dataset/connection_table.h"
#include "database/driver/connection.h"
#include "forms/menu/desktop_menu.h"
#include "module/entry_points.h"
#include "platform/base/text.h"
#include "platform/ui/guard.h"
#include "suite/siblings/decimal_settings.h"
#include "suite/siblings/language.h"

namespace {

// The newest that the module knows, so that no version gate hides a feature.
constexpr TOnayliVer kApprovedVersion{9, 0, 53};

// Fills in what neither the registry nor the command line has said.
void SetDatabase(TBasisClass& session, const QString& company) {
  // Oracle is kept only when a host name has been given with it; every other combination becomes
  // SQL Server.
  if (session.DB_HostName.isEmpty() || session.DataBaseType != dtOracle) session.DataBaseType = dtMsSQL;
  const bool oracle = session.DataBaseType == dtOracle;
  // The company selects the login name on Oracle and the database on SQL Server.
  if (oracle)
    session.DB_UserName = company;
  else
    session.DataBaseName = company;
  if (session.FormatDate.isEmpty()) session.FormatDate = oracle ? "dd/mm/yyyy" : "mm/dd/yyyy";
  // Both drivers speak Unicode.
  session.AutoTranslateChar = true;
}

void RemoveHidden(TMenuItem& item) {
  item.Items.remove_if([](const TMenuItem& child) { return !child.Visible || child.IsSeparator(); });
  for (TMenuItem& child : item.Items) RemoveHidden(child);
  // Has to come after the recursion: a group whose children were all hidden is empty only by now,
  // and since its name gives no program number it goes as well.
  item.Items.remove_if([](const TMenuItem& child) {
    return child.Items.empty() && ParseMenuItemName(child.Name).program < 0;
  });
}

void CollectUsable(const TMenuItem& item, std::vector<ProgramEntry>& programs) {
  // A disabled item takes everything below it along, even children that are enabled themselves.
  if (!item.Enabled) return;
  for (const TMenuItem& child : item.Items) CollectUsable(child, programs);
  const auto [module, number] = ParseMenuItemName(item.Name);
  // Takes leaves of the stock module that are not user reports. A program that appears in several
  // places is listed once, with the caption met first.
  if (item.Items.empty() && module == kStockModule && !item.Name.startsWith(kUserReportPrefix) &&
      std::ranges::count(programs, number, &ProgramEntry::number) == 0)
    programs.push_back({number, item.Caption});
}

}  // namespace

UserSession::UserSession(const UserAccount& account, QObject& main_window)
    : settings_(std::make_unique<TG_VClass>()) {
  // When a constructor throws, the destructor does not run, so this guard releases the connections
  // instead. It is called off once the last step has succeeded.
  QScopeGuard on_failure(ReleaseSessionConnections);
  SetDatabase(*settings_, account.company);
  settings_->MainFormHandle = &main_window;
  settings_->Kavrel_Dil = static_cast<int>(UiLanguage());
  settings_->OnayliVer = kApprovedVersion;

  rights_ = std::make_unique<TModulRights>(StartSession(*settings_, account.name, account.branch));
  LoadDecimalSettings();
  settings_->SetKavrel_Modul(kStockModule);
  CreateAndRunByClassName(*this);
  TKavExpEngine::Install();
  on_failure.dismiss();
}

UserSession::~UserSession() {
  Guarded(ModulKapat);
  Guarded([this] {
    // Work left in an open transaction is undone, not committed.
    SessionConnection()->RollBackTrans();
    settings_->KavSessionAyarla(false);
  });
  SetUiErrorHandler({});
  // Comes after the steps above because they still use the session's connection.
  ReleaseSessionConnections();
  CurrentHakBelir = nullptr;
}

DbConnection& UserSession::Database() const { return SessionConnection()->Driver(); }

TMenuItem UserSession::Menu() {
  GetProgramList(*this, kStockModule);
  return LoadModuleMenu(kStockModule);
}

void UserSession::RunProgram(int program) { ProgramCalistir(*this, kStockModule, program, false); }

TBasisClass* UserSession::GetBasisClass() const { return settings_.get(); }

QObject* UserSession::GetModulHandle() const { return settings_->MainFormHandle; }

std::vector<TMenuItem> ProgramMenus(const TMenuItem& menu) {
  static const QStringList kNames{"Kayit_Mi", "Islemler_Mi", "StandartRaporlar_Mi", "nmKWI_Mi"};
  // The trimming is done on a copy, so the caller's menu stays complete.
  TMenuItem shown = menu;
  // Top menus are chosen by their internal names and not by their captions, so the choice does not
  // depend on the language.
  shown.Items.remove_if([](const TMenuItem& item) { return !kNames.contains(item.Name); });
  RemoveHidden(shown);
  return {shown.Items.begin(), shown.Items.end()};
}

std::vector<ProgramEntry> UsablePrograms(const TMenuItem& menu) {
  std::vector<ProgramEntry> programs;
  for (const TMenuItem& top : ProgramMenus(menu)) CollectUsable(top, programs);
  return programs;
}

void RequireProgram(const std::vector<ProgramEntry>& programs, int module, int program) {
  // Programs that have no place in the menu are let through first, whatever their module. After
  // that, a stock program must be in the list, and one of another module is refused.
  if (std::ranges::count(ProgramsOutsideMenu(), std::pair{module, program}) > 0) return;
  if (module == kStockModule) return RequireProgram(programs, program);
  throw Exception(
      Localized("%1/%2 numaralı program yok.", "There is no program %1/%2.").arg(module).arg(program));
}

void RequireProgram(const std::vector<ProgramEntry>& programs, int program) {
  // The list cannot tell a program that does not exist from one the user may not open, so the
  // message names both.
  if (std::ranges::count(programs, program, &ProgramEntry::number) == 0)
    throw Exception(Localized("%1 numaralı program yok ya da bu kullanıcı onu açamaz.",
                              "There is no program %1 that this user may open.")
                        .arg(program));
}
