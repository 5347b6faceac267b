#pragma once

#include <QString>

class TXQuery;
struct TUstBilgiler;

// Whether lines of the waybill were kept for an invoice other than the header's: rows of the partly
// invoiced waybill kind of the header's invoice kind that name another invoice.
bool FarkliFaturaVarmi(TXQuery& Q, const TUstBilgiler& Ust, const QString& IrsNo);
