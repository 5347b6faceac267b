#pragma once

class TGnlFat;

// The loaded sales order has work orders.
bool IsEmriVarMi(const TGnlFat& fat);
