#pragma once

#include <QString>
#include <vector>

#include "stock/costing/cost_settings.h"

// The unit cost of a stock by each of the cost types. docs/costs.md has the rules.
//
//   StokMaliyetFiyatiVer(CostType::kFifo, {.stock = code, .last_day = Today()}, card).unit_cost

class TDataSet;

// The numbers are the places in the lists that users choose from.
enum class CostType {
  kWeightedAverage = 1,
  kRunningAverage,
  kFifo,
  kLifo,
  kLastNetReceipt,
  kLastGrossReceipt,
  kPurchasePrice,
  kSalesPrice1,              // and the next three
  kSalesPriceWithVat1 = 12,  // and the next three
  kCurrencyPurchasePrice = 16,
  kCurrencySalesPrice,
  kBalanceAmount,  // the caller values the balance itself
  kMonthlyAverage,
  kLastPurchase,
};

// What is to be costed, in the session's branch. Both days are included.
struct CostRequest {
  QString stock;
  QString variant;    // empty: all of them, or with `without_variant` those without one
  int warehouse = 0;  // 0: all of them
  TDateTime first_day = kEarliestCostDate;
  TDateTime last_day = Today();
  TEkMaliyetVar table = emvUnassigned;

  bool with_transfers = false;   // for the running average
  bool without_variant = false;  // a stock's row without a variant beside its variant rows
  bool in_currency = false;      // for FIFO and LIFO
  TDateTime age_on = 0;          // the day up to which the layers' ages are counted; 0 is now
};

// The sums behind a cost.
struct TDigerleri {
  double Giris = 0;               // the quantity that an average divides by; of layers, their average age
  double CBakiye = 0;             // the quantity that carries value in a running average
  double MBakiye = 0;             // the balance quantity
  double Toplam = 0;              // the value
  double Toplaming = 0;           // the value in the company's currency
  double MiktarsizMalToplam = 0;  // of layers, the value that came without a quantity
  double CurMiktarsizMalToplam = 0;
  double GunTop = 0;       // the layers' ages times their values
  double DIngMaliyet = 0;  // the unit cost in the company's currency
};

// A FIFO or LIFO layer: what is left of one receipt.
struct TRap_Rec {
  TDateTime LTARIH = 0;
  double LMIKTAR = 0;
  double LFIAT = 0;
  double LTUTAR = 0;
  int LGUN = 0;  // its age in days
};

// The balance quantity is totals.MBakiye, for the averages and the layer costs.
struct StockCost {
  double unit_cost = 0;
  TDigerleri totals;
  std::vector<TRap_Rec> layers;
  int days_in_stock = 0;
};

// `card` stands on the stock's row and has its price, unit and VAT columns, TOP_GIRIS_MIK and TOP_CIKIS_MIK,
// as STOKANA does. An unknown type costs 0. Only the averages and the last receipts look at the warehouse.
StockCost StokMaliyetFiyatiVer(CostType type, const CostRequest& request, const TDataSet& card);

// The cost that the movement screens propose under special costing: by the company's method, the average
// being that of the month before. 0 without special costing, or for a text that is no date.
double OzelMaliyetBirimMaliyeti(const QString& date_text, const QString& stock);

// A price that is given for the stock's second or third unit, as the price of its main unit. A ratio whose
// denominator is 0 gives 0.
double PriceOfMainUnit(double price, int unit, const TDataSet& card);
