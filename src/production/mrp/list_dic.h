#pragma once

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// How a TListDic holds its values: objects and records it owns, primitives it only lists.
enum TListDicValueType { ldvtClass, ldvtRecord, ldvtPrimitive };

// A dictionary that also lists its values in the order they entered it, and owns them unless they are
// primitives. Setting a key again drops its old value from the list and lists the new one last.
template <typename K, typename V>
class TListDic {
 public:
  explicit TListDic(TListDicValueType kind = ldvtRecord) : kind_(kind) {}
  TListDic(const TListDic&) = delete;
  TListDic& operator=(const TListDic&) = delete;
  ~TListDic() { ClearList(true); }

  int Count() const { return int(dictionary_.size()); }
  bool ContainsKey(const K& key) const { return dictionary_.contains(key); }
  // Null when the key is absent.
  V* Find(const K& key) const { return dictionary_.value(key); }
  bool TryGetValue(const K& key, V*& value) const {
    value = Find(key);
    return value != nullptr;
  }

  // The dictionary takes the value over. A key that is there already is refused, as the platform's dictionary
  // refuses it.
  V* Add(const K& key, std::unique_ptr<V> value) { return Add(key, value.release()); }
  // For primitives, which the dictionary only lists; other kinds take the value over.
  V* Add(const K& key, V* value) {
    if (dictionary_.contains(key)) {
      Release(value);
      throw std::invalid_argument("TListDic: duplicate key");
    }
    dictionary_.insert(key, value);
    list_.push_back(value);
    return value;
  }
  // Replaces the key's value; the old one is released unless the dictionary holds primitives.
  V* AddOrSetValue(const K& key, std::unique_ptr<V> value) {
    if (dictionary_.contains(key)) Remove(key);
    return Add(key, std::move(value));
  }
  // Takes the value out of the dictionary and of the list, and releases it.
  void Remove(const K& key) {
    V* value = dictionary_.take(key);
    if (!value) return;
    if (const auto found = std::ranges::find(list_, value); found != list_.end()) list_.erase(found);
    Release(value);
  }
  // Removes every value that the test picks, keeping the others in their order.
  void RemoveWhere(const std::function<bool(const K&, const V&)>& test) {
    QSet<V*> removed;
    for (auto entry = dictionary_.begin(); entry != dictionary_.end();) {
      if (test(entry.key(), *entry.value())) {
        removed.insert(entry.value());
        entry = dictionary_.erase(entry);
      } else {
        ++entry;
      }
    }
    std::erase_if(list_, [&removed](V* value) { return removed.contains(value); });
    for (V* value : removed) Release(value);
  }

  // The values in the order they entered.
  const std::vector<V*>& List() const { return list_; }
  QList<K> Keys() const { return dictionary_.keys(); }

  // Empties the dictionary and the list, releasing the values when asked to.
  void ClearList(bool destroy_items = true) {
    if (destroy_items)
      for (V* value : list_) Release(value);
    list_.clear();
    list_.shrink_to_fit();
    dictionary_.clear();
  }

 private:
  void Release(V* value) {
    if (kind_ != ldvtPrimitive) delete value;
  }

  TListDicValueType kind_;
  QHash<K, V*> dictionary_;
  std::vector<V*> list_;
};
