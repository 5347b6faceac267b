/*
 * Turns the items of FROM into SQLite text and records each as a source in the current scope,
 * where later clauses find its columns. From picks the method by kind, and JoinOf calls it again
 * for both sides, the left one first. Tables of the home file are named directly, while views,
 * derived tables and VALUES lists become bracketed selects. What SQLite cannot read there, such as
 * other files, routines, system views and a trigger's rows, goes through Fetched, which stores a
 * callback in the plan and calls it through tsql_rows. A write target also receives its row id and
 * written table here.
 */
#include "platform/base/scope_exit.h"
#include "suite/tsql/binder.h"
#include "suite/tsql/constraints.h"
#include "suite/tsql/error.h"
#include "suite/tsql/parser.h"
#include "suite/tsql/routine_call.h"
#include "suite/tsql/sqlite_extensions.h"
#include "suite/tsql/system_views.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

// Limits the nesting of views and also the number of synonyms followed in a row, so that a cycle
// of either ends in an error.
constexpr int kDeepestView = 32;

std::shared_ptr<const Table> NamedColumns(const std::string& table, std::vector<Column> columns,
                                          const std::vector<std::string>& names) {
  // An empty list keeps the query's own names; otherwise it has to name every column. Either way
  // no column may end up nameless.
  if (!names.empty() && names.size() != columns.size()) {
    Fail(8158, "'" + table + "' does not have as many columns as were specified in its column list.");
  }
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (!names.empty()) columns[i].name = names[i];
    if (columns[i].name.empty())
      Fail(8155, "No column name was specified for column " + std::to_string(i + 1) + " of '" + table + "'.");
  }
  return std::make_shared<Table>(table, std::move(columns));
}

// A write through a view goes to this table of it.
const TableRef* FirstTable(const Query& query) {
  // Follows the left side down, so A JOIN B JOIN C gives A. A set operation or a select without
  // FROM gives null, and then nothing can be written.
  const TableRef* table = query.selects.size() == 1 ? query.selects[0].from.get() : nullptr;
  while (table && table->left) table = table->left.get();
  return table;
}

// Whether the joins of "A, B JOIN C" mean the same when SQLite takes them from the left.
bool CanFollowComma(const TableRef& table) {
  // Without brackets, A, B RIGHT JOIN C would be read as (A, B) RIGHT JOIN C, which gives
  // unmatched rows of C no values from A. Only the left side needs a look, because JoinOf brackets
  // a joined right side by the same test.
  return !table.left || (table.join != TableRef::Join::Right && table.join != TableRef::Join::Full &&
                         CanFollowComma(*table.left));
}

const char* JoinWords(TableRef::Join join) {
  switch (join) {
    case TableRef::Join::Left:
    case TableRef::Join::OuterApply:
      return " LEFT JOIN ";
    case TableRef::Join::Right:
      return " RIGHT JOIN ";
    case TableRef::Join::Full:
      return " FULL JOIN ";
    default:
      return " JOIN ";
  }
}

}  // namespace

std::string Binder::From(const TableRef& table) {
  switch (table.kind) {
    case TableRef::Kind::Named:
      return Named(table);
    case TableRef::Kind::Function:
      return FunctionSource(table);
    case TableRef::Kind::Derived:
      return Derived(table);
    case TableRef::Kind::Values:
      return ValuesSource(table);
    case TableRef::Kind::Join:
      break;
  }
  return JoinOf(table);
}

