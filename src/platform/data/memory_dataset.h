#pragma once

#include "platform/data/dataset.h"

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

  bool CanModify() const override { return !ReadOnly; }
  // Keeps controls from changing the rows.
  bool ReadOnly = false;

 protected:
  void InternalOpen() override;

 private:
  std::vector<TFieldDef> defs_;
};
