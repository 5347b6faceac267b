#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "forms/links/form_link.h"
#include "reporting/data/report_line.h"

// The links of a book's cells: four bytes a cell, and each link once for the rows that repeat it.
class CellLinks {
 public:
  void Set(int sheet, int row, int col, const CellLink& link);
  void Set(int sheet, int row, int col, const TKavFormLink& link);
  TKavFormLink At(int sheet, int row, int col) const;

 private:
  std::vector<CellLink> links_{1};
  // By sheet and column, the index of each row's link.
  std::map<std::pair<int, int>, std::vector<quint32>> columns_;
  std::map<std::tuple<int, int, int>, TKavFormLink> ready_made_;
};
