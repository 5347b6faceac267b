#pragma once

#include "tests/support/company.h"

// A card of business unit 1, common to its branches, named "Stok <code>" and counted in "AD". `card` are
// further columns of TBLSTSABIT, `extension` those of TBLSTSABITEK.
Company& AddStock(Company& company, const QString& code, const Cells& card = {}, const Cells& extension = {});
