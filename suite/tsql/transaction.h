#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "suite/tsql/database_file.h"
#include "suite/tsql/work.h"

namespace tsql {

// A session's transaction: the one it began, or that of a single statement. It locks only the files that
// it writes to, and only from the first write on.
//
// A failed statement is taken back by writing the opposite of its rows. A savepoint for each statement would
// have SQLite copy every page that it touches.
class Transaction {
 public:
  // Called each time the transaction has ended.
  std::function<void()> OnEnd;

  // @@TRANCOUNT
  int Depth() const { return depth_; }
  bool IsActive() const { return depth_ > 0 || scopes_ > 0; }

  void Begin() { ++depth_; }
  void Commit();
  // Inside a statement, as in a trigger, it also fails that statement.
  void Rollback();

  // Runs a writing statement: it takes full effect or none.
  void Statement(Work work);
  // The same for several statements, between which an error may be caught.
  void Group(Work work);

  bool TryLock(const std::shared_ptr<DatabaseFile>& file);

  // Whether writes must be noted: otherwise a failure rolls back everything anyway.
  bool NeedsUndo() const { return depth_ > 0 || groups_ > 0; }
  void NoteUndo(DatabaseFile& file, const std::shared_ptr<Prepared>& statement,
                std::span<const Value> parameters);

 private:
  struct Undo {
    DatabaseFile* file;
    std::shared_ptr<Prepared> statement;
    RowSet rows;
  };

  void UndoFrom(std::size_t first);
  void End(bool commit);
  // Forgets every entry, keeping the memory of a few small ones' rows for the notes of the next statements:
  // most statements note a row or two, and each entry would allocate its rows anew.
  void ForgetUndo();

  TransactionId id_ = 0;
  int depth_ = 0;
  int scopes_ = 0;
  int groups_ = 0;
  bool doomed_ = false;
  std::vector<std::shared_ptr<DatabaseFile>> files_;
  // A deque, since a long transaction notes many entries, which a vector would copy each time it grows.
  std::deque<Undo> undo_;
  std::size_t sealed_undo_ = 0;  // entries before this belong to earlier statements
  std::vector<RowSet> spare_rows_;
};

}  // namespace tsql
