/*
 * Runs routines written in C++: takes a call's arguments into typed parameters, runs the body and
 * turns what it left into a value, rows or a result set. A RoutineCall is built, given its
 * arguments by one of the Pass methods, run once by RunProcedure, RunScalar or RunTable, and then
 * asked for its outputs. The body gets the same object as its Call, so the SQL that it executes
 * sees the current arguments as parameters and gathers its rows and counts in `outcome_`. Rows
 * added one by one gather in `rows_` instead.
 */
#include <array>

#include "suite/tsql/routine_call.h"

#include "platform/base/scope_exit.h"
#include "suite/tsql/error.h"
#include "suite/tsql/utf8.h"

namespace tsql {

// A type without an alias is answered as it stands, without touching the database file; an alias
// is looked up in the catalog of the database given.
Type ResolveType(Session& session, const std::string& database, const TypeName& type) {
  return type.alias.empty() ? type.type : session.File(database)->GetCatalog().Resolve(type);
}

// Works on a copy of the declared columns, because an alias is resolved for the database of the
// call while the signature belongs to the routine.
std::vector<Column> ResultColumns(Session& session, const std::string& database, const Routine& routine) {
  std::vector<Column> columns = routine.GetSignature().columns;
  for (Column& column : columns)
    column.type = ResolveType(session, database, {column.type, column.alias_type});
  return columns;
}

QVariant Context::Scalar(const QString& sql, const DbParameters& parameters) {
  const auto cursor = Open(sql, parameters);
  return cursor->Next() ? cursor->Value(0) : QVariant();
}

void Context::Raise(const QString& text) { Fail(kRaisedError, text.toStdString()); }

template <class Interface>
std::int64_t SessionContextFor<Interface>::Execute(const QString& sql, const DbParameters& parameters) {
  // `outcome_.changed` adds up over the whole body, and RunProcedure passes the sum to the caller.
  // The batch's own number is the difference: 3 before and 5 after give 2.
  const std::int64_t before = outcome_.changed;
  session_.Run(sql, parameters, database_, {names_, arguments_}, outcome_);
  return outcome_.changed - before;
}

template <class Interface>
void SessionContextFor<Interface>::ExecuteAside(const QString& sql, const DbParameters& parameters) {
  // Both are put back when the scope ends, also when the batch throws. The separate outcome keeps
  // the batch's count and rows out of the routine's own.
  const QScopedValueRollback identity(session_.identity);
  const QScopedValueRollback row_count(session_.row_count);
  Outcome ignored;
  session_.Run(sql, parameters, database_, {names_, arguments_}, ignored);
}

template <class Interface>
std::unique_ptr<DbCursor> SessionContextFor<Interface>::Open(const QString& sql,
                                                             const DbParameters& parameters) {
  // An outcome of its own keeps these rows from becoming the routine's result. A batch without a
  // result set still gives a cursor, so the body need not test for null.
  Outcome outcome{.wants_rows = true};
  session_.Run(sql, parameters, database_, {names_, arguments_}, outcome);
  return outcome.rows ? std::move(outcome.rows) : std::make_unique<Cursor>();
}

template <class Interface>
void SessionContextFor<Interface>::Atomically(const std::function<void()>& work) {
  session_.transaction.Group(work);
}

template <class Interface>
QVariant SessionContextFor<Interface>::SessionContext(const QString& key) const {
  // SetSessionContext stores under the same KeyOf form and as kText, which is why the value can be
  // read back with that type.
  const auto found = session_.context.find(KeyOf(key));
  return found == session_.context.end() ? QVariant() : ToVariant(found->second, kText);
}

template <class Interface>
void SessionContextFor<Interface>::SetSessionContext(const QString& key, const QVariant& value) {
  session_.context[KeyOf(key)] = Convert(FromVariant(value), kText, Overflow::Keep);
}

// The member templates are defined in this file, so these lines make them for other files to link
// to. A further interface needs a line here.
template class SessionContextFor<Call>;
template class SessionContextFor<RowChange>;

// Prepares the parameters with their types. Without aliased types the values are still whatever
// TakeArguments gave, so the body must not run before a Pass has set or defaulted each of them.
RoutineCall::RoutineCall(Session& session, std::string database, const Routine& routine)
    : SessionContextFor(session, std::move(database)), routine_(routine) {
  const Routine::Arguments& start = routine.GetArguments();
  names_ = start.names;
  // The arguments take their parameters' types now, and the defaults of those that the call does not give
  // when it is passed (Default): most calls give every one.
  arguments_ = session.TakeArguments(routine);
  arguments_.resize(start.values.size());
  for (std::size_t i = 0; i < arguments_.size(); ++i) arguments_[i].type = start.values[i].type;
  // An aliased type is known only in the database of the call, so with one present the defaults
  // are laid down here, converted to the type found, and Default has nothing left to do.
  if (start.aliased.empty()) return;
  arguments_.assign(start.values.begin(), start.values.end());
  defaults_set_ = true;
  const std::vector<Parameter>& parameters = routine.GetSignature().parameters;
  for (const int aliased : start.aliased) {
    const Parameter& parameter = parameters[aliased];
    const Type type = ResolveType(session, database_, parameter.type);
    arguments_[aliased] = {Convert(parameter.default_value, type, Overflow::Cut), type};
  }
}

// Once the constructor has set the defaults, copying the routine's value again would undo the
// conversion to an aliased type.
void RoutineCall::Default(std::size_t parameter) {
  if (!defaults_set_) arguments_[parameter].value = routine_.GetArguments().values[parameter].value;
}

// Gives the arguments back to the session even when the call failed, so that a later call of the
// routine can reuse their memory.
RoutineCall::~RoutineCall() { session_.KeepArguments(routine_, std::move(arguments_)); }

// Compares exactly, so the name must already be in capitals as the parameters' names are; a
// missing "@" is added.
int RoutineCall::ParameterNamed(std::string name) const {
  if (!name.starts_with('@')) name.insert(0, "@");
  const auto found = std::ranges::find(names_, name);
  if (found == names_.end()) Fail(8145, name + " is not a parameter for procedure " + routine_.name + ".");
  return int(found - names_.begin());
}

int RoutineCall::PositionOf(const tsql::Argument& argument, int i) const {
  return argument.name.empty() ? i : ParameterNamed(argument.name);
}

// Puts the arguments given into their parameters, then fills the rest with defaults or fails. For
// @A, @B = 5, @C called with @C = 1, @A = 2 the positions are 2 and 0, and @B takes its default.
// `arguments` must have at least `count` entries.
template <class Put>
void RoutineCall::Take(std::size_t count, std::span<const tsql::Argument> arguments, const Put& put,
                       std::vector<int>* positions) {
  // Checked before anything is put, since an unnamed argument uses its own index as the
  // parameter's.
  if (count > arguments_.size())
    Fail(8144, "Procedure " + routine_.name + " has too many arguments specified.");
  if (positions) positions->resize(count);
  // Most calls give their arguments in order and none as DEFAULT: the parameters after them are those that
  // were not given.
  bool in_order = true;
  for (int i = 0; i < int(count); ++i) {
    const int position = PositionOf(arguments[i], i);
    // The parameter's index, as Output takes it, is noted for a DEFAULT argument too.
    if (positions) (*positions)[i] = position;
    // Arguments given by name still count as in order when they follow the declaration. A DEFAULT
    // does not, because its parameter has to be filled below.
    in_order = in_order && position == i && !arguments[i].is_default;
    if (!arguments[i].is_default) put(i, arguments_[position]);
  }
  const std::vector<Parameter>& parameters = routine_.GetSignature().parameters;
  std::vector<char> given;
  if (!in_order) {
    given.resize(parameters.size());
    for (int i = 0; i < int(count); ++i) {
      if (!arguments[i].is_default) given[PositionOf(arguments[i], i)] = true;
    }
  }
  for (std::size_t i = in_order ? count : 0; i < parameters.size(); ++i) {
    if (!in_order && given[i]) continue;
    if (parameters[i].optional) {
      Default(i);
      continue;
    }
    // A DEFAULT given for a parameter that has none ends here too.
    Fail(201, "Procedure '" + routine_.name + "' expects parameter '" + parameters[i].name +
                  "', which was not supplied.");
  }
}

void RoutineCall::Pass(std::vector<TypedValue> values, std::span<const tsql::Argument> arguments,
                       std::vector<int>* positions) {
  Take(
      values.size(), arguments,
      [&](int i, TypedValue& argument) {
        argument.value = Convert(std::move(values[i]), argument.type, Overflow::Cut);
      },
      positions);
}

void RoutineCall::Pass(std::size_t count, std::span<const tsql::Argument> arguments, void* source,
                       ValueAt value, std::vector<int>* positions) {
  Take(
      count, arguments,
      [&](int i, TypedValue& argument) {
        // Starts as false, so a value is moved from only when the callback says that it may be.
        // With room for 40 bytes in the argument, a text of 12 goes through ConvertInto, while one
        // of 100 goes through Convert.
        bool movable = false;
        TypedValue& given = value(source, i, movable);
        // A text goes into the memory of the argument's last text where it fits, and else takes the memory
        // of the value given, when nothing reads that after the call.
        if (given.value.HasBytes() && argument.value.bytes.capacity() >= given.value.bytes.size()) {
          ConvertInto(given, argument.type, Overflow::Cut, argument.value);
        } else {
          argument.value = movable ? Convert(std::move(given), argument.type, Overflow::Cut)
                                   : Convert(std::as_const(given), argument.type, Overflow::Cut);
        }
      },
      positions);
}

// Stores the values by position without converting or counting them: they must have the
// parameters' types already and be no more than the parameters. The rest take their defaults.
void RoutineCall::Pass(std::span<const Value> values) {
  for (std::size_t i = 0; i < values.size(); ++i) arguments_[i].value = values[i];
  for (std::size_t i = values.size(); i < arguments_.size(); ++i) Default(i);
}

// The rollback is made before the limit is changed, so the caller's limit comes back even if the
// body throws. A procedure runs under the caller's limit.
QVariant RoutineCall::RunBody() {
  // SET ROWCOUNT limits the caller's rows, not those from which a function makes its answer.
  const QScopedValueRollback limit(session_.options.row_limit);
  if (routine_.kind != Routine::Kind::Procedure) session_.options.row_limit = 0;
  QVariant result;
  session_.Nested([&] { result = routine_.body(*this); });
  return result;
}

// Rows are asked for only while the caller has none, so the first procedure to give a result set
// keeps its place. A result set from the body's SQL goes before rows from AddRow; without one,
// declared columns give a cursor even if no row was added.
void RoutineCall::RunProcedure(Outcome& caller) {
  outcome_.wants_rows = caller.wants_rows && !caller.rows;
  RunBody();
  caller.changed += outcome_.changed;
  if (!outcome_.wants_rows) return;
  caller.rows = std::move(outcome_.rows);
  if (caller.rows || Columns().empty()) return;
  auto described = std::make_shared<std::vector<DbColumn>>();
  for (const Column& column : Columns()) described->push_back(column.Describe());
  caller.rows = std::make_unique<Cursor>(described, std::move(rows_));
}

// A scalar function's return type stands as its first and only needed column. What the body
// returns is converted to it, so the body may answer with another type.
Value RoutineCall::RunScalar() {
  const Column& result = routine_.GetSignature().columns[0];
  return Convert(FromVariant(RunBody()), ResolveType(session_, database_, {result.type, result.alias_type}),
                 Overflow::Cut);
}

std::shared_ptr<const RowSet> RoutineCall::RunTable() {
  outcome_.wants_rows = true;
  RunBody();
  // Rows that the body added are in `rows_` already, so those of its SELECT come after them,
  // whatever the order in the body. Each has to match the declared columns.
  while (outcome_.rows && outcome_.rows->Next()) {
    Store(outcome_.rows->Columns().size(), [this](int i) { return outcome_.rows->Cell(i); });
  }
  return std::make_shared<RowSet>(std::move(rows_));
}

// Reads the argument itself, where SetOutput and the call left their values. The reference lasts
// no longer than this object.
const TypedValue& RoutineCall::Output(int parameter) const {
  if (!routine_.GetSignature().parameters[parameter].output) {
    Fail(8162, "The parameter " + names_[parameter] + " was not declared as an OUTPUT parameter.");
  }
  return arguments_[parameter];
}

// An index out of range throws instead of reading past the arguments.
QVariant RoutineCall::Argument(int index) const {
  const TypedValue& argument = arguments_.at(index);
  return ToVariant(argument.value, argument.type);
}

int RoutineCall::ParameterNamed(const QString& name) const {
  // A name of plain ASCII letters is compared with the parameters' names, kept in capitals, as it is.
  const qsizetype skip = name.startsWith(u'@') ? 1 : 0;
  const qsizetype length = name.size() - skip;
  const char16_t* const letters = reinterpret_cast<const char16_t*>(name.constData()) + skip;
  if (std::all_of(letters, letters + length, [](char16_t c) { return c < 0x80; })) {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      const std::string& key = names_[i];
      // The key has its "@" and `length` does not: "code" and "@code" both have length 4 and are
      // compared with keys of 5, such as "@CODE".
      if (std::ssize(key) != length + 1) continue;
      qsizetype at = 0;
      for (; at < length; ++at) {
        const char16_t c = letters[at];
        if ((c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c) != key[at + 1]) break;
      }
      if (at == length) return int(i);
    }
  }
  // Names with other letters come here, and so do unknown ones, for which the other overload
  // raises the error.
  return ParameterNamed(KeyOf(name));
}

