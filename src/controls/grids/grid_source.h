#pragma once

#include <QVariant>
#include <vector>

#include "controls/grids/grid_column.h"

// The records behind a grid. Cells are asked for when they are painted, sorted or filtered, and only with
// indexes that exist. A column is known by its place in the grid's declaration, wherever the user moved it.
class GridSource {
 public:
  virtual ~GridSource();

  // The grid has these columns from now on: the time to look the data fields up.
  virtual void Bind(const GridColumns& columns);

  virtual int RecordCount() const = 0;
  virtual QVariant Value(int record, int column) const = 0;

  // The kind of a column that declares none; by default that of its first values.
  virtual TKavrel_GridColumType TypeOf(int column) const;

  // A source that does not override these is read-only.
  virtual void SetValue(int record, int column, const QVariant& value);
  virtual void DeleteRecord(int record);
};

// Records that code fills cell by cell.
class MemorySource : public GridSource {
 public:
  MemorySource() = default;
  explicit MemorySource(std::vector<QVariantList> records) : records_(std::move(records)) {}

  int RecordCount() const override { return static_cast<int>(records_.size()); }
  QVariant Value(int record, int column) const override;
  // Appends records until this one exists.
  void SetValue(int record, int column, const QVariant& value) override;
  void DeleteRecord(int record) override;

  void SetRecordCount(int count);
  void DeleteColumn(int column);

 private:
  std::vector<QVariantList> records_;
};
