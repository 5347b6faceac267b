#pragma once

#include <QString>
#include <QStringList>

#include "stock/movements/movement.h"

// The stock that follows, or precedes, a code; empty at the end.
QString NeighbourStock(const QString& code, bool next);

// Whether an invoice line is listed in the place of the waybill line that it came from.
bool ListsInWaybillOrder();
QString MovementListView();

// The rows and the totals of the stock $0, in the session's branch or in all.
QString MovementListSql(bool all_branches);
// The fields by which the rows come, the last unique.
QStringList MovementListOrder();
QString MovementTotalsSql(bool all_branches);

// The balance in front of a movement.
double StokBakiyeBulCagir(const QString& stock, TDateTime date, int key, int branch, bool all_branches);
QString BalanceBeforeSql(const QString& stock, TDateTime date, int key, int branch, bool all_branches);

// These two lock what they read for the rest of the transaction. The first warns when the row is gone.
TStharData LockStoredMovement(int key);
void LockMovementsOf(const QString& stock, bool all_branches);

bool HasCellMovements(int key);

bool WarehouseExists(int warehouse);
bool RepresentativeExists(const QString& code);
bool ProjectExists(const QString& code);
