#pragma once

#include "tests/support/company.h"

// The banks of a company that sends and takes transfers: customer 120.001 "Güneş Market" and supplier 320.001
// "Bereket Bakliyat", whose default bank account is at Türkiye İş Bankası, Mersin; the company's own account
// BNK01 at Akbank, Kadıköy, with its accounting codes, the branch's expense accounts and a BSMV rate of 5.
Company& AddTransferBanks(Company& company);
