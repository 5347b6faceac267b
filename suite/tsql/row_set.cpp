#include "suite/tsql/row_set.h"

#include <cstring>

namespace tsql {
namespace {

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

}  // namespace

// A row is its number of cells, then for each its kind and its number, or its length and bytes.
void RowSet::Add(std::span<const Value> row) {
  std::size_t size = sizeof(std::uint16_t) + row.size();
  for (const Value& cell : row) {
    if (!cell.IsNull()) size += cell.HasBytes() ? sizeof(std::uint32_t) + cell.bytes.size() : sizeof(double);
  }
  starts_.push_back(bytes_.size());
  bytes_.resize(bytes_.size() + size);
  char* at = bytes_.data() + starts_.back();
  Put(at, static_cast<std::uint16_t>(row.size()));
  for (const Value& cell : row) {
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
}

void RowSet::Read(std::size_t index, Row& row) const {
  const char* at = bytes_.data() + starts_[index];
  row.resize(Take<std::uint16_t>(at));
  for (Value& cell : row) {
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
  }
}

}  // namespace tsql
