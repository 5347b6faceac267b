/*
 * Carries a SQLite statement from its late compilation through binding, stepping and reading to
 * its reset, and turns SQLite's failure codes into the program's errors. Run does the whole cycle
 * in one call and remembers the numbers it left bound; Bind, Step, Read and Reset are the steps
 * for a caller that walks the rows itself. An exception raised inside a callback is parked per
 * thread and thrown again once SQLite has returned a failure. For wide rows CellsQuery rewrites
 * the query, PackCells packs the cells inside SQLite and ReadPacked takes them apart, so writer
 * and reader must keep to one layout.
 */
#include "suite/tsql/prepared.h"

#include <sqlite3.h>

#include <charconv>
#include <cstring>

#include "platform/base/scope_exit.h"
#include "suite/tsql/error.h"

namespace tsql {
namespace {

// A C++ exception must not unwind through SQLite's C frames, so it waits here until the call into
// SQLite has returned. SQLite calls back on the thread that called it, hence a slot per thread
// needs no lock.
thread_local std::exception_ptr callback_error;

// A fault of the file rather than of the statement is told by the file's name and what its owner can do, with
// the number that the server gives for the same state of a database.
[[noreturn]] void FailForTheFile(sqlite3* database, int code) {
  // For a database in memory SQLite gives no file name, or an empty one, and the general words
  // stand in.
  const char* name = sqlite3_db_filename(database, "main");
  const std::string file = name && *name ? name : "the database file";
  switch (code) {
    case SQLITE_READONLY:
      Fail(3906,
           "The database cannot be written, because its file " + file +
               " is read-only, or the -wal or -shm file beside it. Give the user who runs the program the "
               "right to write them and their folder, or copy the folder to a place of that user's own.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      Fail(824, "The database file " + file + " is damaged (" + sqlite3_errmsg(database) +
                    "). Put back a copy of it from a backup; the files beside it are not touched.");
    case SQLITE_FULL:
      Fail(1105, "The disk that holds " + file + " is full. Free some space on it and try again.");
    default:
      Fail(823, "The database file " + file + " cannot be read or written (" + sqlite3_errmsg(database) +
                    "). Check the disk and the file's rights.");
  }
}

// The parked exception goes first, because the code that SQLite returns after a failed callback
// tells less than the exception does. The exchange empties the slot, so that a later failure does
// not throw the same exception again.
[[noreturn]] void FailInSqlite(sqlite3* database, int code) {
  if (callback_error) std::rethrow_exception(std::exchange(callback_error, nullptr));
  if (code == SQLITE_INTERRUPT) FailCancelled();
  if (code == SQLITE_BUSY) FailLockTimeout("the database");
  if (code == SQLITE_CONSTRAINT) Fail(kDuplicateKey, sqlite3_errmsg(database));
  // An extended code keeps its primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
  // 0xff is 10, which is SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      FailForTheFile(database, code & 0xff);
  }
  Fail("HY000", code, std::string("The embedded engine failed: ") + sqlite3_errmsg(database) + ".");
}

}  // namespace

// Finalizing a null statement does nothing, so one that was never used needs no test.
Prepared::~Prepared() { sqlite3_finalize(statement_); }

void Prepared::Compile() {
  if (statement_) return;
  // The length counts the closing zero, which spares SQLite a copy of the text. When compiling
  // fails, SQLite leaves the pointer null, and the next use tries again.
  const int code = sqlite3_prepare_v2(database_, sql_.c_str(), int(sql_.size()) + 1, &statement_, nullptr);
  if (code != SQLITE_OK) FailInSqlite(database_, code);
}

bool Prepared::IsRunning() const { return sqlite3_stmt_busy(statement_) != 0; }

// Leaves `holds_known_` alone: Bind clears it before coming here, whereas Run keeps its own record
// of what it binds.
void Prepared::BindValue(int parameter, const Value& value, bool lent) {
  if (!statement_) Compile();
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

// Answers false at the end of the rows. A failure leaves the statement without a reset, which Run
// does for itself and a direct caller has to do.
bool Prepared::Step() {
  if (!statement_) Compile();
  const int code = sqlite3_step(statement_);
  if (code != SQLITE_ROW && code != SQLITE_DONE) FailInSqlite(database_, code);
  return code == SQLITE_ROW;
}

// Valid only after Step has answered true. Resizing keeps the values already in `row`, so a caller
// that passes the same row again reuses the memory of its texts.
void Prepared::Read(Row& row) const {
  if (cells_ > 0) return ReadPacked(row);
  const int count = sqlite3_column_count(statement_);
  row.resize(count);
  Value* cells = row.data();
  for (int i = 0; i < count; ++i) ReadValue(sqlite3_column_value(statement_, i), cells[i]);
}

// Each cell is its kind, then an integer or real of eight bytes, or a text's or blob's length in four bytes
// and its bytes.
void Prepared::ReadPacked(Row& row) const {
  row.resize(cells_);
  Value* cell = row.data();
  const Value* const end = cell + row.size();
  const int count = sqlite3_column_count(statement_);
  for (int i = 0; i < count; ++i) {
    sqlite3_value* packed = sqlite3_column_value(statement_, i);
    const auto* at = static_cast<const char*>(sqlite3_value_blob(packed));
    const char* const stop = at + sqlite3_value_bytes(packed);
    // Stops at the end of the blob or when the row is full, so that extra bytes cannot write past
    // the last value. The cells run on from one packed column to the next.
    while (at != stop && cell != end) {
      Value& to = *cell++;
      to.kind = static_cast<Value::Kind>(*at++);
      if (to.kind == Value::Kind::Integer) {
        // The kind's single byte leaves the number at an odd address as often as not, so it is
        // copied out rather than read in place.
        std::memcpy(&to.integer, at, sizeof to.integer);
        at += sizeof to.integer;
      } else if (to.kind == Value::Kind::Real) {
        std::memcpy(&to.real, at, sizeof to.real);
        at += sizeof to.real;
      } else if (to.HasBytes()) {
        std::uint32_t length;
        std::memcpy(&length, at, sizeof length);
        at += sizeof length;
        to.bytes.assign(at, length);
        at += length;
      }
    }
  }
  if (cell != end) Fail("HY000", 0, "The embedded engine read a row of fewer cells than its query has.");
}

void Prepared::Reset() { sqlite3_reset(statement_); }

// Gives at most the first row, since the statement is reset before the return. A write that
// returns no rows is finished by that one step.
bool Prepared::Run(std::span<const Value> parameters, Row* row) {
  if (!statement_) Compile();
  // Clearing sets the parameters to NULL, which is what an empty `held_` stands for.
  if (!holds_known_) {
    sqlite3_clear_bindings(statement_);
    held_.clear();
  }
  // While they are being bound, a failure leaves them unknown.
  holds_known_ = false;
  bool lends = false;
  const ScopeExit reset([&] {
    // The reset has to come before the bindings are cleared, because SQLite refuses to bind to a
    // statement that is still running.
    Reset();
    // The texts were lent for this run alone.
    if (!lends) return;
    for (std::size_t i = 0; i < held_.size(); ++i) {
      // Numbers stay bound for the next run to compare with. The test relies on Text and Blob
      // standing after the other kinds in Value::Kind.
      if (held_[i].kind < Value::Kind::Text) continue;
      sqlite3_bind_null(statement_, int(i) + 1);
      held_[i] = {};
    }
  });
  // A number, or NULL, that the parameter holds already is not bound again.
  if (held_.size() < parameters.size()) held_.resize(parameters.size());
  // Goes over `held_`, not just the parameters given, so that leftovers become NULL. After a run
  // with 5, 6, 7, a run with 5, 8 skips the first, binds the second and sets the third to NULL.
  for (std::size_t i = 0; i < held_.size(); ++i) {
    const Value* value = i < parameters.size() ? &parameters[i] : nullptr;
    Held now;
    if (value) {
      now.kind = value->kind;
      if (value->kind == Value::Kind::Integer) now.bits = value->integer;
      // Reals are compared by their bits, so 0.0 and -0.0 count as different and a NaN equals
      // itself.
      if (value->kind == Value::Kind::Real) std::memcpy(&now.bits, &value->real, sizeof now.bits);
    }
    // A text or blob is bound on each run, because `held_` notes its kind and not its bytes.
    if (now.kind < Value::Kind::Text && now == held_[i]) continue;
    if (value) {
      BindValue(int(i) + 1, *value, true);
    } else {
      sqlite3_bind_null(statement_, int(i) + 1);
    }
    held_[i] = now;
    lends |= now.kind >= Value::Kind::Text;
  }
  // Set before the step, since bindings outlast a failed step and the record stays true.
  holds_known_ = true;
  const bool found = Step();
  if (found && row) Read(*row);
  return found;
}

// Sets the kind and the one field that goes with it; the others keep what they held, so a reader
// must look at the kind first.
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
      // SQLite gives a null pointer for a blob of no bytes.
      const auto* bytes = static_cast<const char*>(sqlite3_value_blob(from));
      to.bytes.assign(bytes ? bytes : "", sqlite3_value_bytes(from));
    }
  }
}

