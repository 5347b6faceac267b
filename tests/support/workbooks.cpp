/*
 * Writes each value at its zero-based row and column; rows may differ in length, and an empty list
 * leaves a sheet without cells.
 */
#include "tests/support/workbooks.h"

#include "platform/office/xlsx_writer.h"

void WriteWorkbook(const QString& path, const QString& sheet, const std::vector<QVariantList>& rows) {
  XlsxWriter book(path);
  book.AddSheet(sheet);
  for (int row = 0; row < std::ssize(rows); ++row)
    for (int column = 0; column < rows[row].size(); ++column) book.Write(row, column, rows[row][column]);
  book.Close();
}
