#pragma once

#include <QString>
#include <optional>

#include "platform/base/date_time.h"

class TDataSet;
class TField;

// The four rates of a day, as KurAlaniDegeri counts them.
enum RateKind { kTransferBuying, kTransferSelling, kBanknoteBuying, kBanknoteSelling };

// What one unit of the currency costs in local money; 0 when there is no rate. A current account's own rate
// comes first. Unless `exact`, a day without a rate takes the last one before it, or else the first after it.
double KurBul(int currency, TDateTime date, bool exact = false, const QString& account = {});
double DovizKuruGetir(int currency, TDateTime date, const QString& account = {});

// The currency's name; nothing when there is no such currency.
std::optional<QString> GetKurIsim(int currency);

// Which rate a current account converts by: 1 the company's choice, from 2 on the RateKind plus 2; -1 when
// there is no such account.
int CariDovizCevrim(const QString& account);

// A rate of the dataset's current row, for one unit. An unknown kind is the first.
double KurAlaniDegeri(int kind, const TDataSet& rates, double unit);

struct CompanyCurrencyAmount {
  int currency = 0;
  double amount = 0;
};

// A document's amount in the company's currency. `currency` is the document's, 0 for local money. The amount
// is 0 when a rate is missing; with `exact` the currency is then 0 too.
CompanyCurrencyAmount ToCompanyCurrency(int currency, double local_amount, double currency_amount,
                                        TDateTime date, bool exact);
// The same into two fields.
void DovizEnfAlanlariYaz(int currency, TField& currency_field, TField& amount_field, bool exact,
                         double local_amount, TDateTime date, double currency_amount);

// How far an index, kept as a currency, rose from the end of one month to the end of another.
double EnflasyonEndeksiBul(int index_currency, int base_year, int base_month, int target_year,
                           int target_month);
