#pragma once

#include "stock/variants/variant_core.h"

// The combination entry: the quantities of many variants of one stock at once, by one of its modes. Appends
// the confirmed lines; false when the stock has no features, or the user cancelled.
bool ShowCombinationForm(const CombinationRequest& request, std::vector<TKombinasyonKalemRec>& lines);
