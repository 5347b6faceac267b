/*
 * Prints what the engine answers to a list of statements with named parameters, each with its rows
 * and the last error, and compares nothing, so a changed answer does not fail the test.
 */
#include "tests/suite/tsql/engine_fixture.h"
namespace {
using Scratch = EngineFixture;
TEST_F(Scratch, Probe) {
  // Narrow on purpose for the values below: the eight letters of 'abcdefgh' exceed C, and 1.005
  // has one decimal more than Q keeps.
  db->Execute("CREATE TABLE T(K INT, C VARCHAR(5), D DATETIME, Q DECIMAL(9,2))");
  // The order counts, as the cases share T: the COUNT looks for "AB  " among rows that the INSERTs
  // before it left.
  const std::pair<QString, DbParameters> cases[] = {
      {"SELECT :a, :A", {{"a", 1}}},
      {"SELECT :missing", {}},
      {"SELECT ':a' /* :a */ -- :a\n, [x:a]", {{"a", 1}}},
      {"INSERT T VALUES(:k, :c, :d, :q) SELECT * FROM T",
       {{"k", 1}, {"c", QString("abcdefgh")}, {"d", QString("")}, {"q", 1.005}}},
      {"INSERT T VALUES(:k, :c, :d, :q) SELECT * FROM T",
       {{"k", QString("2")}, {"c", QString("ab")}, {"d", QString("03/04/2024")}, {"q", QString("1.005")}}},
      {"SELECT COUNT(*) FROM T WHERE C = :c", {{"c", QString("AB  ")}}},
      {"SELECT :n + 1, :t + 'x', :r * 2", {{"n", 5}, {"t", QString("y")}, {"r", 1.5}}},
      {"SELECT :b, :blob", {{"b", true}, {"blob", QByteArray("\x01\x02", 2)}}},
      {"SELECT CASE WHEN :x IS NULL THEN 1 ELSE 0 END", {{"x", QVariant()}}},
      {"SELECT 1 WHERE 7 IN (:a, :b)", {{"a", 7}, {"b", 8}}},
      {"DECLARE @V INT = :a SELECT @V * 2", {{"a", 4}}},
      {"EXEC('SELECT 1')", {}},
  };
  for (const auto& [sql, params] : cases) {
    // Keeps an earlier case's message from being printed beside this one.
    last_error.clear();
    // Rows has to stand before last_error, which it fills: the operands are written from left to
    // right.
    std::cout << sql.toStdString() << " => " << Rows(sql, params) << " " << last_error << "\n";
  }
}
}  // namespace
