/*
 * Keeps the links of a report's cells compactly: a CellLink equal to that of the column's last row
 * shares its entry, ready-made links have a map of their own, and At returns or builds the link of
 * a cell.
 */
#include "reporting/viewer/cell_links.h"

#include "forms/links/link_factory.h"

void CellLinks::Set(int sheet, int row, int col, const CellLink& link) {
  if (row < 1) return;
  // At looks among the ready-made links first, so an old one would hide this link.
  ready_made_.erase({sheet, row, col});
  std::vector<quint32>& rows = columns_[{sheet, col}];
  quint32 index = rows.empty() ? 0 : rows.back();
  const CellLink& last = links_[index];
  if (last.action != link.action || last.value != link.value || last.second_value != link.second_value ||
      last.third_value != link.third_value) {
    index = links_.size();
    links_.push_back(link);
  }
  // Rows skipped over get index 0: setting row 5 after row 2 leaves 3 and 4 on links_[0], which
  // must therefore exist.
  if (std::ssize(rows) < row) rows.resize(row);
  rows[row - 1] = index;
}

void CellLinks::Set(int sheet, int row, int col, const TKavFormLink& link) {
  ready_made_[{sheet, row, col}] = link;
}

TKavFormLink CellLinks::At(int sheet, int row, int col) const {
  if (const auto ready = ready_made_.find({sheet, row, col}); ready != ready_made_.end())
    return ready->second;
  const auto column = columns_.find({sheet, col});
  if (column == columns_.end() || row < 1 || row > std::ssize(column->second)) return {};
  const CellLink& link = links_[column->second[row - 1]];
  if (!link) return {};
  QStringList values{link.value};
  if (!link.second_value.isEmpty()) values << link.second_value;
  if (!link.third_value.isEmpty()) values << link.third_value;
  return TKavFormlinkFactory::GetKavLink(link.action, values);
}
