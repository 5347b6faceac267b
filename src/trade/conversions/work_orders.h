#pragma once

class TGnlFat;

// The loaded sales order has work orders.
bool IsEmriVarMi(const TGnlFat& fat);
// Brings the status of every work order that the lines name (in their Irsaliyeno) up to date, each once.
void IsEmriStatusGuncelle(const TGnlFat& fat);
