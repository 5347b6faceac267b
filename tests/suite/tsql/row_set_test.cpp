#include <gtest/gtest.h>

#include "suite/tsql/row_set.h"

namespace {

using tsql::Row;
using tsql::RowSet;
using tsql::Value;

// A cell read alone is the same as that cell of the whole row, whatever the kinds before it.
TEST(RowSetTest, ReadsSingleCellsAsTheWholeRow) {
  const Row rows[] = {
      {Value(), Value::Integer(-7), Value::Real(2.5), Value::Text("a text longer than a short string"),
       Value{Value::Kind::Blob, 0, 0, std::string("\0\1", 2)}, Value::Text(""), Value::Integer(1)},
      {},
      {Value::Text("x")},
  };
  RowSet set;
  for (const Row& row : rows) set.Add(row);
  for (std::size_t index = 0; index < std::size(rows); ++index) {
    Row whole;
    set.Read(index, whole);
    ASSERT_EQ(whole, rows[index]);
    const auto [count, first] = set.FirstCell(index);
    ASSERT_EQ(count, rows[index].size());
    Value cell;
    for (std::size_t i = 0, start = first; i < count; start = set.SkipCell(start), ++i) {
      set.ReadCell(start, cell);
      EXPECT_EQ(cell, rows[index][i]) << "row " << index << ", cell " << i;
    }
  }
}

}  // namespace
