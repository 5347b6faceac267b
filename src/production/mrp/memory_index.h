#pragma once

#include <QHash>
#include <QString>
#include <algorithm>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/baselib/warning.h"

// Values filed under a fixed number of keys, one hash level a key. A lookup by the whole path gives the
// values filed there, a lookup by a leading part every value below it. One path may hold a value more than
// once.
//
//   TMemoryIndex<QString, Row> rows(2, true);
//   rows.Add({code, variant}, std::make_unique<Row>(...));
//   if (rows.TryGetValue({code})) for (Row* row : rows.ResultArray) ...
//
// With `dispose_values` the index owns the values and deletes each one it drops by Remove or on destruction;
// Clear and RemoveItem never delete one. Without it the values stay the caller's.
template <typename K, typename V>
class TMemoryIndex {
 public:
  using Keys = std::span<const K>;

  TMemoryIndex(int key_count, bool dispose_values) : key_count_(key_count), dispose_(dispose_values) {}
  TMemoryIndex(const TMemoryIndex&) = delete;
  TMemoryIndex& operator=(const TMemoryIndex&) = delete;
  virtual ~TMemoryIndex() { Drop(root_, 0, dispose_); }

  // Replaces ResultArray with the values under the path.
  virtual bool TryGetValue(Keys keys) {
    ResultArray.clear();
    const Level* level = Walk(keys);
    if (!level) return false;
    if (Full(keys)) {
      const std::vector<V*>& found = level->values.at(keys.back());
      ResultArray.insert(ResultArray.end(), found.begin(), found.end());
      return true;
    }
    return Collect(*level, int(keys.size()));
  }
  bool TryGetValue(std::initializer_list<K> keys) { return TryGetValue(Keys(keys.begin(), keys.size())); }

  // Files a value under a full path.
  virtual bool Add(Keys keys, V* value) {
    if (int(keys.size()) != key_count_)
      RaiseWarning(QStringLiteral("MemoryIndex Add Parametre sayısı uyumsuz!"));
    Level* level = &root_;
    for (int i = 0; i + 1 < key_count_; ++i) {
      std::unique_ptr<Level>& child = level->children[keys[i]];
      if (!child) child = std::make_unique<Level>();
      level = child.get();
    }
    level->values[keys.back()].push_back(value);
    ++count_;
    return true;
  }
  bool Add(std::initializer_list<K> keys, V* value) { return Add(Keys(keys.begin(), keys.size()), value); }
  // The index takes the value over; meant for an index that disposes of its values.
  bool Add(std::initializer_list<K> keys, std::unique_ptr<V> value) {
    return Add(Keys(keys.begin(), keys.size()), value.release());
  }

  // Drops the values under a path or a prefix, and what became empty.
  bool Remove(Keys keys) { return RemoveBelow(root_, keys, 0); }
  bool Remove(std::initializer_list<K> keys) { return Remove(Keys(keys.begin(), keys.size())); }

  // Drops one occurrence of the value from each value list under the path; never deletes it.
  bool RemoveItem(Keys keys, V* value) { return RemoveOne(root_, keys, 0, value); }
  bool RemoveItem(std::initializer_list<K> keys, V* value) {
    return RemoveItem(Keys(keys.begin(), keys.size()), value);
  }

  bool ContainsKey(Keys keys) const {
    const Level* level = Walk(keys);
    if (!level) return false;
    return Full(keys) || HasList(*level, int(keys.size()));
  }
  bool ContainsKey(std::initializer_list<K> keys) const {
    return ContainsKey(Keys(keys.begin(), keys.size()));
  }

  // Empties the index; no value is deleted.
  void Clear() {
    Drop(root_, 0, false);
    count_ = 0;
  }

  // Compacts the value lists and the dictionaries under the path.
  void TrimExcess(Keys keys) {
    const bool full = Full(keys);
    Level* level = const_cast<Level*>(Walk(full ? keys.first(keys.size() - 1) : keys));
    if (!level) return;
    if (!full) return Trim(*level, int(keys.size()));
    const auto found = level->values.find(keys.back());
    if (found == level->values.end()) return level->values.rehash(0);
    std::erase(found->second, nullptr);
    found->second.shrink_to_fit();
  }

  void TrimExcess(std::initializer_list<K> keys) { TrimExcess(Keys(keys.begin(), keys.size())); }

  int Count() const { return count_; }

  // The values found by the last TryGetValue.
  std::vector<V*> ResultArray;

