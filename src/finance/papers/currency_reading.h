#pragma once

#include <QString>

#include "platform/base/date_time.h"

// Asks for a paper's currency: type, conversion kind, rate date, rate and currency amount. The type, the
// currency amount and the local amount (currency amount × rate) come back, whichever way the dialog closes;
// what the user refused is not taken over. Rates are the company's of that day, or the account's own.
void DovizBilgisiOku(int& currency, double& currency_amount, double& local_amount, bool type_changeable,
                     TDateTime rate_date, const QString& account);
