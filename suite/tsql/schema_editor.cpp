/*
 * Carries out one schema statement, keeping the SQLite tables and indexes of a file in step with
 * the objects in its catalog. Apply picks the file and opens the transaction, and Perform hands
 * the definition to the method for its action. Methods that take a Table by reference change
 * SQLite and that copy of the table, and their caller must then Save it, or the catalog falls
 * behind. With `upgrading_` set, much that would otherwise fail because it exists is replaced,
 * widened or left as it is.
 */
#include "suite/tsql/schema_editor.h"

#include "suite/tsql/binder.h"
#include "suite/tsql/error.h"
#include "suite/tsql/parser.h"
#include "suite/tsql/routine_call.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

using Action = Definition::Action;

// SQLite parses these whenever a file is opened, so they say no more than it needs.
std::string StoredColumn(const Column& column) {
  // Identity is tested first, as such a column is an integer too. SQLite makes a column the
  // table's rowid only when its type is spelled INTEGER; INT would not do. NOT NULL is not
  // written, which lets AddColumn add a required column first and fill it afterwards.
  const char* type = column.identity                                   ? " INTEGER PRIMARY KEY"
                     : column.type.IsText()                            ? " COLLATE TR"
                     : column.type.IsInteger() || column.type.IsDate() ? " INT"
                     : column.type.IsNumber()                          ? " REAL"
                                                                       : "";
  return Quoted(KeyOf(column.name)) + type;
}

// SQLite wants index names unique in the whole file, while AddIndex compares them within one
// table. IX_Date on Orders becomes Orders$IX_Date.
std::string IndexName(const Table& table, const Index& index) { return table.name + "$" + index.name; }

// Not symmetric for numbers: an integer column can become a fractional one, but a fractional one
// cannot become an integer of another kind.
bool IsStoredAlike(Type from, Type to) {
  return (from.IsText() && to.IsText()) || (from.IsDate() && to.IsDate()) || from.kind == to.kind ||
         (from.IsNumber() && to.IsNumber() && (from.IsInteger() || !to.IsInteger()));
}

// The declared column, but never narrower or stricter than the stored one.
Column Widened(const Column& stored, Column declared) {
  // An identity column never holds NULL, so its nullability does not carry over.
  declared.nullable |= stored.nullable && !stored.identity;
  // Types stored differently are left as declared, and AlterColumn then refuses them.
  if (stored.type != declared.type && IsStoredAlike(stored.type, declared.type)) {
    declared.type = CommonType(stored.type, declared.type);
  }
  return declared;
}

[[noreturn]] void FailExists(const std::string& name) {
  Fail(2714, "There is already an object named '" + name + "' in the database.");
}

}  // namespace

// The second index that BuildIndex makes for keys with a NULL. Both builder and remover go by this
// name.
std::string NullKeyIndexName(const Table& table, const Index& index) {
  return IndexName(table, index) + "$NULL";
}

void SchemaEditor::Apply(const Definition& definition) {
  // A trigger belongs in the file of its table or view, so the target decides and not the
  // trigger's own name.
  file_ = session_.FileForNew(
      definition.action == Action::CreateTrigger ? definition.target : definition.name, database_);
  session_.transaction.Statement([&] {
    session_.Lock(file_);
    // Perform can fail with some of its writes done, as when AddColumn refuses a column that it
    // has just added, so it must run in here.
    file_->Atomically([&] { Perform(definition); });
  });
}

