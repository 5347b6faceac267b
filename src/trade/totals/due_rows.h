#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "trade/totals/total_records.h"

class TGnlFat;
class TXQuery;
struct PARAM;
struct TUstBilgiler;

// Replaces one due row of the document (its sequence number) in FATUVADE through the query. With `karsi_uste`
// the row is written under the counterpart header, a transfer's receiving side; the old row is always the
// document's own. A failure goes to the engine's message list and gives false.
bool FatuVadeInsert(TGnlFat& engine, TXQuery& query, const TFatuVade& row, bool karsi_uste);

// Refills the due tree from a due-date list: each item, a date in the user's format and an amount, becomes an
// amount due after so many days, under the header's project.
void VadeTopAktar(TVadeTop& due, const TUstBilgiler& header, const QList<QPair<QString, double>>& items);

// The instalments added up.
double BolorToplam(const TUstBilgiler& header);

// The document's average due days, from its instalments or else from the due tree; 0 where lines carry their
// own due days or dates.
int ortalamavade(const TUstBilgiler& header, const PARAM& parameters, const TVadeTop& due);

// The payment days that the current-account posting carries.
int CariOdemeGunu(const TUstBilgiler& header, const PARAM& parameters, const TVadeTop& due,
                  bool caride_bolunsun, int first_line_currency);
