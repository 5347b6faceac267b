#pragma once

#include "controls/grids/grid.h"
#include "platform/data/data_link.h"

// A live view of a dataset that holds all its rows, such as a memory dataset: the focused record is the
// dataset's current row, and an edited cell is posted at once.
class TDataSetGrid : public TGrid {
 public:
  explicit TDataSetGrid(QWidget* parent = nullptr);

  void SetDataSource(TDataSource* source);
  // Gives the grid a column for each visible field of the open dataset.
  void CreateAllColumns();

 protected:
  void FocusedCellChanged() override;

 private:
  void Reload();
  void FollowCursor();

  TDataLink link_;
  bool following_ = false;
};
