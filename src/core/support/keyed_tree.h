#pragma once

#include <QString>
#include <deque>
#include <map>

#include "platform/base/exception.h"

// An engine's in-memory table: records under case-sensitive text keys, reached by key, by the order of
// adding, or in key order. A reference to a record stays valid while others are added.
template <typename Record>
class TRecordTree {
 public:
  struct TNode {
    QString Key;
    Record Data;
  };

  int Count() const { return static_cast<int>(nodes_.size()); }
  bool IsEmpty() const { return nodes_.empty(); }
  void Clear() {
    nodes_.clear();
    indexes_.clear();
  }

  // Returns the key's record; one that is already there is kept as it is.
  Record& Add(const QString& key, Record record = {}) {
    const auto [entry, added] = indexes_.try_emplace(key, Count());
    if (added) nodes_.push_back({key, std::move(record)});
    return Node(entry->second).Data;
  }

  // Null when the key is absent.
  Record* FindRecord(const QString& key) {
    const int index = FindIndex(key);
    return index < 0 ? nullptr : &Node(index).Data;
  }
  const Record* FindRecord(const QString& key) const {
    const int index = FindIndex(key);
    return index < 0 ? nullptr : &Node(index).Data;
  }

  // The key's place in the order of adding, or -1.
  int FindIndex(const QString& key) const {
    const auto entry = indexes_.find(key);
    return entry == indexes_.end() ? -1 : entry->second;
  }
  // The place of the greatest key that is not above the given one, or -1.
  int FindLessOrEqualIndex(const QString& key) const {
    const auto above = indexes_.upper_bound(key);
    return above == indexes_.begin() ? -1 : std::prev(above)->second;
  }

  TNode& Node(int index) { return nodes_[Checked(index)]; }
  const TNode& Node(int index) const { return nodes_[Checked(index)]; }

  // In the order of adding.
  auto begin() { return nodes_.begin(); }
  auto end() { return nodes_.end(); }
  auto begin() const { return nodes_.begin(); }
  auto end() const { return nodes_.end(); }

  // Calls visit(key, record) in the ordinal order of the keys.
  template <typename Visit>
  void AscendingLoop(Visit visit) {
    for (const auto& [key, index] : indexes_) visit(key, Node(index).Data);
  }
  template <typename Visit>
  void DescendingLoop(Visit visit) {
    for (auto entry = indexes_.rbegin(); entry != indexes_.rend(); ++entry)
      visit(entry->first, Node(entry->second).Data);
  }

  // Drops the record at a place; the later ones move down.
  void Remove(int index) {
    indexes_.erase(Node(index).Key);
    nodes_.erase(nodes_.begin() + index);
    for (auto& entry : indexes_)
      if (entry.second > index) --entry.second;
  }

 private:
  std::size_t Checked(int index) const {
    if (index < 0 || index >= Count()) throw Exception(QString("List index out of bounds (%1)").arg(index));
    return static_cast<std::size_t>(index);
  }

  std::deque<TNode> nodes_;
  std::map<QString, int> indexes_;
};

// Texts under text keys.
using TBinaryTree = TRecordTree<QString>;
using TBinaryTreeAdvanced = TBinaryTree;
