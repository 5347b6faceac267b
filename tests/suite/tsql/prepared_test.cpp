#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <memory>

#include "suite/tsql/prepared.h"

namespace {

using tsql::Row;
using tsql::Value;

// Each run of a statement sees the parameters that it is given and NULL in the others, whatever the runs
// before it bound: a number kept from one run to the next, a text, fewer parameters, a Bind of its own.
TEST(PreparedTest, RunsWithTheParametersGivenWhateverTheRunsBefore) {
  sqlite3* opened = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &opened), SQLITE_OK);
  const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(opened, sqlite3_close);
  tsql::Prepared statement(database.get(), "SELECT ?1, typeof(?1), ?2, typeof(?2), ?3, typeof(?3)");
  const Value null;
  const Value one = Value::Integer(1), real_one = Value::Real(1), minus_zero = Value::Real(-0.0);
  const Value text = Value::Text("1");
  struct Case {
    Row parameters;
    bool binds_first_alone = false;  // a Bind of ?1 before the run, which the run does not give
  };
  const Case cases[] = {
      {{one, real_one, text}},
      {{one, real_one, text}},
      {{one, null, real_one}},
      {{text, one}},
      {{real_one, minus_zero, Value::Real(0)}},
      {{real_one, Value::Real(0), minus_zero}},
      {{}},
      {{}, true},
      {{one, one, one}},
      {{one}},
  };
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const Case& each = cases[index];
    if (each.binds_first_alone) statement.Bind(1, Value::Integer(7));
    Row read;
    ASSERT_TRUE(statement.Run(each.parameters, &read));
    for (std::size_t i = 0; i < 3; ++i) {
      const Value& given = i < each.parameters.size() ? each.parameters[i] : null;
      static const char* const kTypes[] = {"null", "integer", "real", "text", "blob"};
      EXPECT_EQ(read[2 * i].kind, given.kind) << "run " << index << ", parameter " << i + 1;
      EXPECT_EQ(read[2 * i + 1].bytes, kTypes[int(given.kind)]) << "run " << index << ", parameter " << i + 1;
      EXPECT_EQ(read[2 * i], given) << "run " << index << ", parameter " << i + 1;
      if (given.kind == Value::Kind::Real)
        EXPECT_EQ(std::signbit(read[2 * i].real), std::signbit(given.real)) << "run " << index;
    }
  }
}

}  // namespace
