/*
 * Builds a table of a stock's partner rates, with one column for each distinct start date. The
 * rows are walked twice: the first pass fixes the columns, so that the second can size each
 * partner's rates and place them by date. The totals are summed last, from the finished table.
 */
#include "stock/partners/rate_history.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"

RateHistory ReadRateHistory(const QString& stock) {
  RateHistory history;
  TXQuery rows(
      " SELECT DAGITIM_ORANI,BASTAR,CS.CARI_KOD,CARI_ISIM,CS.SUBE_KODU FROM CARISTOKEKR CS, CASABIT "
      "WHERE STOK_KODU = " +
      SQLQuotedStr(stock) +
      " AND CS.CARI_KOD IS NOT NULL AND CS.CARI_KOD = CASABIT.CARI_KOD ORDER BY BASTAR");
  for (const auto& row : rows) {
    const TDateTime date = row["BASTAR"].AsDateTime();
    // The query sorts by BASTAR, so the dates come out ascending.
    if (std::ranges::find(history.dates, date) == history.dates.end()) history.dates.push_back(date);
  }
  for (const auto& row : rows) {
    const QString account = row["CARI_KOD"].AsString();
    const int branch = row["SUBE_KODU"].AsInteger();
    auto partner = std::ranges::find_if(history.partners, [&](const RateHistory::Partner& known) {
      return known.account == account && known.branch == branch;
    });
    if (partner == history.partners.end()) {
      history.partners.push_back({branch, account, row["CARI_ISIM"].AsString(), {}});
      history.partners.back().rates.resize(history.dates.size());
      partner = history.partners.end() - 1;
    }
    const auto column = std::ranges::find(history.dates, row["BASTAR"].AsDateTime()) - history.dates.begin();
    // If a partner has several records on one date, the last one read stands.
    partner->rates[column] = row["DAGITIM_ORANI"].AsFloat();
  }
  history.totals.assign(history.dates.size(), 0);
  for (const RateHistory::Partner& partner : history.partners) {
    double in_force = 0;
    for (size_t column = 0; column < history.dates.size(); ++column) {
      // A rate holds until the next one: 10, empty, 30 adds 10, 10 and 30.
      if (partner.rates[column]) in_force = *partner.rates[column];
      history.totals[column] += in_force;
    }
  }
  return history;
}
