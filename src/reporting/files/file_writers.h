#pragma once

#include "reporting/files/book_files.h"

class QIODevice;

// The writers behind WriteBookFile.

// The rows of a book's sheet that go on one sheet of a file.
struct SheetPart {
  int RowCount() const { return titles + last_row - first_row + 1; }
  // The book's row for a row of the file, which counts from 0.
  int BookRow(int index) const { return index < titles ? index + 1 : first_row + index - titles; }

  const BookSheet* sheet;
  int titles;  // rows that are repeated above first_row
  int first_row;
  int last_row;
};

std::vector<SheetPart> SplitSheets(const CellStore& store, int most_rows, int title_rows);

// Hands the writer a file that takes the path's place only when all went well.
void WriteWholeFile(const QString& path, const std::function<void(QIODevice&)>& write);

void WriteXlsx(const BookContent& book, const QString& path, bool repeat_titles);
void WriteXlsxTemplate(const BookContent& book, const QString& path);
void WriteArchive(const BookContent& book, const QString& path);
void WriteXls(const BookContent& book, QIODevice& file, bool as_template);
void WritePdf(const BookContent& book, QIODevice& file);
void WriteCsv(const BookContent& book, QIODevice& file);
void WriteText(const BookContent& book, QIODevice& file);
void WriteHtml(const BookContent& book, QIODevice& file);
void WriteXml(const BookContent& book, QIODevice& file);
void WriteJson(const BookContent& book, QIODevice& file);

// The container of a binary workbook, with the stream as its only content.
void WriteCompoundFile(QIODevice& file, const QString& stream_name, QByteArray stream);
