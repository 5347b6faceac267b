#include "platform/office/workbook_reader.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>

#include "platform/base/exception.h"
#include "platform/base/variant.h"
#include "platform/office/xlsx_writer.h"
#include "platform/system/paths.h"
#include "tests/support/printers.h"

namespace {

using testing::ElementsAre;

// Both files have an empty first row and column, an empty row between their two, and an empty second sheet.
void ExpectCounts(const QString& path) {
  const auto book = WorkbookReader::Open(path);
  EXPECT_THAT(book->SheetNames(), ElementsAre("Sayım", "Boş"));
  QStringList lines;
  for (const QVariantList& row : book->ReadSheet(0)) {
    QStringList cells;
    for (const QVariant& cell : row) cells << VarToStr(cell);
    lines << cells.join('|');
  }
  EXPECT_THAT(lines, ElementsAre("Ğış|12,5||31.01.2025", "|7|01.02.2025|"));
  EXPECT_TRUE(book->ReadSheet(1).empty());
}

TEST(WorkbookReader, ReadsXls) { ExpectCounts("tests/platform/office/counts.xls"); }

TEST(WorkbookReader, ReadsXlsxWithSharedOrInlineTexts) {
  const QTemporaryDir folder;
  for (const auto mode : {XlsxWriter::Mode::kRowByRow, XlsxWriter::Mode::kAnyOrder}) {
    XlsxWriter book(folder.filePath("counts.xlsx"), mode);
    book.AddSheet("Sayım");
    book.Write(1, 1, "Ğış");
    book.Write(1, 2, 12.5, book.Style({.number_format = "[Red]0.00\" days\""}));
    book.Write(1, 4, VarFromDateTime(EncodeDate(2025, 1, 31)));
    book.Write(3, 2, 7);
    book.Write(3, 3, EncodeDate(2025, 2, 1), book.Style({.number_format = "d mmm yy"}));
    book.AddSheet("Boş");
    book.Close();
    ExpectCounts(folder.filePath("counts.xlsx"));
  }
}

TEST(WorkbookReader, RefusesWhatIsNoWorkbook) {
  const QTemporaryDir folder;
  for (const char* content : {"", "KOD;MIKTAR", "PK but no archive"}) {
    WriteFileBytes(folder.filePath("a.xls"), content);
    EXPECT_THROW(WorkbookReader::Open(folder.filePath("a.xls")), Exception);
  }
}

}  // namespace
