#include "forms/menu/program_dispatch.h"

#include "core/baselib/messages.h"
#include "core/rights/program_rights.h"
#include "platform/base/exception.h"

namespace {

constexpr char kOperationsMenu[] = "Islemler_Mi";

bool MayUse(const TMenuItem& leaf, bool is_operation) {
  const QStringList parts = leaf.Name.split("__");
  if (parts.size() == 1 || leaf.Name.startsWith(kUserReportPrefix)) return true;
  if (parts.size() == 2) return GetUserProgramRights(StrToInt(parts[1]), -1) != 0;
  const auto [modul, program] = ParseMenuItemName(leaf.Name);
  const int rights = GetUserProgramRights(modul, program);
  // An operation changes data, so the right to look is not enough for it.
  return rights != 0 && !(is_operation && rights == kRightView);
}

void ApplyRights(TMenuItem& item, bool is_operation) {
  if (item.Items.empty()) {
    item.Enabled = MayUse(item, is_operation);
    return;
  }
  for (TMenuItem& child : item.Items) ApplyRights(child, is_operation || item.Name.contains(kOperationsMenu));
  item.Enabled = std::ranges::any_of(
      item.Items, [](const TMenuItem& child) { return child.Enabled && !child.IsSeparator(); });
}

}  // namespace

TMenuItem* FindProgramMenuItem(TMenuItem& menu, int modul, int program) {
  for (TMenuItem& item : menu.Items) {
    const ProgramNumbers numbers = ParseMenuItemName(item.Name);
    if (numbers != ProgramNumbers{} && numbers == ProgramNumbers{modul, program} && item.Visible &&
        item.Enabled)
      return &item;
    if (TMenuItem* found = FindProgramMenuItem(item, modul, program)) return found;
  }
  return nullptr;
}

void RunMenuProgram(const QString& owner_name, TMenuItem& menu, int modul, int program) {
  if (const TMenuItem* item = FindProgramMenuItem(menu, modul, program))
    InvokeEventByName(item->OnClick, "OnCliCk");
  else
    ShowError(Format("%s.%s üzerinde  __%s__%s isimli MenuItem Bulunamadı .", owner_name, menu.Name, modul,
                     program));
}

bool InvokeEventByName(const std::function<void()>& event, const QString& event_name) {
  try {
    // A menu item without a handler tells the user so; the operation then ends quietly, as any refusal here.
    if (!event) throw Exception(Format(" %s is not implemented ", event_name));
    event();
    return true;
  } catch (const EAbort&) {
    return false;
  } catch (const Exception& error) {
    ShowInfo(error.Message());
    return false;
  }
}

void ApplyMenuRights(TMenuItem& item) { ApplyRights(item, false); }
