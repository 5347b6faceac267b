#pragma once

#include <exception>

#include "suite/tsql/execution.h"

namespace tsql {

struct Workspace;

// What a cursor tells of the tables that its statement read.
struct ReadTables final : DbMark {
  explicit ReadTables(std::shared_ptr<const Plan::Reads> read) : reads(std::move(read)) {}
  std::shared_ptr<const Plan::Reads> reads;
};

// Reads straight from SQLite until another statement starts on its thread. It is then parked: the rest of
// its rows move to memory, so that it holds no old snapshot and does not see later writes.
class Cursor final : public DbCursor {
 public:
  // Over rows that are at hand.
  explicit Cursor(std::shared_ptr<const std::vector<DbColumn>> columns = nullptr, RowSet rows = {});
  // Over the plan's query, of which the first row is read at once. A limit of 0 is none.
  Cursor(Execution execution, std::int64_t row_limit);
  ~Cursor() override;

  // Leaves the query running, as the one live cursor of the workspace.
  void StayLive(std::shared_ptr<Workspace> workspace);
  // An error is kept until the reader gets to it.
  void Park();
  // Reads all rows now, and answers their number.
  std::size_t Complete();

  const std::vector<DbColumn>& Columns() const override { return *columns_; }
  std::shared_ptr<const std::vector<DbColumn>> SharedColumns() const override { return columns_; }
  bool Next() override;
  bool IsNull(int column) const override { return row_[column].IsNull(); }
  std::int64_t Integer(int column) const override { return row_[column].AsInteger(); }
  double Real(int column) const override;
  QByteArrayView Bytes(int column) const override;
  void ReadRow(RowStore& rows, int row) const override;

  TypedValue Cell(int column) const;
  std::shared_ptr<const DbMark> TablesRead() const override;

 private:
  struct Live {
    Live(Execution run, std::int64_t row_limit);

    Execution execution;
    RunningQuery query;
    std::int64_t rows_left;
  };

  bool Fetch(Row& row);
  void Stop();

  std::shared_ptr<const std::vector<DbColumn>> columns_;
  std::shared_ptr<const Plan::Reads> reads_;
  std::shared_ptr<Workspace> workspace_;
  std::unique_ptr<Live> live_;
  RowSet stored_;
  std::size_t next_stored_ = 0;
  std::exception_ptr error_;
  Row row_;
  // The first row, read when the query started, is in `row_` until the first Next.
  bool first_waiting_ = false;
};

}  // namespace tsql
