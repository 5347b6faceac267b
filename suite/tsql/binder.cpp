/*
 * Turns one parsed statement into a Plan of prepared SQLite queries, converting values between
 * T-SQL types where SQLite's own form will not do. Compile makes a Binder, and BindStatement sends
 * the statement to the write, SELECT or plain values path. Binding gathers SQL text, types, used
 * inputs and dependencies in the Binder's members, and Finish then prepares the text on the home
 * file. As that state builds up during binding, a Binder serves one statement, and a second
 * attempt needs a new one.
 */
#include "suite/tsql/binder.h"

#include <charconv>

#include "suite/tsql/builtins.h"
#include "suite/tsql/error.h"
#include "suite/tsql/parser.h"
#include "suite/tsql/routine_call.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

// Whether the value can stay as SQLite holds it.
bool IsWidening(Type from, Type to, Overflow overflow) {
  if (from.kind == SqlType::Unknown || from == to) return true;
  // Keep ignores text sizes, but a number or date may only go to an equal or later kind, so this
  // leans on the order of the SqlType enumerators.
  if (overflow == Overflow::Keep) {
    if (from.IsText()) return to.IsText();
    return from.kind <= to.kind && (from.IsNumber() ? to.IsNumber() : from.IsDate());
  }
  // Here sizes count: a text of size 10 may stay as it is for a VarChar of 20, while one of 20
  // bound for 10 goes through tsql_cast.
  if (from.IsText())
    return to.kind == SqlType::Memo ||
           (to.kind == SqlType::VarChar && from.kind != SqlType::Memo && from.size <= to.size);
  return from.IsNumber() &&
         (to.kind == SqlType::Float || (from.IsInteger() && to.IsInteger() && from.kind <= to.kind));
}

// A SELECT of one row of functions without arguments, such as SELECT @@IDENTITY: the index in Builtins of
// each, or none when the query is another.
std::vector<int> BuiltinsRow(const Query& query) {
  // An empty result means "not such a row", so every test must pass before the shortcut is taken.
  if (query.selects.size() != 1 || !query.order_by.empty() || query.offset || query.fetch) return {};
  const Select& select = query.selects[0];
  if (select.nested || select.distinct || select.top || select.from || select.where ||
      !select.group_by.empty() || select.having)
    return {};
  std::vector<int> builtins;
  for (const SelectItem& item : select.items) {
    const Expr& value = *item.value;
    if (value.kind != Expr::Kind::Function || !value.qualifier.empty() || !value.operands.empty() ||
        value.window || item.variable >= 0)
      return {};
    const int index = FindBuiltin(value.name);
    if (index < 0) return {};
    builtins.push_back(index);
  }
  return builtins;
}

}  // namespace

Bound Converted(Bound value, Type to, Overflow overflow, const std::string& style) {
  if (!IsWidening(value.type, to, overflow)) {
    return {"tsql_cast(" + value.sql + "," + std::to_string(value.type.Code()) + "," +
                std::to_string(to.Code()) + "," + std::to_string(int(overflow)) + "," + style + ")",
            to, value.nullable};
  }
  // Only the type label changes. The new Bound leaves out table, position, slot and terms, which
  // described the value under its old type.
  if (value.type != to)
    return {std::move(value.sql), to, value.nullable, value.collated && value.type.IsText()};
  return value;
}

std::string Collated(const Bound& value) {
  return value.type.IsText() && !value.collated ? value.sql + " COLLATE TR" : value.sql;
}

std::string SqlLiteral(const Value& value) {
  switch (value.kind) {
    case Value::Kind::Null:
      return "NULL";
    case Value::Kind::Integer:
      // The brackets keep a minus sign written before a negative number from forming "--", which
      // starts a comment in SQL.
      return value.integer < 0 ? "(" + std::to_string(value.integer) + ")" : std::to_string(value.integer);
    case Value::Kind::Real: {
      char digits[32];
      // This gives the shortest digits that read back as the same double. They take at most 24
      // characters, so the buffer of 32 is enough.
      return "tsql_real('" + std::string(digits, std::to_chars(digits, std::end(digits), value.real).ptr) +
             "')";
    }
    case Value::Kind::Text:
      if (value.bytes.find('\0') == std::string::npos) return Quoted(value.bytes, '\'');
      // A text with a NUL is written as hex bytes, and joining them to '' makes the result text
      // again: a, NUL, b becomes (''||x'610062').
      return "(''||" + SqlLiteral({Value::Kind::Blob, 0, 0, value.bytes}) + ")";
    case Value::Kind::Blob:
      break;
  }
  return "x'" + QByteArray::fromStdString(value.bytes).toHex().toStdString() + "'";
}

Binder::Binder(Session& session, const Frame& frame, std::span<const int> inputs,
               std::shared_ptr<DatabaseFile> home)
    : session_(session), frame_(frame), inputs_(inputs), database_(frame.database), home_(std::move(home)) {}

std::shared_ptr<const Plan> Binder::Compile(Session& session, const Statement& statement, const Frame& frame,
                                            std::span<const int> inputs) {
  Binder binder(session, frame, inputs, session.File(frame.database));
  binder.BindStatement(statement);
  // The first pass assumes the session's file as home. If the statement read nothing there but did
  // use another file, it is bound again from the start with that file as home.
  if (binder.reads_home_ || !binder.other_file_) return binder.plan_;
  Binder elsewhere(session, frame, inputs, binder.other_file_);
  elsewhere.BindStatement(statement);
  return elsewhere.plan_;
}

