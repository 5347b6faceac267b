#pragma once

#include <QString>

#include "platform/base/date_time.h"
#include "trade/engine/document_kinds.h"

class TFaturaDocNumber;
class TGnlFat;

// Turns the order in the engine into a posted warehouse document (or another kind) of what is still open on
// its lines: delivered lines drop out, and for a warehouse issue that checks stock an open quantity beyond
// the balance is cut to it. The engine holds the new document afterwards, posted or not.
bool Sip_Ambar(TGnlFat& fat, TAltFat new_kind, const QString& number, TFaturaDocNumber* controller,
               TDateTime date, const QString& voucher_number, bool transaction);
