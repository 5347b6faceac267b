/*
 * Registers the tare question and answers it from a program parameter or, when that is empty, from
 * an input dialog. AskTare returns false when no tare was obtained.
 */
#include "suite/siblings/gross_net_library.h"

#include <QInputDialog>

#include "core/baselib/switches.h"
#include "platform/ui/form.h"
#include "stock/counts/engine/gross_net.h"
#include "suite/siblings/language.h"

namespace {

bool AskTare(QChar& kind, double& difference, double quantity) {
  const QString preset = ReadPrgParam("BRUTNET", "DARA");
  kind = u'N';
  if (!preset.isEmpty()) {
    // The preset is read with a decimal point whatever the language: "2.5" gives 2.5 and true.
    // Text that is no number gives false, without asking the user.
    bool number = false;
    difference = preset.toDouble(&number);
    return number;
  }
  bool accepted = false;
  // The dialog starts at 0 and accepts 0 to 1e12 with three decimals.
  difference = QInputDialog::getDouble(DialogParent(), "Kavrel",
                                       Localized("Net %1 için dara:", "Tare of the net %1:").arg(quantity), 0,
                                       0, 1e12, 3, &accepted);
  return accepted;
}

}  // namespace

void RegisterGrossNetLibrary() {
  RegisterLibrary(kGrossNetLibrary)
      .Add(kBrutNetHesapla, [](const IDataGlobal&, QChar& kind, double& difference, double quantity) {
        return AskTare(kind, difference, quantity);
      });
}