// SQLite copies the bytes before this returns, so `value` may be a temporary.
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

// With 40 columns, "SELECT ... FROM t ORDER BY 2 DESC" becomes a "$cells" query over "SELECT ...
// FROM t" that selects tsql_cells(c0,...,c39) and ends in ORDER BY c1 DESC. The result does not
// say whether it was rewritten; a caller that sets the packed cells must compare it with `sql`.
std::string CellsQuery(const std::string& sql, std::size_t count, int most_arguments) {
  // A narrow row gains less than the function's call costs.
  constexpr std::size_t kFewestCells = 32;
  if (count < kFewestCells || most_arguments < 2 || !sql.starts_with("SELECT ")) return sql;
  std::string names, packs;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = "c" + std::to_string(i);
    names += (i > 0 ? "," : "") + name;
    // Starts a new call when the last is full: 250 columns with at most 100 arguments make calls
    // of 100, 100 and 50.
    if (i % std::size_t(most_arguments) == 0) packs += (i > 0 ? "),tsql_cells(" : "tsql_cells(");
    packs += (i % std::size_t(most_arguments) > 0 ? "," : "") + name;
  }
  // SQLite makes one query of the two only where the inner one is not ordered: an order by the numbers of
  // columns, which ends the query, moves out.
  std::string_view inner = sql, order;
  if (const std::size_t at = sql.rfind(" ORDER BY "); at != std::string::npos) {
    order = std::string_view(sql).substr(at + std::strlen(" ORDER BY "));
    inner = std::string_view(sql).substr(0, at);
  }
  std::string outer_order;
  for (std::string_view rest = order; !rest.empty();) {
    const std::size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    std::string_view direction;
    for (const std::string_view word : {std::string_view(" DESC"), std::string_view(" ASC")}) {
      if (item.ends_with(word)) {
        direction = word;
        item.remove_suffix(word.size());
      }
    }
    std::size_t column = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), column);
    // The order moves out only if its items are plain column numbers from 1 to `count`. A name, a
    // blank after a comma, a LIMIT or the bracket of a subquery stops the parse early, and the
    // whole query then stays inside with its order.
    if (error != std::errc() || end != item.data() + item.size() || column == 0 || column > count ||
        (comma != std::string_view::npos && rest.empty())) {
      inner = sql;
      outer_order.clear();
      break;
    }
    // Orders count columns from 1 and the names from c0, so "3 DESC" becomes "c2 DESC".
    outer_order += (outer_order.empty() ? " ORDER BY c" : ",c") + std::to_string(column - 1);
    outer_order += direction;
  }
  return "WITH \"$cells\"(" + names + ") AS (" + std::string(inner) + ") SELECT " + packs +
         ") FROM \"$cells\"" + outer_order;
}