std::string Binder::JoinOf(const TableRef& join) {
  using enum TableRef::Join;
  std::vector<Source>& sources = scope_->sources;
  const std::size_t first = sources.size();
  std::string sql = From(*join.left) + JoinWords(join.join);
  const std::size_t first_right = sources.size();
  const TableRef& right = *join.right;
  // A query or VALUES list on the right of APPLY may use columns from the left, so it runs
  // separately. A function does not need this, as its arguments already go into the call.
  if ((join.join == CrossApply || join.join == OuterApply) && (right.query || !right.rows.empty())) {
    sql += Applied(right);
  } else {
    sql +=
        right.left && !(join.join == Comma && CanFollowComma(right)) ? "(" + From(right) + ")" : From(right);
  }
  if (join.on) {
    // ON sees only the two sides of its own join: in A, B JOIN C ON ..., the condition cannot name
    // A.
    const QScopedValueRollback visible(scope_->first_visible, first);
    sql += " ON " + Condition(*join.on);
  }
  // Runs after ON is bound, so the condition still sees the sources as this join found them. In A
  // LEFT JOIN B only B becomes optional, and a mark set by an inner join stays.
  for (std::size_t i = first; i < sources.size(); ++i) {
    sources[i].optional |=
        join.join == Full ||
        (i < first_right ? join.join == Right : join.join == Left || join.join == OuterApply);
  }
  return sql;
}

Binder::Source& Binder::AddSource(const TableRef& table, std::shared_ptr<const Table> columns) {
  const std::string& name = table.alias.empty() ? table.name.name : table.alias;
  // A table used twice needs an alias at least once, since its name alone could not tell the two
  // apart.
  if (std::ranges::count(scope_->sources, name, &Source::name) > 0) {
    Fail(1011, "The name '" + name + "' is specified multiple times in a FROM clause.");
  }
  // The counter runs on across scopes, so nested queries of this binder never share an alias. The
  // returned reference lasts only until the next source is added, which may move the vector.
  return scope_->sources.emplace_back(Source{name, "t" + std::to_string(++aliases_), std::move(columns)});
}

Binder::Located Binder::Locate(ObjectName name) {
  std::string database = database_;
  for (int hops = 0; hops < kDeepestView; ++hops) {
    const auto file = session_.FileOf(name, database);
    const auto object = file ? file->GetCatalog().Find(name.name) : nullptr;
    if (!object) break;
    // Every file passed on the way becomes a dependency, including those that hold only a synonym.
    DependOn(file);
    if (object->kind == kTableKind || object->kind == kViewKind) return {file, object};
    if (object->kind != kSynonymKind) break;
    // A synonym that names no database refers to the one it lives in, not to that of the caller.
    database = file->Name();
    name = {.database = object->definition, .name = object->referenced};
  }
  FailUnknownObject(name.database.empty() ? name.name : name.database + ".." + name.name);
}

std::string Binder::Named(const TableRef& table) {
  const ObjectName& name = table.name;
  // Within a view that a trigger reads, these two names are ordinary ones, hence the test of the
  // depth.
  if (frame_.transition && view_depth_ == 0 && (name.name == "INSERTED" || name.name == "DELETED"))
    return TransitionSource(table);
  if (const SystemView* view = FindSystemView(name)) {
    const auto file = session_.File(name.database.empty() ? database_ : name.database);
    return Fetched(table, std::make_shared<Table>(name.name, Parser(view->columns).ReadColumns()),
                   [view, file](Execution& execution, auto) {
                     auto rows = std::make_shared<RowSet>();
                     // The catalog is refreshed at each run, before the view is filled from it, so
                     // a kept plan does not show old objects.
                     execution.session.Refresh(file);
                     view->fill(execution.session.GetServer(), file->GetCatalog(), *rows);
                     return rows;
                   });
  }
  const Located located = Locate(name);
  if (table.locks) plan_->locks.push_back(located.file);
  return located.object->kind == kTableKind ? Stored(table, located) : ViewSource(table, located);
}

