#pragma once

#include <QHash>
#include <QSet>
#include <QVariant>
#include <map>
#include <span>
#include <vector>

#include "controls/grids/grid_filter.h"

struct SortKey {
  int column = 0;
  bool descending = false;

  bool operator==(const SortKey&) const = default;
};

// Which records a grid shows, and in what order.
struct GridArrangement {
  std::vector<SortKey> sort;
  std::vector<int> groups;  // the outermost first; a sort key on such a column gives its direction
  std::map<int, ColumnFilter> filters;
  QString find;
  std::vector<int> find_columns;

  bool Filters() const { return !filters.empty() || !find.trimmed().isEmpty(); }
  // Whether a changed cell of the column can move or hide its record.
  bool DependsOn(int column) const;
};

// The rows of a grid: its records filtered, sorted and grouped. It knows no widget.
class GridRows {
 public:
  enum class Kind { kRecord, kGroup, kDetail };

  struct Row {
    Kind kind;
    int index;  // of the record, the group, or the record whose details these are
  };

  struct Group {
    int level;
    int column;
    int first;  // its records are a run of Records()
    int count;
    QString text;
    QString path;  // its text and those of the groups around it
  };

  explicit GridRows(const GridCells& cells) : cells_(cells) {}

  void Arrange(const GridArrangement& arrangement);

  int Count() const;
  Row At(int row) const;
  // -1 for a row that is no record, and for a record that is filtered out or folded away.
  int RecordAt(int row) const;
  int RowOf(int record) const;

  // The records that pass the filters, in their order, folded or not.
  std::span<const int> Records() const { return records_; }
  // Each group before those inside it.
  const std::vector<Group>& Groups() const { return groups_; }

  bool IsExpanded(int group) const;
  void SetExpanded(int group, bool expanded);
  void SetAllExpanded(bool expanded);
  // Unfolds the groups around the record; false when none was folded.
  bool Reveal(int record);

  const QSet<int>& OpenDetails() const { return open_details_; }
  void SetDetailsOpen(int record, bool open);
  void CloseDetails();

  // Of a group, or with -1 of all records. Kept until the next Arrange or ForgetSummaries.
  QVariant Summary(int group, int column) const;
  void ForgetSummaries() { summaries_.clear(); }

 private:
  void Filter(const GridArrangement& arrangement);
  void FindGroups(const std::vector<int>& columns, int level, int first, int count, const QString& path);
  void ListRows();
  bool Plain() const { return groups_.empty() && open_details_.isEmpty(); }

  const GridCells& cells_;
  std::vector<int> records_;
  std::vector<Group> groups_;
  int group_levels_ = 0;
  std::vector<Row> rows_;  // unused while Plain
  bool expanded_by_default_ = true;
  QSet<QString> toggled_;
  QSet<int> open_details_;
  mutable QHash<std::pair<int, int>, QVariant> summaries_;
};

// Orders the records by one column, keeping the order of equal ones. Blanks come first.
void SortRecords(const GridCells& cells, SortKey key, std::vector<int>& records);
