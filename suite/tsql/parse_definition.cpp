/*
 * Parses the statements that define, change or drop schema objects into Definition values, which
 * travel inside a Statement of kind Define. CreateOrAlter and DropStatement pick a reader by the
 * word after the verb, and the readers for tables, columns and constraints fill the Definition
 * passed to them. For views and triggers the Definition keeps source text, while the parsed tree
 * is returned beside it. ReadView and ReadTrigger go from such text to the tree, and ReadColumns
 * does so for a bare column list.
 */
#include "suite/tsql/error.h"
#include "suite/tsql/parser.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

using Action = Definition::Action;

// The definition set here is also what HasDefinition looks for in parse_statement.cpp, so that
// such a statement is not shared among repetitions.
Statement Defining(Definition definition) {
  return {.kind = Statement::Kind::Define, .definition = std::make_unique<Definition>(std::move(definition))};
}

}  // namespace

// Skips what stands before VIEW, such as CREATE OR ALTER, so the text must contain that word. The
// Definition is filled on the way and dropped.
View Parser::ReadView() {
  while (!Accept("VIEW")) ++next_;
  Definition definition;
  return ViewDefinition(definition);
}

// Works as ReadView does, and returns the body in trigger.batch, which CreateOrAlter drops in
// favour of the text.
Trigger Parser::ReadTrigger() {
  while (!Accept("TRIGGER")) ++next_;
  Definition definition;
  return TriggerDefinition(definition);
}

// Takes elements without parentheses around them, such as "id int, name varchar(20)". An empty
// text gives no columns, and constraints found on the way are dropped.
std::vector<Column> Parser::ReadColumns() {
  Definition table;
  if (!AtEnd()) TableElements(table);
  ExpectEnd();
  return std::move(table.columns);
}

Statement Parser::DefinitionStatement() {
  // The mark goes on the enclosing batch; a trigger's body gets a batch of its own later.
  batch_.reusable = false;
  if (At("CREATE") || At("ALTER")) return Defining(CreateOrAlter());
  // AnyStatement comes here on four words only, so with CREATE and ALTER gone a word other than
  // ENABLE is DISABLE.
  Definition definition{.action =
                            Keyed(Taken()) == "ENABLE" ? Action::EnableTrigger : Action::DisableTrigger};
  Expect("TRIGGER");
  // For ALL the part stays empty, as it does in AlterTable.
  if (!Accept("ALL")) definition.part = QualifiedName().name;
  Expect("ON");
  definition.name = QualifiedName();
  return Defining(std::move(definition));
}

// ALTER TABLE is split off first because it changes a table in place, while ALTER of a view or
// trigger is a full new definition. What matches no branch goes to CreateIndex, where a missing
// INDEX is the syntax error.
Definition Parser::CreateOrAlter() {
  const std::size_t first = next_;
  const bool alter = Keyed(Taken()) == "ALTER";
  if (alter && Accept("TABLE")) return AlterTable();
  // True for "ALTER VIEW" and "CREATE OR ALTER VIEW", false for a plain CREATE. After ALTER the
  // words OR ALTER are not looked for.
  Definition definition{.replace = alter || (Accept("OR") && Accept("ALTER"))};
  if (Accept("VIEW")) {
    ViewDefinition(definition);
    // The text starts at the verb itself, since `first` was taken before it was read.
    definition.text = TextFrom(first);
  } else if (Accept("TRIGGER")) {
    TriggerDefinition(definition);
    definition.text = TextFrom(first);
  } else if (Accept("TABLE")) {
    definition = {.action = Action::CreateTable, .name = QualifiedName()};
    Expect("(");
    TableElements(definition);
    Expect(")");
  } else if (Accept("SYNONYM")) {
    definition = {.action = Action::CreateSynonym, .name = QualifiedName()};
    Expect("FOR");
    definition.target = QualifiedName();
  } else if (Accept("TYPE")) {
    definition = {.action = Action::CreateType, .name = QualifiedName()};
    Expect("FROM");
    // In T-SQL a type written without a length gets length 1 in a definition but 30 in a cast,
    // hence the argument here and kDefaultCastLength in CastExpression.
    const TypeName base = DataType(1);
    definition.columns.push_back({.type = base.type, .alias_type = base.alias});
    Accept("NULL");
  } else {
    return CreateIndex();
  }
  return definition;
}

Definition Parser::CreateIndex() {
  Index index{.kind = Accept("UNIQUE") ? Index::Kind::Unique : Index::Kind::Plain};
  // Either word is read and leaves no trace in the index.
  if (!Accept("CLUSTERED")) Accept("NONCLUSTERED");
  Expect("INDEX");
  index.name = Key();
  Expect("ON");
  Definition definition{.action = Action::CreateIndex, .name = QualifiedName()};
  index.columns = IndexColumns();
  if (Accept("INCLUDE")) {
    // Included columns become trailing columns of a plain index. A unique index goes without them,
    // since they would widen the key: UNIQUE (a) INCLUDE (b) must still refuse two rows with the
    // same a.
    const std::vector<std::string> included = KeyList();
    if (index.kind == Index::Kind::Plain)
      index.columns.insert(index.columns.end(), included.begin(), included.end());
  }
  if (Accept("WHERE")) {
    const std::size_t first = next_;
    // Parsed just to find where the condition ends; the filter is kept as text.
    Expression();
    index.filter = TextFrom(first);
  }
  definition.indexes.push_back(std::move(index));
  return definition;
}

