#pragma once

#include "platform/data/dataset.h"

// One condition of a filter: the field's value compared with a value, matched by a LIKE pattern or found
// among values. Texts compare without case, in the Turkish way; a NULL never matches.
struct TMemFilterCondition {
  enum class Compare { kEqual, kNotEqual, kLess, kGreater, kLessOrEqual, kGreaterOrEqual, kLike, kIn };
  QString field;
  Compare compare = Compare::kEqual;
  // One value, a LIKE pattern with "%" and "_", or the items for kIn. Numbers and dates come parsed.
  QVariantList values;
  bool negated = false;
};

// The conditions that all must hold, and the filter as a text for people to read.
struct TMemFilter {
  QString text;
  std::vector<TMemFilterCondition> conditions;
};

// A dataset whose rows exist only in memory, until it is closed.
//
//   TMemDataSet lines({{"STOK_KODU", ftString, 35}, {"MIKTAR", ftFloat}});
//   lines.AppendRecord({"A", 7});
class TMemDataSet : public TDataSet {
 public:
  explicit TMemDataSet(QObject* owner = nullptr);
  // Opens at once.
  explicit TMemDataSet(std::vector<TFieldDef> defs, QObject* owner = nullptr);

  // Takes effect at the next open.
  void AddField(const TFieldDef& def) { defs_.push_back(def); }
  // Opens with the fields and a copy of all rows of an open dataset, whose cursor it walks.
  void CopyFrom(TDataSet& source);
  // Appends and posts a row; the values are in field order.
  void AppendRecord(const QVariantList& values);
  void EmptyDataSet();
  // Orders the rows by fields (";" between names, each optionally followed by " DESC") and goes to the first.
  void SortBy(const QString& field_names);

  // Shows only the rows that the filter keeps, and goes to the first. The rows are meant to be read: those
  // hidden come back as they were with ClearFilter, and closing drops the filter. An unknown field raises
  // EDatabaseError.
  void SetFilter(TMemFilter filter);
  void ClearFilter();
  bool Filtered() const { return filtered_; }
  const QString& FilterText() const { return filter_.text; }

  bool CanModify() const override { return !ReadOnly; }
  // Keeps controls from changing the rows.
  bool ReadOnly = false;

 protected:
  void InternalOpen() override;
  void InternalClose() override;

 private:
  void ShowRows(RowStore rows);

  std::vector<TFieldDef> defs_;
  bool filtered_ = false;
  TMemFilter filter_;
  RowStore all_rows_;
};
