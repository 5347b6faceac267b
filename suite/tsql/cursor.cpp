/*
 * Serves a query's rows one by one, from memory or straight from the running query. A live cursor
 * has its first row in `row_` once constructed, and Fetch brings the others until the end, the row
 * limit or an error drops the query. Complete and Park move what is left into `stored_`. Next
 * therefore answers the waiting row first, then stored rows, then a kept error, then the live
 * query.
 */
#include "suite/tsql/cursor.h"

#include "platform/database/row_cells.h"
#include "suite/tsql/server.h"

namespace tsql {

Cursor::Live::Live(Execution run, std::int64_t row_limit)
    : execution(std::move(run)),
      query(execution, execution.plan->queries[0]),
      rows_left(row_limit > 0 ? row_limit : -1) {}

Cursor::Cursor(std::shared_ptr<const std::vector<DbColumn>> columns, RowSet rows)
    : columns_(columns ? std::move(columns) : std::make_shared<std::vector<DbColumn>>()),
      stored_(std::move(rows)),
      row_(columns_->size()) {}

Cursor::Cursor(Execution execution, std::int64_t row_limit) : Cursor(execution.plan->columns) {
  // A reading cut short by SET ROWCOUNT leaves out rows that no write touched.
  if (row_limit <= 0) reads_ = execution.plan->reads;
  // This moves `execution` away, so its columns and reads are taken before.
  live_ = std::make_unique<Live>(std::move(execution), row_limit);
  first_waiting_ = Fetch(row_);
}

Cursor::~Cursor() {
  if (!workspace_) return;
  const std::scoped_lock lock(workspace_->mutex);
  Stop();
}

void Cursor::StayLive(std::shared_ptr<Workspace> workspace) {
  if (!live_) return;
  workspace_ = std::move(workspace);
  workspace_->live_cursor = this;
}

void Cursor::Stop() {
  live_.reset();
  // Another cursor may have become the live one since, and its entry must stay.
  if (workspace_ && workspace_->live_cursor == this) workspace_->live_cursor = nullptr;
}

bool Cursor::Fetch(Row& row) {
  if (!live_) return false;
  try {
    // A limit of 2 counts 2, 1, 0 and stops at the third call; without a limit the count starts at
    // -1 and moves away from 0.
    if (live_->rows_left-- != 0 && live_->query.Next(row)) return true;
  } catch (...) {
    Stop();
    throw;
  }
  Stop();
  return false;
}

std::size_t Cursor::Complete() {
  if (std::exchange(first_waiting_, false)) stored_.Add(row_);
  // Reads into a row of its own, as the reader may still be on the one in `row_`.
  for (Row row; Fetch(row);) stored_.Add(row);
  return stored_.Size();
}

void Cursor::Park() {
  try {
    Complete();
  } catch (...) {
    error_ = std::current_exception();
  }
}

bool Cursor::Next() {
  std::unique_lock<std::recursive_mutex> lock;
  if (workspace_) lock = std::unique_lock(workspace_->mutex);
  if (std::exchange(first_waiting_, false)) return true;
  if (next_stored_ < stored_.Size()) {
    stored_.Read(next_stored_++, row_);
    return true;
  }
  // Raised once, after the rows read before it; later calls find no query and answer false.
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  return Fetch(row_);
}

double Cursor::Real(int column) const {
  const tsql::Value& cell = row_[column];
  // Dates are held as integers, and their types are those from SqlType::Date on.
  const bool is_date = cell.kind == Value::Kind::Integer && (*columns_)[column].type >= SqlType::Date;
  return is_date ? ToDateTime(cell) : cell.AsReal();
}

QByteArrayView Cursor::Bytes(int column) const {
  const tsql::Value& cell = row_[column];
  return cell.HasBytes() ? QByteArrayView(cell.bytes.data(), qsizetype(cell.bytes.size())) : QByteArrayView();
}

// The class is final: the cells are read straight from the row, without a call through the interface.
void Cursor::ReadRow(RowStore& rows, int row) const { ReadRowCells(*this, *columns_, rows, row); }

TypedValue Cursor::Cell(int column) const {
  const DbColumn& described = (*columns_)[column];
  return {row_[column], {described.type, described.size, described.scale}};
}

std::shared_ptr<const DbMark> Cursor::TablesRead() const {
  return reads_ ? std::make_shared<ReadTables>(reads_) : nullptr;
}

}  // namespace tsql
