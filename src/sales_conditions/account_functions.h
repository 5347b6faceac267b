#pragma once

#include <QString>

#include "platform/base/date_time.h"

class TXQuery;

// The current-account functions that a localized invoice's posting asks.
enum class AccountFunction { kReceivable = 0, kDebt = 1, kBalance = 2 };

// The function's amount for the customer, order and integration key up to the date, as a positive number.
// `query` runs the statement; database errors reach the caller.
double CariUkrFonksiyonuVer(AccountFunction function, TXQuery& query, const QString& account,
                            const QString& order, const QString& integration_key, TDateTime date);

// The integration account of a discount line: the sales discount account of an outgoing line (an incoming
// one on a return), else the purchase account; the second account with `second`.
QString IskontoHesapKoduVer(bool return_document, bool second, QChar direction);
