#pragma once

#include <QPageSize>
#include <optional>

#include "reporting/book/cell_store.h"
#include "reporting/book/print_settings.h"

// A book as a file. Failures throw Exception, and leave an older file of that name as it was.

enum class BookFormat {
  kXlsx,
  kXlsxTemplate,
  kArchive,
  kXls,
  kXlsTemplate,
  kCsv,
  kText,
  kHtml,
  kXml,
  kJson,
  kPdf
};

struct BookContent {
  const CellStore& store;
  const BookSheet& current;  // all that CSV and text can hold
  TPrintSettings print;
  QPageSize paper;
  QString pdf_password;
};

std::optional<BookFormat> FormatOfExtension(const QString& path);
void WriteBookFile(const BookContent& book, BookFormat format, const QString& path);

// An archive is an xlsx workbook with one more part, which keeps the book's look. Any other workbook gives
// its values alone. The store must be new.
void ReadArchive(const QString& path, CellStore& store, TPrintSettings& print);
