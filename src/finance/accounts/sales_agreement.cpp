/*
 * Keeps one shared choice function, empty until other code assigns it.
 */
#include "finance/accounts/sales_agreement.h"

std::function<bool(const QString&, bool, TBaglantiYapi&)>& SalesAgreementChoice() {
  static std::function<bool(const QString&, bool, TBaglantiYapi&)> choice;
  return choice;
}
