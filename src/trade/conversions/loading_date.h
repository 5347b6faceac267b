#pragma once

#include <QString>

#include "platform/base/date_time.h"

class TGnlFat;

// The day on which an order line's goods must be loaded to reach the delivery customer by the need date:
// a day that suits the delivery rhythm, less the transport days, moved by the firm calendar where the
// parameters say so, and not before the document's date under FATURA / YUKLEME_GUNU_GECIKMESIN. The need
// date as it is for a document that is no order, for no date, and when anything fails.
TDateTime BelgeYuklemeTarihi(TGnlFat& fat, const QString& kalemCariKodu, const QString& stokKodu,
                             TDateTime sipTesTar);
