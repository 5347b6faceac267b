#pragma once

#include <QString>

#include "core/session/data_global.h"
#include "platform/system/library.h"
#include "scripting/bridge/bridge_global.h"

inline constexpr Export<void(const IDataGlobal&, const QString& fields, const QString& tables,
                             const QString& condition, TDataBaseType type, const QString& password,
                             const QString& user, const QString& database)>
    kQuickView{"QuickView"};

// Shows the rows of the tables that meet the condition, which begins with its "WHERE". An empty database name
// means the session's. Does nothing when the lookup library has no quick view.
void ShowQuickView(const QString& fields, const QString& tables, const QString& condition, TDataBaseType type,
                   const QString& password, const QString& user, const QString& database);