std::shared_ptr<const Table> Binder::Describe(Session& session, const ObjectName& name,
                                              const std::string& database) {
  // The Binder holds a reference to the frame, so the frame has to be a local that outlives it.
  const Frame frame{database};
  Binder binder(session, frame, {}, session.File(database));
  binder.From({.name = name});
  return binder.scope_->sources[0].table;
}

std::string Binder::IndexFilter(Session& session, const Table& table, const std::string& condition) {
  const Frame frame{session.database};
  Binder binder(session, frame, {}, session.File(session.database));
  // The condition is bound against a copy of the given table, placed in scope directly as a stored
  // source, so its columns resolve without a FROM.
  binder.scope_->sources.push_back({table.name, Quoted(table.name), std::make_shared<Table>(table), true});
  return binder.Condition(*Parser(condition).ReadExpression());
}

void Binder::BindStatement(const Statement& statement) {
  if (statement.write) {
    operation_ = statement.write->operation;
    operation_ == Operation::Insert ? BindInsert(*statement.write) : BindUpdateOrDelete(*statement.write);
  } else if (statement.query) {
    BindSelectStatement(*statement.query);
  } else {
    plan_->queries.push_back(
        BindValues(statement.values, [&](std::size_t i) { return Scalar(*statement.values[i]); }));
  }
}

void Binder::BindSelectStatement(const Query& query) {
  const std::vector<SelectItem>& items = query.selects[0].items;
  const auto assigned =
      std::ranges::count_if(items, [](const SelectItem& item) { return item.variable >= 0; });
  if (assigned > 0 && assigned < std::ssize(items)) {
    Fail(141,
         "A SELECT statement that assigns a value to a variable must not be combined with data-retrieval "
         "operations.");
  }
  // Set before BindQuery, because types are found during binding. A SELECT that only assigns
  // variables sends no columns to the client.
  describing_ = assigned == 0;
  const BoundQuery bound = BindQuery(query);
  if (plan_->sources.size() == sources_of_other_files_ && plan_->functions.empty())
    plan_->reads = std::make_shared<const Plan::Reads>(times_read_);
  auto columns = std::make_shared<std::vector<DbColumn>>();
  std::vector<Type> types;
  for (const Column& column : bound.columns) {
    columns->push_back(column.Describe());
    types.push_back(column.type);
  }
  plan_->columns = columns;
  // Such a row is made as SQLite would give it, with no statement to step.
  if (std::vector<int> builtins = BuiltinsRow(query); !builtins.empty()) {
    plan_->builtins_row = std::move(builtins);
    plan_->queries.push_back({nullptr, {}, std::move(types)});
    return;
  }
  plan_->queries.push_back(Finish(bound.sql, std::move(types)));
}

QueryPlan Binder::BindValues(const ExprList& values, const std::function<Bound(std::size_t)>& bind) {
  std::vector<std::string> computed;
  std::vector<Type> types;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Simple values get no column, so results do not line up with the list: if only the second of
    // three is simple, columns 0 and 1 hold values 0 and 2.
    if (values[i]->IsSimple()) continue;
    const Bound value = bind(i);
    computed.push_back(value.sql);
    types.push_back(value.type);
  }
  return computed.empty() ? QueryPlan() : Finish("SELECT " + Join(computed, ","), std::move(types));
}

QueryPlan Binder::Finish(const std::string& sql, std::vector<Type> types) {
  // Taking the set also empties it, so the next query of the plan starts with no inputs. The set
  // gives them in ascending order, each once.
  const std::set<int> inputs = std::exchange(used_inputs_, {});
  const std::string packed = CellsQuery(sql, types.size(), home_->MostFunctionArguments());
  std::shared_ptr<Prepared> statement = home_->Prepare(packed);
  // A changed length is the sign that CellsQuery packed the columns, and the statement must then
  // be told how many cells to expect.
  if (packed.size() != sql.size()) statement->SetPackedCells(int(types.size()));
  return {std::move(statement), {inputs.begin(), inputs.end()}, std::move(types)};
}

void Binder::DependOn(const std::shared_ptr<DatabaseFile>& file) {
  // Each file is listed once, with its catalog generation as it was when first depended on.
  if (std::ranges::count(plan_->dependencies, file, &Plan::Dependency::file) == 0) {
    plan_->dependencies.push_back({file, file->GetCatalog().Generation(), file == home_});
  }
}

Type Binder::Resolve(const TypeName& type) {
  // Only an alias is looked up in a catalog, so other types leave the plan independent of it.
  if (!type.alias.empty()) DependOn(session_.File(database_));
  return ResolveType(session_, database_, type);
}

const TypedValue& Binder::Pinned(int input, Pin::On on) {
  const TypedValue& value = frame_.values[inputs_[input]];
  // The pin records the statement's own input number, not the frame's: with inputs_ of {4, 7},
  // input 1 reads frame value 7 but is pinned as 1. Levels below Value keep just the type, which
  // relies on the order of Pin::On.
  plan_->pins.push_back({input, on, on >= Pin::On::Value ? value : TypedValue{{}, value.type}});
  return value;
}

}  // namespace tsql
