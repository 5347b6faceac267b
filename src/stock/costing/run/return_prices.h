#pragma once

#include <optional>
#include <vector>

#include "stock/costing/run/cost_run_settings.h"

// A stock that was only returned in a period has no average to give its returns. The user chooses a price.

// The stocks of the run that have returns in its period, no other receipt in it, and no balance without
// returns.
QStringList IadeKontrolListesiOlustur(const CostRunSettings& settings);

// One such stock, with the prices to choose from.
struct TIadeFiyatData {
  enum Choice { kNone, kLastReceipt, kUnitCost, kPurchasePrice, kLastCost, kManual };

  QString StokKodu;
  QString StokIsim;
  double SonGirNetFiyat = 0;
  double BirimMaliyet = 0;
  double AlisFiyat = 0;
  double SonMaliyetFiyat = 0;
  double ManuelFiyat = 0;
  Choice Selected = kNone;

  QString Title() const { return StokKodu + " - " + StokIsim; }
  std::optional<double> ChosenPrice() const;
};

// Leaves out a stock that has no totals in the head office (with all branches as one: in the business unit).
std::vector<TIadeFiyatData> LoadReturnPrices(const QStringList& stocks, const CostRunSettings& settings);

// Gives the period's returns, in every branch, the chosen price as their cost; without a choice, the average.
void WriteReturnPrices(const std::vector<TIadeFiyatData>& stocks, const CostRunSettings& settings,
                       int decimals);
