#pragma once

#include <QString>
#include <vector>

#include "stock/warehouses/warehouse_locks.h"

class TXQuery;

// The text of the lock trigger of a table, from its mappings in their order, for the session's database.
//
// A written row's operation is the first mapping whose condition holds, or every operation. On SQL Server the
// trigger judges each row of the statement on its own: the inserted rows, or the deleted rows when none were
// inserted. A refusal raises the warehouse's code with the texts 3355 to 3372 in the language of the user who
// generated the trigger.
QString DKTriggerTextMSSQL(const QString& table, const std::vector<TDepoKilitMapping>& mappings);
QString DKTriggerTextORA(const QString& table, const std::vector<TDepoKilitMapping>& mappings);

// Replaces the trigger of the table in one transaction, so that a faulty text leaves the old one in place.
void CreateDKTriggerMSSQL(const QString& table, const std::vector<TDepoKilitMapping>& mappings,
                          TXQuery& query);
void CreateDKTriggerORA(const QString& table, const std::vector<TDepoKilitMapping>& mappings, TXQuery& query);
void DropDKTriggerMSSQL(const QString& table, TXQuery& query);
void DropDKTriggerORA(const QString& table, TXQuery& query);
