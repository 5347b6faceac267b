/*
 * Turns a table's records into the rows that a grid shows. Arrange runs the whole chain: it
 * filters the records, sorts them, finds the groups in the sorted order and lists the rows. Groups
 * refer to stretches of the sorted records, so they are valid only until the next Arrange. Folding
 * and details change nothing but the list of rows, which is why they call ListRows alone.
 */
#include "controls/grids/grid_rows.h"

#include <cmath>
#include <numeric>
#include <ranges>
#include <string_view>

#include "controls/grids/grid_cells.h"
#include "platform/base/text.h"

namespace {

// Each key has its record's former place, which settles ties and so makes the faster unstable sort stable.
template <typename Key, typename Compare>
void Reorder(std::vector<int>& records, std::vector<Key>& keys, bool descending, Compare compare) {
  // Descending turns the comparison round but not the tie-break, so equal records keep their
  // former order in both directions. Arrange relies on this when it sorts by one key after
  // another.
  std::sort(keys.begin(), keys.end(), [&](const Key& left, const Key& right) {
    const int order = compare(left, right);
    if (order == 0) return left.place < right.place;
    return (order < 0) != descending;
  });
  std::vector<int> sorted;
  sorted.reserve(records.size());
  for (const Key& key : keys) sorted.push_back(records[key.place]);
  records = std::move(sorted);
}

void SortByMagnitude(const GridCells& cells, SortKey by, std::vector<int>& records) {
  struct Key {
    double value;
    int place;
  };
  std::vector<Key> keys;
  keys.reserve(records.size());
  // A record without a magnitude counts as minus infinity: it comes first in ascending order and
  // last in descending order.
  for (int place = 0; place < std::ssize(records); ++place)
    keys.push_back({cells.Magnitude(records[place], by.column).value_or(-HUGE_VAL), place});
  Reorder(records, keys, by.descending, [](const Key& left, const Key& right) {
    return (left.value > right.value) - (left.value < right.value);
  });
}

// Texts become runs of sort weights in one pool. The first four also lie in the key, where they decide most
// comparisons without a trip to the pool.
void SortByText(const GridCells& cells, SortKey by, std::vector<int>& records) {
  constexpr int kHeadLetters = 4;
  struct Key {
    quint64 head;
    size_t start;
    int length;
    int place;
  };
  std::u16string pool;
  std::vector<Key> keys;
  keys.reserve(records.size());
  for (int place = 0; place < std::ssize(records); ++place) {
    const QString text = cells.Text(records[place], by.column);
    // The key holds an offset into the pool, not a pointer, because the pool may move in memory
    // while it grows.
    Key key{0, pool.size(), static_cast<int>(text.size()), place};
    for (const QChar letter : text) pool.push_back(TurkishSortWeight(letter));
    // Four weights of 16 bits fill the 64-bit head, the first letter highest, so comparing two
    // numbers compares four letters. Missing letters count as 0: the weights 5 and 7 alone give
    // 0x0005000700000000.
    for (int i = 0; i < kHeadLetters; ++i)
      key.head = key.head << 16 | (i < key.length ? pool[key.start + i] : 0);
    keys.push_back(key);
  }
  Reorder(records, keys, by.descending, [weights = pool.data()](const Key& left, const Key& right) {
    if (left.head != right.head) return left.head < right.head ? -1 : 1;
    // Reached only with equal heads; the full runs then decide, including texts that differ in
    // length.
    return std::u16string_view(weights + left.start, left.length)
        .compare(std::u16string_view(weights + right.start, right.length));
  });
}

// Group columns come first, so that records of one group end up side by side, and each takes its
// direction from the sort if it is there. Groups {2} with a sort of 1 ascending and 2 descending
// give 2 descending, then 1 ascending.
std::vector<SortKey> KeysOf(const GridArrangement& arrangement) {
  std::vector<SortKey> keys;
  for (const int column : arrangement.groups) {
    const auto sorted = std::ranges::find(arrangement.sort, column, &SortKey::column);
    keys.push_back({column, sorted != arrangement.sort.end() && sorted->descending});
  }
  for (const SortKey& key : arrangement.sort)
    if (std::ranges::count(arrangement.groups, key.column) == 0) keys.push_back(key);
  return keys;
}

}  // namespace

void SortRecords(const GridCells& cells, SortKey key, std::vector<int>& records) {
  if (cells.HasMagnitude(key.column))
    SortByMagnitude(cells, key, records);
  else
    SortByText(cells, key, records);
}

bool GridArrangement::DependsOn(int column) const {
  // Find text makes the answer true for every column, whether or not that column is among those
  // searched.
  return !find.isEmpty() || filters.contains(column) || std::ranges::count(groups, column) > 0 ||
         std::ranges::count(sort, column, &SortKey::column) > 0;
}

void GridRows::Arrange(const GridArrangement& arrangement) {
  Filter(arrangement);
  const std::vector<SortKey> keys = KeysOf(arrangement);
  // The least important key is sorted first. Each later sort keeps the order of equal records, so
  // the first key ends up deciding and the others settle its ties.
  for (const SortKey& key : keys | std::views::reverse) SortRecords(cells_, key, records_);
  groups_.clear();
  group_levels_ = static_cast<int>(arrangement.groups.size());
  FindGroups(arrangement.groups, 0, 0, static_cast<int>(records_.size()), {});
  // Summaries are stored by group index, and the indexes have just been given out anew.
  ForgetSummaries();
  ListRows();
}

