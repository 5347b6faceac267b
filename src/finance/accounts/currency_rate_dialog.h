#pragma once

#include <QString>

#include "platform/base/date_time.h"

// Asks for a currency and its rate on a day, for a current account whose own rates come first. The rate is
// for one unit of the currency; cancelling gives currency 0 and rate 0. Module -1 is the session's, kind -99
// lets the user choose between buying, selling and the banknote rates.
void DovizKuruSor(int& currency, double& rate, bool currency_editable, TDateTime date, int module = -1,
                  int conversion = -99, const QString& account = {});
