#pragma once

#include <QString>

#include "platform/base/date_time.h"
#include "trade/engine/document_kinds.h"

class TFaturaDocNumber;
class TGnlFat;
class TXQuery;

// Turn the order lines that the engine holds (one order, or lines of several orders of one customer) into a
// new document of what is still open on them: the ordered quantity less what was delivered, the free goods
// likewise. Lines with nothing open and lines of locked stocks are dropped; with stock checks a line is cut
// to the balance and the shortfall listed. The engine's header becomes the new document's.

// A waybill or an invoice, written and linked to its order but not posted. `AutoTransaction` lets the
// header copy run its own transaction. False when nothing was written.
bool Sip_IrsFat(TGnlFat& fat, TAltFat YeniAltFat, const QString& YeniNo, TFaturaDocNumber* DN,
                TDateTime YeniTarih, const QString& AmbarfisNo, TXQuery& Query, bool AutoTransaction);
// A warehouse transfer, checked and posted; `AutoTransaction` is the posting run's.
bool Sip_DepTrans(TGnlFat& fat, TAltFat YeniAltFat, const QString& YeniNo, TFaturaDocNumber* DN,
                  TDateTime YeniTarih, const QString& AmbarfisNo, bool AutoTransaction);
