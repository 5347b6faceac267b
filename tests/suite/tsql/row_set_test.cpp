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
    // From the last cell back, so that the first question finds them all.
    tsql::RowOfSet lazy;
    EXPECT_EQ(lazy.Cell(0), nullptr);
    lazy.Point(set, index);
    EXPECT_EQ(lazy.Cell(rows[index].size()), nullptr);
    for (std::size_t i = rows[index].size(); i-- > 0;) {
      ASSERT_NE(lazy.Cell(i), nullptr);
      EXPECT_EQ(*lazy.Cell(i), rows[index][i]) << "row " << index << ", cell " << i;
    }
  }
}

}  // namespace
