/*
 * Finds what a currency costs in local money on a day and converts amounts and price indexes with
 * it. Everything goes through KurBul, which settles the kind of rate, picks the row to read and
 * divides by the currency's unit. ToCompanyCurrency goes through local money with two such rates,
 * and EnflasyonEndeksiBul divides two month-end values of an index that is stored like a currency.
 * A missing rate comes back as 0, which callers must test before dividing.
 */
#include "core/business/exchange_rates.h"

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "core/support/module_numbers.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"

namespace {

constexpr const char* kRateFields[] = {"DOV_ALIS", "DOV_SATIS", "EFF_ALIS", "EFF_SATIS"};

// The values of CASABITEK.DOVIZ_CEVRIM.
constexpr int kCompanysChoice = 1;
constexpr int kFirstOwnChoice = 2;

constexpr int kIndexDecimals = 5;

// A rate may be quoted for several units: 25 with a BIRIM of 100 means 0.25 for one. A unit of 0
// becomes 1 because KurAlaniDegeri divides by it.
double UnitOf(int currency) {
  const double unit = QueryFloat("SELECT BIRIM FROM KUR WHERE SIRA = #0", currency);
  return unit == 0 ? 1 : unit;
}

bool CariKurOku(TXQuery& rates, const QString& account, int currency, TDateTime date) {
  return rates.RecSQL(
      SQLWithNoLock("SELECT DOV_ALIS,DOV_SATIS,EFF_ALIS,EFF_SATIS FROM CARIKUR"
                    " WHERE CARI_KOD = $0 AND DOVIZ_TIPI=#1 AND $2 BETWEEN BASTARIH AND BITTARIH"),
      {account, currency, SqlDate(date)});
}

// Reads that one day's row alone, however long the history is.
bool ReadDayRates(TXQuery& rates, int currency, TDateTime date, bool exact) {
  // `day` becomes part of the statement's text, so it may itself use the placeholders $1 and #2
  // that are filled in here.
  const auto read = [&](const QString& day) {
    return rates.RecSQL("SELECT * FROM #2 WHERE (SIRA = #0) AND (TARIH = " + day + ")",
                        {currency, SqlDate(date), MapCurrencyTableName("DOVIZ")});
  };
  if (exact) return read("$1");
  // With no rate on or before the date, MAX yields NULL, the comparison matches no row, and the
  // second read looks forward instead.
  return read("(SELECT MAX(TARIH) FROM #2 WHERE SIRA = #0 AND TARIH <= $1)") ||
         read("(SELECT MIN(TARIH) FROM #2 WHERE SIRA = #0 AND TARIH > $1)");
}

double IndexAtEndOf(int index_currency, int year, int month) {
  const TDateTime day = LocalizationConvert::GetLastDayDateOfMonth(EncodeDate(year, month, 1));
  const double index = KurBul(index_currency, day, true);
  // A missing index must stop the calculation: EnflasyonEndeksiBul divides by this result, and a 0
  // would also pass for a real fall.
  if (index == 0)
    throw Exception(GetModulMessageText(16837, kStockModule, LocalizationConvert::DateToLocalStr(day)));
  return index;
}

}  // namespace

double KurAlaniDegeri(int kind, const TDataSet& rates, double unit) {
  return rates[kRateFields[kind >= kTransferBuying && kind <= kBanknoteSelling ? kind : kTransferBuying]]
             .AsFloat() /
         unit;
}

double KurBul(int currency, TDateTime date, bool exact, const QString& account) {
  const int choice = account.isEmpty() ? 0 : CariDovizCevrim(account);
  // Both settings become a RateKind counted from 0: an account's 2 gives 0, transfer buying, and
  // its 5 gives 3, banknote selling. The company's own setting counts from 1.
  const int kind = choice >= kFirstOwnChoice ? choice - kFirstOwnChoice : GV().Doviz_Cevrim - 1;
  TXQuery rates;
  // The account's rates hold for a span of days, so `exact` matters only for the daily table.
  // Accounts without an extension row (-1) skip the first read.
  const bool found = (choice >= kCompanysChoice && CariKurOku(rates, account, currency, date)) ||
                     ReadDayRates(rates, currency, date, exact);
  return found ? KurAlaniDegeri(kind, rates, UnitOf(currency)) : 0;
}

double DovizKuruGetir(int currency, TDateTime date, const QString& account) {
  return KurBul(currency, date, false, account);
}

std::optional<QString> GetKurIsim(int currency) {
  const TXQuery name(SQLWithNoLock("SELECT ISIM FROM KUR WHERE SIRA = #0"), currency);
  return name.Found() ? std::optional(name["ISIM"].AsString()) : std::nullopt;
}

int CariDovizCevrim(const QString& account) {
  const TXQuery extension(SQLWithNoLock("SELECT DOVIZ_CEVRIM FROM CASABITEK WHERE CARI_KOD = $0"), account);
  return extension.Found() ? extension["DOVIZ_CEVRIM"].AsInteger() : -1;
}

CompanyCurrencyAmount ToCompanyCurrency(int currency, double local_amount, double currency_amount,
                                        TDateTime date, bool exact) {
  const int company_currency = GV().Firma_Dov_Tipi;
  if (currency == company_currency) return {company_currency, currency_amount};

  // For example, 100 at a rate of 30 is 3000 in local money, and with the company's currency at 40
  // the result is 75.
  const double local = currency > 0 ? currency_amount * KurBul(currency, date, exact) : local_amount;
  const double rate = KurBul(company_currency, date, exact);
  const double amount = rate == 0 ? 0 : local / rate;
  // An amount of 0 also clears the currency under `exact`, even when the document itself came to 0
  // and both rates were found.
  return {amount == 0 && exact ? 0 : company_currency, amount};
}

void DovizEnfAlanlariYaz(int currency, TField& currency_field, TField& amount_field, bool exact,
                         double local_amount, TDateTime date, double currency_amount) {
  const CompanyCurrencyAmount converted =
      ToCompanyCurrency(currency, local_amount, currency_amount, date, exact);
  currency_field = converted.currency;
  amount_field = converted.amount;
}

double EnflasyonEndeksiBul(int index_currency, int base_year, int base_month, int target_year,
                           int target_month) {
  // Without both months there is nothing to compare, and the factor 1 leaves an amount unchanged.
  if (base_year == 0 || base_month == 0 || target_year == 0 || target_month == 0) return 1;
  const double base = IndexAtEndOf(index_currency, base_year, base_month);
  const double rise = IndexAtEndOf(index_currency, target_year, target_month) / base;
  // An index that went from 120 to 160 gives 1.33333 when rounded here, and the full quotient
  // otherwise.
  return GetCachedQuery(PRM_MUHASEBE).Yes("DOVIZLI_MUHASEBE") ? RoundDecimal(kIndexDecimals, rise) : rise;
}
