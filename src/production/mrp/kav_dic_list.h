#pragma once

#include <QHash>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>

// Small keyed tables side by side, each under a list number, so that a report or an engine can address a
// value by (list, key). A list may be reserved before it has a table.
class TKavDicList {
 public:
  // The number that asks for no first list.
  static constexpr int kNoList = -99999;

  explicit TKavDicList(int list = kNoList);

  // A key that the list holds already is refused; SetVal overwrites.
  void AddItem(int list, const QVariant& key, const QVariant& value);
  void AddNilItem(int list);
  // Empties the list's table and keeps it; a list that is not there is refused.
  void Clear(int list);
  void ClearAll() { lists_.clear(); }
  int Count(int list) const;
  // Whether the list is there and has a table.
  bool AssignedItem(int list) const;
  // Whether the list's table holds the key with a value other than NULL.
  bool AssignedValue(int list, const QVariant& key) const;
  // An invalid variant when the list, its table or the key is absent.
  QVariant GetVal(int list, const QVariant& key) const;
  void SetVal(int list, const QVariant& key, const QVariant& value);

 private:
  using Table = QHash<QString, std::pair<QVariant, QVariant>>;
  static QString KeyOf(const QVariant& key);
  Table& TableOf(int list);

  std::map<int, std::optional<Table>> lists_;
};
