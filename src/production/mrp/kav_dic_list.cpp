#include "production/mrp/kav_dic_list.h"

#include <stdexcept>

#include "platform/base/exception.h"

TKavDicList::TKavDicList(int list) {
  if (list != kNoList) AddNilItem(list);
}

// Variants are equal when their kinds and values are.
QString TKavDicList::KeyOf(const QVariant& key) {
  return QString::number(key.userType()) + '\x1f' + key.toString();
}

TKavDicList::Table& TKavDicList::TableOf(int list) {
  std::optional<Table>& table = lists_[list];
  if (!table) table.emplace();
  return *table;
}

void TKavDicList::AddItem(int list, const QVariant& key, const QVariant& value) {
  Table& table = TableOf(list);
  if (table.contains(KeyOf(key))) throw Exception("Duplicates not allowed");
  table.insert(KeyOf(key), {key, value});
}

void TKavDicList::AddNilItem(int list) { lists_.try_emplace(list); }

void TKavDicList::Clear(int list) {
  const auto found = lists_.find(list);
  if (found == lists_.end()) throw Exception(QString::number(list) + " nolu liste bulunamadı");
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
