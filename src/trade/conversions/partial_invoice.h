#pragma once

#include <QString>

#include "platform/base/date_time.h"
#include "trade/engine/document_kinds.h"

class TFaturaDocNumber;
class TGnlFat;
class TXQuery;

// Makes one invoice of the waybill lines that the engine holds, which may come from several waybills of
// its customer; it is written, not posted. Each absorbed waybill line is kept as a row of the partly
// invoiced waybill, which no longer moves stock; each waybill gets a kept header, and one that has no line
// left loses its own. The checks before posting come first and show their refusals; a refusal stops with
// the silent abort. False when the work failed; nothing is then stored and the engine is as before.
bool IrsParcali_Fat(TGnlFat& fat, TAltFat YeniAltFat, const QString& YeniNo, TFaturaDocNumber* DN,
                    TDateTime YeniTarih, const QString& AmbarfisNo, TXQuery& Query);
