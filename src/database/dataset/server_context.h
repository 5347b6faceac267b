#pragma once

#include <QString>

#include "scripting/bridge/bridge_global.h"

class TKavrelBaseDbConnection;

// What the module tells the server beside its statements.

// Runs the session's initial statements on a new connection and, where rows are restricted by user, names the
// user. Raises a warning when either fails.
void ConnectionAfterConnect(TKavrelBaseDbConnection& connection, TDataBaseType type,
                            const QString& session_id);

// The call of KSP_SETQUERYINFO that says who is sending; the procedure runs `statement` when one is given.
QString BuildQueryInfoSQL(TDataBaseType type, const QString& info, const QString& statement, bool in_block);

// The statement that locks a table's rows until the transaction ends.
QString LockReadSQL(TDataBaseType type, const QString& table, const QString& condition);