void SchemaEditor::Perform(const Definition& definition) {
  const std::string& name = definition.name.name;
  switch (definition.action) {
    case Action::CreateType:
      // The suffix gives alias types names of their own in the catalog; Drop adds it again to find
      // them. What is stored is the code of the resolved type, as text.
      return Declare({.name = name + kTypeSuffix,
                      .kind = kTypeKind,
                      .definition = std::to_string(ColumnsOf(definition)[0].type.Code())},
                     false);
    case Action::CreateTable:
      return CreateTable(definition);
    case Action::AddToTable:
    case Action::CreateIndex:
      return AddToTable(definition);
    case Action::CreateSynonym:
      return Declare({.name = name,
                      .kind = kSynonymKind,
                      .referenced = definition.target.name,
                      .definition = definition.target.database},
                     false);
    case Action::CreateView:
      Declare({.name = name, .kind = kViewKind, .definition = definition.text}, definition.replace);
      // Comes after Declare because it looks at the view by its name, and raises the error if the
      // view cannot be bound. An upgrade goes without it, so a view may come before what it reads.
      if (!upgrading_) Binder::Describe(session_, definition.name, database_);
      return;
    case Action::CreateTrigger:
      return CreateTrigger(definition);
    case Action::AlterColumn: {
      Table table = ExistingTable(name);
      Column column = ColumnsOf(definition)[0];
      // Altering a column does not touch its default, so the stored one is carried over before the
      // column is replaced.
      column.default_value = table.Columns()[table.Position(KeyOf(column.name))].default_value;
      AlterColumn(table, column);
      return Save(table);
    }
    case Action::Drop:
      return Drop(definition);
    case Action::DropIndex:
    case Action::DropConstraint:
      return DropPart(definition);
    case Action::EnableTrigger:
    case Action::DisableTrigger:
      return EnableTriggers(definition);
  }
}

void SchemaEditor::Declare(const Object& object, bool replace) {
  if (const auto old = GetCatalog().Find(object.name)) {
    // A table is never replaced this way, as its rows would be left without an entry. Outside an
    // upgrade the old object must also be of the same kind: CREATE OR ALTER VIEW over a trigger's
    // name fails.
    if (old->kind == kTableKind || !(upgrading_ || (replace && old->kind == object.kind)))
      FailExists(object.name);
  }
  GetCatalog().Put(object);
}

Table SchemaEditor::ExistingTable(const std::string& name) const {
  const auto object = GetCatalog().Find(name);
  if (!object || object->kind != kTableKind) FailUnknownObject(name);
  // A copy, so changes to it stay out of the catalog until Save.
  return *GetCatalog().TableOf(*object);
}

void SchemaEditor::Save(const Table& table) {
  // Goes past the check in Declare, since the name is expected to be taken by this very table.
  GetCatalog().Put({.name = table.name, .kind = kTableKind, .definition = table.Save()});
}

// Statements must take their columns from here and not from the definition, whose alias types are
// still unresolved.
std::vector<Column> SchemaEditor::ColumnsOf(const Definition& definition) const {
  std::vector<Column> columns = definition.columns;
  const auto primary = std::ranges::find(definition.indexes, Index::Kind::PrimaryKey, &Index::kind);
  for (Column& column : columns) {
    column.type = ResolveType(session_, database_, {column.type, column.alias_type});
    if (primary != definition.indexes.end() && std::ranges::count(primary->columns, KeyOf(column.name)) > 0) {
      // A primary key column is required even when it is declared without NOT NULL.
      column.nullable = false;
    }
  }
  return columns;
}

void SchemaEditor::CreateTable(const Definition& definition) {
  const std::string& name = definition.name.name;
  if (const auto old = GetCatalog().Find(name)) {
    if (!upgrading_) FailExists(name);
    // In an upgrade a table that stays in place is only added to. One that ReplaceEmptyTable has
    // removed, or an object of another kind, goes on to be created, and Save puts the new entry
    // under the name.
    if (old->kind == kTableKind && !ReplaceEmptyTable(definition)) return AddToTable(definition);
  }
  if (definition.identity_step < 1) Unsupported("an identity that does not rise");
  Table table(name, ColumnsOf(definition));
  table.identity_seed = definition.identity_seed;
  table.identity_step = definition.identity_step;
  std::vector<std::string> columns;
  std::ranges::transform(table.Columns(), std::back_inserter(columns), StoredColumn);
  file_->Write("CREATE TABLE " + Quoted(name) + "(" + Join(columns, ",") + ")");
  // Indexes are part of the table's definition and have to be in before Save. Constraints are
  // objects of their own, with the table as their parent, and follow it.
  for (const Index& index : definition.indexes) AddIndex(table, index);
  Save(table);
  for (const Constraint& constraint : definition.constraints) AddConstraint(table, constraint);
  // Drop takes the name out of this list again.
  if (name.starts_with("##")) session_.global_temp_tables.push_back(name);
}

