/*
 * Keeps a table's columns together with an index from key to position, and converts tables and
 * constraints to text and back. The saved text nests three separators: records hold fields, and a
 * field may hold a list of items. Save and Load know the fields by their order alone, so a change
 * to one needs the same change in the other. The constructor and Put are where columns, positions
 * and the identity column are brought into step.
 */
#include "suite/tsql/table.h"

#include "suite/tsql/error.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

// ASCII's separators, which occur in no name or expression.
constexpr char kRecordEnd = '\x1E';
constexpr char kFieldEnd = '\x1F';
constexpr char kItemEnd = '\x1D';

// The length is passed because a single char has no terminating zero.
std::string Record(const std::vector<std::string>& fields) { return Join(fields, {&kFieldEnd, 1}); }

std::string List(const std::vector<std::string>& items) { return Join(items, {&kItemEnd, 1}); }

// The cast lets flags and scoped enums through as well: true becomes "1", which Load compares
// with.
std::string Number(auto number) { return std::to_string(static_cast<std::int64_t>(number)); }

}  // namespace

DbColumn Column::Describe() const {
  return {.name = ToQString(name),
          .type = type.kind == SqlType::Unknown ? SqlType::Int : type.kind,
          .size = type.IsInteger() || type.IsDate() ? 0 : type.size,
          .scale = type.scale,
          .nullable = nullable,
          .identity = identity,
          .base_table = ToQString(base_table),
          .base_column = ToQString(base_column)};
}

Table::Table(std::string table_name, std::vector<Column> columns)
    : name(std::move(table_name)), columns_(std::move(columns)) {
  positions_.reserve(columns_.size());
  for (int i = 0; i < std::ssize(columns_); ++i) {
    // Keys ignore the case of ASCII letters, so "Id" and "ID" are the same column and fail here.
    if (!positions_.emplace(KeyOf(columns_[i].name), i).second) {
      Fail(2705, "The column '" + columns_[i].name + "' was specified multiple times for '" + name + "'.");
    }
    if (columns_[i].identity) identity_ = i;
  }
}

// Expects a key as KeyOf makes it; a name in small letters is not found.
int Table::Find(const std::string& key) const {
  const auto found = positions_.find(key);
  return found == positions_.end() ? -1 : found->second;
}

int Table::Position(const std::string& key) const {
  const int position = Find(key);
  if (position < 0) FailUnknownColumn(key);
  return position;
}

// The pointer leads into indexes, so adding or removing an index may invalidate it.
const Index* Table::PrimaryKey() const {
  const auto found = std::ranges::find(indexes, Index::Kind::PrimaryKey, &Index::kind);
  return found == indexes.end() ? nullptr : &*found;
}

void Table::Put(Column column) {
  // A new column gets the next position. An existing one is replaced in its place, so the
  // positions of the others still hold.
  const auto [found, added] = positions_.emplace(KeyOf(column.name), int(columns_.size()));
  if (added) columns_.emplace_back();
  if (column.identity) identity_ = found->second;
  columns_[found->second] = std::move(column);
}

std::string Table::Save() const {
  std::vector<std::string> records = {Record({"T", Number(identity_seed), Number(identity_step)})};
  for (const Column& column : columns_) {
    records.push_back(Record({"C", column.name, Number(column.type.Code()), column.alias_type,
                              Number(column.nullable), Number(column.identity), column.default_value}));
  }
  for (const Index& index : indexes) {
    // The kind is saved as its number, PrimaryKey as 3, so the enumerators must keep their order
    // for saved tables to load correctly.
    records.push_back(Record({"I", index.name, Number(index.kind), List(index.columns), index.filter}));
  }
  return Join(records, {&kRecordEnd, 1});
}

Table Table::Load(const std::string& name, std::string_view saved) {
  Table table(name, {});
  const std::vector<std::string> records = Split(saved, kRecordEnd);
  table.columns_.reserve(records.size());
  for (const std::string& record : records) {
    const std::vector<std::string> fields = Split(record, kFieldEnd);
    if (record[0] == 'C') {
      // A stored column is its own base, hence the table's name and the column's name again at the
      // end.
      table.Put({fields[1], Type::FromCode(std::stoi(fields[2])), fields[3], fields[4] == "1",
                 fields[5] == "1", fields[6], name, fields[1]});
    } else if (record[0] == 'I') {
      table.indexes.push_back(
          {fields[1], Index::Kind(std::stoi(fields[2])), Split(fields[3], kItemEnd), fields[4]});
    } else {
      table.identity_seed = std::stoll(fields[1]);
      table.identity_step = std::stoll(fields[2]);
    }
  }
  return table;
}

std::string Constraint::Save() const {
  return Record({name, condition, List(columns), referenced_table, List(referenced_columns),
                 Number(on_delete), Number(on_update)});
}

Constraint Constraint::Load(std::string_view saved) {
  const std::vector<std::string> fields = Split(saved, kFieldEnd);
  // A CHECK may have no columns. Its field is then empty, and Split makes an empty list of that,
  // not a list with one empty name.
  return {fields[0],
          fields[1],
          Split(fields[2], kItemEnd),
          fields[3],
          Split(fields[4], kItemEnd),
          Action(std::stoi(fields[5])),
          Action(std::stoi(fields[6]))};
}

}  // namespace tsql
