/*
 * Builds fixed-width text keys that sort by code, variant and then day, and finds positions by
 * them.
 */
#include "production/mrp/mrp_records.h"

#include <QDate>

QString TMrpIndex::MakeIndexKey(const QString& code, const QString& variant, TDateTime day) {
  const QDate date = ToQDate(day);
  return code.toUpper().leftJustified(35, ' ', true) + variant.toUpper().leftJustified(15, ' ', true) +
         QString::number(date.year()).rightJustified(4, '0') +
         QString::number(date.month()).rightJustified(2, '0') +
         QString::number(date.day()).rightJustified(2, '0');
}

int TMrpIndex::FindLessOrEqual(const QString& key) const {
  auto found = entries_.upper_bound(key);
  if (found == entries_.begin()) return -1;
  // The entry found can belong to another code or variant.
  return std::prev(found)->second;
}