// Stored rows cannot gain an identity column, nor change a column's storage, but a table that holds none is
// made again as it is now declared. False when the table keeps its place.
bool SchemaEditor::ReplaceEmptyTable(const Definition& definition) {
  const Table table = ExistingTable(definition.name.name);
  // Three things stand in the way: a new identity column, an old column turned into an identity,
  // and a type that is stored differently.
  const bool cannot_alter = std::ranges::any_of(ColumnsOf(definition), [&](const Column& column) {
    const int position = table.Find(KeyOf(column.name));
    if (position < 0) return column.identity;
    const Column& old = table.Columns()[position];
    return !IsStoredAlike(old.type, column.type) || (column.identity && !old.identity);
  });
  // Rows are looked for only if altering is impossible; a single one keeps the table.
  if (!cannot_alter || file_->Prepare("SELECT 1 FROM " + Quoted(table.name))->Run()) return false;
  // A foreign key of another table keeps this one in place. The check runs to its end before
  // anything is removed, so that an answer of false leaves all as it was.
  for (const Object& dependent : GetCatalog().Dependents(table.name)) {
    if (dependent.parent != table.name && dependent.kind == kForeignKeyKind) return false;
  }
  // The table's own triggers and constraints go with it and have to be declared again.
  for (const Object& dependent : GetCatalog().Dependents(table.name))
    if (dependent.parent == table.name) GetCatalog().Remove(dependent.name);
  file_->Write("DROP TABLE " + Quoted(table.name));
  // The new table starts counting from its own seed.
  file_->ResetIdentity(table.name);
  GetCatalog().Remove(table.name);
  return true;
}

// Serves ALTER TABLE ADD, CREATE INDEX and the upgrade of a table that exists. Stored columns that
// the definition does not name are left alone.
void SchemaEditor::AddToTable(const Definition& definition) {
  Table table = ExistingTable(definition.name.name);
  for (const Column& column : ColumnsOf(definition)) {
    const int position = table.Find(KeyOf(column.name));
    if (position < 0) {
      AddColumn(table, column);
    } else if (upgrading_) {
      AlterColumn(table, Widened(table.Columns()[position], column));
    } else {
      Fail(2705,
           "Column name '" + column.name + "' in table '" + table.name + "' is specified more than once.");
    }
  }
  // After the columns, since an index may be on one that was just added.
  for (const Index& index : definition.indexes) AddIndex(table, index);
  Save(table);
  for (const Constraint& constraint : definition.constraints) AddConstraint(table, constraint);
}

