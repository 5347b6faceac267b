#pragma once

#include <QHash>
#include <vector>

// Amounts by an integer key (an account, a branch), in the order in which the keys were first given.
class TEntegTree {
 public:
  // Overwrites the key's amount, or adds the key after the last one.
  void SetValue(int key, double value);
  // 0 for a key that was never set.
  double GetValue(int key) const;

  int GetCount() const { return static_cast<int>(entries_.size()); }
  int GetKey(int position) const { return entries_.at(position).first; }
  double GetMap(int position) const { return entries_.at(position).second; }
  void Clear();

 private:
  std::vector<std::pair<int, double>> entries_;
  QHash<int, int> positions_;
};
