#include "suite/tsql/prepared.h"

#include <sqlite3.h>

#include "platform/base/scope_exit.h"
#include "suite/tsql/error.h"

namespace tsql {
namespace {

thread_local std::exception_ptr callback_error;

[[noreturn]] void FailInSqlite(sqlite3* database, int code) {
  if (callback_error) std::rethrow_exception(std::exchange(callback_error, nullptr));
  if (code == SQLITE_INTERRUPT) FailCancelled();
  if (code == SQLITE_BUSY) FailLockTimeout("the database");
  if (code == SQLITE_CONSTRAINT) Fail(kDuplicateKey, sqlite3_errmsg(database));
  Fail("HY000", code, std::string("The embedded engine failed: ") + sqlite3_errmsg(database) + ".");
}

}  // namespace

Prepared::~Prepared() { sqlite3_finalize(statement_); }

void Prepared::Compile() {
  if (statement_) return;
  const int code = sqlite3_prepare_v2(database_, sql_.c_str(), int(sql_.size()) + 1, &statement_, nullptr);
  if (code != SQLITE_OK) FailInSqlite(database_, code);
}

bool Prepared::IsRunning() const { return sqlite3_stmt_busy(statement_) != 0; }

void Prepared::Bind(int parameter, const Value& value, bool lent) {
  if (!statement_) Compile();
  if (!value.IsNull()) parameters_null_ = false;
  switch (value.kind) {
    case Value::Kind::Null:
      sqlite3_bind_null(statement_, parameter);
      break;
    case Value::Kind::Integer:
      sqlite3_bind_int64(statement_, parameter, value.integer);
      break;
    case Value::Kind::Real:
      sqlite3_bind_double(statement_, parameter, value.real);
      break;
    case Value::Kind::Text:
    case Value::Kind::Blob: {
      const char* bytes = value.bytes.data();
      const auto keeping = lent ? SQLITE_STATIC : SQLITE_TRANSIENT;
      const int code =
          value.kind == Value::Kind::Text
              ? sqlite3_bind_text64(statement_, parameter, bytes, value.bytes.size(), keeping, SQLITE_UTF8)
              : sqlite3_bind_blob64(statement_, parameter, bytes, value.bytes.size(), keeping);
      // A parameter may be out of range because its expression was bound and then not needed.
      if (code != SQLITE_OK && code != SQLITE_RANGE) FailInSqlite(database_, code);
    }
  }
}

bool Prepared::Step() {
  if (!statement_) Compile();
  const int code = sqlite3_step(statement_);
  if (code != SQLITE_ROW && code != SQLITE_DONE) FailInSqlite(database_, code);
  return code == SQLITE_ROW;
}

void Prepared::Read(Row& row) const {
  const int count = sqlite3_column_count(statement_);
  row.resize(count);
  Value* cells = row.data();
  for (int i = 0; i < count; ++i) ReadValue(sqlite3_column_value(statement_, i), cells[i]);
}

void Prepared::Reset() { sqlite3_reset(statement_); }

bool Prepared::Run(std::span<const Value> parameters, Row* row) {
  // A row of a wide table is mostly NULL.
  const bool skips_nulls = parameters_null_;
  const ScopeExit reset([this] {
    Reset();
    if (!parameters_null_ && statement_) {
      sqlite3_clear_bindings(statement_);
      parameters_null_ = true;
    }
  });
  int number = 0;
  for (const Value& value : parameters) {
    ++number;
    if (!skips_nulls || !value.IsNull()) Bind(number, value, true);
  }
  const bool found = Step();
  if (found && row) Read(*row);
  return found;
}

void ReadValue(sqlite3_value* from, Value& to) {
  switch (const int type = sqlite3_value_type(from)) {
    case SQLITE_NULL:
      to.kind = Value::Kind::Null;
      break;
    case SQLITE_INTEGER:
      to.kind = Value::Kind::Integer;
      to.integer = sqlite3_value_int64(from);
      break;
    case SQLITE_FLOAT:
      to.kind = Value::Kind::Real;
      to.real = sqlite3_value_double(from);
      break;
    default: {
      to.kind = type == SQLITE_TEXT ? Value::Kind::Text : Value::Kind::Blob;
      const auto* bytes = static_cast<const char*>(sqlite3_value_blob(from));
      to.bytes.assign(bytes ? bytes : "", sqlite3_value_bytes(from));
    }
  }
}

void SetResult(sqlite3_context* context, const Value& value) {
  switch (value.kind) {
    case Value::Kind::Null:
      return sqlite3_result_null(context);
    case Value::Kind::Integer:
      return sqlite3_result_int64(context, value.integer);
    case Value::Kind::Real:
      return sqlite3_result_double(context, value.real);
    case Value::Kind::Text:
      return sqlite3_result_text64(context, value.bytes.data(), value.bytes.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    case Value::Kind::Blob:
      return sqlite3_result_blob64(context, value.bytes.data(), value.bytes.size(), SQLITE_TRANSIENT);
  }
}

void KeepCallbackError() { callback_error = std::current_exception(); }

}  // namespace tsql
