#pragma once

#include <QString>
#include <vector>

#include "finance/accounts/special_closing_rows.h"

// Writing the special closing's matches. Each pair is one OZELHESAP row whose amounts grow with every save;
// the triggers derive the movements' closed amounts from them.

// Adds to the pair's row, or makes it. The rates are written only for a pair across currencies.
struct PairRates {
  double debit = 0;
  double credit = 0;
};
void WriteMatch(int debit_key, int credit_key, double debit_amount, double credit_amount,
                const PairRates* rates = nullptr);

// Whether two projects may be matched: they must be the same only under project control.
bool ProjeUyumlu(const QString& first, const QString& second);

// The option days: a credit may fall due at most so many days after the debit that it pays.
bool OzelHesapOpsiyonKontrol();
int OzelHesOpsGunAl(const QString& account);

// Refused matchings name their message: 2149 projects, 2150 currencies, 2241 option days (module 5).
struct MatchRefusal {
  int message = 0;
};

// Matches the items of the first list, in order, with those of the second, first come first served, each
// pair taking the smaller of the two amounts that are left. Writes the pairs; the caller holds the
// transaction. Returns the message of a refusal, or 0.
int CokluEslestir(bool debits_first, std::vector<SelectionItem> debits, std::vector<SelectionItem> credits,
                  const QString& account);

// One item against a list, each list item capped by what is left of the single one.
int SingleItemMatch(const SelectionItem& single, bool single_is_debit, const std::vector<SelectionItem>& list,
                    const QString& account, int amount_decimals);

// The part of an item that a single amount still covers, given what the items before it took.
double KapatilacakKismiTutar(double amount, double taken_before, double single, int decimals);
