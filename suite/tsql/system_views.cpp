/*
 * Produces the rows of the system views on demand from the catalog and the server's routines. A
 * constant table ties each view's name to its columns and to a fill function; FindSystemView
 * returns the entry, and calling its fill adds the rows to a RowSet. The values of a row stand in
 * the order of the declared columns, so the two must be changed together. Objects are identified
 * by a hash of their name, which lets rows of different views be joined without any stored number.
 */
#include "suite/tsql/system_views.h"

#include "suite/tsql/catalog.h"
#include "suite/tsql/server.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

Value Text(std::string_view text) { return Value::Text(text); }
Value Number(std::int64_t number) { return Value::Integer(number); }
// An empty name, as of a missing parent, gives 0. No object can have that id, since StableHash
// sets the lowest bit of its result.
Value IdOf(const std::string& name) { return Number(name.empty() ? 0 : StableHash(name)); }

// A Memo has the length -1 and other text its declared size; a type that is not text gets an empty
// value.
Value LengthOf(Type type) {
  return type.IsText() ? Number(type.kind == SqlType::Memo ? -1 : type.size) : Value();
}

// The digits of a number column as the server counts them: a float's in bits.
Value PrecisionOf(Type type) {
  switch (type.kind) {
    case SqlType::TinyInt:
      return Number(3);
    case SqlType::SmallInt:
      return Number(5);
    case SqlType::Int:
      return Number(10);
    case SqlType::BigInt:
      return Number(19);
    case SqlType::Float:
      return Number(53);
    default:
      // What remains are numbers with a declared precision: a DECIMAL(10, 2) gives 10 here and 2
      // in ScaleOf. A bit has neither, like the types that are not numbers.
      return type.IsNumber() && type.kind != SqlType::Bit ? Number(type.size) : Value();
  }
}

Value ScaleOf(Type type) {
  if (type.kind == SqlType::Float || !type.IsNumber() || type.kind == SqlType::Bit) return Value();
  return Number(type.IsInteger() ? 0 : type.scale);
}

// Visits the columns of tables only, not those of views. Positions start at 1 again for each
// table.
void EachColumn(Catalog& catalog, const std::function<void(const Table&, const Column&, int)>& visit) {
  for (const Object& object : catalog.All()) {
    if (object.kind != kTableKind) continue;
    const auto table = catalog.TableOf(*catalog.Find(object.name));
    int position = 0;
    for (const Column& column : table->Columns()) visit(*table, column, ++position);
  }
}

void FillObjects(const Server& server, Catalog& catalog, RowSet& rows) {
  const auto add = [&](const std::string& name, const std::string& kind, const std::string& parent) {
    // The column is a CHAR(2), so a single letter is padded: "P" becomes "P ", while "FN" stays as
    // it is.
    const Value letters = Text((kind + " ").substr(0, 2));
    // One row layout serves two views: SYS.SYSOBJECTS shows the letters both as xtype and as type,
    // while SYS.OBJECTS declares just the first four values.
    rows.Add(Row{Text(name), IdOf(name), letters, IdOf(parent), letters});
  };
  for (const Object& object : catalog.All()) {
    if (object.kind != kTypeKind) add(object.name, object.kind, object.parent);
  }
  for (const auto& [name, routine] : server.Routines()) {
    // The test looks at the first three characters alone, and in capitals.
    if (name.starts_with("SP_")) continue;
    // A routine has no parent, so its parent id becomes 0. One that is neither a procedure nor a
    // scalar function is listed as "TF".
    add(name,
        routine->kind == Routine::Kind::Procedure ? "P"
        : routine->kind == Routine::Kind::Scalar  ? "FN"
                                                  : "TF",
        {});
  }
}

// The kind is a template argument because SystemView holds a plain function pointer, which cannot
// carry a captured value. SYS.TABLES declares just the first two of the four values.
template <const char* const& kind>
void FillObjectsOfKind(const Server&, Catalog& catalog, RowSet& rows) {
  for (const Object& object : catalog.All()) {
    if (object.kind == kind)
      rows.Add(Row{Text(object.name), IdOf(object.name), IdOf(object.parent), Number(object.disabled)});
  }
}

void FillSysColumns(const Server&, Catalog& catalog, RowSet& rows) {
  EachColumn(catalog, [&](const Table& table, const Column& column, int position) {
    rows.Add(Row{Text(column.name), IdOf(table.name), Number(position), LengthOf(column.type),
                 Number(column.nullable), Number(column.identity)});
  });
}

void FillTables(const Server&, Catalog& catalog, RowSet& rows) {
  for (const Object& object : catalog.All()) {
    if (object.kind != kTableKind && object.kind != kViewKind) continue;
    rows.Add(Row{Text("dbo"), Text(object.name), Text(object.kind == kViewKind ? "VIEW" : "BASE TABLE")});
  }
}

