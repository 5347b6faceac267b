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
  // The bytes that it holds without growing.
  std::size_t Capacity() const { return bytes_.capacity(); }
  // Takes out every row and keeps the memory.
  void Clear() {
    bytes_.clear();
    starts_.clear();
  }

  void Add(std::span<const Value> row);
  // The same for a row whose cells are NULL but those at `present`, in ascending order, and its last.
  void AddSparse(std::span<const Value> row, std::span<const int> present);
  void Read(std::size_t index, Row& row) const;

  // Where each cell of row `index` begins, and then where the row ends.
  void CellStarts(std::size_t index, std::vector<std::size_t>& starts) const;
  // Adds the cells of a row of `from` whose beginnings and end `starts` gives (as CellStarts does), then
  // `last`. The cells at `replaced`, counted from the first of them and in ascending order, are
  // `values[position]` instead: a row read whole is copied as it is packed, without each cell read and
  // written again.
  void AddCells(const RowSet& from, std::span<const std::size_t> starts, std::span<const int> replaced,
                std::span<const Value> values, const Value& last);

  // For reading the cells of a row one at a time: the number of cells of row `index` and where the first
  // begins; SkipCell answers where the one after the cell at `start` begins.
  std::pair<std::size_t, std::size_t> FirstCell(std::size_t index) const;
  std::size_t SkipCell(std::size_t start) const;
  void ReadCell(std::size_t start, Value& cell) const;

 private:
  // Reads the cell at `at`, and answers where the next one begins.
  static const char* ReadAt(const char* at, Value& cell);

  std::string bytes_;
  std::vector<std::size_t> starts_;
};

// A row of a RowSet whose cells are read only when they are asked for, since a reader mostly needs few.
class RowOfSet {
 public:
  // The set must outlive the row, and may grow meanwhile.
  void Point(const RowSet& rows, std::size_t index);
  // nullptr for a cell that the row does not have, and before Point.
  const Value* Cell(std::size_t column);

 private:
  const RowSet* rows_ = nullptr;
  std::size_t index_ = 0;
  std::size_t count_ = 0;
  std::vector<std::size_t> starts_;  // of the cells, as far as they have been found
  Value cell_;
};

}  // namespace tsql
