#include "suite/tsql/database_file.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QTemporaryFile>
#include <atomic>
#include <cstring>

#include "platform/base/scope_exit.h"
#include "suite/tsql/error.h"
#include "suite/tsql/execution.h"
#include "suite/tsql/sqlite_extensions.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

// Readers wait only while another connection recovers or closes the log.
constexpr int kReaderWaitMilliseconds = 10'000;
constexpr int kStepsBetweenCancelChecks = 2000;
// SQLite 3.40's Bloom filter drops join rows whose texts are equal but differ in length.
constexpr unsigned kBloomFilter = 0x80000;

[[noreturn]] void FailLostTransaction() {
  Fail(3930, "The transaction was rolled back after an error of the database file.");
}

// A repeated write wins over a row that the rollback has brought back.
std::string Insisting(std::string sql) {
  if (sql.starts_with("INSERT ") || sql.starts_with("UPDATE ")) sql.insert(sql.find(' '), " OR REPLACE");
  return sql;
}

// A checkpoint copies the pages of the log into the database file and waits twice for the disk. With SQLite's
// thousand pages, a run of small transactions that each change the same hundred pages, such as a merge that
// commits each of its groups, copied them again at every tenth commit.
constexpr int kPagesBetweenCheckpoints = 8192;

// The row writes that a file keeps for the readers that ask which rows changed since they read.
constexpr std::size_t kKeptRowWrites = 4096;

std::uint64_t NextFileInstance() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// Unless told otherwise SQLite counts every allocation under a lock that all connections share; nothing here
// reads the counts. This must come before SQLite's first use, and does nothing after it.
void StopCountingAllocations() {
  [[maybe_unused]] static const int once = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

}  // namespace

DatabaseFile::DatabaseFile(std::string name, const QString& path, bool durable)
    : name_(std::move(name)), handle_(nullptr, sqlite3_close_v2), instance_(NextFileInstance()) {
  StopCountingAllocations();
  sqlite3* handle = nullptr;
  const int code =
      sqlite3_open_v2(QFile::encodeName(path), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  handle_.reset(handle);
  if (code != SQLITE_OK)
    Fail(4060, "Cannot open database \"" + name_ + "\": its file " + QFile::encodeName(path).toStdString() +
                   " cannot be opened (" + sqlite3_errstr(code) +
                   "). Check that it is there and that the user who runs the program may read and write it.");
  sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, handle, kBloomFilter);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);
  sqlite3_busy_timeout(handle, kReaderWaitMilliseconds);
  sqlite3_progress_handler(handle, kStepsBetweenCancelChecks, OnProgress, this);
  // Every table that the engine makes has row ids, and it writes none with REPLACE but where it repeats the
  // writes of others after a rollback, which forgets what was noted: SQLite tells of each row written.
  sqlite3_update_hook(handle, OnRowWritten, this);
  AddFunctions(handle);
  AddRowsTable(handle);
  Execute(durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
  Execute("PRAGMA cache_size = -32000");
  Execute("PRAGMA wal_autocheckpoint = " + std::to_string(kPagesBetweenCheckpoints));
  if (path.isEmpty()) {
    catalog_.Create();
    return;
  }
  Row mode;
  Prepare("PRAGMA journal_mode")->Run({}, &mode);
  logged_ = !mode.empty() && mode[0].bytes == "wal";
}

DatabaseFile::~DatabaseFile() = default;

// The log index begins with two copies of its header, which every commit writes: the second copy first,
// then the first. Two equal copies are so a whole header, and the first tells whether the index is set up.
bool DatabaseFile::ReadCommitMark(CommitMark& mark) const {
  constexpr int kIndexRegion = 32 * 1024;
  constexpr std::size_t kSetUpByte = 12;
  if (!logged_) return false;
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(handle_.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      !file->pMethods || file->pMethods->iVersion < 2 || !file->pMethods->xShmMap)
    return false;
  // The connection mapped the index when it opened the log; this only finds it.
  void volatile* region = nullptr;
  if (file->pMethods->xShmMap(file, 0, kIndexRegion, 0, &region) != SQLITE_OK || !region) return false;
  const auto* words = static_cast<const volatile std::uint32_t*>(region);
  CommitMark first;
  CommitMark second;
  for (std::size_t i = 0; i < first.size(); ++i) first[i] = words[i];
  std::atomic_thread_fence(std::memory_order_acquire);
  for (std::size_t i = 0; i < second.size(); ++i) second[i] = words[second.size() + i];
  unsigned char set_up = 0;
  std::memcpy(&set_up, reinterpret_cast<const unsigned char*>(first.data()) + kSetUpByte, 1);
  if (first != second || set_up == 0) return false;
  mark = first;
  return true;
}

