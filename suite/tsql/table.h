#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "suite/tsql/value.h"

namespace tsql {

// A type as it was written: a built-in one, or the name of an alias type still to be looked up.
struct TypeName {
  Type type;
  std::string alias;
};

struct Column {
  std::string name;
  Type type;
  std::string alias_type;
  bool nullable = true;
  bool identity = false;
  std::string default_value;  // T-SQL
  // The stored column that this one shows, if any.
  std::string base_table;
  std::string base_column;

  DbColumn Describe() const;
};

struct Index {
  enum class Kind { Plain, Unique, UniqueConstraint, PrimaryKey };

  bool operator==(const Index&) const = default;

  std::string name;
  Kind kind = Kind::Plain;
  std::vector<std::string> columns;
  std::string filter;  // T-SQL
};

// A stored table, or just the columns of anything that can stand in FROM.
class Table {
 public:
  Table() = default;
  Table(std::string name, std::vector<Column> columns);

  const std::vector<Column>& Columns() const { return columns_; }
  // The position of a column by its key, or -1.
  int Find(const std::string& key) const;
  // The same, but fails when there is no such column.
  int Position(const std::string& key) const;
  // The position of the identity column, or -1.
  int Identity() const { return identity_; }
  const Index* PrimaryKey() const;

  // Adds the column, or replaces the one of its name.
  void Put(Column column);

  // The form in which the catalog keeps it.
  std::string Save() const;
  static Table Load(const std::string& name, std::string_view saved);

  std::string name;
  std::vector<Index> indexes;
  std::int64_t identity_seed = 1;
  std::int64_t identity_step = 1;

 private:
  std::vector<Column> columns_;
  std::unordered_map<std::string, int> positions_;
  int identity_ = -1;
};

// A CHECK, which has a condition, or a FOREIGN KEY.
struct Constraint {
  enum class Action { Refuse, Cascade, SetNull };

  std::string Save() const;
  static Constraint Load(std::string_view saved);

  std::string name;
  std::string condition;  // T-SQL
  std::vector<std::string> columns;
  std::string referenced_table;
  std::vector<std::string> referenced_columns;  // empty for the primary key
  Action on_delete = Action::Refuse;
  Action on_update = Action::Refuse;
};

}  // namespace tsql