std::string Binder::Stored(const TableRef& table, const Located& located) {
  const auto columns = located.file->GetCatalog().TableOf(*located.object);
  const std::string name = Quoted(columns->name);
  tables_read_.insert(columns->name);
  ++times_read_[located.file][columns->name];
  const bool at_home = located.file == home_;
  std::string sql;
  if (at_home) {
    reads_home_ = true;
    AddSource(table, columns).stored = true;
    sql = name + " " + scope_->sources.back().alias;
  } else {
    // Temporary tables are small, so they are the ones to be copied.
    if (!other_file_ || !columns->name.starts_with('#')) other_file_ = located.file;
    ++sources_of_other_files_;
    // The row id comes last, after the table's own columns. With three columns, c0 to c2, it is
    // c3, which is the name given to a target's row id below.
    const QueryPlan all{located.file->Prepare("SELECT *, _rowid_ FROM " + name)};
    sql = Fetched(table, columns, [all, file = located.file](Execution& execution, auto) {
      execution.session.ReadFrom(file);
      return RunningQuery(execution, all).Rest();
    });
  }
  // Compared by address, so that a table listed twice in FROM is the target only where the
  // statement means it.
  if (&table == target_) {
    Source& source = scope_->sources.back();
    source.row_id = source.alias + (at_home ? "._rowid_" : ".c" + std::to_string(columns->Columns().size()));
    source.file = located.file;
    source.written = columns;
  }
  return sql;
}

std::string Binder::ViewSource(const TableRef& table, const Located& located) {
  if (view_depth_ >= kDeepestView) Fail(217, "Maximum view nesting level exceeded (limit 32).");
  const std::string& name = located.object->name;
  Catalog& catalog = located.file->GetCatalog();
  const auto view = catalog.ViewOf(*located.object);
  const bool is_target = &table == target_;
  const bool instead =
      is_target && std::ranges::any_of(catalog.TriggersOn(name), [this](const auto& trigger) {
        return std::ranges::count(trigger->operations, *operation_) > 0;
      });
  // The view is bound in a scope with no outer one and in its own database, so it cannot pick up
  // the caller's columns or names. All of this is undone when the lambda returns, before AddSource
  // adds the view to the caller's scope.
  BoundQuery query = [&] {
    Scope isolated;
    const QScopedValueRollback scope(scope_, &isolated);
    const QScopedValueRollback depth(view_depth_, view_depth_ + 1);
    const QScopedValueRollback database(database_, located.file->Name());
    const QScopedValueRollback target(target_, is_target && !instead ? FirstTable(*view->query) : nullptr);
    return InnerQuery(*view->query);
  }();
  Source& source = AddSource(table, NamedColumns(name, std::move(query.columns), view->column_names));
  if (instead) {
    // The trigger receives the view's rows themselves, so no stored row has to be found and a
    // constant fills the place of the id.
    source.row_id = "0";
    source.file = located.file;
    source.written = source.table;
    source.instead = true;
  } else if (is_target) {
    // There is no target when the view groups, uses DISTINCT or combines selects. A view below
    // that has its own INSTEAD OF trigger is refused too.
    if (!query.target || query.target->instead) Fail(4403, "The view '" + name + "' cannot be written to.");
    // SqlOf put the id into the view's query under this name. For a view on a view, the inner rid
    // is passed up as the outer one.
    source.row_id = source.alias + ".rid";
    source.file = query.target->file;
    source.written = query.target->written;
  }
  return "(" + query.sql + ") " + source.alias;
}

// A derived table sees the queries around its own, but not the tables beside it.
std::string Binder::Derived(const TableRef& table) {
  BoundQuery query = [&] {
    const QScopedValueRollback hidden(scope_->first_visible, scope_->sources.size());
    return InnerQuery(*table.query);
  }();
  return "(" + query.sql + ") " +
         AddSource(table, NamedColumns(table.alias, std::move(query.columns), table.column_names)).alias;
}

// SQLite has no lateral join: the query runs by itself for each row on its left.
std::string Binder::Applied(const TableRef& table) {
  std::vector<std::string> outer_values;
  // Stands between the applied query and the scope around it, and gathers the outside values that
  // the query uses. They become the arguments of the call and reach the inner plan as its values
  // on each run.
  Scope border{.outer = scope_, .outer_values = &outer_values};
  Scope inner{.outer = &border};
  QueryPlan plan;
  {
    const QScopedValueRollback enter(scope_, &inner);
    // The inner plan counts its own inputs, and the outer query's set comes back afterwards.
    const QScopedValueRollback inputs(used_inputs_, {});
    plan = Finish("SELECT * FROM " + From(table), {});
  }
  const auto run = [plan](Execution& execution, std::span<const Value> values) {
    return RunningQuery(execution, plan, values).Rest();
  };
  return Fetched(table, inner.sources[0].table, run, outer_values);
}

