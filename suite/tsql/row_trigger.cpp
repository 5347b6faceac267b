#include "suite/tsql/row_trigger.h"

#include "suite/tsql/error.h"
#include "suite/tsql/routine_call.h"
#include "suite/tsql/utf8.h"

namespace tsql {
namespace {

class ChangedRow final : public SessionContextFor<RowChange> {
 public:
  ChangedRow(Session& session, const std::string& database, const Transition& transition,
             RowTriggerColumns& columns)
      : SessionContextFor(session, database), transition_(transition), columns_(columns) {}

  bool Next() override {
    if (next_ == std::max(transition_.inserted->Size(), transition_.deleted->Size())) return false;
    if (HasOld()) old_.Point(*transition_.deleted, next_);
    if (HasNew()) new_.Point(*transition_.inserted, next_);
    ++next_;
    return true;
  }

  bool HasOld() const override { return transition_.operation != Operation::Insert; }
  bool HasNew() const override { return transition_.operation != Operation::Delete; }
  QVariant Old(const char* column) const override { return Cell(old_, column); }
  QVariant New(const char* column) const override { return Cell(new_, column); }
  bool Updated(const char* column) const override { return transition_.Updated(Position(column)); }

 private:
  // The names are mostly the trigger's own literals, which come again for every row and every run of the
  // statement, mostly in the same order: the search begins after the name found last.
  int Position(const char* column) const {
    std::vector<RowTriggerColumns::Known>& known = columns_.known;
    for (std::size_t i = 0, count = known.size(); i < count; ++i) {
      const std::size_t at = (hint_ + i) % count;
      if (known[at].name == column && known[at].spelling == column) {
        hint_ = at + 1;
        return known[at].position;
      }
    }
    const int position = transition_.table->Position(KeyOf(std::string_view(column)));
    known.push_back({column, column, position});
    hint_ = known.size();
    return position;
  }

  QVariant Cell(RowOfSet& row, const char* column) const {
    const int position = Position(column);
    // An UPDATE read of its rows only the columns that its triggers name.
    if (!transition_.Holds(position))
      Unsupported(std::string("a row trigger reading the column ") + column + ", which it does not name");
    const Value* cell = row.Cell(position);
    return cell ? ToVariant(*cell, transition_.table->Columns()[position].type) : QVariant();
  }

  const Transition& transition_;
  RowTriggerColumns& columns_;
  mutable std::size_t hint_ = 0;
  std::size_t next_ = 0;
  // A trigger mostly reads few of the columns.
  mutable RowOfSet old_;
  mutable RowOfSet new_;
};

}  // namespace

void RunRowTrigger(Session& session, const std::string& database, const RowTrigger& trigger,
                   const Transition& transition, RowTriggerColumns& columns) {
  ChangedRow row(session, database, transition, columns);
  while (row.Next()) trigger.body(row);
}

}  // namespace tsql
