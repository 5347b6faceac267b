#pragma once

#include <QString>

#include "trade/engine/document_kinds.h"

class TFaturaDocNumber;
class TGnlFat;
class TXQuery;

// The waybills that the cancelled invoice in the engine absorbed, given back as waybills (`GeriAl`) or
// dropped with it: kept whole, or line by line (`Parcali`). It runs inside the cancel's transaction; a
// failing statement is listed in the engine's errors and raised.
bool SaklananIrsaliyeleriGeriAl(TGnlFat& fat, TFaturaDocNumber* DN, bool GeriAl, bool Parcali);

// Joins the rows that splitting left of each line place of the waybill into its first row, with their
// serials.
void IrsaliyeKalemToplamlari(TGnlFat& fat, const QString& IrsNo, TAltFat AltFat, TXQuery& Q);
