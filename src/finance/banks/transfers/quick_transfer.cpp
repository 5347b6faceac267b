/*
 * Passes the three codes to ShowQuickTransfer in one structure and returns its reference number.
 */
#include "finance/banks/transfers/quick_transfer.h"

#include "finance/banks/transfers/transfer_form.h"

QString HizliHavaleAc(const QString& account, const QString& project, const QString& representative) {
  return ShowQuickTransfer({account, project, representative});
}