void PackCells(sqlite3_context* context, int count, sqlite3_value** values) {
  // Nine bytes hold a cell but for the bytes of a text or blob, for which the memory grows as they come.
  constexpr std::size_t kLongestNumberCell = 1 + sizeof(std::int64_t);
  // Kept between calls for its memory, so that packing row after row need not allocate again.
  thread_local std::string packed;
  packed.resize(std::size_t(count) * kLongestNumberCell);
  char* at = packed.data();
  const auto put = [&](const void* from, std::size_t size) {
    std::memcpy(at, from, size);
    at += size;
  };
  for (int i = 0; i < count; ++i) {
    switch (const int type = sqlite3_value_type(values[i])) {
      case SQLITE_NULL:
        *at++ = char(Value::Kind::Null);
        break;
      case SQLITE_INTEGER: {
        *at++ = char(Value::Kind::Integer);
        const std::int64_t integer = sqlite3_value_int64(values[i]);
        put(&integer, sizeof integer);
        break;
      }
      case SQLITE_FLOAT: {
        *at++ = char(Value::Kind::Real);
        const double real = sqlite3_value_double(values[i]);
        put(&real, sizeof real);
        break;
      }
      default: {
        const void* bytes = sqlite3_value_blob(values[i]);
        const auto length = static_cast<std::uint32_t>(sqlite3_value_bytes(values[i]));
        // Growing may move the memory, so the place is kept as an offset. Only `length` is added,
        // as the five bytes of kind and length fit in the nine already counted: 7 and "ab" start
        // with 18 bytes, grow to 20 and use 9 + 7 = 16.
        const std::size_t used = at - packed.data();
        packed.resize(packed.size() + length);
        at = packed.data() + used;
        *at++ = char(type == SQLITE_TEXT ? Value::Kind::Text : Value::Kind::Blob);
        put(&length, sizeof length);
        // An empty blob may come with a null pointer, which memcpy must not be given.
        if (length > 0) put(bytes, length);
      }
    }
  }
  // Hands over the used part alone, as a copy, because the next call overwrites the buffer.
  sqlite3_result_blob64(context, packed.data(), at - packed.data(), SQLITE_TRANSIENT);
}

// Must be called inside a catch block, where there is a current exception. The callback must then
// report an error to SQLite, since FailInSqlite is what throws the exception again.
void KeepCallbackError() { callback_error = std::current_exception(); }

}  // namespace tsql