std::string Binder::ValuesSource(const TableRef& table) {
  std::vector<Column> columns(table.rows[0].size());
  std::vector<std::vector<Bound>> rows;
  for (const ExprList& row : table.rows) {
    std::vector<Bound>& values = rows.emplace_back();
    // All rows are bound before any is converted, because a later row can still change the common
    // type of a column.
    for (std::size_t i = 0; i < row.size(); ++i)
      columns[i].type = CommonType(columns[i].type, values.emplace_back(Scalar(*row[i])).type);
  }
  std::vector<std::string> items, lists;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // SQLite calls the columns of VALUES column1, column2 and so on, counting from 1, so column2
    // becomes c1.
    items.push_back(Collated({"column" + std::to_string(i + 1), columns[i].type}) + " c" + std::to_string(i));
  }
  for (const std::vector<Bound>& row : rows) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i < row.size(); ++i) values.push_back(Converted(row[i], columns[i].type).sql);
    lists.push_back("(" + Join(values, ",") + ")");
  }
  return "(SELECT " + Join(items, ",") + " FROM (VALUES " + Join(lists, ",") + ")) " +
         AddSource(table, NamedColumns(table.alias, std::move(columns), table.column_names)).alias;
}

std::string Binder::FunctionSource(const TableRef& table) {
  const Routine* routine = FindRoutine(table.name.name, true);
  if (!routine) FailUnknownObject(table.name.name);
  const std::string database = table.name.database.empty() ? database_ : table.name.database;
  const std::vector<std::string> arguments = RoutineArguments(*routine, table.arguments);
  // Arguments are evaluated by SQLite and arrive here as values, so under APPLY the routine can
  // run with those of each row on the left.
  const auto run = [routine, database](Execution& execution, std::span<const Value> values) {
    RoutineCall call(execution.session, database, *routine);
    call.Pass(values);
    return call.RunTable();
  };
  return Fetched(table, std::make_shared<Table>(routine->name, ResultColumns(session_, database, *routine)),
                 run, arguments);
}

std::string Binder::TransitionSource(const TableRef& table) {
  DependOn(session_.File(database_));
  // A copy, since the row column is added to it and the table's own definition must stay as it is.
  // BindItems leaves that column out of *.
  auto columns = std::make_shared<Table>(*frame_.transition->table);
  columns->Put({kRowColumn, {SqlType::BigInt}});
  // The rows are taken from the frame at run time, so the same plan serves each firing of the
  // trigger.
  return Fetched(table, columns, [inserted = table.name.name == "INSERTED"](Execution& execution, auto) {
    return inserted ? execution.frame->transition->inserted : execution.frame->transition->deleted;
  });
}

std::string Binder::Fetched(const TableRef& table, std::shared_ptr<const Table> columns, RowSource source,
                            const std::vector<std::string>& arguments) {
  // At least one column of tsql_rows has to stay free beyond the table's own, which is where
  // Stored puts the row id.
  if (columns->Columns().size() >= kRowsTableColumns)
    Unsupported("so many columns in '" + columns->name + "' here");
  // The callback's place in the plan is read before it is added. With two sources present and the
  // argument t1.c0, the text is tsql_rows(tsql_pack(2,t1.c0)).
  std::string call = std::to_string(plan_->sources.size());
  for (const std::string& argument : arguments) call += "," + argument;
  plan_->sources.push_back(std::move(source));
  return "tsql_rows(tsql_pack(" + call + ")) " + AddSource(table, std::move(columns)).alias;
}

}  // namespace tsql