void FillColumns(const Server&, Catalog& catalog, RowSet& rows) {
  EachColumn(catalog, [&](const Table& table, const Column& column, int position) {
    rows.Add(Row{Text("dbo"), Text(table.name), Text(column.name), Number(position),
                 Text(column.nullable ? "YES" : "NO"), Text(column.type.Name()), LengthOf(column.type),
                 column.alias_type.empty() ? Value() : Text(column.alias_type), PrecisionOf(column.type),
                 ScaleOf(column.type)});
  });
}

// The primary and unique keys; one without a name is named after its table and its place.
void FillKeyColumns(const Server&, Catalog& catalog, RowSet& rows) {
  for (const Object& object : catalog.All()) {
    if (object.kind != kTableKind) continue;
    const auto table = catalog.TableOf(*catalog.Find(object.name));
    int place = 0;
    for (const Index& index : table->indexes) {
      // A plain unique index is no constraint and is left out, although it too forbids duplicates.
      if (index.kind != Index::Kind::PrimaryKey && index.kind != Index::Kind::UniqueConstraint) continue;
      // Only keys without a name use up a number: if a table T has one named key and two unnamed
      // ones, the latter are T_1 and T_2 wherever the named one stands.
      const std::string name = index.name.empty() ? table->name + "_" + std::to_string(++place) : index.name;
      int position = 0;
      for (const std::string& column : index.columns)
        rows.Add(Row{Text(name), Text(table->name), Text(column), Number(++position)});
    }
  }
}

void FillParameters(const Server& server, Catalog& catalog, RowSet& rows) {
  for (const auto& [name, routine] : server.Routines()) {
    // The count starts anew for each routine, and one without parameters adds no row.
    int position = 0;
    for (const Parameter& parameter : routine->GetSignature().parameters) {
      // A routine is offered in every database, also in one that lacks its alias types.
      const bool known = parameter.type.alias.empty() || catalog.Find(parameter.type.alias + kTypeSuffix);
      // Where the alias type is missing the parameter is shown as text, so Resolve is not asked
      // for a name that the catalog lacks.
      const Type type = known ? catalog.Resolve(parameter.type) : kText;
      rows.Add(Row{Text(name), Number(++position), Text(parameter.output ? "INOUT" : "IN"),
                   Text(parameter.name), Text(type.Name()), LengthOf(type)});
    }
  }
}

// The names are in capitals and are compared exactly, so a lookup has to bring its name in
// capitals too.
constexpr SystemView kViews[] = {
    {"SYS.SYSOBJECTS", "name SYSNAME, id INT, xtype CHAR(2), parent_obj INT, type CHAR(2)", FillObjects},
    {"SYS.OBJECTS", "name SYSNAME, object_id INT, type CHAR(2), parent_object_id INT", FillObjects},
    {"SYS.TABLES", "name SYSNAME, object_id INT", FillObjectsOfKind<kTableKind>},
    {"SYS.TRIGGERS", "name SYSNAME, object_id INT, parent_id INT, is_disabled BIT",
     FillObjectsOfKind<kTriggerKind>},
    {"SYS.COLUMNS",
     "name SYSNAME, object_id INT, column_id INT, max_length INT, is_nullable BIT, is_identity BIT",
     FillSysColumns},
    {"INFORMATION_SCHEMA.TABLES", "TABLE_SCHEMA SYSNAME, TABLE_NAME SYSNAME, TABLE_TYPE VARCHAR(10)",
     FillTables},
    {"INFORMATION_SCHEMA.COLUMNS",
     "TABLE_SCHEMA SYSNAME, TABLE_NAME SYSNAME, COLUMN_NAME SYSNAME, ORDINAL_POSITION INT, IS_NULLABLE "
     "VARCHAR(3), "
     "DATA_TYPE SYSNAME, CHARACTER_MAXIMUM_LENGTH INT, DOMAIN_NAME SYSNAME, NUMERIC_PRECISION INT, "
     "NUMERIC_SCALE INT",
     FillColumns},
    {"INFORMATION_SCHEMA.KEY_COLUMN_USAGE",
     "CONSTRAINT_NAME SYSNAME, TABLE_NAME SYSNAME, COLUMN_NAME SYSNAME, ORDINAL_POSITION INT",
     FillKeyColumns},
    {"INFORMATION_SCHEMA.PARAMETERS",
     "SPECIFIC_NAME SYSNAME, ORDINAL_POSITION INT, PARAMETER_MODE VARCHAR(10), PARAMETER_NAME SYSNAME, "
     "DATA_TYPE SYSNAME, CHARACTER_MAXIMUM_LENGTH INT",
     FillParameters},
};

}  // namespace

const SystemView* FindSystemView(const ObjectName& name) {
  // SYSOBJECTS is found under any schema or none, as in dbo.SYSOBJECTS. The others need their own:
  // TABLES without a schema becomes ".TABLES" and matches nothing.
  const std::string full = (name.name == "SYSOBJECTS" ? "SYS" : name.schema) + "." + name.name;
  const auto found = std::ranges::find_if(kViews, [&](const SystemView& view) { return full == view.name; });
  // The entry lies in a constant array, so the pointer stays valid as long as the program runs.
  return found == std::end(kViews) ? nullptr : found;
}

}  // namespace tsql
