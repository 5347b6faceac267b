/*
 * Gives the host a hold on the main form through plain text: it lists the offered programs by item
 * name and starts one by that name, or closes, hands out or holds back the window. Each call reads
 * MainForm() afresh. Without a window, listing and closing do nothing, while opening raises a
 * warning.
 */
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/support/module_numbers.h"
#include "forms/application_main_form.h"
#include "forms/menu/menu_item.h"
#include "module/entry_points.h"

namespace {

constexpr int kNotAllowed = -304;
// The places of the records, operations and reports menus.
constexpr int kFirstProgramMenu = 4;
constexpr int kLastProgramMenu = 6;

TMenuItem* MainMenu() { return MainForm().window ? MainForm().menu : nullptr; }

// A program's name holds two separators, as in HizliFiyatDeiiklii1__4__297; a submenu such as
// mnEsnek has none and is left out.
bool IsOffered(const TMenuItem& item) {
  return item.Enabled && item.Visible && item.Name.count("__") >= 2 &&
         !item.Name.startsWith(kUserReportPrefix);
}

}  // namespace

QString GetActiveProgramList() {
  if (!MainMenu()) return {};
  QString lines;
  int place = 0;
  for (TMenuItem& menu : MainMenu()->Items) {
    if (place >= kFirstProgramMenu && place <= kLastProgramMenu)
      menu.ForEach([&lines](const TMenuItem& item) {
        if (IsOffered(item)) lines += item.Name + "=" + item.Caption + kLineBreak;
      });
    // Counted for the skipped menus too, since place is the position among all top-level items.
    ++place;
  }
  return lines;
}

void OpenModulProgram(const QString& item_name) {
  const TMenuItem* item = MainMenu() ? MainMenu()->Find(item_name) : nullptr;
  // Has to leave by exception, because item is dereferenced right below.
  if (!item) RaiseWarning(GetModulMessageText(16845, kStockModule, item_name));
  if (!item->Visible || !item->Enabled)
    RaiseWarning(item->Caption + kLineBreak + kLineBreak + GetMessageText(kNotAllowed));
  if (!item->OnClick) RaiseWarning(GetModulMessageText(16846, kStockModule, item->Caption));
  item->OnClick();
  if (MainForm().window) MainForm().window->raise();
}

void CloseActiveModulForm() {
  if (MainForm().window) MainForm().window->close();
}

QWidget* GetMainformHandle() { return MainForm().window; }

void DoNotShowMainForm() { MainForm().show = false; }
