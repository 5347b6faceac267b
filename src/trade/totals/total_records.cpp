/*
 * Pads days and project, without cutting longer ones, into one key.
 */
#include "trade/totals/total_records.h"

QString VadeProjeKey(int days, const QString& project) {
  return QString::number(days).rightJustified(3, u'0') + project.rightJustified(15, u' ');
}
