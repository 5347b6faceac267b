/*
 * Turns report books, workbook files and PDFs into lines of text that a test can compare. Books
 * and workbooks share one way of joining cells, so their rows can be held against each other.
 */
#include "tests/support/book_rows.h"

#include <QProcess>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/office/workbook_reader.h"
#include "reporting/book/report_book.h"

namespace {

// Only empty cells at the end go: "A", "", "B", "" gives "A||B", and an empty row gives "".
std::string Joined(QStringList cells) {
  while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
  return cells.join('|').toStdString();
}

// Rows and columns count from 1, and a row without text keeps its place as "".
std::vector<std::string> Rows(const IRaporBook& book, QString (IRaporBook::*text)(int, int) const) {
  std::vector<std::string> rows;
  for (int row = 1; row <= book.LastRow(); ++row) {
    QStringList cells;
    for (int col = 1; col <= book.LastCol(); ++col) cells << (book.*text)(row, col);
    rows.push_back(Joined(cells));
  }
  return rows;
}

}  // namespace

std::vector<std::string> BookRows(const IRaporBook& book) { return Rows(book, &IRaporBook::TextRC); }

std::vector<std::string> ShownRows(const IRaporBook& book) {
  return Rows(book, &IRaporBook::FormattedTextRC);
}

std::vector<std::string> WorkbookRows(const QString& path, int sheet) {
  std::vector<std::string> rows;
  // Callers count sheets from 1, ReadCells from 0.
  for (const QVariantList& values : WorkbookReader::Open(path)->ReadCells(sheet - 1)) {
    QStringList cells;
    for (const QVariant& value : values)
      cells << (value.typeId() == QMetaType::Double ? FloatToStr(value.toDouble()) : value.toString());
    rows.push_back(Joined(cells));
  }
  return rows;
}

std::string PdfText(const QString& path, const QString& password) {
  QProcess reader;
  // The last "-" sends the text to standard output, which is read below.
  reader.start("pdftotext", {"-layout", "-upw", password, path, "-"});
  reader.waitForFinished();
  QStringList lines = SplitLines(QString::fromUtf8(reader.readAllStandardOutput()));
  for (QString& line : lines) line = line.simplified();
  lines.removeAll("");
  return lines.join('\n').toStdString();
}
