/*
 * Picks the writer for a format and holds two helpers that writers share: one splits sheets to fit
 * a row limit, the other replaces a file only after a complete write. The three zip-based formats
 * get the path itself, and the rest get an open device from WriteWholeFile.
 */
#include "reporting/files/book_files.h"

#include <QFileInfo>
#include <QSaveFile>

#include "platform/base/exception.h"
#include "platform/base/text.h"
#include "reporting/files/file_writers.h"

std::optional<BookFormat> FormatOfExtension(const QString& path) {
  using enum BookFormat;
  static const std::map<QString, BookFormat> kFormats = {
      {"xlsx", kXlsx},       {"xltx", kXlsxTemplate}, {"vts", kArchive}, {"xls", kXls},
      {"xlt", kXlsTemplate}, {"csv", kCsv},           {"txt", kText},    {"htm", kHtml},
      {"html", kHtml},       {"xml", kXml},           {"json", kJson},   {"pdf", kPdf}};
  // Only what follows the last dot counts, in any case: "a.b.XLSX" is found as "xlsx". A path
  // without a suffix finds nothing.
  const auto found = kFormats.find(AsciiLower(QFileInfo(path).suffix()));
  return found == kFormats.end() ? std::nullopt : std::optional(found->second);
}

// Repeated titles count towards the limit. With 100 rows, most_rows 40 and 2 titles the parts are
// rows 1-40, 41-78 and 79-100. The parts point into the store, which must outlive them.
std::vector<SheetPart> SplitSheets(const CellStore& store, int most_rows, int title_rows) {
  std::vector<SheetPart> parts;
  for (const BookSheet& sheet : store.sheets) {
    int done = 0;
    // Runs at least once, so a sheet without rows still gets a part, from row 1 to row 0, with a
    // RowCount of 0.
    do {
      // Titles take at most half of a part; otherwise many title rows would leave no room for new
      // ones and the loop would not advance.
      const int titles = done == 0 ? 0 : std::min(title_rows, most_rows / 2);
      const int last = std::min(sheet.LastRow(), done + most_rows - titles);
      parts.push_back({&sheet, titles, done + 1, last});
      done = last;
    } while (done < sheet.LastRow());
  }
  return parts;
}

void WriteWholeFile(const QString& path, const std::function<void(QIODevice&)>& write) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    // If the writer throws, the file is never committed and QSaveFile drops what was written.
    // commit also fails when an earlier write did.
    write(file);
    if (file.commit()) return;
  }
  throw Exception(QString("%1 cannot be written: %2").arg(path, file.errorString()));
}

void WriteBookFile(const BookContent& book, BookFormat format, const QString& path) {
  // Binds a writer's extra arguments, such as as_template for xls, so that writers of different
  // signatures fit WriteWholeFile.
  const auto stream = [&](auto writer, auto... options) {
    WriteWholeFile(path, [&](QIODevice& file) { writer(book, file, options...); });
  };
  switch (format) {
    case BookFormat::kXlsx:
      return WriteXlsx(book, path, true);
    case BookFormat::kXlsxTemplate:
      return WriteXlsxTemplate(book, path);
    case BookFormat::kArchive:
      return WriteArchive(book, path);
    case BookFormat::kXls:
      return stream(WriteXls, false);
    case BookFormat::kXlsTemplate:
      return stream(WriteXls, true);
    case BookFormat::kCsv:
      return stream(WriteCsv);
    case BookFormat::kText:
      return stream(WriteText);
    case BookFormat::kHtml:
      return stream(WriteHtml);
    case BookFormat::kXml:
      return stream(WriteXml);
    case BookFormat::kJson:
      return stream(WriteJson);
    case BookFormat::kPdf:
      return stream(WritePdf);
  }
}