// The file gets its name only when it is complete. A temporary file is owner-only, and SQLite gives its
// log the same permissions.
bool DatabaseFile::Create(const QString& path) {
  QTemporaryFile draft(path + ".XXXXXX");
  if (!draft.open()) Fail(5170, "Cannot create file '" + path.toStdString() + "'.");
  const QString draft_path = draft.fileName();
  draft.close();
  {
    DatabaseFile file({}, draft_path, false);
    file.catalog_.Create();
    file.Execute("PRAGMA journal_mode = WAL");
  }
  return QFile::rename(draft_path, path);
}

void DatabaseFile::RefuseUnfit(const QString& path) {
  const QFileInfo file(path);
  const std::string name = QFile::encodeName(path).toStdString();
  if (file.isDir())
    Fail(5170,
         "The database file " + name +
             " is a folder, not a file. Move the folder away, or put a copy of the file back in its place "
             "from a backup.");
  if (file.isFile() && file.size() == 0)
    Fail(824, "The database file " + name +
                  " is empty (0 bytes). Put back a copy of it from a backup; the files beside it are not "
                  "touched.");
}

// Interrupting a write would roll back the transactions of all sessions.
int DatabaseFile::OnProgress(void* file) {
  return !static_cast<DatabaseFile*>(file)->writing_ && Execution::IsCancelled();
}

void DatabaseFile::OnRowWritten(void* data, int operation, const char* database, const char* table,
                                long long row) {
  auto& file = *static_cast<DatabaseFile*>(data);
  if (std::strcmp(database, "main") != 0) return;
  if (operation == SQLITE_DELETE) file.deleted_ = true;
  auto known =
      std::ranges::find_if(file.written_tables_, [&](const std::string& name) { return name == table; });
  if (known == file.written_tables_.end()) known = file.written_tables_.insert(known, table);
  const RowWrite write{int(known - file.written_tables_.begin()), row};
  if (file.row_writes_.size() < kKeptRowWrites)
    file.row_writes_.push_back(write);
  else
    file.row_writes_[file.writes_noted_ % kKeptRowWrites] = write;
  ++file.writes_noted_;
}

// Reading SQLite's count takes a read of the file, with its locks, and a list read again after a save asks
// for it several times. As with the catalog's version, a read that begins after a commit sees it, so the
// count stays as it was read while the mark of the last commit stays as it was before the read. A read in a
// transaction sees the file as the transaction began, so it is neither kept nor answered from what is kept.
//
// A count is kept only from a read outside a transaction, so any transaction open now began after it was
// read; while the mark is the same no commit has come since, and such a transaction sees the same count.
std::int64_t DatabaseFile::OthersCommits() {
  const bool outside = sqlite3_txn_state(handle_.get(), nullptr) == SQLITE_TXN_NONE;
  CommitMark mark;
  const bool marked = ReadCommitMark(mark);
  if (marked && known_count_ && known_count_->mark == mark) return known_count_->others;
  Row version;
  Statement("PRAGMA data_version")->Run({}, &version);
  const std::int64_t others = version.empty() ? -1 : version[0].AsInteger();
  known_count_ = marked && outside ? std::optional(KnownCount{mark, others}) : std::nullopt;
  return others;
}

DatabaseFile::ChangeMark DatabaseFile::MarkChanges() {
  return {instance_, OthersCommits(), writes_noted_, rollbacks_, catalog_.Generation()};
}

std::optional<std::vector<std::int64_t>> DatabaseFile::RowsWrittenSince(
    const ChangeMark& mark, const std::string& table, const std::map<std::string, int>& unchanged) {
  const ChangeMark now = MarkChanges();
  if (mark.file != instance_ || mark.others < 0 || mark.others != now.others ||
      mark.generation != now.generation || mark.rollbacks != rollbacks_ ||
      writes_noted_ - mark.writes > std::min(row_writes_.size(), kKeptRowWrites))
    return std::nullopt;
  std::vector<std::int64_t> rows;
  for (std::uint64_t write = mark.writes; write < writes_noted_; ++write) {
    const RowWrite& noted = row_writes_[write % kKeptRowWrites];
    const std::string& name = written_tables_[noted.table];
    if (name == table)
      rows.push_back(noted.row);
    else if (unchanged.contains(name))
      return std::nullopt;
  }
  std::ranges::sort(rows);
  rows.erase(std::ranges::unique(rows).begin(), rows.end());
  return rows;
}

