#include "suite/tsql/constraints.h"

#include <optional>

#include "suite/tsql/error.h"
#include "suite/tsql/lexer.h"
#include "suite/tsql/parser.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

Trigger MakeTrigger(const std::string& name, std::vector<Operation> operations,
                    std::vector<std::string> columns, const std::string& body) {
  return Trigger{.name = name,
                 .operations = std::move(operations),
                 .is_constraint = true,
                 .columns = std::move(columns),
                 .batch = Parser(body).ReadBatch()};
}

std::string Throw(const Object& constraint, const char* kind, const std::string& table) {
  const std::string text = std::string("The statement conflicted with the ") + kind + " constraint \"" +
                           constraint.name + "\". The conflict occurred in table \"" + table + "\".";
  return "THROW 547, " + Quoted(text, '\'') + ", 1";
}

// A constraint that fails the write when any of `rows` exists.
Trigger MakeRefusal(const Object& constraint, std::vector<Operation> operations,
                    std::vector<std::string> columns, const std::string& rows, const char* kind,
                    const std::string& table, const std::string& row_conflict = {}) {
  const std::string conflict = "EXISTS (SELECT 1 FROM " + rows + ")";
  const std::string refusal = "IF " + conflict + " " + Throw(constraint, kind, table);
  Trigger trigger = MakeTrigger(constraint.name, std::move(operations), std::move(columns), refusal);
  trigger.conflict = conflict;
  trigger.refusal = refusal;
  trigger.row_conflict = row_conflict;
  return trigger;
}

// Refusals that run one after the other, as one trigger: a single query asks whether any of them is broken,
// and only then are they tried in turn, so that the first broken one raises its own error.
std::shared_ptr<const Trigger> Combined(const std::vector<std::shared_ptr<const Trigger>>& refusals) {
  std::string any = "CASE";  // unlike OR, CASE tries them in order
  std::string each;
  for (const auto& refusal : refusals) {
    any += " WHEN " + refusal->conflict + " THEN 1";
    each += refusal->refusal + ";\n";
  }
  const std::string body = "IF " + any + " ELSE 0 END = 1\nBEGIN\n" + each + "END";
  Trigger combined = MakeTrigger(refusals[0]->name, refusals[0]->operations, {}, body);
  combined.reads.emplace();
  for (const auto& refusal : refusals) {
    if (!refusal->reads) {
      combined.reads.reset();
      break;
    }
    combined.reads->insert(combined.reads->end(), refusal->reads->begin(), refusal->reads->end());
  }
  // Over one row the conditions can be tried in turn on it, in one pass over `inserted`.
  std::vector<std::string> on_row;
  for (const auto& refusal : refusals) {
    if (refusal->row_conflict.empty()) return std::make_shared<Trigger>(std::move(combined));
    on_row.push_back("(" + refusal->row_conflict + ")");
  }
  // Where each of them says which columns of the row it reads, the row is those columns given as variables,
  // and `inserted` is read only by the refusal that is broken.
  std::string row = "inserted";
  for (const auto& refusal : refusals) {
    if (refusal->row_variables.empty()) {
      combined.row_variables.clear();
      break;
    }
    for (const std::string& column : refusal->row_variables) {
      if (std::ranges::count(combined.row_variables, column) == 0) combined.row_variables.push_back(column);
    }
  }
  if (!combined.row_variables.empty()) {
    std::vector<std::string> columns;
    for (std::size_t i = 0; i < combined.row_variables.size(); ++i)
      columns.push_back(RowVariable(i) + " AS " + Quoted(combined.row_variables[i]));
    row = "(SELECT " + Join(columns, ", ") + ")";
  }
  combined.single_row_batch =
      std::make_shared<const Batch>(Parser("IF EXISTS (SELECT 1 FROM " + row + " C WHERE " +
                                           Join(on_row, " OR ") + ")\nBEGIN\n" + each + "END")
                                        .ReadBatch());
  return std::make_shared<Trigger>(std::move(combined));
}

// In its SQL, C is a row of the referring table and P one of the referenced table.
class ForeignKey {
 public:
  ForeignKey(Catalog& catalog, const Object& object)
      : object_(object), key_(Constraint::Load(object.definition)) {
    const auto parent = catalog.Find(key_.referenced_table);
    if (!parent || parent->kind != kTableKind) {
      Fail(1767,
           "Foreign key '" + object.name + "' references invalid table '" + key_.referenced_table + "'.");
    }
    parent_ = catalog.TableOf(*parent);
    if (const auto child = catalog.Find(object.parent); child && child->kind == kTableKind)
      child_ = catalog.TableOf(*child);
    if (key_.referenced_columns.empty() && parent_->PrimaryKey())
      key_.referenced_columns = parent_->PrimaryKey()->columns;
    if (key_.referenced_columns.size() != key_.columns.size()) {
      Fail(8139, "The columns of foreign key '" + object.name + "' do not match those it references.");
    }
  }

