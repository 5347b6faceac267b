/*
 * Stores values under a list number and a key, turning each key into text so that variants can be
 * hashed. A list number can exist without a table; writing a value creates whatever is missing,
 * while reading creates nothing.
 */
#include "production/mrp/kav_dic_list.h"

#include <cmath>
#include <stdexcept>

#include "platform/base/exception.h"

TKavDicList::TKavDicList(int list) {
  if (list != kNoList) AddNilItem(list);
}

// Variants are equal when their values are: numbers of any kind by their value, anything else by its kind and
// text.
QString TKavDicList::KeyOf(const QVariant& key) {
  // Integer 5 and double 5.0 both become the number key 5, whereas the string "5" keeps its type
  // prefix and stays a separate key.
  switch (key.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return "n\x1f" + key.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
      const double number = key.toDouble();
      // The limit keeps the cast to qint64 within range; 17 digits keep differing fractions apart.
      const bool whole = std::trunc(number) == number && std::abs(number) < 9e18;
      return "n\x1f" + (whole ? QString::number(qint64(number)) : QString::number(number, 'g', 17));
    }
    default:
      return QString::number(key.userType()) + '\x1f' + key.toString();
  }
}

TKavDicList::Table& TKavDicList::TableOf(int list) {
  // Indexing the map adds a missing list without a table, which the next line then fills in.
  std::optional<Table>& table = lists_[list];
  if (!table) table.emplace();
  return *table;
}

void TKavDicList::AddItem(int list, const QVariant& key, const QVariant& value) {
  Table& table = TableOf(list);
  if (table.contains(KeyOf(key))) throw Exception("Duplicates not allowed");
  table.insert(KeyOf(key), {key, value});
}

// A list that is already there keeps its table and contents.
void TKavDicList::AddNilItem(int list) { lists_.try_emplace(list); }

void TKavDicList::Clear(int list) {
  const auto found = lists_.find(list);
  if (found == lists_.end()) throw Exception(QString::number(list) + " nolu liste bulunamadı");
  // A reserved list without a table is accepted and stays without one.
  if (found->second) found->second->clear();
}

int TKavDicList::Count(int list) const {
  const auto found = lists_.find(list);
  return found == lists_.end() || !found->second ? 0 : int(found->second->size());
}

bool TKavDicList::AssignedItem(int list) const {
  const auto found = lists_.find(list);
  return found != lists_.end() && found->second.has_value();
}

// An absent key yields an invalid variant, so it gives false just as a stored NULL does.
bool TKavDicList::AssignedValue(int list, const QVariant& key) const {
  const QVariant value = GetVal(list, key);
  return value.isValid() && !value.isNull();
}

QVariant TKavDicList::GetVal(int list, const QVariant& key) const {
  const auto found = lists_.find(list);
  if (found == lists_.end() || !found->second) return {};
  const auto entry = found->second->constFind(KeyOf(key));
  return entry == found->second->cend() ? QVariant() : entry->second;
}

void TKavDicList::SetVal(int list, const QVariant& key, const QVariant& value) {
  TableOf(list).insert(KeyOf(key), {key, value});
}