std::shared_ptr<Prepared> DatabaseFile::Prepare(std::string sql) {
  return std::make_shared<Prepared>(handle_.get(), std::move(sql));
}

int DatabaseFile::MostParameters() const {
  return sqlite3_limit(handle_.get(), SQLITE_LIMIT_VARIABLE_NUMBER, -1);
}

int DatabaseFile::MostFunctionArguments() const {
  return sqlite3_limit(handle_.get(), SQLITE_LIMIT_FUNCTION_ARG, -1);
}

std::shared_ptr<Prepared> DatabaseFile::Statement(const std::string& sql) {
  auto& statement = statements_[sql];
  if (!statement) statement = Prepare(sql);
  return statement;
}

void DatabaseFile::Run(Prepared& statement, std::span<const Value> parameters) {
  const QScopedValueRollback writing(writing_, true);
  statement.Run(parameters);
}

void DatabaseFile::Execute(const std::string& sql) { Run(*Prepare(sql)); }

bool DatabaseFile::SeesLastCommit() const {
  return sqlite3_txn_state(handle_.get(), nullptr) != SQLITE_TXN_READ;
}

void DatabaseFile::HoldReads() {
  ++held_reads_;
  ResumeHeldReads();
}

void DatabaseFile::ReleaseReads() {
  if (--held_reads_ == 0) EndHeldReads();
}

// BEGIN takes no lock: SQLite's read transaction begins with the first statement that reads.
void DatabaseFile::ResumeHeldReads() {
  // SQLite ends a transaction by itself after some errors.
  if (reads_shared_ && sqlite3_get_autocommit(handle_.get())) reads_shared_ = false;
  if (held_reads_ == 0 || reads_shared_ || !members_.empty() || !sqlite3_get_autocommit(handle_.get()))
    return;
  Run(*Statement("BEGIN"));
  reads_shared_ = true;
}