  std::shared_ptr<const Trigger> OnChildWrite() const {
    const std::string condition = Each("C.%1 IS NOT NULL", " AND ") + " AND " + NoParent();
    Trigger trigger =
        MakeRefusal(object_, {Operation::Insert, Operation::Update}, key_.columns,
                    "inserted C WHERE " + condition, "FOREIGN KEY", key_.referenced_table, condition);
    // Over one row its key is read as variables, and only the parent table is searched.
    std::vector<std::string> known, matched;
    for (std::size_t i = 0; i < key_.columns.size(); ++i) {
      const std::string variable = RowVariable(i);
      known.push_back(variable + " IS NOT NULL");
      matched.push_back("P." + Quoted(key_.referenced_columns[i]) + " = " + variable);
    }
    trigger.row_variables = key_.columns;
    trigger.reads = key_.columns;
    trigger.parent_probe = ParentProbe();
    trigger.single_row_batch = std::make_shared<const Batch>(
        Parser("IF " + Join(known, " AND ") + " AND NOT EXISTS (SELECT 1 FROM " +
               Quoted(key_.referenced_table) + " P WHERE " + Join(matched, " AND ") + ") " +
               Throw(object_, "FOREIGN KEY", key_.referenced_table))
            .ReadBatch());
    return std::make_shared<Trigger>(std::move(trigger));
  }

  std::shared_ptr<const Trigger> OnParentWrite(Operation operation) const {
    const Constraint::Action action = operation == Operation::Delete ? key_.on_delete : key_.on_update;
    if (action == Constraint::Action::Refuse) {
      return std::make_shared<Trigger>(
          MakeRefusal(object_, {operation}, key_.referenced_columns, Orphans(), "REFERENCE", object_.parent));
    }
    return std::make_shared<Trigger>(
        MakeTrigger(object_.name, {operation}, key_.referenced_columns, Reaction(operation, action)));
  }

 private:
  // `pattern` for each column of the key: %1 is the referring column and %2 the referenced one.
  std::string Each(const QString& pattern, const char* separator) const {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < key_.columns.size(); ++i) {
      parts.push_back(QString(pattern)
                          .replace("%1", ToQString(Quoted(key_.columns[i])))
                          .replace("%2", ToQString(Quoted(key_.referenced_columns[i])))
                          .toStdString());
    }
    return Join(parts, separator);
  }

  std::string NoParent() const {
    return "NOT EXISTS (SELECT 1 FROM " + Quoted(key_.referenced_table) + " P WHERE " +
           Each("P.%2 = C.%1", " AND ") + ")";
  }

  std::string Children() const {
    return "deleted D JOIN " + Quoted(object_.parent) + " C ON " + Each("C.%1 = D.%2", " AND ");
  }

  std::string Orphans() const { return Children() + " WHERE " + NoParent(); }

  std::string Reaction(Operation operation, Constraint::Action action) const {
    if (action == Constraint::Action::SetNull)
      return "UPDATE C SET " + Each("%1 = NULL", ", ") + " FROM " + Orphans();
    if (operation == Operation::Delete) return "DELETE C FROM " + Orphans();
    return "UPDATE C SET " + Each("%1 = P.%2", ", ") + " FROM " + Children() + " JOIN inserted P ON P." +
           kRowColumn + " = D." + kRowColumn + " WHERE " + Each("P.%2 <> D.%2", " OR ");
  }

  // The query that finds a parent by the key given as its parameters, as the single-row batch compares them:
  // where each column of the key is of the kind of the one that it refers to, the comparison converts
  // neither, and a text compares by the referenced column's collation. Empty where a kind differs.
  std::string ParentProbe() const {
    std::vector<std::string> matched;
    for (std::size_t i = 0; i < key_.columns.size(); ++i) {
      const int from = child_ ? child_->Find(KeyOf(key_.columns[i])) : -1;
      const int to = parent_->Find(KeyOf(key_.referenced_columns[i]));
      if (!child_ || from < 0 || to < 0) return {};
      const Type child = child_->Columns()[from].type, parent = parent_->Columns()[to].type;
      const bool comparable =
          child.kind == SqlType::Char || child.kind == SqlType::VarChar || child.IsNumber() || child.IsDate();
      if (child.kind != parent.kind || !comparable) return {};
      matched.push_back(Quoted(parent_->Columns()[to].name) + "=?" + std::to_string(i + 1));
    }
    return "SELECT 1 FROM " + Quoted(parent_->name) + " WHERE " + Join(matched, " AND ") + " LIMIT 1";
  }

  const Object& object_;
  Constraint key_;
  std::shared_ptr<const Table> parent_;
  std::shared_ptr<const Table> child_;
};

}  // namespace

