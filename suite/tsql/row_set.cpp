/*
 * Packs rows of values end to end into one byte string and reads them back, whole or cell by cell.
 * `starts_` holds the offset at which each row begins, and the cells inside a row are found by
 * walking from its first, since their sizes differ. The writers add up the exact size of the row,
 * grow the string once and then write through a bare pointer, so the sizes counted and the bytes
 * written must agree. SkipCell and ReadAt walk the same layout, and a change to it has to be made
 * in all of them.
 */
#include "suite/tsql/row_set.h"

#include <cstring>

namespace tsql {
namespace {

// Copied with memcpy because `at` is seldom aligned for the number: one-byte kinds and texts of
// any length come before it.
template <class Number>
void Put(char*& at, Number number) {
  std::memcpy(at, &number, sizeof number);
  at += sizeof number;
}

template <class Number>
Number Take(const char*& at) {
  Number number;
  std::memcpy(&number, at, sizeof number);
  at += sizeof number;
  return number;
}

// Must match Pack to the byte. A NULL takes 1, an integer or a real 1 + 8 = 9, a text of three
// bytes 1 + 4 + 3 = 8.
std::size_t PackedSize(const Value& cell) {
  return 1 + (cell.IsNull()     ? 0
              : cell.HasBytes() ? sizeof(std::uint32_t) + cell.bytes.size()
                                : sizeof(double));
}

void Pack(char*& at, const Value& cell) {
  *at++ = static_cast<char>(cell.kind);
  if (cell.kind == Value::Kind::Integer) {
    Put(at, cell.integer);
  } else if (cell.kind == Value::Kind::Real) {
    Put(at, cell.real);
  } else if (cell.HasBytes()) {
    Put(at, static_cast<std::uint32_t>(cell.bytes.size()));
    at += cell.bytes.copy(at, cell.bytes.size());
  }
}

}  // namespace

// A row is its number of cells, then for each its kind and its number, or its length and bytes.
void RowSet::Add(std::span<const Value> row) {
  std::size_t size = sizeof(std::uint16_t);
  for (const Value& cell : row) size += PackedSize(cell);
  starts_.push_back(bytes_.size());
  bytes_.resize(bytes_.size() + size);
  // Taken after the resize, which may move the bytes.
  char* at = bytes_.data() + starts_.back();
  Put(at, static_cast<std::uint16_t>(row.size()));
  for (const Value& cell : row) Pack(at, cell);
}

// The NULLs are written all at once, as the bytes that the row takes, and the other cells over them.
void RowSet::AddSparse(std::span<const Value> row, std::span<const int> present) {
  // One byte for each cell, and for those that are not NULL what they take beyond it. Five cells
  // with integers at 1 and at the end take 2 + 5 + 8 + 8 = 23. The row must not be empty, and
  // `present` must not name its last cell, which would be counted and written twice.
  std::size_t size = sizeof(std::uint16_t) + row.size() + PackedSize(row.back()) - 1;
  for (const int position : present) size += PackedSize(row[position]) - 1;
  starts_.push_back(bytes_.size());
  bytes_.resize(bytes_.size() + size, static_cast<char>(Value::Kind::Null));
  char* at = bytes_.data() + starts_.back();
  Put(at, static_cast<std::uint16_t>(row.size()));
  std::size_t next = 0;  // the first cell not yet passed
  for (const int position : present) {
    // Each NULL passed over is one byte. With five cells and `present` {1}, this steps over cell
    // 0, and the step after the loop is 5 - 1 - 2 = 2, over cells 2 and 3.
    at += std::size_t(position) - next;
    Pack(at, row[position]);
    next = std::size_t(position) + 1;
  }
  at += row.size() - 1 - next;
  Pack(at, row.back());
}

void RowSet::CellStarts(std::size_t index, std::vector<std::size_t>& starts) const {
  auto [count, at] = FirstCell(index);
  // One more than the cells, so that cell `i` has the length starts[i + 1] - starts[i], the last
  // one too.
  starts.resize(count + 1);
  for (std::size_t i = 0; i < count; ++i) {
    starts[i] = at;
    at = SkipCell(at);
  }
  starts[count] = at;
}

void RowSet::AddCells(const RowSet& from, std::span<const std::size_t> starts, std::span<const int> replaced,
                      std::span<const Value> values, const Value& last) {
  const std::size_t count = starts.size() - 1;
  std::size_t size = sizeof(std::uint16_t) + (starts.back() - starts.front()) + PackedSize(last);
  // The difference may be below zero and wrap, but the unsigned sum still comes out right.
  for (const int position : replaced)
    size += PackedSize(values[position]) - (starts[position + 1] - starts[position]);
  starts_.push_back(bytes_.size());
  bytes_.resize(bytes_.size() + size);
  char* at = bytes_.data() + starts_.back();
  Put(at, static_cast<std::uint16_t>(count + 1));
  // Read after the resize, so that it also holds when `from` is this very set.
  const char* source = from.bytes_.data();
  std::size_t copied = 0;  // the cells before this one are in
  for (const int position : replaced) {
    // The cells between two replaced ones go over in one piece; the length is 0 when the two are
    // neighbours.
    const std::size_t length = starts[position] - starts[copied];
    std::memcpy(at, source + starts[copied], length);
    at += length;
    Pack(at, values[position]);
    copied = position + 1;
  }
  std::memcpy(at, source + starts[copied], starts.back() - starts[copied]);
  at += starts.back() - starts[copied];
  Pack(at, last);
}

void RowSet::Read(std::size_t index, Row& row) const {
  const char* at = bytes_.data() + starts_[index];
  row.resize(Take<std::uint16_t>(at));
  for (Value& cell : row) at = ReadAt(at, cell);
}

std::pair<std::size_t, std::size_t> RowSet::FirstCell(std::size_t index) const {
  const char* at = bytes_.data() + starts_[index];
  const auto count = Take<std::uint16_t>(at);
  return {count, at - bytes_.data()};
}

std::size_t RowSet::SkipCell(std::size_t start) const {
  const char* at = bytes_.data() + start;
  const auto kind = static_cast<Value::Kind>(*at++);
  if (kind == Value::Kind::Integer) {
    at += sizeof(std::int64_t);
  } else if (kind == Value::Kind::Real) {
    at += sizeof(double);
  } else if (kind != Value::Kind::Null) {
    // Take first moves `at` past the length, and then the length itself is added.
    at += Take<std::uint32_t>(at);
  }
  return at - bytes_.data();
}

void RowSet::ReadCell(std::size_t start, Value& cell) const { ReadAt(bytes_.data() + start, cell); }

// Writes just the field that the kind calls for. The others keep what the cell held before, so a
// reader must look at the kind first.
const char* RowSet::ReadAt(const char* at, Value& cell) {
  cell.kind = static_cast<Value::Kind>(*at++);
  if (cell.kind == Value::Kind::Integer) {
    cell.integer = Take<std::int64_t>(at);
  } else if (cell.kind == Value::Kind::Real) {
    cell.real = Take<double>(at);
  } else if (cell.HasBytes()) {
    const auto length = Take<std::uint32_t>(at);
    cell.bytes.assign(at, length);
    at += length;
  }
  return at;
}

void RowOfSet::Point(const RowSet& rows, std::size_t index) {
  rows_ = &rows;
  index_ = index;
  // Empty starts tell Cell that the row's number of cells is still to be read.
  starts_.clear();
}

// The answer points to the one `cell_`, which the next call overwrites. Starts found once are
// kept: after column 3, column 1 needs no walk. They are offsets and not pointers, so they stay
// right when the set grows.
const Value* RowOfSet::Cell(std::size_t column) {
  if (!rows_) return nullptr;
  if (starts_.empty()) {
    const auto [count, first] = rows_->FirstCell(index_);
    count_ = count;
    starts_.reserve(count);
    starts_.push_back(first);
  }
  // Must come before the walk, which would otherwise run on into the next row.
  if (column >= count_) return nullptr;
  while (starts_.size() <= column) starts_.push_back(rows_->SkipCell(starts_.back()));
  rows_->ReadCell(starts_[column], cell_);
  return &cell_;
}

}  // namespace tsql
