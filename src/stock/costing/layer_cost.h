#pragma once

#include "stock/costing/stock_cost.h"

// FIFO and LIFO costs, which the database's procedure LIFOFIFO works out.

// All that the stock has ever received and issued (STOKPH). It spares the call for a stock that never moved,
// and a whole year is not costed when more went out than came in.
struct StockTurnover {
  double received = 0;
  double issued = 0;
};

// The layers that are left on the last day, and their average unit cost.
StockCost FifoMaliyetVer(const CostRequest& request, StockTurnover turnover);
StockCost LifoMaliyetVer(const CostRequest& request, StockTurnover turnover);

// The unit cost of issuing a quantity on the last day.
double FifoBirimMaliyetVer(const CostRequest& request, StockTurnover turnover, double quantity);
double LifoBirimMaliyetVer(const CostRequest& request, StockTurnover turnover, double quantity);

// One call of the procedure.
struct LifoFifoCall {
  enum Mode : char { kLayers = 'X', kPrice = 'P', kUpdate = 'U' };

  QString condition;  // chooses the movements by STOK_KODU and YAPKOD; it is run as SQL
  TDateTime first_day;
  TDateTime last_day;
  Mode mode;
  double quantity = 0;  // for kPrice
  bool fifo = true;
  int warehouse = 0;
  int branch;
  bool option = false;  // for kUpdate "over all branches", otherwise "in the company's currency"
  TEkMaliyetVar table = emvUnassigned;
  bool by_variant = false;
};

// The statement of the call: on SQL Server one to open, on Oracle a block to execute.
QString LifoFifoSql(const LifoFifoCall& call);
