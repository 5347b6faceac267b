#include "platform/office/workbook_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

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

// Refused by the checks, not given up on by a reader that crashed on the file.
void ExpectRefused(const QString& path) {
  try {
    WorkbookReader::Open(path);
    ADD_FAILURE() << "read";
  } catch (const EWorkbookReaderStopped& error) {
    ADD_FAILURE() << "the reader stopped on it: " << error.Message().toStdString();
  } catch (const Exception&) {
  }
}

TEST(WorkbookReader, RefusesWhatIsNoWorkbook) {
  const QTemporaryDir folder;
  for (const char* content : {"", "KOD;MIKTAR", "PK but no archive"}) {
    WriteFileBytes(folder.filePath("a.xls"), content);
    ExpectRefused(folder.filePath("a.xls"));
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
    ExpectRefused(folder.filePath("a.xls"));
  }
  // Files that once overran the library's buffers.
  for (const char* name : {"long-number-format.xls", "looping-table-lists.xls", "short-dimensions.xls",
                           "second-dimensions.xls", "stack-overflow.xls", "empty-entry-long-name.xls"}) {
    SCOPED_TRACE(name);
    ExpectRefused(QString("tests/fuzz/seeds/workbook/") + name);
  }
}

// A reader that crashes is told apart from a refusal, and its own report reaches the program's standard error
// even where that is a file, which the child itself could not write.
TEST(WorkbookReader, TellsOfAReaderThatCrashedAndPassesOnItsReport) {
  const QTemporaryDir folder;
  const QString log = folder.filePath("errors.log");
  const int kept = ::dup(STDERR_FILENO);
  const int file = ::open(QFile::encodeName(log), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, STDERR_FILENO);
  ::close(file);
  QString stopped;
  try {
    ReadInReadingChild([]() -> QByteArray {
      std::fputs("the reader's own report\n", stderr);
      std::fflush(stderr);
      std::raise(SIGSEGV);
      return {};
    });
  } catch (const EWorkbookReaderStopped& error) {
    stopped = error.Message();
  }
  ::dup2(kept, STDERR_FILENO);
  ::close(kept);
  EXPECT_TRUE(stopped.contains("stopped on it (Segmentation fault)")) << stopped.toStdString();
  QFile written(log);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().contains("the reader's own report"));
  EXPECT_THROW(ReadInReadingChild([]() -> QByteArray { throw Exception("refused"); }), Exception);
  EXPECT_EQ(ReadInReadingChild([] { return QByteArray("answer"); }), "answer");
}

}  // namespace