 private:
  struct Level {
    std::unordered_map<K, std::unique_ptr<Level>> children;  // above the last level
    std::unordered_map<K, std::vector<V*>> values;           // at the last level
  };

  bool Full(Keys keys) const { return int(keys.size()) == key_count_; }
  bool IsLast(int depth) const { return depth == key_count_ - 1; }

  // The level that holds the last key of a full path, or the level a prefix leads to; null when a key is
  // absent.
  const Level* Walk(Keys keys) const {
    const Level* level = &root_;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (IsLast(int(i))) return level->values.contains(keys[i]) ? level : nullptr;
      const auto child = level->children.find(keys[i]);
      if (child == level->children.end()) return nullptr;
      level = child->second.get();
    }
    return level;
  }

  bool Collect(const Level& level, int depth) {
    bool any = false;
    if (IsLast(depth)) {
      for (const auto& [key, list] : level.values) {
        ResultArray.insert(ResultArray.end(), list.begin(), list.end());
        any = true;
      }
      return any;
    }
    for (const auto& [key, child] : level.children) any = Collect(*child, depth + 1) || any;
    return any;
  }

  bool HasList(const Level& level, int depth) const {
    if (IsLast(depth)) return true;
    return std::ranges::any_of(level.children,
                               [&](const auto& child) { return HasList(*child.second, depth + 1); });
  }

  void Release(std::vector<V*>& list, bool dispose) {
    if (dispose)
      for (V* value : list) delete value;
    count_ -= int(list.size());
  }

  void Drop(Level& level, int depth, bool dispose) {
    if (IsLast(depth)) {
      for (auto& [key, list] : level.values) Release(list, dispose);
    } else {
      for (auto& [key, child] : level.children) Drop(*child, depth + 1, dispose);
    }
    level.values.clear();
    level.children.clear();
  }

  bool Empty(const Level& level) const { return level.values.empty() && level.children.empty(); }

  bool RemoveBelow(Level& level, Keys keys, int depth) {
    if (depth == int(keys.size())) {
      // A last-level dictionary was found even when it holds nothing; a higher one only with a list below.
      const bool found = IsLast(depth) || !Empty(level);
      Drop(level, depth, dispose_);
      return found;
    }
    if (IsLast(depth)) {
      const auto found = level.values.find(keys[depth]);
      if (found == level.values.end()) return false;
      Release(found->second, dispose_);
      level.values.erase(found);
      return true;
    }
    const auto child = level.children.find(keys[depth]);
    if (child == level.children.end()) return false;
    const bool removed = RemoveBelow(*child->second, keys, depth + 1);
    if (Empty(*child->second)) level.children.erase(child);
    return removed;
  }

  bool TakeOut(std::vector<V*>& list, V* value) {
    const auto found = std::ranges::find(list, value);
    if (found == list.end()) return false;
    list.erase(found);
    --count_;
    return true;
  }

  bool RemoveOne(Level& level, Keys keys, int depth, V* value) {
    bool removed = false;
    if (IsLast(depth)) {
      if (depth < int(keys.size())) {
        const auto found = level.values.find(keys[depth]);
        if (found == level.values.end()) return false;
        removed = TakeOut(found->second, value);
        if (found->second.empty()) level.values.erase(found);
        return removed;
      }
      for (auto list = level.values.begin(); list != level.values.end();) {
        removed = TakeOut(list->second, value) || removed;
        list = list->second.empty() ? level.values.erase(list) : std::next(list);
      }
      return removed;
    }
    if (depth < int(keys.size())) {
      const auto child = level.children.find(keys[depth]);
      if (child == level.children.end()) return false;
      removed = RemoveOne(*child->second, keys, depth + 1, value);
      if (Empty(*child->second)) level.children.erase(child);
      return removed;
    }
    for (auto child = level.children.begin(); child != level.children.end();) {
      removed = RemoveOne(*child->second, keys, depth + 1, value) || removed;
      child = Empty(*child->second) ? level.children.erase(child) : std::next(child);
    }
    return removed;
  }

  void Trim(Level& level, int depth) {
    if (IsLast(depth)) {
      for (auto& [key, list] : level.values) {
        std::erase(list, nullptr);
        list.shrink_to_fit();
      }
    } else {
      for (auto& [key, child] : level.children) Trim(*child, depth + 1);
    }
    level.values.rehash(0);
    level.children.rehash(0);
  }

  int key_count_;
  bool dispose_;
  int count_ = 0;
  Level root_;
};
