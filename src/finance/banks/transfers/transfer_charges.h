#pragma once

#include <QString>

class TDataSet;

// The BSMV of a charge at the rate in percent, on the amount's decimals.
double BsmvOf(double charge, double rate, int decimals);
// The BSMV of a charge in currency: two decimals, half to even.
double CurrencyBsmvOf(double charge, double rate);
// A charge account of the transfer account's bank and branch; $0 is the account's code.
QString ChargeAccountSQL(const QString& tcmb_bank, const QString& tcmb_branch);
// Empties every charge and tax field of the log row, or only the tax's.
void ClearCharges(TDataSet& log);
void ClearTax(TDataSet& log);