void GridRows::Filter(const GridArrangement& arrangement) {
  // Each run starts again from all records in their natural order, so nothing is left of an
  // earlier filter or sort.
  records_.resize(cells_.RecordCount());
  std::iota(records_.begin(), records_.end(), 0);
  const auto keep = [this](const RecordTest& test) {
    std::erase_if(records_, [&](int record) { return !test(record); });
  };
  for (const auto& [column, filter] : arrangement.filters) keep(CompileFilter(cells_, column, filter));
  if (!arrangement.find.trimmed().isEmpty())
    keep(CompileFind(cells_, arrangement.find_columns, arrangement.find));
}

// A group is a run of neighbours with the same text, which is why the records must be sorted by
// these columns beforehand. The texts A A B B B give one group of 2 from place 0 and one of 3 from
// place 2. Each group is stored just before its subgroups, an order that ListRows needs.
void GridRows::FindGroups(const std::vector<int>& columns, int level, int first, int count,
                          const QString& path) {
  if (level == std::ssize(columns)) return;
  const int column = columns[level];
  for (int start = first, end = first; start < first + count; start = end) {
    const QString text = cells_.Text(records_[start], column);
    while (++end < first + count && SameTurkish(cells_.Text(records_[end], column), text)) {
    }
    // The path names a group by its own text and those above it. Folding is remembered by path, so
    // it survives a new arrangement in which the indexes differ.
    const QString own_path = path + '\n' + text;
    groups_.push_back({level, column, start, end - start, text, own_path});
    FindGroups(columns, level + 1, start, end - start, own_path);
  }
}

void GridRows::ListRows() {
  rows_.clear();
  if (Plain()) return;
  const auto list_records = [this](std::span<const int> records) {
    for (const int record : records) {
      rows_.push_back({Kind::kRecord, record});
      if (open_details_.contains(record)) rows_.push_back({Kind::kDetail, record});
    }
  };
  if (groups_.empty()) return list_records(records_);

  int folded_until = 0;
  for (int index = 0; index < std::ssize(groups_); ++index) {
    const Group& group = groups_[index];
    // Skips the subgroups of a folded group. If the group over places 0 to 9 is folded, a subgroup
    // starting at 3 is passed over, and the next group, starting at 10, is listed again.
    if (group.first < folded_until) continue;
    rows_.push_back({Kind::kGroup, index});
    if (!IsExpanded(index))
      folded_until = group.first + group.count;
    else if (group.level == group_levels_ - 1)
      list_records(Records().subspan(group.first, group.count));
  }
}

int GridRows::Count() const { return static_cast<int>(Plain() ? records_.size() : rows_.size()); }

GridRows::Row GridRows::At(int row) const { return Plain() ? Row{Kind::kRecord, records_[row]} : rows_[row]; }

int GridRows::RecordAt(int row) const {
  // A row out of range gives -1, as do group and detail rows, which are not records.
  if (row < 0 || row >= Count()) return -1;
  const Row found = At(row);
  return found.kind == Kind::kRecord ? found.index : -1;
}

int GridRows::RowOf(int record) const {
  if (record < 0) return -1;
  // Without filter, sort or groups, record n stands in row n, so this guess saves the search. A
  // record that is filtered out or inside a folded group gives -1 at the end.
  if (RecordAt(record) == record) return record;
  for (int row = 0, count = Count(); row < count; ++row)
    if (RecordAt(row) == record) return row;
  return -1;
}

bool GridRows::IsExpanded(int group) const {
  // toggled_ holds the exceptions to the default: with groups expanded by default, a path in it
  // means folded, and the other way round.
  return expanded_by_default_ != toggled_.contains(groups_[group].path);
}

void GridRows::SetExpanded(int group, bool expanded) {
  if (expanded == expanded_by_default_)
    toggled_.remove(groups_[group].path);
  else
    toggled_.insert(groups_[group].path);
  ListRows();
}

void GridRows::SetAllExpanded(bool expanded) {
  // The new default applies to every group, so the old exceptions have to go, or those groups
  // would show the opposite.
  expanded_by_default_ = expanded;
  toggled_.clear();
  ListRows();
}

bool GridRows::Reveal(int record) {
  if (groups_.empty()) return false;
  // A record that is filtered out gets the place past the end, which lies in no group, so nothing
  // is unfolded.
  const auto place = std::ranges::find(records_, record) - records_.begin();
  bool unfolded = false;
  for (int index = 0; index < std::ssize(groups_); ++index) {
    const Group& group = groups_[index];
    if (place < group.first || place >= group.first + group.count || IsExpanded(index)) continue;
    // This rebuilds the rows but not groups_, so the loop can go on. Outer groups come before
    // inner ones, and all that enclose the record are opened.
    SetExpanded(index, true);
    unfolded = true;
  }
  return unfolded;
}

void GridRows::SetDetailsOpen(int record, bool open) {
  if (open)
    open_details_.insert(record);
  else
    open_details_.remove(record);
  ListRows();
}

void GridRows::CloseDetails() {
  if (open_details_.isEmpty()) return;
  open_details_.clear();
  ListRows();
}

QVariant GridRows::Summary(int group, int column) const {
  // A column without a footer is answered before the cache is touched.
  if (cells_.columns[column].FooterKind == fkNone) return {};
  // A negative group stands for all the records. The key does not hold the footer kind, so a value
  // stays as first computed until ForgetSummaries drops it.
  const auto known = summaries_.constFind({group, column});
  if (known != summaries_.constEnd()) return *known;
  const auto records = group < 0 ? Records() : Records().subspan(groups_[group].first, groups_[group].count);
  return summaries_[{group, column}] = cells_.Summary(column, records);
}