// In an upgrade the old rows get the default, and failing that a required column is empty or 0.
void SchemaEditor::AddColumn(Table& table, const Column& column) {
  if (column.identity) Unsupported("adding an identity column");
  // SQLite gives the old rows NULL here; the rest of the method decides whether that may stand.
  file_->Write("ALTER TABLE " + Quoted(table.name) + " ADD " + StoredColumn(column));
  table.Put(column);
  const bool has_default = !column.default_value.empty();
  // A nullable column keeps those NULLs, default or not, except in an upgrade that has a default
  // to fill in.
  if (column.nullable && !(upgrading_ && has_default)) return;
  // In an empty table there is nothing to fill.
  if (!file_->Prepare("SELECT 1 FROM " + Quoted(table.name))->Run()) return;
  if (!has_default && !upgrading_) {
    Fail(4901, "Column '" + column.name + "' cannot be added to non-empty table '" + table.name +
                   "' without a default.");
  }
  // The '' also stands in for types that are neither text nor number, and is converted to the
  // column's type below.
  const std::string filling = has_default ? column.default_value : column.type.IsNumber() ? "0" : "''";
  Outcome outcome{.wants_rows = true};
  // A default is an expression, so it is run as a query. It runs once, and the old rows all get
  // the same value: with getdate() they share one time.
  session_.Nested([&] { session_.Run(ToQString("SELECT " + filling), {}, database_, {}, outcome); });
  // The cell can be read only once the first row has been stepped to.
  outcome.rows->Next();
  file_->Write(
      *file_->Prepare("UPDATE " + Quoted(table.name) + " SET " + Quoted(KeyOf(column.name)) + " = ?"),
      Row{Convert(outcome.rows->Cell(0), column.type, Overflow::Refuse)});
}

void SchemaEditor::AlterColumn(Table& table, Column column) {
  const std::string key = KeyOf(column.name);
  // A copy, because table.Put below replaces the column while its old state is still needed.
  const Column old = table.Columns()[table.Position(key)];
  if (!IsStoredAlike(old.type, column.type) || (column.identity && !old.identity)) {
    Unsupported("this change to the column " + table.name + "." + key);
  }
  // The declaration need not repeat the identity, and must not lose it.
  column.identity = old.identity;
  // The stored rows are read only when they might not fit: the type differs, or false < true shows
  // that NULL is no longer allowed.
  if (column.type != old.type || column.nullable < old.nullable) CheckValuesFit(table, old, column);
  // Just the table's definition changes; the SQLite column stays as it was made, which is why the
  // types must be stored alike.
  table.Put(column);
  // BuildIndex decides by the columns' nullability whether a unique index needs its second one for
  // NULLs, so those on this column are built again, after table.Put. Plain indexes have no second
  // one.
  if (column.nullable == old.nullable) return;
  // Over a copy, since removing and adding change table.indexes during the loop.
  for (const Index& index : std::vector(table.indexes)) {
    if (index.kind == Index::Kind::Plain || std::ranges::count(index.columns, key) == 0) continue;
    RemoveIndex(table, index.name);
    AddIndex(table, index);
  }
}

// Converts each stored value as a trial and writes nothing back.
void SchemaEditor::CheckValuesFit(const Table& table, const Column& from, const Column& to) {
  const auto values = file_->Prepare("SELECT " + Quoted(KeyOf(from.name)) + " FROM " + Quoted(table.name));
  for (Row row; values->Step();) {
    values->Read(row);
    if (row[0].IsNull() && !to.nullable)
      Fail(515, "Column '" + to.name + "' of '" + table.name + "' holds NULL.");
    const Value converted = Convert(row[0], from.type, to.type, Overflow::Refuse);
    // A stored 2.55 turned into a type with one decimal would no longer equal itself. An upgrade
    // lets that pass, and the stored value keeps its digits.
    if (converted.AsReal() != row[0].AsReal() && !upgrading_)
      Unsupported("a column change that rounds stored values");
  }
}

void SchemaEditor::AddIndex(Table& table, Index index) {
  const bool primary = index.kind == Index::Kind::PrimaryKey;
  // Named before any comparison, so that an unnamed index declared again gets the same name and is
  // recognised. A unique one on Code and Year of Orders becomes UQ_Orders_Code_Year.
  if (index.name.empty())
    index.name = primary ? "PK_" + table.name : "UQ_" + table.name + "_" + Join(index.columns, "_");
  // An index that is the same already is not built again.
  if (upgrading_ && std::ranges::count(table.indexes, index) > 0) return;
  if (primary && table.PrimaryKey()) {
    if (!upgrading_) Fail(1779, "Table '" + table.name + "' already has a primary key defined on it.");
    // The name is copied because RemoveIndex erases the element that owns it.
    RemoveIndex(table, std::string(table.PrimaryKey()->name));
  }
  if (std::ranges::count(table.indexes, index.name, &Index::name) > 0) {
    if (!upgrading_)
      Fail(1913, "An index with name '" + index.name + "' already exists on table '" + table.name + "'.");
    RemoveIndex(table, index.name);
  }
  // The index is listed only once it is built, and moved from only after its last use.
  BuildIndex(table, index);
  table.indexes.push_back(std::move(index));
}

