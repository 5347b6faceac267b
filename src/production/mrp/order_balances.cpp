/*
 * Finds how much of a stock is still open in a window of days by calling database functions for
 * purchase orders, work orders and requests. The constructor fixes the statements for the
 * connected database, Sum runs one of them over the companies, and FindIt stores the results in
 * the fields that the getters read. FindIt also keeps them as a packed string, so the getters
 * belong to the latest FindIt call.
 */
#include "production/mrp/order_balances.h"

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "production/utilities/plants.h"

namespace {

// Seventeen significant digits bring a double back unchanged, and the text holds neither the space
// nor the ampersand that FindIt splits at.
QString Text(double value) { return value == 0 ? "0" : QString::number(value, 'g', 17); }

// The fixed width, such as 20240305 for 5 March 2024, keeps the two dates at the end of the cache
// key apart.
QString Day(TDateTime date) {
  const QDate day = ToQDate(date);
  return QString::number(day.year()).rightJustified(4, '0') +
         QString::number(day.month()).rightJustified(2, '0') +
         QString::number(day.day()).rightJustified(2, '0');
}

}  // namespace

TSipEngine::TSipEngine(const QStringList* companies) : companies_(companies) {
  // AS/400 takes the Oracle statements, and has no request balance.
  const bool as400 = Session().DataBaseType == dtAS400;
  const QString dual = IsOracle() || as400 ? " FROM DUAL" : QString();
  const QString owner = SQLOwnerPrefix();
  order_sql_ = "SELECT " + owner + "MRP_SIP_BAK ($0, $1, $2, $3, $4)" + dual;
  work_order_sql_ = "SELECT " + owner + "MRP_ISEM_BAK ($0, $1, $2, $3, $4, $5, $6, $7, $8, $9)" + dual;
  if (!as400) request_sql_ = "SELECT " + owner + "MRP_TALEP_BAK ($0, $1, $2, $3, $4)" + dual;
}

// The first column of the function's row, in the company and in each further one.
double TSipEngine::Sum(const QString& sql, const QStringList& texts) {
  std::vector<SqlParam> values;
  for (const QString& text : texts) values.emplace_back(text);
  double sum = 0;
  const auto add = [&](const QString& company) {
    TXQuery query;
    query.SwitchMultiLogin(company);
    query.SetSQL(sql);
    for (int i = 0; i < int(values.size()); ++i) query.SetParams(i, values[i]);
    query.Open();
    if (query.Found()) sum += query.Field(0).AsFloat();
  };
  // The empty name stands for the company itself, so its share is counted even without a list.
  add({});
  if (companies_)
    for (const QString& company : *companies_)
      if (!company.trimmed().isEmpty()) add(company.trimmed());
  return sum;
}

bool TSipEngine::FindIt(const QString& stock, const QString& variant, TDateTime from, TDateTime to, TDateTime,
                        bool work_orders, bool purchase_orders, const QString& work_order_1,
                        const QString& work_order_2, const QString& excluded_1, const QString& excluded_2,
                        bool requests, const QString& plant) {
  const QString plant_code = IsPlantFilterActive(plant) ? plant : QString();
  const QString kind = HasFamilySupport ? QString() : variant;
  orders_ = work_orders_ = requests_ = 0;
  // Flags, work order numbers and plant are not part of the key, so they must stay the same for as
  // long as one engine is used.
  const QString key = stock.toUpper().leftJustified(35, ' ', true) +
                      kind.toUpper().leftJustified(15, ' ', true) + Day(from) + Day(to);
  // An entry "12.5 4&3" gives 12.5 for orders, 4 for work orders and 3 for requests.
  if (const auto known = cache_.constFind(key); known != cache_.cend()) {
    orders_ = known->section(' ', 0, 0).toDouble();
    work_orders_ = known->section(' ', 1).section('&', 0, 0).toDouble();
    requests_ = known->section('&', 1).toDouble();
    return true;
  }
  const QString first = DateToSQLStr(from), second = DateToSQLStr(to);
  if (purchase_orders) orders_ = Sum(order_sql_, {first, second, stock, kind, plant_code});
  if (work_orders)
    work_orders_ = Sum(work_order_sql_, {first, second, stock, "E", work_order_1, work_order_2, excluded_1,
                                         excluded_2, kind, plant_code});
  // The statement stays empty on AS/400, which leaves the request balance at 0.
  if (requests && !request_sql_.isEmpty())
    requests_ = Sum(request_sql_, {first, second, stock, kind, plant_code});
  cache_.insert(key, Text(orders_) + " " + Text(work_orders_) + "&" + Text(requests_));
  return true;
}
