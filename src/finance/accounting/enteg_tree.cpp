/*
 * Keeps the amounts in a vector in insertion order, with a hash from key to vector position.
 */
#include "finance/accounting/enteg_tree.h"

void TEntegTree::SetValue(int key, double value) {
  if (const auto found = positions_.constFind(key); found != positions_.cend()) {
    entries_[*found].second = value;
    return;
  }
  // The count before the append is the new entry's index.
  positions_.insert(key, GetCount());
  entries_.emplace_back(key, value);
}

double TEntegTree::GetValue(int key) const {
  const auto found = positions_.constFind(key);
  return found == positions_.cend() ? 0 : entries_[*found].second;
}

void TEntegTree::Clear() {
  entries_.clear();
  positions_.clear();
}
