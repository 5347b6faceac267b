#pragma once

#include "suite/tsql/session.h"

namespace tsql {

// A built-in type as it is, an alias type as the database defines it.
Type ResolveType(Session& session, const std::string& database, const TypeName& type);
// The columns that a routine declares.
std::vector<Column> ResultColumns(Session& session, const std::string& database, const Routine& routine);

// Context, for either kind of C++ body.
template <class Interface>
class SessionContextFor : public Interface {
 public:
  SessionContextFor(Session& session, std::string database)
      : session_(session), database_(std::move(database)) {}

  std::int64_t Execute(const QString& sql, const DbParameters& parameters) override;
  void ExecuteAside(const QString& sql, const DbParameters& parameters) override;
  std::unique_ptr<DbCursor> Open(const QString& sql, const DbParameters& parameters) override;
  void Atomically(const std::function<void()>& work) override;
  QVariant SessionContext(const QString& key) const override;
  void SetSessionContext(const QString& key, const QVariant& value) override;

  Session& GetSession() const { return session_; }

 protected:
  Session& session_;
  std::string database_;
  // The routine's parameters, and their values in this call.
  std::span<const std::string> names_;
  std::vector<TypedValue> arguments_;
  Outcome outcome_;
};
extern template class SessionContextFor<Call>;
extern template class SessionContextFor<RowChange>;

class RoutineCall final : public SessionContextFor<Call> {
 public:
  RoutineCall(Session& session, std::string database, const Routine& routine);
  ~RoutineCall() override;

  // Value `i` of `source`, where it stands; with `movable` set when nothing reads it after the call, so that
  // its text can be taken rather than copied.
  using ValueAt = TypedValue& (*)(void* source, int i, bool& movable);

  // Writes which parameter each value went to into `positions`, when it is given.
  void Pass(std::vector<TypedValue> values, std::span<const tsql::Argument> arguments,
            std::vector<int>* positions);
  // The same, each value read where it stands and converted from there.
  void Pass(std::size_t count, std::span<const tsql::Argument> arguments, void* source, ValueAt value,
            std::vector<int>* positions);
  // For a function, whose arguments are already of the parameters' types.
  void Pass(std::span<const Value> values);

  void RunProcedure(Outcome& caller);
  Value RunScalar();
  std::shared_ptr<const RowSet> RunTable();
  const TypedValue& Output(int parameter) const;

  QVariant Argument(int index) const override;
  QVariant Argument(const QString& name) const override;
  void SetOutput(const QString& name, const QVariant& value) override;
  void BlankToNull(int index) override;
  void SetSessionContextToArgument(const QString& key, int index) override;
  void AddRow(const std::vector<QVariant>& cells) override;

 private:
  // Puts value `i` into the argument that it goes to.
  template <class Put>
  void Take(std::size_t count, std::span<const tsql::Argument> arguments, const Put& put,
            std::vector<int>* positions);
  // Gives a parameter that the call leaves out its default.
  void Default(std::size_t parameter);
  int PositionOf(const tsql::Argument& argument, int i) const;
  int ParameterNamed(std::string name) const;
  int ParameterNamed(const QString& name) const;
  QVariant RunBody();
  const std::vector<Column>& Columns();
  void Store(std::size_t count, const std::function<TypedValue(int)>& cell);

  const Routine& routine_;
  bool defaults_set_ = false;
  std::vector<Column> columns_;
  RowSet rows_;
};

}  // namespace tsql