QVariant RoutineCall::Argument(const QString& name) const { return Argument(ParameterNamed(name)); }

void RoutineCall::SetOutput(const QString& name, const QVariant& value) {
  // The value takes the parameter's type at once, so SQL that the body runs afterwards sees it
  // converted. Whether the parameter is an OUTPUT is checked in Output.
  TypedValue& argument = arguments_[ParameterNamed(name)];
  argument.value = Convert(FromVariant(value), argument.type, Overflow::Cut);
}

void RoutineCall::BlankToNull(int index) {
  Value& value = arguments_.at(index).value;
  // Compared with '' the collation passes over trailing blanks.
  if (value.kind == Value::Kind::Text && std::ranges::all_of(value.bytes, [](char c) { return c == ' '; }))
    value = Value();
}

void RoutineCall::SetSessionContextToArgument(const QString& key, int index) {
  const TypedValue& argument = arguments_.at(index);
  // Only a text comes back from a QVariant as it was; a number or a date would be written otherwise.
  if (!argument.type.IsText() && !argument.value.IsNull()) return SetSessionContext(key, Argument(index));
  // The same key is mostly set again and again, as the session's information before each statement: a short
  // key of plain ASCII is found without a text of its own, and the new value is copied into the old one's
  // memory.
  constexpr qsizetype kLongestShortKey = 64;
  // The letters are put in capitals here to match the stored keys. A longer key, one with a letter
  // beyond ASCII or one not stored yet falls through to the last line, which adds or replaces the
  // entry.
  if (key.size() <= kLongestShortKey) {
    std::array<char, kLongestShortKey> letters;
    qsizetype length = 0;
    for (const QChar c : key) {
      const char16_t unit = c.unicode();
      if (unit >= 0x80) break;
      letters[length++] = char(unit >= u'a' && unit <= u'z' ? unit - (u'a' - u'A') : unit);
    }
    if (length == key.size()) {
      if (const auto found = session_.context.find(std::string_view(letters.data(), length));
          found != session_.context.end()) {
        Value& value = found->second;
        if (argument.value.IsNull()) {
          value = Value();
        } else {
          value.kind = Value::Kind::Text;
          // Assigning into the old text keeps its memory when the new one fits.
          value.bytes.assign(argument.value.bytes);
        }
        return;
      }
    }
  }
  session_.context[KeyOf(key)] = Convert(argument, kText, Overflow::Keep);
}

const std::vector<Column>& RoutineCall::Columns() {
  // Resolved on first use, so a call that returns no rows of its own need not look up the types.
  if (columns_.empty()) columns_ = ResultColumns(session_, database_, routine_);
  return columns_;
}

void RoutineCall::Store(std::size_t count, const std::function<TypedValue(int)>& cell) {
  // Calling Columns() here also fills `columns_`, which the loop below reads directly.
  if (count != Columns().size())
    Fail(213, "A row of " + routine_.name + " does not match its declared columns.");
  Row row;
  for (int i = 0; i < int(count); ++i) row.push_back(Convert(cell(i), columns_[i].type, Overflow::Refuse));
  // Added after the whole row has been converted, so a cell that fails leaves no partial row
  // behind.
  rows_.Add(row);
}

void RoutineCall::AddRow(const std::vector<QVariant>& cells) {
  Store(cells.size(), [&](int i) { return FromVariant(cells[i]); });
}

}  // namespace tsql
