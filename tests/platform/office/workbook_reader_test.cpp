#include "platform/office/workbook_reader.h"

#include <gmock/gmock.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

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

// The workbook stream of counts.xls starts in the first sector, and its allocation table is sector 8.
TEST(WorkbookReader, RefusesAnXlsThatClaimsMoreThanItHas) {
  const QTemporaryDir folder;
  QFile original("tests/platform/office/counts.xls");
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray counts = original.readAll();
  const auto set32 = [](QByteArray& bytes, qsizetype at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
  };
  // The first record of the type in the workbook stream.
  const auto record = [](QByteArray& bytes, quint16 type) -> char* {
    for (qsizetype at = 512; at + 4 <= bytes.size();
         at += 4 + qFromLittleEndian<quint16>(bytes.data() + at + 2))
      if (qFromLittleEndian<quint16>(bytes.data() + at) == type) return bytes.data() + at;
    ADD_FAILURE() << "no record " << type;
    return bytes.data();
  };
  const std::function<void(QByteArray&)> damages[] = {
      // A number format of 65535 wide characters in a record of a few bytes.
      [&](QByteArray& bytes) {
        char* format = record(bytes, 0x41E);
        qToLittleEndian<quint16>(0xFFFF, format + 6);
        format[8] = 1;
      },

      // The workbook's chain of sectors leads back to its start.
      [&](QByteArray& bytes) { set32(bytes, 512 + 8 * 512 + 6 * 4, 0); },
      // The directory lies beyond the end of the file.
      [&](QByteArray& bytes) { set32(bytes, 0x30, 0x7FFF); },
  };
  for (const auto& damage : damages) {
    QByteArray bytes = counts;
    damage(bytes);
    WriteFileBytes(folder.filePath("a.xls"), bytes);
    EXPECT_THROW(WorkbookReader::Open(folder.filePath("a.xls")), Exception);
  }
  // Files that once overran the library's buffers.
  for (const char* name : {"long-number-format.xls", "looping-table-lists.xls", "short-dimensions.xls",
                           "second-dimensions.xls", "stack-overflow.xls"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(WorkbookReader::Open(QString("tests/fuzz/seeds/workbook/") + name), Exception);
  }
}

}  // namespace
