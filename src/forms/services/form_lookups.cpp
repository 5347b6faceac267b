#include "forms/services/form_lookups.h"

#include "controls/edits/control_values.h"
#include "controls/grids/string_grid.h"
#include "core/baselib/host_library.h"
#include "core/baselib/not_available.h"
#include "core/baselib/siblings.h"
#include "core/session/data_global.h"
#include "forms/services/host_window.h"
#include "forms/sibling_exports.h"

QString OpenF2Lookup() { NotAvailable("CallF2Rehber"); }

bool LookUpWithF2(QWidget& control) {
  bool in_grid = false;
  for (const QWidget* holder = &control; holder; holder = holder->parentWidget()) {
    if (ClassNameInChain(*holder, "TDataStrGrid")) return false;
    in_grid = in_grid || dynamic_cast<const TStrGrid*>(holder);
  }
  const QPointer<QWidget> target = &control;
  const QString choice = OpenF2Lookup();
  if (!in_grid) SetControlTextEx(target, choice);
  return true;
}

bool LookUpSubCode(QWidget& control) {
  if (GetControlText(&control).trimmed().isEmpty()) return false;
  NotAvailable("DazidShowCAltkodRehber");
}

void OpenSpecialLookup(TBasisKavForm& form, int number) {
  if (!IsDesktopFamily()) return;
  const auto open = GuardedExport(LoadDLL(GetTorvanDBDllPath()), kOzelRehberCagir);
  QString choice;
  if (open && open(CreateDataGlobal(), number, choice))
    SetControlTextEx(form.ActiveControl(), choice.trimmed());
}

void ChooseIntegrationReference() { NotAvailable("SelectEntegReferans"); }

QString ChosenIntegrationReference() { return {}; }

void ReadSquareBarcode(TBasisKavForm&) { NotAvailable("DazidShowKarekodBarkod"); }

void LookUpCurrency(QWidget*) { NotAvailable("OpenCurrencyLookup"); }

void ShowPrintHistory(const QString&, const QString&) { NotAvailable("ShowBasimListesi"); }

QString AskFileName(TBasisKavForm&, const QString&, const QString&) { NotAvailable("ShowInputBox"); }
