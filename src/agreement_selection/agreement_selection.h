#pragma once

#include <QString>

#include "finance/accounts/sales_agreement.h"

class TGnlFat;

// Lets the user pick an active agreement of the account, or of the accounts tied to it by sub-codes, checks
// what is open of it and the balances that it watches, and fills `agreement`. False when the account has
// none, the user cancelled, or a check refused; a cancel also empties `agreement`. With a trade document
// its own side counts, and the agreement goes into its header: account, sales condition, list price and
// discount, project, salesperson and the kinds of document that the agreement allows.
bool SatisBaglantisiSec(TGnlFat* document, const QString& account, bool sales_side, TBaglantiYapi& agreement);
