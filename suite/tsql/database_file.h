#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "suite/tsql/catalog.h"
#include "suite/tsql/prepared.h"
#include "suite/tsql/row_set.h"
#include "suite/tsql/work.h"

namespace tsql {

using TransactionId = std::uint64_t;

// One SQLite connection, shared by all the sessions of a thread so that none waits for another.
//
// Their transactions join one SQLite transaction, each at a savepoint of its own, and the last to leave
// commits it. While several take part, their writes are noted in a journal: a rollback goes back to its
// savepoint and then repeats the writes of the others.
class DatabaseFile {
 public:
  // An empty path makes a private database that ends with this object.
  DatabaseFile(std::string name, const QString& path, bool durable);
  ~DatabaseFile();
  DatabaseFile(const DatabaseFile&) = delete;

  // Answers false, and leaves the file alone, if it exists.
  static bool Create(const QString& path);
  // Raises where what is at the path cannot be a database: a folder, or a file of no bytes, which no
  // database leaves behind. Either is named, with what its owner can do.
  static void RefuseUnfit(const QString& path);

  const std::string& Name() const { return name_; }
  Catalog& GetCatalog() { return catalog_; }

  std::shared_ptr<Prepared> Prepare(std::string sql);
  // How many parameters a statement may have, and how many arguments a function in it.
  int MostParameters() const;
  int MostFunctionArguments() const;
  // The same, but kept for as long as the file is open.
  std::shared_ptr<Prepared> Statement(const std::string& sql);
  // For what changes no data, and so needs no journal.
  void Execute(const std::string& sql);

  // The mark of the file's last commit. False where the file keeps no log index in shared memory, or while a
  // commit is changing it.
  bool ReadCommitMark(CommitMark& mark) const;

  bool IsLocked() const { return !members_.empty(); }
  // Whether a read now sees the file's last commit: outside a transaction the next read begins at it, and
  // under the write lock none can come after it; a read transaction of its own may be older.
  bool SeesLastCommit() const;

  // Between HoldReads and its ReleaseReads the reads outside a write transaction share one SQLite read
  // transaction, which begins with the first of them: the file's locks are taken once, and every read sees
  // the file as that one did, as the parts of one statement do. A write takes the write lock in it where
  // no other connection has committed since it began; one that has fallen behind another's commit cannot
  // become a write, and the write ends it before it takes the lock.
  void HoldReads();
  void ReleaseReads();
  // Begins the shared read transaction again where reads are held and none is open: after a write, or an
  // error that ended it.
  void ResumeHeldReads();
  // Ends the shared read transaction now; the reads held after it begin another.
  void EndHeldReads();
  // Takes the write lock, or answers false if another thread or process has it. The writes that follow
  // belong to this transaction.
  bool TryJoin(TransactionId transaction);
  void Commit(TransactionId transaction);
  void Rollback(TransactionId transaction);

  void Write(Prepared& statement, std::span<const Value> parameters);
  void Write(const std::string& sql);
  // Runs a statement (`run`) that changes rows where it finds them, and answers how many it changed. While
  // other transactions take part it runs nothing and answers nullopt: their journal repeats only writes by
  // row id.
  std::optional<std::int64_t> ChangeInPlace(Work run);
  // Undoes the writes of `work` if it throws.
  void Atomically(const std::function<void()>& work);

  // What this connection has seen of the file at one moment, for telling later which rows have been written
  // since: SQLite's count of the commits of other connections, and how many row writes of its own the file
  // has noted.
  struct ChangeMark {
    std::uint64_t file = 0;  // differs for every file opened in the process
    std::int64_t others = 0;
    std::uint64_t writes = 0;
    std::uint64_t rollbacks = 0;
    int generation = 0;
  };
  ChangeMark MarkChanges();
  // The row ids of `table` written since the mark, as far as the file can tell that no row of the other
  // tables in `unchanged` was written; nullopt where it cannot tell.
  std::optional<std::vector<std::int64_t>> RowsWrittenSince(const ChangeMark& mark, const std::string& table,
                                                            const std::map<std::string, int>& unchanged);

  // Row ids are handed out here, so that none is used twice in a transaction; that of a table with an
  // identity column is the identity. Ask before deleting rows, too.
  std::int64_t& LastRowId(const Table& table);
  // Remembers the last identity, for when the row that has it is gone.
  void KeepIdentity(const Table& table);
  void ResetIdentity(const std::string& table);

 private:
  struct Member {
    TransactionId transaction;
    std::size_t journal_start;
    std::string savepoint;
  };
  struct JournalEntry {
    TransactionId transaction;
    std::string sql;
    RowSet parameters;
  };

  static int OnProgress(void* file);
  static void OnRowWritten(void* file, int operation, const char* database, const char* table, long long row);
  void Run(Prepared& statement, std::span<const Value> parameters = {});
  bool TryBegin();
  // Makes the shared read transaction the write transaction where it still sees the file's last commit.
  bool TakeWriteLockInHeldReads();
  void RequireTransaction() const;
  void UndoAndRepeatOthers(std::vector<Member>::iterator leaving);
  // What the first of the transactions that share SQLite's notes when it has the write lock.
  void Began();
  void Finish();
  // The mark after this connection's own commit where no other came after the mark before it, so that
  // what it knew of the file holds.
  std::optional<CommitMark> NoteOwnCommit(const CommitMark& before);
  void Abandon();
  // A rollback brings back rows without telling of them, so marks from before it cannot be answered.
  void ForgetWrites() {
    ++rollbacks_;
    known_count_.reset();
  }
  // SQLite's count of the commits of other connections (PRAGMA data_version), -1 where it gives none.
  std::int64_t OthersCommits();

  std::string name_;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle_;
  std::unordered_map<std::string, std::shared_ptr<Prepared>> statements_;
  Catalog catalog_{*this};
  std::vector<Member> members_;
  std::vector<JournalEntry> journal_;
  std::map<std::string, std::int64_t> last_row_ids_;
  // The mark of the commit that kept last_row_ids_ beyond its transaction.
  std::optional<CommitMark> row_ids_mark_;
  // The identities that this transaction wrote to "$identities", as they stand there.
  std::map<std::string, std::int64_t> kept_identities_;
  TransactionId writer_ = 0;
  bool writing_ = false;
  bool truncated_ = false;
  // Whether a transaction that shared SQLite's has committed into it, so that its writes outlive the others.
  bool others_committed_ = false;
  // The file keeps a write-ahead log, which it opened at its first read.
  bool logged_ = false;
  // How many callers hold the reads, and whether the SQLite transaction that they share is open.
  int held_reads_ = 0;
  bool reads_shared_ = false;

  // The latest row writes, kept in turn: the table's place in written_tables_ and the row id.
  struct RowWrite {
    int table;
    std::int64_t row;
  };
  const std::uint64_t instance_;
  std::vector<RowWrite> row_writes_;
  std::vector<std::string> written_tables_;
  std::uint64_t writes_noted_ = 0;
  std::uint64_t rollbacks_ = 0;
  // writes_noted_, rollbacks_ and the catalog's generation when SQLite's transaction began, and whether
  // a row was deleted since.
  std::uint64_t writes_at_begin_ = 0;
  std::uint64_t rollbacks_at_begin_ = 0;
  int generation_at_begin_ = 0;
  bool deleted_ = false;
  // The count of others' commits as a read outside a transaction found it, and the mark of the last commit
  // from before that read.
  struct KnownCount {
    CommitMark mark;
    std::int64_t others;
  };
  std::optional<KnownCount> known_count_;
};

}  // namespace tsql
