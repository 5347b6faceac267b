#pragma once

#include "stock/costing/run/cost_run_settings.h"

// Lets the user choose the cost of these stocks' returns in the run's period, and writes it.
void IadeFiyatKontrolFormuAc(const QStringList& stocks, const CostRunSettings& settings);
