/*
 * Looks the export up at the moment of the call and passes the arguments through in order, behind
 * a data global created for it.
 */
#include "controls/lookups/quick_view.h"

#include "core/baselib/host_library.h"
#include "core/baselib/siblings.h"

void ShowQuickView(const QString& fields, const QString& tables, const QString& condition, TDataBaseType type,
                   const QString& password, const QString& user, const QString& database) {
  if (const auto show = GetDllProc(lkLookup, GetTorvanDBDllPath(), kQuickView))
    show(CreateDataGlobal(), fields, tables, condition, type, password, user, database);
}
