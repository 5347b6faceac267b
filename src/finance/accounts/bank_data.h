#pragma once

#include <QString>

#include "controls/lookups/lookup.h"

class TDataSet;

// The bank views by language: every language names the same ones.
enum BankView {
  kTcmbBranches,
  kBanks,
  kBankBranches,
  kBankAccounts,
  kAllBankAccounts,
  kBankMovements,
  kReceivedGuarantees,
  kGivenGuarantees,
  kGuaranteeMovements,
  kAccountBanks,
  kBranchLimits,
  kBankCosts
};
QString BankViewName(BankView view);

// The descriptions of transfers begin so, a reversal with "TERS/".
QString TransferDescriptionPrefix(bool reverse);

// A bank account's accounting code, when it is a detail account of the chart; else empty.
void BankaMuhKoduGetir(const QString& account, QString& code);
// The same, and whether the account's block code stands in the row's cost references.
void BankaMuhKoduDetayli(const QString& account, const TDataSet& row, bool check, bool& blocked,
                         QString& code);
int BankaDovizTipiGetir(const QString& account);

// The next transfer reference of the prefix's letters, in this company or another. Refuses a prefix of more
// than 15 characters, and a range that is used up.
void BankaReferansNoAl(const QString& prefix, QString& echoed, const QString& company, QString& reference);
QString ReferansOnEki(const QString& text);
QString ReferansNoArttir(const QString& text);

// The lookups of bank accounts, which hide locked ones, and of the central bank's branches.
LookupChoice BankaHesapRehberi(const QString& filter, int mode);
LookupChoice BankaHesapRehberiTum(const QString& filter);
LookupChoice TCMBSubeRehberi(const QString& filter);
