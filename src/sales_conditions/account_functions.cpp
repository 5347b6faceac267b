/*
 * Gets a current account's amounts from database functions, and picks the integration account for
 * a discount line from the invoice settings in GV().
 */
#include "sales_conditions/account_functions.h"

#include <array>
#include <cmath>

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"

namespace {

// Indexed by the value of AccountFunction, so both must keep the same order.
constexpr std::array<const char*, 3> kFunctions = {"KSF_UKR_CARIALACAK", "KSF_UKR_CARIBORC",
                                                   "KSF_UKR_CARIBAKIYE"};
// Zero-based positions, valid for the sales and the purchase array alike.
constexpr int kFirstAccount = 4;
constexpr int kSecondAccount = 5;

}  // namespace

double CariUkrFonksiyonuVer(AccountFunction function, TXQuery& query, const QString& account,
                            const QString& order, const QString& integration_key, TDateTime date) {
  QString sql = "SELECT " + SQLOwnerPrefix() + kFunctions[size_t(function)] + '(' + SQLQuotedStr(account) +
                ", " + SQLQuotedStr(order) + ", " + SQLQuotedStr(integration_key) + ", " +
                SQLQuotedStr(DateToSQLStr(date)) + ')';
  // Oracle needs a FROM clause even when no table is read.
  if (IsOracle()) sql += " FROM DUAL";
  // No row counts as 0. A balance of -250 comes back as 250, so the caller cannot tell its side.
  if (!query.RecSQL(sql)) return 0;
  return std::abs(query.Field(0).AsFloat());
}

QString IskontoHesapKoduVer(bool return_document, bool second, QChar direction) {
  const int index = second ? kSecondAccount : kFirstAccount;
  const auto& invoice = GV().Ent_F;
  // 'G' on a return counts as sales; a direction other than 'C' or 'G' takes the purchase account.
  const bool sales = (direction == u'C' && !return_document) || (direction == u'G' && return_document);
  return sales ? invoice.verisk_hes_kod[index] : invoice.alis_hes_kod[index];
}
