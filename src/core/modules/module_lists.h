#pragma once

#include <QString>
#include <functional>

#include "core/session/session_lists.h"

class TBasisClass;

// How the module objects of the program families fill the session's lists.

// A head office sees the rules of all its unit's branches, and the holding sees every rule.
QString AccountCodeRulesSQL(int unit, int branch, bool head_office);
// One row of that statement, given its columns by name.
TIslemHesKodRec AccountCodeRule(const std::function<QString(const QString&)>& column);

// Reads the designed programs of the first KWIBAGLANTI row that the statement finds.
void LoadKWIPrograms(TBasisClass& session, const QString& connection_sql,
                     QString (*decode_password)(const QString&));
