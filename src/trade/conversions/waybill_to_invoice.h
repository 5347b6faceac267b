#pragma once

#include <QString>

#include "platform/base/date_time.h"
#include "trade/engine/document_kinds.h"

class TFaturaDocNumber;
class TGnlFat;

// Turns the waybill loaded in the engine into an invoice of the kind, number and dates, and posts it. Where
// waybills are kept (IrsSaklansin) the invoice is a new document and the waybill stays, marked kept, naming
// the invoice and moving no stock; otherwise the stored waybill becomes the invoice. Foreign-currency lines
// are repriced at the invoice date by the rate kind, unless it is 0. Without `InTransaction` the work is
// its own transaction. False, with the reasons in the engine's errors, when it was refused or failed; the
// engine then holds the waybill as it was.
bool Irs_Fat(TGnlFat& fat, const QString& YeniNo, TAltFat YeniAltFat, TFaturaDocNumber* DN,
             TDateTime YeniTarih, TDateTime YeniEntTarih, bool InTransaction, int YeniKurTip);
