/*
 * Writes small workbooks through XlsxWriter, which counts rows and columns from zero, and
 * TExcelWriter, which counts them from one, then looks for pieces of XML in the saved parts.
 */
#include "controls/shared/excel_writer.h"

#include <QTemporaryDir>

#include "platform/system/paths.h"
#include "tests/controls/grids/workbook_parts.h"

namespace {

// Finds the parts in any order and prints the whole XML beside a missing one.
void ExpectParts(const QString& xml, std::initializer_list<const char*> parts) {
  for (const char* part : parts) EXPECT_TRUE(xml.contains(part)) << part << " in " << xml.toStdString();
}

TEST(XlsxWriter, KeepsTheCellsBesideAMergeWhenWritingRowByRow) {
  const QTemporaryDir folder;
  const QString path = folder.filePath("çıktı.xlsx");
  XlsxWriter book(path);
  book.AddSheet("Stok/Depo");
  // Both corners belong to the merge, so {0, 0, 1, 1} is A1:B2 and the 7 below lands beside it in
  // C1.
  book.Merge({0, 0, 1, 1});
  book.Write(0, 0, "Başlık", book.Style({.bold = true, .color = Qt::black, .fill = Qt::yellow}));
  book.Write(0, 2, 7);
  // Excel forbids a slash in a sheet's name and ignores case when comparing names, hence "stok
  // depo (2)".
  book.AddSheet("stok/depo");
  book.Close();

  ExpectParts(WorkbookPart(path, "xl/worksheets/sheet1.xml"),
              {"<mergeCell ref=\"A1:B2\"/>", "Başlık", "<v>7</v>"});
  ExpectParts(WorkbookPart(path, "xl/workbook.xml"), {"name=\"Stok Depo\"", "name=\"stok depo (2)\""});
  ExpectParts(WorkbookPart(path, "xl/styles.xml"), {"<b/>", "FFFFFF00", "FF000000"});
}

TEST(XlsxWriter, AnUnfinishedWorkbookLeavesTheOldFile) {
  const QTemporaryDir folder;
  WriteFileBytes(folder.filePath("a.xlsx"), "old");
  // The temporary writer dies without Close, so nothing may reach the path.
  XlsxWriter(folder.filePath("a.xlsx")).AddSheet();
  EXPECT_EQ(ReadFileBytes(folder.filePath("a.xlsx")), "old");
}

TEST(ExcelWriter, SavesCellsRangesAndSheets) {
  const QTemporaryDir folder;
  const QString path = folder.filePath("a.xlsx");
  TExcelWriter writer;
  int written = 0;
  writer.OnWritingToCell = [&](int, int, XlsxFormat&) { ++written; };
  // There is no row 0 here, so the write is dropped and only the number and the date are counted.
  writer.WriteToCell(0, 1, "ignored");
  writer.WriteToCellAsNumber(2, 1, "12,5");
  writer.WriteToCellAsDate(1, 1, "10.03.2025");
  writer.SetFormulaR1C1("B2", "C2", "=A2*$A$1&\"A2\"");
  writer.MergeCells("D2", "E2");
  // C2 holds =B2*$A$1; copied three rows down it becomes =B5*$A$1, while the fixed reference and
  // the quoted "A2" stay.
  writer.CopyRowsFromTo(2, 2, 5);
  writer.DrawBorder("A1");
  writer.Group("A5", "A5", true);
  writer.SetShowLevel(1);
  // A break before row 5 is stored under the row above it, id 4.
  writer.InsertPageBreak(5);
  writer.AddNewSheet();
  ASSERT_TRUE(writer.SaveAs(path));

  EXPECT_EQ(written, 2);
  ExpectParts(WorkbookPart(path, "xl/worksheets/sheet1.xml"),
              {"<v>45726</v>", "<c r=\"A5\"><v>12.5</v>", "<f>B5*$A$1&amp;\"A2\"</f>", "ref=\"D5:E5\"",
               "hidden=\"1\" outlineLevel=\"1\"", "<brk id=\"4\""});
  ExpectParts(WorkbookPart(path, "xl/workbook.xml"), {"name=\"Sheet4\""});
  ExpectParts(WorkbookPart(path, "xl/styles.xml"), {"<left style=\"thin\">"});
  EXPECT_FALSE(writer.SaveAs(folder.filePath("missing/a.xlsx")));
}

}  // namespace
