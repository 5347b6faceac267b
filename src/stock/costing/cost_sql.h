#pragma once

#include "stock/costing/stock_cost.h"

// Pieces of SQL that the cost functions share.

// "FROM table WHERE ..." for the request's stock, variant and days, in any branch and warehouse.
QString CostMovementsSql(const CostRequest& request);
// The same over the movements themselves, for what takes no cost table: it needs no cost view.
QString StockMovementsSql(const CostRequest& request);

// The statement cut to its first row. It starts with SELECT.
QString FirstRowSql(const QString& select);
