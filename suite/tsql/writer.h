#pragma once

#include "suite/tsql/session.h"

namespace tsql {

// Carries out one INSERT, UPDATE or DELETE: converts and checks each row, stores it, and then runs the
// constraints and triggers. The caller has opened the statement's scope and holds the lock.
class Writer {
 public:
  Writer(Execution& execution, const Write& write);

  // Both answer the number of rows.
  std::int64_t Run();
  std::int64_t InsertSupplied(const DbConnection::RowSupplier& next_row);

 private:
  void CheckIdentityInsert() const;
  void InsertValues();
  void InsertSelected();
  void Insert(std::vector<TypedValue>& values);
  // Puts each of `count` values into the row, as put_value(row, i, position).
  template <class PutValue>
  void Insert(std::size_t count, const PutValue& put_value);
  void UpdateOrDelete();
  // An UPDATE that SQLite runs as it stands; false when it cannot now.
  bool UpdateInPlace();
  // The same for a DELETE.
  bool DeleteInPlace();
  // After a DELETE: the identity goes on from where it was, or starts again after a TRUNCATE.
  void KeepIdentity();
  void Update(std::vector<TypedValue> values, Row& row);
  void KeepForTriggers(RowSet& rows, const Row& row) const;
  void WritePending();
  // nullptr when a statement may not have that many parameters.
  Prepared* UpdateBlock() const;
  void WriteUpdated(std::span<const Value> after, std::span<const Value> before);
  void Delete(const Row& row);

  bool HasRoom() const;
  // A TypedValue, taken where it is given as an rvalue.
  template <class Given>
  void Put(Row& row, int position, Given&& value) const;
  void RequireValue(const Row& row, int position) const;
  [[noreturn]] void FailNull(const Column& column) const;
  void StoreNew(const Row& row);
  void Remove(const Row& row);
  void NoteUndo(const std::shared_ptr<Prepared>& statement, std::span<const Value> parameters);
  [[noreturn]] void FailDuplicate(const EDriverError& error, const Row& row) const;
  void RunTriggers();
  bool HasParent(const Trigger& trigger, std::span<const TypedValue> key);
  void RunTrigger(const void* trigger, Work body);

  Execution& execution_;
  Session& session_;
  const Write& write_;
  const WritePlan& plan_;
  const Table& table_;
  bool has_triggers_;
  bool gives_identity_;
  Transition transition_;
  // Updated rows whose new key another row of the statement still held.
  std::vector<Row> displaced_;
  // Updated rows not yet written: the values that the statement sets, then the row id, for each; and the
  // same with the values that they had.
  std::vector<Value> pending_after_;
  std::vector<Value> pending_before_;
  std::size_t pending_ = 0;
  // Where an UPDATE's query read each row whole for the triggers: the row that is being written, as the query
  // packed it (the beginnings of its cells, then its end), and the columns that the statement sets, in their
  // order in the table.
  struct PackedRow {
    const RowSet* from = nullptr;
    std::span<const std::size_t> starts;
  };
  PackedRow packed_row_;
  std::vector<std::size_t> cell_starts_;
  std::vector<int> set_positions_;
  Value identity_;
  std::int64_t count_ = 0;
  // For the constraints that check the one row that the statement wrote: the row, its values that they
  // read, and the key that the parent is looked up by.
  RowOfSet written_row_;
  std::vector<TypedValue> row_values_;
  Row probe_key_;
};

}  // namespace tsql
