/*
 * Picks a reader by a workbook's first bytes and evens out the cells that it gives. ReadSheet
 * calls the subclass's ReadCells, then trims its copy.
 */
#include "platform/office/workbook_reader.h"

#include <QFile>

#include "platform/base/exception.h"
#include "platform/system/paths.h"

WorkbookReader::~WorkbookReader() = default;

std::unique_ptr<WorkbookReader> WorkbookReader::Open(const QString& path) {
  QFile file(NativePath(path));
  if (!file.open(QIODevice::ReadOnly)) throw Exception(path + ": " + file.errorString());
  // An xlsx file is a zip archive, which starts with these two letters.
  return file.read(2) == "PK" ? OpenXlsx(file.fileName()) : OpenXls(file.fileName());
}

SheetRows WorkbookReader::ReadSheet(int index) {
  if (index < 0 || index >= sheet_names_.size()) throw Exception("The workbook has no such sheet");
  SheetRows rows = ReadCells(index);
  qsizetype first = std::numeric_limits<qsizetype>::max();
  qsizetype end = 0;
  for (QVariantList& row : rows) {
    for (QVariant& cell : row)
      if (cell.typeId() == QMetaType::QString && cell.toString().isEmpty()) cell.clear();
    while (!row.isEmpty() && !row.last().isValid()) row.removeLast();
    if (row.isEmpty()) continue;
    // Rows using columns 2 to 4 and 3 to 6 give first 2 and end 7, so five columns remain.
    first = std::min<qsizetype>(first, std::ranges::find_if(row, &QVariant::isValid) - row.begin());
    end = std::max(end, row.size());
  }
  std::erase_if(rows, [](const QVariantList& row) { return row.isEmpty(); });
  for (QVariantList& row : rows) {
    // Padding comes before cutting, so that each row has the leading cells to remove.
    row.resize(end);
    row.remove(0, first);
  }
  return rows;
}