// SQLite walks an index either way, so its direction is dropped.
std::vector<std::string> Parser::IndexColumns() {
  std::vector<std::string> columns;
  Expect("(");
  do {
    columns.push_back(Key());
    if (!Accept("ASC")) Accept("DESC");
  } while (Accept(","));
  Expect(")");
  return columns;
}

Definition Parser::AlterTable() {
  Definition definition{.action = Action::AddToTable, .name = QualifiedName()};
  if (Accept("WITH")) Expect("NOCHECK");
  if (Accept("ADD")) {
    // The elements after ADD have no parentheses around them, but are otherwise those of CREATE
    // TABLE.
    TableElements(definition);
  } else if (Accept("ALTER")) {
    Expect("COLUMN");
    definition.action = Action::AlterColumn;
    ColumnDefinition(definition);
  } else if (Accept("DROP")) {
    Expect("CONSTRAINT");
    definition.action = Action::DropConstraint;
    definition.part = Key();
  } else {
    // At leaves the word unread, so the next line can take it and report anything but ENABLE or
    // DISABLE.
    definition.action = At("ENABLE") ? Action::EnableTrigger : Action::DisableTrigger;
    if (!Accept("ENABLE")) Expect("DISABLE");
    Expect("TRIGGER");
    if (!Accept("ALL")) definition.part = Key();
  }
  return definition;
}

Statement Parser::DropStatement() {
  // The codes for tables, views, triggers and synonyms are those of sys.objects.type. An index
  // gets its part below instead.
  static const std::map<std::string, const char*> kKinds = {
      {"TABLE", "U"}, {"VIEW", "V"}, {"TRIGGER", "TR"}, {"SYNONYM", "SN"}, {"TYPE", "TY"}, {"INDEX", ""}};
  const auto kind = kKinds.find(Keyed(Peek()));
  if (kind == kKinds.end()) FailSyntax();
  ++next_;
  const bool if_exists = Accept("IF");
  if (if_exists) Expect("EXISTS");
  // One DROP may name several objects, so the result is a block with one Define child for each
  // name.
  Statement block;
  do {
    Definition drop{
        .action = Action::Drop, .name = QualifiedName(), .part = kind->second, .if_exists = if_exists};
    if (kind->first == "INDEX") {
      drop.action = Action::DropIndex;
      // "DROP INDEX ix ON t" gives part ix and name t. The older "DROP INDEX t.ix" is read as
      // schema t and name ix, so the schema becomes the table. The part must be copied before the
      // name is overwritten.
      drop.part = drop.name.name;
      drop.name = Accept("ON") ? QualifiedName() : ObjectName{.name = drop.name.schema};
    }
    block.children.push_back(Defining(std::move(drop)));
  } while (Accept(","));
  return block;
}

void Parser::TableElements(Definition& table) {
  do {
    // A constraint is tried first, since it consumes nothing when it returns false. The test for
    // ")" lets a list end in a comma.
    if (!At(")") && !ConstraintDefinition(table, {})) ColumnDefinition(table);
  } while (Accept(","));
}

// Reads the name and type, then options in whatever order they come. Constraints, seed and step go
// to the table, not to the column.
void Parser::ColumnDefinition(Definition& table) {
  Column column{.name = Spelling()};
  if (At("AS")) Unsupported("computed columns");
  const TypeName type = DataType(1);
  column.type = type.type;
  column.alias_type = type.alias;
  while (true) {
    // Skips the name of a DEFAULT constraint. ConstraintDefinition would take the name and then
    // fail, because DEFAULT is not one of its kinds.
    if (At("CONSTRAINT") && At("DEFAULT", 2)) next_ += 2;
    if (Accept("NOT")) {
      Expect("NULL");
      column.nullable = false;
    } else if (Accept("DEFAULT")) {
      const std::size_t first = next_;
      // Sum stops before a following option: in "DEFAULT 0 NOT NULL" it takes 0 and the loop goes
      // on with NOT.
      Sum();
      column.default_value = TextFrom(first);
    } else if (Accept("IDENTITY")) {
      column.identity = true;
      column.nullable = false;
      // Without parentheses the table's seed and step keep their initial values. They can live on
      // the table because T-SQL allows one identity column in it.
      if (!Accept("(")) continue;
      table.identity_seed = FixedNumber();
      Expect(",");
      table.identity_step = FixedNumber();
      Expect(")");
    } else if (!Accept("NULL") && !ConstraintDefinition(table, KeyOf(column.name))) {
      // What follows is no option of this column, so the caller must deal with it, usually as a
      // comma or a closing parenthesis.
      break;
    }
  }
  table.columns.push_back(std::move(column));
}