std::string RowVariable(std::size_t i) { return "@KEY" + std::to_string(i + 1); }

namespace {

// The columns of `table` that a condition names, in the table's order; nullopt if it names something quoted
// that is none of them.
std::optional<std::vector<std::string>> NamedColumns(const std::string& condition, const Table& table) {
  std::vector<bool> named(table.Columns().size());
  Lexer lexer(condition);
  for (Token token = lexer.Next(); token.kind != Token::Kind::End; token = lexer.Next()) {
    const bool quoted = token.kind == Token::Kind::QuotedName;
    if (!quoted && token.kind != Token::Kind::Word) continue;
    const std::string_view name = quoted ? token.text.substr(1, token.text.size() - 2) : token.text;
    const int position = table.Find(KeyOf(name));
    if (position >= 0) {
      named[position] = true;
    } else if (quoted) {
      return std::nullopt;
    }
  }
  std::vector<std::string> columns;
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (named[i]) columns.push_back(table.Columns()[i].name);
  }
  return columns;
}

}  // namespace

std::vector<std::shared_ptr<const Trigger>> ConstraintTriggers(Catalog& catalog, const Object& object,
                                                               const std::string& table) {
  if (object.kind == kCheckKind) {
    // The condition names the columns bare, which stand for those of the one table in its FROM.
    const std::string condition = "NOT " + Constraint::Load(object.definition).condition;
    Trigger trigger = MakeRefusal(object, {Operation::Insert, Operation::Update}, {},
                                  "inserted WHERE " + condition, "CHECK", table, condition);
    // Over one row the columns that it names are read as variables, and it is tried on them alone.
    if (const auto found = catalog.Find(table)) {
      if (std::optional<std::vector<std::string>> named = NamedColumns(condition, *catalog.TableOf(*found));
          named && !named->empty()) {
        std::vector<std::string> columns;
        for (std::size_t i = 0; i < named->size(); ++i)
          columns.push_back(RowVariable(i) + " AS " + Quoted((*named)[i]));
        // An UPDATE that sets none of them leaves the row as it was checked.
        trigger.columns = *named;
        trigger.reads = *named;
        trigger.row_variables = std::move(*named);
        trigger.single_row_batch = std::make_shared<const Batch>(
            Parser("IF EXISTS (SELECT 1 FROM (SELECT " + Join(columns, ", ") + ") inserted WHERE " +
                   condition + ") " + Throw(object, "CHECK", table))
                .ReadBatch());
      }
    }
    return {std::make_shared<Trigger>(std::move(trigger))};
  }
  const ForeignKey key(catalog, object);
  std::vector<std::shared_ptr<const Trigger>> triggers;
  if (object.referenced == table)
    triggers = {key.OnParentWrite(Operation::Delete), key.OnParentWrite(Operation::Update)};
  if (object.parent == table) triggers.push_back(key.OnChildWrite());
  return triggers;
}

std::vector<std::shared_ptr<const Trigger>> WithRefusalsCombined(
    const std::vector<std::shared_ptr<const Trigger>>& triggers) {
  std::vector<std::shared_ptr<const Trigger>> result;
  std::vector<std::shared_ptr<const Trigger>> refusals;
  std::size_t first = 0;  // where in `result` the refusals stand
  const auto close = [&] {
    if (refusals.size() > 1) result[first] = Combined(refusals);
    refusals.clear();
  };
  for (const auto& trigger : triggers) {
    // The other triggers run after all constraints, so they do not part two refusals.
    if (!trigger->is_constraint) {
      result.push_back(trigger);
      continue;
    }
    if (trigger->conflict.empty()) {
      close();
      result.push_back(trigger);
      continue;
    }
    if (refusals.empty()) {
      first = result.size();
      result.push_back(trigger);
    }
    refusals.push_back(trigger);
  }
  close();
  return result;
}

}  // namespace tsql