// A transaction that only read commits without writing to the disk. A statement that still reads keeps its
// read transaction until it is reset, as it would have outside this one.
void DatabaseFile::EndHeldReads() {
  if (!std::exchange(reads_shared_, false) || sqlite3_get_autocommit(handle_.get())) return;
  try {
    Run(*Statement("COMMIT"));
  } catch (const EDriverError&) {
    sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

bool DatabaseFile::TryBegin() {
  if (TakeWriteLockInHeldReads()) return true;
  EndHeldReads();
  sqlite3_busy_timeout(handle_.get(), 0);
  const ScopeExit restore([this] { sqlite3_busy_timeout(handle_.get(), kReaderWaitMilliseconds); });
  try {
    Run(*Statement("BEGIN IMMEDIATE"));
    return true;
  } catch (const EDriverError& error) {
    if (error.NativeError() != kLockTimeout) throw;
    return false;
  }
}

// SQLite has no statement that only takes the write lock inside a transaction, so one that writes nothing
// takes it. SQLite refuses it where another connection has committed since the shared read transaction began
// (SQLITE_BUSY_SNAPSHOT), or has the lock; the transaction then ends first, as before any write.
bool DatabaseFile::TakeWriteLockInHeldReads() {
  if (!reads_shared_ || sqlite3_get_autocommit(handle_.get())) return false;
  sqlite3_busy_timeout(handle_.get(), 0);
  const ScopeExit restore([this] { sqlite3_busy_timeout(handle_.get(), kReaderWaitMilliseconds); });
  try {
    Run(*Statement(R"(DELETE FROM "$identities" WHERE 0)"));
  } catch (const EDriverError&) {
    return false;
  }
  reads_shared_ = false;
  return true;
}

// SQLite ends a transaction by itself when the disk is full or fails.
void DatabaseFile::RequireTransaction() const {
  if (reads_shared_ || sqlite3_get_autocommit(handle_.get())) FailLostTransaction();
}

bool DatabaseFile::TryJoin(TransactionId transaction) {
  if (std::ranges::find(members_, transaction, &Member::transaction) == members_.end()) {
    const bool first = members_.empty();
    if (first && !TryBegin()) return false;
    try {
      RequireTransaction();
      if (first) Began();
      const std::string savepoint = first ? "first" : "t" + std::to_string(transaction);
      Run(first ? *Statement("SAVEPOINT first") : *Prepare("SAVEPOINT " + savepoint));
      members_.push_back({transaction, journal_.size(), savepoint});
    } catch (...) {
      if (first) Abandon();
      throw;
    }
  }
  writer_ = transaction;
  return true;
}

// Under the write lock the transaction sees the file's last commit, and the catalog knows it if that commit
// is the one that it last looked at. The row ids handed out before are still the last where that commit was
// this connection's own, which kept them.
void DatabaseFile::Began() {
  catalog_.RefreshAfterCommits();
  CommitMark mark;
  if (!row_ids_mark_ || !ReadCommitMark(mark) || mark != *row_ids_mark_) last_row_ids_.clear();
  row_ids_mark_.reset();
  writes_at_begin_ = writes_noted_;
  rollbacks_at_begin_ = rollbacks_;
  generation_at_begin_ = catalog_.Generation();
  deleted_ = false;
}

void DatabaseFile::Commit(TransactionId transaction) {
  const auto member = std::ranges::find(members_, transaction, &Member::transaction);
  const bool latest = member + 1 == members_.end();
  const std::string savepoint = member->savepoint;
  members_.erase(member);
  if (members_.empty()) return Finish();
  others_committed_ = true;
  RequireTransaction();
  if (latest) Execute("RELEASE " + savepoint);
}

void DatabaseFile::Rollback(TransactionId transaction) {
  kept_identities_.clear();
  // A transaction alone in the file is undone by SQLite's own rollback, which writes nothing back to the
  // disk, where going back to its savepoint and committing wrote the restored pages again and waited for
  // them.
  if (members_.size() == 1 && members_.front().transaction == transaction && !others_committed_) {
    members_.clear();
    Abandon();
    truncated_ = false;
    catalog_.Refresh();
    return;
  }
  try {
    RequireTransaction();
    UndoAndRepeatOthers(std::ranges::find(members_, transaction, &Member::transaction));
  } catch (const EDriverError&) {
    Abandon();  // the others learn of it when they write or commit
  }
  std::erase_if(members_, [&](const Member& member) { return member.transaction == transaction; });
  // What the rollback has brought back may have higher ids than those handed out since a TRUNCATE.
  if (truncated_) last_row_ids_.clear();
  if (members_.empty()) {
    sqlite3_get_autocommit(handle_.get()) ? Abandon() : Finish();
  }
  catalog_.Refresh();
}

void DatabaseFile::UndoAndRepeatOthers(std::vector<Member>::iterator leaving) {
  // A repeated write that replaces a row of another id is not told of.
  const ScopeExit forget([this] { ForgetWrites(); });
  Execute("ROLLBACK TO " + leaving->savepoint);
  std::vector<JournalEntry> undone(std::make_move_iterator(journal_.begin() + leaving->journal_start),
                                   std::make_move_iterator(journal_.end()));
  journal_.resize(leaving->journal_start);
  auto later = leaving + 1;
  std::map<std::string, std::shared_ptr<Prepared>> statements;
  Row parameters;
  for (std::size_t i = 0;; ++i) {
    for (; later != members_.end() && later->journal_start == leaving->journal_start + i; ++later) {
      Execute("SAVEPOINT " + later->savepoint);
      later->journal_start = journal_.size();
    }
    if (i == undone.size()) return;
    if (undone[i].transaction == leaving->transaction) continue;
    auto& statement = statements[undone[i].sql];
    if (!statement) statement = Prepare(Insisting(undone[i].sql));
    undone[i].parameters.Read(0, parameters);
    Run(*statement, parameters);
    journal_.push_back(std::move(undone[i]));
  }
}

void DatabaseFile::Finish() {
  // Where rows were only added, and nothing was undone, the highest row id of each table is the last that
  // was handed out.
  const bool ids_hold = !truncated_ && !deleted_ && rollbacks_ == rollbacks_at_begin_ &&
                        catalog_.Generation() == generation_at_begin_;
  std::map<std::string, std::int64_t> last_row_ids = std::exchange(last_row_ids_, {});
  truncated_ = false;
  others_committed_ = false;
  journal_.clear();
  kept_identities_.clear();
  // A row written leaves SQLite's pages changed, so that its commit writes to the log.
  const bool wrote = writes_noted_ != writes_at_begin_;
  try {
    RequireTransaction();
    CommitMark before;
    const bool marked = wrote && ReadCommitMark(before);
    Run(*Statement("COMMIT"));
    if (const auto after = marked ? NoteOwnCommit(before) : std::nullopt; after && ids_hold) {
      last_row_ids_ = std::move(last_row_ids);
      row_ids_mark_ = after;
    }
  } catch (...) {
    Abandon();
    throw;
  }
}

// A commit that writes to the log counts one change in its header. The mark before was read under the
// transaction's write lock; where the count after this commit is just one past it, no other connection has
// committed since, and what was known of the file still holds: the catalog, read again when the transaction
// began and kept by it, and the count of the others' commits, which a commit of this connection leaves alone.
std::optional<CommitMark> DatabaseFile::NoteOwnCommit(const CommitMark& before) {
  constexpr std::size_t kChangeCount = 2;
  CommitMark after;
  if (!ReadCommitMark(after) || after[kChangeCount] != before[kChangeCount] + 1) return std::nullopt;
  catalog_.LookedAfter(after);
  if (known_count_ && known_count_->mark == before) known_count_->mark = after;
  return after;
}

void DatabaseFile::Abandon() {
  reads_shared_ = false;
  row_ids_mark_.reset();
  if (!sqlite3_get_autocommit(handle_.get()))
    sqlite3_exec(handle_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  ForgetWrites();
  others_committed_ = false;
  journal_.clear();
  last_row_ids_.clear();
  kept_identities_.clear();
}

void DatabaseFile::Write(Prepared& statement, std::span<const Value> parameters) {
  RequireTransaction();
  Run(statement, parameters);
  if (members_.size() > 1) {
    journal_.push_back({writer_, statement.Sql()});
    journal_.back().parameters.Add(parameters);
  }
}

void DatabaseFile::Write(const std::string& sql) { Write(*Prepare(sql), {}); }

std::optional<std::int64_t> DatabaseFile::ChangeInPlace(Work run) {
  RequireTransaction();
  if (members_.size() > 1) return std::nullopt;
  const QScopedValueRollback writing(writing_, true);
  run();
  return sqlite3_changes64(handle_.get());
}

void DatabaseFile::Atomically(const std::function<void()>& work) {
  RequireTransaction();
  const std::size_t journal_size = journal_.size();
  Run(*Statement("SAVEPOINT work"));
  try {
    work();
  } catch (...) {
    if (sqlite3_get_autocommit(handle_.get())) throw;
    Execute("ROLLBACK TO work");
    ForgetWrites();
    Execute("RELEASE work");
    journal_.resize(journal_size);
    kept_identities_.clear();
    catalog_.Refresh();
    throw;
  }
  Run(*Statement("RELEASE work"));
}

std::int64_t& DatabaseFile::LastRowId(const Table& table) {
  if (const auto known = last_row_ids_.find(table.name); known != last_row_ids_.end()) return known->second;
  std::int64_t last = table.identity_seed - table.identity_step;
  Row row;
  Statement("SELECT max(_rowid_) FROM " + Quoted(table.name))->Run({}, &row);
  if (!row[0].IsNull()) last = std::max(last, row[0].integer);
  if (table.Identity() >= 0 && Statement(R"(SELECT last FROM "$identities" WHERE name = ?)")
                                   ->Run(Row{Value::Text(table.name)}, &row)) {
    last = std::max(last, row[0].integer);
  }
  return last_row_ids_[table.name] = last;
}

void DatabaseFile::KeepIdentity(const Table& table) {
  const std::int64_t last = LastRowId(table);
  // A transaction alone in the file that kept this identity already writes it once: the rows that its
  // deletes take away one after another leave it where it was. While others take part, each write is kept
  // in the journal that their rollbacks repeat.
  const bool alone = members_.size() <= 1;
  if (const auto kept = kept_identities_.find(table.name);
      alone && kept != kept_identities_.end() && kept->second == last) {
    return;
  }
  Write(*Statement(R"(REPLACE INTO "$identities" VALUES(?, ?))"),
        Row{Value::Text(table.name), Value::Integer(last)});
  if (alone) kept_identities_[table.name] = last;
}

void DatabaseFile::ResetIdentity(const std::string& table) {
  Write(*Statement(R"(DELETE FROM "$identities" WHERE name = ?)"), Row{Value::Text(table)});
  last_row_ids_.erase(table);
  kept_identities_.erase(table);
  truncated_ = true;
}

}  // namespace tsql
