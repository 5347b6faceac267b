#pragma once

#include "stock/costing/cost_settings.h"

// A finished product that is taken apart leaves by an issue, and its parts come in on the same voucher.

class TCapacityReceteGetirEngine;

// Prices the parts so that together they are worth what the product was: by the cost shares of the product's
// recipe when the recipe engine is given and its shares fit the voucher, else in proportion to their own
// costs, or to their quantities when none has a cost.
void MamulMaliyetiHesapla(const QString& voucher, const QString& product, TDateTime date,
                          TCapacityReceteGetirEngine* recipes = nullptr);

// The unit cost of a quantity of a part on a day (0 is today). With `or_purchase_price`, a part without a
// cost takes its first purchase price.
double UretimMaliyetFiyatiVer(CostMethod method, const QString& stock, bool or_purchase_price, TDateTime date,
                              double quantity);
