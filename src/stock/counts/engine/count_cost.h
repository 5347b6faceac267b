#pragma once

#include <QString>

#include "platform/base/date_time.h"

class TDataSet;

// The unit price at which count differences and balance corrections are valued, by the 21 cost types
// that the count screens list (1 "Ağırlıklı Ortalama" ... 21 "Son Maliyet Muh. Fiyatı"); any other
// number gives 0.
//
// `card` stands on the stock's row with the STSABIT price, unit and VAT columns and STSABITEK.TUR. The
// quantity counts only for a FIFO issue. Only type 19 gives a currency cost; the others set it to 0.
double SayimMaliyetFiyatiVer(const TDataSet& card, int cost_type, bool issue, double& currency_cost,
                             double quantity, TDateTime limit_date);

// The net (type 5) or gross (type 6) price of the last receipt up to the date; 0 without one.
double SonHareketFiyatiVer(const QString& stock, int type, TDateTime date);
// The value of the balance per unit up to the date; 0 when as much went out as came in.
double BakiyeTutarFiyatiVer(const QString& stock, TDateTime date);
// STSABITEK.BIRIM_MALIYET; 0 without a row.
double BirimMaliyetVer(const QString& stock);

// The captions of the cost types, in their order, for the lists of the count screens.
QStringList CountCostTypeCaptions();
