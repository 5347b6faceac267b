/*
 * Looks up the wizard's export in a library under the program directory and forwards the call,
 * with `code` emptied first.
 */
#include "scripting/query/esnek_wizard.h"

#include "core/baselib/siblings.h"
#include "core/session/session.h"

bool OpenEsnekWizard(const IDataGlobal& data, const QString& stock, QString& code, int warehouse, bool flag) {
  code.clear();
  const auto library = LoadDLL(Session().Prog_Dir + kEsnekCoreLibrary);
  const auto open = GuardedExport(library, kOpenWizard);
  return open && open(data, stock, code, warehouse, flag);
}
