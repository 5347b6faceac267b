/*
 * Offers the rows of an execution's sources to SQLite as a virtual table. The hidden column `call`
 * holds a packed row with the number of the source and its arguments; BestIndex insists on it, and
 * Filter unpacks it, fetches the rows and places the cursor. Rows stay with the execution until
 * the same source is called differently, so repeated scans share them and their indexes. A cursor
 * walks either the rows as they came or a stretch of a sorted index on one column.
 */
#include <sqlite3.h>

#include "suite/tsql/collation.h"
#include "suite/tsql/execution.h"
#include "suite/tsql/sqlite_extensions.h"

namespace tsql {
namespace {

// Connect declares the hidden column right after the ordinary ones.
constexpr int kCallColumn = kRowsTableColumns;
// Travels from BestIndex to Filter in place of a column number, which is never negative there.
constexpr int kNoSearch = -1;

using IndexEntry = std::pair<Value, std::size_t>;

// Shares the fetched rows, so that they and the index it points into outlive their replacement in
// the execution.
struct RowsCursor : sqlite3_vtab_cursor {
  std::shared_ptr<FetchedRows> fetched;
  const IndexEntry* index = nullptr;  // when searching; positions then count in it
  std::size_t position = 0;
  std::size_t end = 0;
  RowOfSet row;

  std::size_t RowNumber() const { return index ? index[position].second : position; }

