#pragma once

#include <atomic>

#include "suite/tsql/cursor.h"
#include "suite/tsql/server.h"
#include "suite/tsql/transaction.h"

namespace tsql {

struct Shape;

// What a batch gives back.
struct Outcome {
  bool wants_rows = false;
  std::unique_ptr<Cursor> rows;  // its first result set
  std::int64_t changed = 0;
};

// What SET statements change.
struct SessionOptions {
  std::int64_t lock_timeout = -1;
  std::int64_t row_limit = 0;
  int first_weekday = 7;
  bool no_exec = false;
  std::string identity_insert;  // the table
};

struct HeldLock {
  std::string resource;
  bool ends_with_transaction;
  std::shared_ptr<ApplicationLock> lock;
};

// A logical connection.
class Session final : public Connection {
 public:
  Session(std::shared_ptr<Server> server, std::string database, std::string application);
  ~Session() override;

  void Begin() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override { return transaction.Depth() > 0; }
  std::int64_t Execute(const QString& sql, const DbParameters& parameters) override;
  std::unique_ptr<DbCursor> Open(const QString& sql, const DbParameters& parameters) override;
  std::int64_t BulkInsert(const QString& table, const QStringList& columns,
                          const RowSupplier& next_row) override;
  void Cancel() override { cancelled_ = true; }
  std::shared_ptr<const DbMark> MarkWrites() override;
  std::optional<std::vector<std::int64_t>> RowsWrittenSince(const DbMark& moment, const DbMark& tables_read,
                                                            const QString& table) override;
  void HoldReads() override;
  void ReleaseReads() override;

  void ApplySchema(const std::vector<Script>& scripts) override;
  QStringList CheckSchema() override;
  QStringList TableNames() override;
  std::vector<CatalogColumn> ColumnsOf(const QString& name) override;

  // The rest is for the parts of the engine.

  Server& GetServer() const { return *server_; }
  const std::shared_ptr<Workspace>& GetWorkspace() const { return workspace_; }

  // Runs a batch, with its unqualified names in `in_database`.
  void Run(const QString& sql, const DbParameters& parameters, const std::string& in_database,
           Variables variables, Outcome& outcome);
  // Runs a routine or trigger, one level deeper.
  void Nested(Work work);
  bool IsNested() const { return depth_ > 0; }
  void ParkCursor();

  std::shared_ptr<DatabaseFile> File(const std::string& name);
  // Where an object of that name is or would be; nullptr if that database does not exist.
  std::shared_ptr<DatabaseFile> FileOf(const ObjectName& name, const std::string& in_database);
  // The same, but makes the database of temporary tables when it is the first.
  std::shared_ptr<DatabaseFile> FileForNew(const ObjectName& name, const std::string& in_database);
  // Looks for schema changes by others, once in each call from the client. Where the client holds reads,
  // those of the file are held from here on; `reads` false puts them off until the file is read (ReadFrom),
  // for a file that a plan only depends on, unless its catalog must be read again now.
  void Refresh(const std::shared_ptr<DatabaseFile>& file, bool reads = true);
  // Holds the reads of a file whose refresh put them off, before it is read.
  void ReadFrom(const std::shared_ptr<DatabaseFile>& file);
  PlanCache& PlansFor(const Frame& frame, bool with_temp_tables);
  // The memory of the arguments of the last call of a routine, which its next call takes: none when a call
  // of it is running.
  std::vector<TypedValue> TakeArguments(const Routine& routine);
  void KeepArguments(const Routine& routine, std::vector<TypedValue> arguments);

  // Takes the write lock until the transaction ends.
  void Lock(const std::shared_ptr<DatabaseFile>& file);
  // Tries again until `attempt` succeeds, the time is up or the statement is cancelled.
  void WaitFor(const std::function<bool()>& attempt, const std::string& what, std::int64_t milliseconds);
  bool IsCancelled() const { return cancelled_; }

  const std::string database;
  const std::string application;
  const int id;
  SessionOptions options;
  Transaction transaction;
  Value identity;
  std::int64_t row_count = 0;
  std::map<std::string, Value, std::less<>> context;
  std::vector<HeldLock> application_locks;
  std::vector<std::string> global_temp_tables;  // that end with this session
  const void* running_trigger = nullptr;

 private:
  class ClientCall;

  std::shared_ptr<DatabaseFile> FindFile(const std::string& name);
  void HoldReadsOf(const std::shared_ptr<DatabaseFile>& file);
  // Where a call fails.
  void EndHeldReads() noexcept;
  std::shared_ptr<const Batch> BatchOf(const std::function<const std::string&()>& text, Shape& shape);

  std::shared_ptr<Server> server_;
  std::shared_ptr<Workspace> workspace_;
  std::thread::id thread_;
  std::shared_ptr<DatabaseFile> temp_file_;
  std::map<std::string, PlanCache> temp_plans_;
  std::vector<const DatabaseFile*> refreshed_;
  // Those of them whose held reads were put off, and have not begun since.
  std::vector<const DatabaseFile*> reads_put_off_;
  std::atomic<bool> cancelled_ = false;
  int depth_ = 0;
  int client_calls_ = 0;
  // HoldReads less ReleaseReads, and the files whose reads this session holds meanwhile.
  int held_reads_ = 0;
  std::vector<std::shared_ptr<DatabaseFile>> held_files_;
  // The memory of the last long text, in bytes, and of the values of its slots: tens of megabytes that would
  // otherwise be mapped anew for the next. A shorter text lets it go.
  std::string long_text_;
  std::vector<TypedValue> long_values_;
  std::vector<std::pair<const Routine*, std::vector<TypedValue>>> kept_arguments_;
};

}  // namespace tsql
