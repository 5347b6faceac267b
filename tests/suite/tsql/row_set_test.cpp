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

// A row copied from its packed cells, with some of them given anew, is the row that those values make.
TEST(RowSetTest, CopiesAPackedRowWithTheCellsGivenInstead) {
  const Row read = {Value::Integer(42),
                    Value::Text("computed"),
                    Value(),
                    Value::Real(2.5),
                    Value::Text("a text longer than a short string"),
                    Value::Integer(-1)};
  RowSet from;
  from.Add(Row{Value::Text("first row")});
  from.Add(read);
  std::vector<std::size_t> starts;
  from.CellStarts(1, starts);
  ASSERT_EQ(starts.size(), read.size() + 1);
  // The query's row is its id and a computed value, then the table's four columns.
  const std::span columns = std::span(starts).subspan(2);
  const Value id = Value::Integer(42);
  Row values(4);
  values[0] = Value::Text("now a text");
  values[1] = Value();
  values[3] = Value::Integer(7);
  const struct {
    std::vector<int> replaced;
    Row expected;
  } cases[] = {
      {{},
       {Value(), Value::Real(2.5), Value::Text("a text longer than a short string"), Value::Integer(-1), id}},
      {{0, 3},
       {Value::Text("now a text"), Value::Real(2.5), Value::Text("a text longer than a short string"),
        Value::Integer(7), id}},
      {{1}, {Value(), Value(), Value::Text("a text longer than a short string"), Value::Integer(-1), id}},
      {{0, 1, 3},
       {Value::Text("now a text"), Value(), Value::Text("a text longer than a short string"),
        Value::Integer(7), id}},
  };
  RowSet set;
  for (const auto& each : cases) set.AddCells(from, columns, each.replaced, values, id);
  set.Add(Row{Value::Text("after")});
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    Row row;
    set.Read(index, row);
    EXPECT_EQ(row, cases[index].expected) << "case " << index;
  }
  Row last;
  set.Read(std::size(cases), last);
  EXPECT_EQ(last, Row{Value::Text("after")});
}

// A row that is NULL but at some cells packs as the whole row does, with those cells at the ends too.
TEST(RowSetTest, PacksARowOfFewCellsAsTheWholeRow) {
  const struct {
    std::vector<int> present;
    Row row;
  } cases[] = {
      {{1, 3},
       {Value(), Value::Text("a text longer than a short string"), Value(), Value::Real(2.5), Value(),
        Value::Integer(9)}},
      {{0, 4}, {Value::Integer(-7), Value(), Value(), Value(), Value::Text(""), Value::Integer(9)}},
      {{0, 2}, {Value(), Value(), Value(), Value::Integer(9)}},
      {{}, {Value(), Value(), Value()}},
  };
  RowSet whole, sparse;
  for (const auto& each : cases) {
    whole.Add(each.row);
    sparse.AddSparse(each.row, each.present);
  }
  EXPECT_EQ(sparse.Bytes(), whole.Bytes());
  Row read;
  sparse.Read(1, read);
  EXPECT_EQ(read, cases[1].row);
}

}  // namespace
