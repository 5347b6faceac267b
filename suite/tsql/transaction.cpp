/*
 * Runs statements so that each takes effect wholly or not at all, and ends the transaction in the
 * files it has joined. Depth counts the open BEGINs and scopes the statements now running, one
 * inside another; the transaction is active while either is above zero. Writes join files through
 * TryLock and leave their opposites through NoteUndo. Statement then either replays these
 * backwards or leaves everything to End, which commits or rolls back each file.
 */
#include "suite/tsql/transaction.h"

#include <atomic>

#include "platform/base/scope_exit.h"
#include "suite/tsql/error.h"

namespace tsql {
namespace {

[[noreturn]] void FailEnded() {
  Fail(3609, "The transaction ended in the trigger. The batch has been aborted.");
}

}  // namespace

void Transaction::Commit() {
  if (depth_ == 0) Fail(3902, "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.");
  --depth_;
  // At depth 2 a COMMIT merely lowers the count. Inside a statement even the last one ends nothing
  // yet: the outermost Statement does that.
  if (!IsActive()) End(true);
}

void Transaction::Rollback() {
  if (!IsActive()) Fail(3903, "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.");
  depth_ = 0;
  if (scopes_ == 0) return End(false);
  // The statement is still running, so the files are rolled back later, by the outermost
  // Statement. The mark outlasts the exception, which the work might catch.
  doomed_ = true;
  FailEnded();
}

void Transaction::Statement(Work work) {
  const std::size_t first_undo = sealed_undo_ = undo_.size();
  try {
    const QScopedValueRollback scope(scopes_, scopes_ + 1);
    work();
    if (doomed_) FailEnded();
  } catch (...) {
    // The scope count is already restored here, so 0 means the outermost statement. With depth 0
    // that one needs no undoing, because End rolls back everything.
    if (!doomed_ && IsActive()) UndoFrom(first_undo);
    if (scopes_ == 0 && (doomed_ || depth_ == 0)) End(false);
    throw;
  }
  // The enclosing statement may still fail and then needs these entries too.
  if (scopes_ > 0) return;
  ForgetUndo();
  if (depth_ == 0) End(true);
}

void Transaction::Group(Work work) {
  // Makes NeedsUndo true even without a BEGIN, since one statement may fail, be caught, and have
  // to be taken back alone.
  const QScopedValueRollback group(groups_, groups_ + 1);
  Statement(work);
}

bool Transaction::TryLock(const std::shared_ptr<DatabaseFile>& file) {
  static std::atomic<TransactionId> last_id;
  if (id_ == 0) id_ = ++last_id;
  if (!file->TryJoin(id_)) return false;
  if (std::ranges::find(files_, file) == files_.end()) files_.push_back(file);
  return true;
}

void Transaction::NoteUndo(DatabaseFile& file, const std::shared_ptr<Prepared>& statement,
                           std::span<const Value> parameters) {
  // Successive rows for the same prepared statement share an entry: three rows in a row make one
  // entry of three. Another statement between them starts a new entry, which keeps the order.
  if (undo_.size() <= sealed_undo_ || undo_.back().statement != statement) {
    RowSet rows;
    if (!spare_rows_.empty()) {
      rows = std::move(spare_rows_.back());
      spare_rows_.pop_back();
    }
    undo_.push_back({&file, statement, std::move(rows)});
  }
  undo_.back().rows.Add(parameters);
}

void Transaction::ForgetUndo() {
  constexpr std::size_t kSpareRows = 4, kLargestSpare = 1024;
  for (Undo& undo : undo_) {
    if (spare_rows_.size() == kSpareRows) break;
    if (undo.rows.Capacity() > kLargestSpare) continue;
    undo.rows.Clear();
    spare_rows_.push_back(std::move(undo.rows));
  }
  undo_.clear();
}

void Transaction::UndoFrom(std::size_t first) {
  try {
    // Entries and their rows are replayed last to first, so that each write meets the state it was
    // noted in.
    for (Row row; undo_.size() > first; undo_.pop_back()) {
      const Undo& undo = undo_.back();
      undo.file->TryJoin(id_);
      for (std::size_t i = undo.rows.Size(); i-- > 0;) {
        undo.rows.Read(i, row);
        undo.file->Write(*undo.statement, row);
      }
    }
  } catch (const EDriverError&) {
    doomed_ = true;  // half a statement must not be committed
  }
}

void Transaction::End(bool commit) {
  const TransactionId id = std::exchange(id_, 0);
  depth_ = 0;
  doomed_ = false;
  ForgetUndo();
  std::exception_ptr failure;
  for (const auto& file : std::exchange(files_, {})) {
    try {
      // After a failed commit the remaining files are rolled back. The loop goes on, so each
      // joined file gets its call, and the first failure is rethrown after OnEnd.
      commit && !failure ? file->Commit(id) : file->Rollback(id);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  OnEnd();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tsql