// `column` is the one being defined, or empty in a table's own constraint.
bool Parser::ConstraintDefinition(Definition& table, const std::string& column) {
  const std::string name = Accept("CONSTRAINT") ? Key() : "";
  // A lambda, because the list comes after words that are still to be read. "id int PRIMARY KEY"
  // has no list and gives {id}; a table's own constraint must have one.
  const auto columns = [&] { return At("(") || column.empty() ? IndexColumns() : std::vector{column}; };
  if (At("PRIMARY") || At("UNIQUE")) {
    const bool primary = Keyed(Taken()) == "PRIMARY";
    if (primary) Expect("KEY");
    if (!Accept("CLUSTERED")) Accept("NONCLUSTERED");
    table.indexes.push_back(
        {name, primary ? Index::Kind::PrimaryKey : Index::Kind::UniqueConstraint, columns()});
  } else if (Accept("CHECK")) {
    const std::size_t first = next_;
    // Primary takes the parenthesised condition as a whole, so the kept text includes the
    // parentheses.
    Primary();
    table.constraints.push_back({.name = name, .condition = TextFrom(first)});
  } else if (At("FOREIGN") || At("REFERENCES")) {
    if (Accept("FOREIGN")) Expect("KEY");
    ForeignKey(table.constraints.emplace_back(Constraint{.name = name, .columns = columns()}));
  } else {
    // After CONSTRAINT and a name there must be a constraint. Without them nothing has been read,
    // and the caller may try something else.
    if (!name.empty()) FailSyntax();
    return false;
  }
  return true;
}

void Parser::ForeignKey(Constraint& key) {
  Expect("REFERENCES");
  key.referenced_table = QualifiedName().name;
  if (At("(")) key.referenced_columns = KeyList();
  while (Accept("ON")) {
    // The target is chosen before the word is read; the next line then insists on UPDATE if it was
    // not DELETE. NO ACTION leaves the initial action as it is.
    Constraint::Action& action = At("DELETE") ? key.on_delete : key.on_update;
    if (!Accept("DELETE")) Expect("UPDATE");
    if (Accept("CASCADE")) {
      action = Constraint::Action::Cascade;
    } else if (Accept("SET")) {
      Expect("NULL");
      action = Constraint::Action::SetNull;
    } else {
      Expect("NO");
      Expect("ACTION");
    }
  }
}

// Fills in the action and name and returns the tree. CreateOrAlter ignores the tree: there the
// parse checks the syntax and finds where the text ends.
View Parser::ViewDefinition(Definition& definition) {
  definition.action = Action::CreateView;
  definition.name = QualifiedName();
  View view;
  if (At("(")) view.column_names = SpellingList();
  Expect("AS");
  view.query = QueryExpression();
  return view;
}

// The body is a batch of its own. It ends with the text, at GO, or at the next declaration.
Trigger Parser::TriggerDefinition(Definition& definition) {
  definition.action = Action::CreateTrigger;
  definition.name = QualifiedName();
  Expect("ON");
  definition.target = QualifiedName();
  Trigger trigger{.name = definition.name.name, .instead = Accept("INSTEAD")};
  // INSTEAD must be followed by OF; otherwise AFTER or FOR is needed, and the two mean the same.
  if (trigger.instead || !Accept("AFTER")) Expect(trigger.instead ? "OF" : "FOR");
  do {
    if (!At("INSERT") && !At("UPDATE") && !At("DELETE")) FailSyntax();
    trigger.operations.push_back(At("INSERT")   ? Operation::Insert
                                 : At("UPDATE") ? Operation::Update
                                                : Operation::Delete);
    ++next_;
  } while (Accept(","));
  Expect("AS");

  // The body must not share variables with the batch around it. Without slot values, Literal turns
  // the body's literals into constants of its own instead of inputs from the outer batch.
  Batch outer = std::exchange(batch_, {});
  const auto* slot_values = std::exchange(slot_values_, nullptr);
  const auto at_declaration = [this] {
    // The third token is the name, so "CREATE TABLE #t" stays in the body while "CREATE TABLE t"
    // ends it.
    return (At("CREATE") || At("ALTER")) && !Keyed(Peek(2)).starts_with('#');
  };
  while (!AtEnd() && !At("GO") && !at_declaration()) {
    if (!Accept(";")) batch_.body.children.push_back(AnyStatement());
  }
  slot_values_ = slot_values;
  trigger.batch = std::exchange(batch_, std::move(outer));
  // A trigger takes no parameters, so a variable that it uses must be declared in its own body.
  for (const Variable& variable : trigger.batch.variables) {
    if (!variable.declared) Fail(137, "Must declare the scalar variable \"" + variable.name + "\".");
  }
  return trigger;
}

}  // namespace tsql