  // `fetched`, `index` and `end` must be set before, since the row is found through them.
  void MoveTo(std::size_t new_position) {
    position = new_position;
    if (position < end) {
      row.Point(*fetched->rows, RowNumber());
    } else {
      row = {};
    }
  }
};

RowsCursor& CursorOf(sqlite3_vtab_cursor* cursor) { return *static_cast<RowsCursor*>(cursor); }

// Numbers come before texts and blobs. Sorting and searching must both use this order, or
// equal_range would miss entries.
bool Precedes(const Value& left, const Value& right) {
  if (left.HasBytes() != right.HasBytes()) return right.HasBytes();
  return left.HasBytes() ? CompareText(left.bytes, right.bytes) < 0 : left.AsReal() < right.AsReal();
}

std::shared_ptr<FetchedRows> Fetch(const std::string& call) {
  Row arguments;
  RowSet(call).Read(0, arguments);
  const int source = int(arguments[0].integer);
  Execution& execution = Execution::Current();
  // The same bytes mean the same source and arguments. The answer brings its search count and
  // indexes along, so they serve across scans.
  if (const auto& last = execution.fetched[source]; last && last->call == call) return last;
  auto rows = execution.plan->sources[source](execution, std::span(arguments).subspan(1));
  return execution.fetched[source] = std::make_shared<FetchedRows>(FetchedRows{call, std::move(rows)});
}

// SQLite tests each row again, so the first search can simply offer them all.
void Search(RowsCursor& cursor, int column, const Value& wanted) {
  FetchedRows& fetched = *cursor.fetched;
  // Filter has already set the cursor on all the rows. An index is built from the second search
  // on, when sorting can pay for itself.
  if (++fetched.searches == 1) return;
  const auto [entry, added] = fetched.indexes.try_emplace(column);
  std::vector<IndexEntry>& index = entry->second;
  if (added) {
    Row row;
    for (std::size_t i = 0; i < fetched.rows->Size(); ++i) {
      fetched.rows->Read(i, row);
      // NULL equals nothing, so a search never wants these rows.
      if (!row[column].IsNull()) index.emplace_back(row[column], i);
    }
    std::ranges::stable_sort(index, Precedes, &IndexEntry::first);
  }
  // With the keys 1, 2, 2, 5 and 2 wanted, the cursor runs from position 1 to end 3.
  const auto found = std::ranges::equal_range(index, wanted, Precedes, &IndexEntry::first);
  cursor.index = index.data();
  // Set before MoveTo, which compares the position with it.
  cursor.end = found.end() - index.begin();
  cursor.MoveTo(found.begin() - index.begin());
}

int Connect(sqlite3* database, void*, int, const char* const*, sqlite3_vtab** table, char**) {
  std::string declaration = "CREATE TABLE x(";
  for (int i = 0; i < kRowsTableColumns; ++i)
    declaration.append("c").append(std::to_string(i)).append(" COLLATE TR,");
  const int code = sqlite3_declare_vtab(database, (declaration + "call HIDDEN)").c_str());
  if (code == SQLITE_OK) *table = new sqlite3_vtab{};
  return code;
}

// The estimates make these rows the outer loop of a join with a stored table.
int BestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
  int call = -1, search = -1;
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& constraint = info->aConstraint[i];
    // An unusable constraint has a value that is not known yet in the join order being weighed.
    if (!constraint.usable || constraint.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
    if (constraint.iColumn == kCallColumn) {
      call = i;
    } else if (search < 0 && constraint.iColumn >= 0) {
      // The first equality on an ordinary column is taken. A rowid has column -1 and is passed
      // over.
      search = i;
    }
  }
  // Without a call there is nothing to fetch; this makes SQLite look for another plan.
  if (call < 0) return SQLITE_CONSTRAINT;
  // The call arrives in Filter as values[0] and the searched value as values[1]. `omit` is left
  // off for the latter, since the first search offers rows that do not match.
  info->aConstraintUsage[call] = {.argvIndex = 1, .omit = true};
  if (search >= 0) info->aConstraintUsage[search].argvIndex = 2;
  info->idxNum = search < 0 ? kNoSearch : info->aConstraint[search].iColumn;
  info->estimatedRows = search < 0 ? 8 : 2;
  info->estimatedCost = search < 0 ? 24 : 12;
  return SQLITE_OK;
}

int Filter(sqlite3_vtab_cursor* base, int column, const char*, int, sqlite3_value** values) {
  // No exception may pass through SQLite's C code, so it is kept aside and an error code goes
  // back.
  try {
    RowsCursor& cursor = CursorOf(base);
    Value value;
    ReadValue(values[0], value);
    cursor.fetched = Fetch(value.bytes);
    // SQLite may filter one cursor many times, and an index left from the last scan would mislead
    // MoveTo.
    cursor.index = nullptr;
    cursor.end = cursor.fetched->rows->Size();
    cursor.MoveTo(0);
    if (column != kNoSearch) {
      ReadValue(values[1], value);
      Search(cursor, column, value);
    }
    return SQLITE_OK;
  } catch (...) {
    KeepCallbackError();
    return SQLITE_ERROR;
  }
}

// With no xCreate, SQLite lets the table be used by the module's name without a CREATE VIRTUAL
// TABLE.
const sqlite3_module kModule = {
    .xConnect = Connect,
    .xBestIndex = BestIndex,
    .xDisconnect =
        [](sqlite3_vtab* table) {
          delete table;
          return SQLITE_OK;
        },
    .xOpen =
        [](sqlite3_vtab*, sqlite3_vtab_cursor** cursor) {
          *cursor = new RowsCursor();
          return SQLITE_OK;
        },
    .xClose =
        [](sqlite3_vtab_cursor* cursor) {
          // Deleted as the derived type, because SQLite's base struct has no virtual destructor.
          delete &CursorOf(cursor);
          return SQLITE_OK;
        },
    .xFilter = Filter,
    .xNext =
        [](sqlite3_vtab_cursor* cursor) {
          CursorOf(cursor).MoveTo(CursorOf(cursor).position + 1);
          return SQLITE_OK;
        },
    .xEof = [](sqlite3_vtab_cursor* cursor) -> int {
      return CursorOf(cursor).position >= CursorOf(cursor).end;
    },
    .xColumn =
        [](sqlite3_vtab_cursor* cursor, sqlite3_context* context, int column) {
          RowsCursor& rows = CursorOf(cursor);
          if (column == kCallColumn) {
            SetResult(context, {Value::Kind::Blob, 0, 0, rows.fetched->call});
          } else if (const Value* cell = rows.row.Cell(column)) {
            SetResult(context, *cell);
          }
          return SQLITE_OK;
        },
    .xRowid =
        [](sqlite3_vtab_cursor* cursor, sqlite3_int64* id) {
          *id = sqlite3_int64(CursorOf(cursor).RowNumber());
          return SQLITE_OK;
        },
};

}  // namespace

// SQLite keeps the pointer to the module, which therefore has to be static.
void AddRowsTable(sqlite3* database) { sqlite3_create_module(database, "tsql_rows", &kModule, nullptr); }

}  // namespace tsql
