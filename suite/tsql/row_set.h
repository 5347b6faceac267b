#pragma once

#include <span>
#include <string>
#include <vector>

#include "suite/tsql/value.h"

namespace tsql {

// Rows held in memory, packed so that a NULL takes one byte.
class RowSet {
 public:
  RowSet() = default;
  // The one row whose packed form is `bytes`.
  explicit RowSet(std::string_view bytes) : bytes_(bytes), starts_{0} {}

  std::size_t Size() const { return starts_.size(); }
  const std::string& Bytes() const { return bytes_; }

  void Add(std::span<const Value> row);
  void Read(std::size_t index, Row& row) const;

 private:
  std::string bytes_;
  std::vector<std::size_t> starts_;
};

}  // namespace tsql