// Changes SQLite alone; listing the index in the table is left to AddIndex.
void SchemaEditor::BuildIndex(const Table& table, const Index& index) {
  std::vector<std::string> columns, null_safe_columns, null_tests;
  for (const std::string& key : index.columns) {
    columns.push_back(Quoted(key));
    // NULL becomes an empty blob, which SQLite holds apart from any text or number, the empty text
    // included. An expression does not take over its column's collation, so it is named again.
    null_safe_columns.push_back("ifnull(" + Quoted(key) + ",x'') COLLATE TR");
    if (table.Columns()[table.Position(key)].nullable) null_tests.push_back(Quoted(key) + " IS NULL");
  }
  // The table itself is in the order of its identity.
  if (columns.size() == 1 && table.Position(index.columns[0]) == table.Identity()) return;
  const bool unique = index.kind != Index::Kind::Plain;
  const auto create = [&](const std::string& name, const std::vector<std::string>& keys,
                          const std::string& filter) {
    file_->Write((unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + Quoted(name) + " ON " +
                 Quoted(table.name) + "(" + Join(keys, ",") + ")" +
                 (filter.empty() ? "" : " WHERE " + filter));
  };
  // The condition is written in T-SQL and has to be put into SQLite's terms first.
  const std::string filter = index.filter.empty() ? "" : Binder::IndexFilter(session_, table, index.filter);
  create(IndexName(table, index), columns, filter);
  // To SQLite every NULL is a key of its own.
  if (unique && !null_tests.empty()) {
    // With a unique index on (a, b) and b nullable, the first index would take (1, NULL) twice.
    // This one covers just the rows with a NULL in the key and sees (1, x'') both times, so the
    // second is refused. The parentheses keep the ORs together when a filter follows with AND.
    create(NullKeyIndexName(table, index), null_safe_columns,
           "(" + Join(null_tests, " OR ") + ")" + (filter.empty() ? "" : " AND " + filter));
  }
}

void SchemaEditor::RemoveIndex(Table& table, const std::string& name) {
  // The name must be in the table's list, as the callers make sure; the result is used without a
  // check.
  const auto index = std::ranges::find(table.indexes, name, &Index::name);
  // Either may be absent: an index on the identity alone has none in SQLite, and many have no
  // second one for NULLs.
  file_->Write("DROP INDEX IF EXISTS " + Quoted(IndexName(table, *index)));
  file_->Write("DROP INDEX IF EXISTS " + Quoted(NullKeyIndexName(table, *index)));
  // Last, because both names are made from this element.
  table.indexes.erase(index);
}

// Rows that are already there are not checked.
void SchemaEditor::AddConstraint(const Table& table, Constraint constraint) {
  // A constraint without a condition is a foreign key.
  const bool is_check = !constraint.condition.empty();
  if (constraint.name.empty()) {
    // The hash ties the name to the condition, so several unnamed checks can stand on one table. A
    // foreign key is named by its columns, as in FK_Orders_CustomerId.
    constraint.name = is_check ? "CK_" + table.name + "_" + std::to_string(StableHash(constraint.condition))
                               : "FK_" + table.name + "_" + Join(constraint.columns, "_");
  }
  Declare({constraint.name, is_check ? kCheckKind : kForeignKeyKind, table.name, constraint.referenced_table,
           constraint.Save()},
          false);
  if (!upgrading_) GetCatalog().TriggersOn(table.name);
}

void SchemaEditor::CreateTrigger(const Definition& definition) {
  const std::string& table = definition.target.name;
  const auto target = GetCatalog().Find(table);
  if (!target || (target->kind != kTableKind && target->kind != kViewKind)) {
    Fail(8197, "The object '" + table + "' does not exist or is invalid for this operation.");
  }
  // The text is parsed before it is stored, so one that cannot be read fails here and not at its
  // first run. The comparison wants INSTEAD OF on a view and refuses it on a table.
  if (Parser(definition.text).ReadTrigger().instead != (target->kind == kViewKind)) {
    Unsupported("INSTEAD OF triggers on tables, or other triggers on views");
  }
  // The parent makes the trigger go when its table or view is dropped.
  Declare(
      {.name = definition.name.name, .kind = kTriggerKind, .parent = table, .definition = definition.text},
      definition.replace);
}

void SchemaEditor::EnableTriggers(const Definition& definition) {
  bool found = false;
  for (Object& object : GetCatalog().Dependents(definition.name.name)) {
    // An empty part means all the triggers of the table.
    if (object.kind != kTriggerKind || (!definition.part.empty() && object.name != definition.part)) continue;
    object.disabled = definition.action == Action::DisableTrigger;
    GetCatalog().Put(object);
    found = true;
  }
  // Asked after the loop, which simply finds nothing for an unknown name. A table without triggers
  // is no error when all of them are meant.
  if (!GetCatalog().Find(definition.name.name)) FailUnknownObject(definition.name.name);
  if (!found && !definition.part.empty()) FailUnknownObject(definition.part);
}

void SchemaEditor::Drop(const Definition& definition) {
  // For a drop, the part holds the kind of object that the statement names.
  const std::string& kind = definition.part;
  const std::string name = definition.name.name + (kind == kTypeKind ? kTypeSuffix : "");
  const auto object = GetCatalog().Find(name);
  // An object of another kind counts as missing, so DROP TABLE on a view fails, or does nothing
  // with IF EXISTS.
  if (!object || object->kind != kind) {
    if (definition.if_exists) return;
    Fail(kind == kTableKind || kind == kTriggerKind ? "42S01" : "42S02", 3701,
         "Cannot drop '" + definition.name.name + "', because it does not exist.");
  }
  for (const Object& dependent : GetCatalog().Dependents(name)) {
    // What belongs to the object goes first. This test comes before the one for foreign keys, so a
    // table that refers to itself can be dropped.
    if (dependent.parent == name) {
      GetCatalog().Remove(dependent.name);
    } else if (dependent.kind == kForeignKeyKind) {
      Fail(3726,
           "Could not drop object '" + name + "' because it is referenced by a FOREIGN KEY constraint.");
    }
  }
  // Other kinds live in the catalog alone and have nothing in SQLite to drop.
  if (kind == kTableKind) {
    file_->Write("DROP TABLE " + Quoted(name));
    file_->ResetIdentity(name);
    std::erase(session_.global_temp_tables, name);
  }
  GetCatalog().Remove(name);
}

void SchemaEditor::DropPart(const Definition& definition) {
  Table table = ExistingTable(definition.name.name);
  // Primary and unique keys are kept as indexes, so DROP CONSTRAINT finds them here as well.
  if (std::ranges::count(table.indexes, definition.part, &Index::name) > 0) {
    RemoveIndex(table, definition.part);
    return Save(table);
  }
  if (definition.if_exists) return;
  if (definition.action == Action::DropIndex)
    Fail(3703, "Cannot drop the index '" + definition.part + "', because it does not exist.");
  const auto object = GetCatalog().Find(definition.part);
  // Checks and foreign keys are objects in the catalog. One of another table does not count, nor
  // does a trigger, though it too has the table as its parent.
  if (!object || object->parent != table.name || object->kind == kTriggerKind) {
    Fail(3728, "'" + definition.part + "' is not a constraint.");
  }
  GetCatalog().Remove(definition.part);
}

}  // namespace tsql
