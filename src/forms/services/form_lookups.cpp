#include "forms/services/form_lookups.h"

#include "controls/dialogs/input_box.h"
#include "controls/edits/control_values.h"
#include "controls/grids/string_grid.h"
#include "controls/lookups/commercial_windows.h"
#include "controls/lookups/lookup.h"
#include "core/baselib/host_library.h"
#include "core/baselib/siblings.h"
#include "core/session/data_global.h"
#include "forms/services/host_window.h"
#include "forms/sibling_exports.h"
#include "platform/ui/focus.h"
#include "platform/ui/wait_cursor.h"

bool LookUpWithF2(QWidget& control) {
  bool in_grid = false;
  for (const QWidget* holder = &control; holder; holder = holder->parentWidget()) {
    if (ClassNameInChain(*holder, "TDataStrGrid")) return false;
    in_grid = in_grid || dynamic_cast<const TStrGrid*>(holder);
  }
  const QPointer<QWidget> target = &control;
  const QString choice = CallF2Rehber(&control);
  if (!in_grid) SetControlTextEx(target, choice);
  return true;
}

bool LookUpSubCode(QWidget& control) {
  const QString code = GetControlText(&control).trimmed();
  if (code.isEmpty()) return false;
  {
    const WaitCursor cursor(ShowsWaitCursor());
    DazidShowCAltkodRehber(code);
  }
  SetControlTextEx(ScreenActiveControl(), code);
  return true;
}

void OpenSpecialLookup(TBasisKavForm& form, int number) {
  if (!IsDesktopFamily()) return;
  const auto open = GuardedExport(LoadDLL(GetTorvanDBDllPath()), kOzelRehberCagir);
  QString choice;
  if (open && open(CreateDataGlobal(), number, choice))
    SetControlTextEx(form.ActiveControl(), choice.trimmed());
}

void LookUpCurrency(QWidget* control) {
  const QPointer<QWidget> target = control;
  const QString rate = OpenCurrencyLookup();
  SetControlTextEx(target, rate);
}

QString AskFileName(const QString& title, const QString& suggestion) {
  return ShowInputBox({.caption = title, .initial = suggestion}).toString();
}
