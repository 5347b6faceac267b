#pragma once

#include <QList>
#include <QString>

// Goods that move between branches arrive at the price at which they left. These statements copy the prices
// of a branch's issues onto the receipts in the other branches; a receipt without its issue keeps its own.

// For transfer documents.
QString BranchTransferPricesSql(int branch, const QList<int>& others, const QString& stocks);

// For warehouse receipts that name the branch, whose stock may be another card of the same producer code.
QString WarehouseReceiptPricesSql(int branch, const QList<int>& others, const QString& stocks);
