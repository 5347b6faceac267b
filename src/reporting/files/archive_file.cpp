/*
 * Writes the two workbook variants that need a change inside the zip, the template and the
 * archive, and reads an archive back. Writing drafts a plain workbook in a temporary folder, adds
 * or replaces one part of its zip and copies the result to the destination. Reading fills in the
 * cell values first and applies the stored layout last, because the layout's style runs stop at
 * the last row that the values have filled.
 */
#include <zip.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "platform/base/date_time.h"
#include "platform/base/exception.h"
#include "platform/office/workbook_reader.h"
#include "platform/office/xlsx_writer.h"
#include "reporting/files/book_layout.h"
#include "reporting/files/file_writers.h"

namespace {

constexpr char kLayoutPart[] = "kavrel/layout.xml";
constexpr char kContentTypes[] = "[Content_Types].xml";
const QByteArray kLayoutStart = "<layout><![CDATA[";
const QByteArray kLayoutEnd = "]]></layout>";

using Package = std::unique_ptr<zip_t, void (*)(zip_t*)>;

Package OpenPackage(const QString& path) {
  // zip_discard drops unsaved changes, so a package that goes out of scope without zip_close
  // leaves its file as it was. The pointer is null when the file cannot be opened as a zip.
  return {zip_open(QFile::encodeName(path).constData(), 0, nullptr), zip_discard};
}

// Empty when there is none.
QByteArray ReadPart(const QString& path, const char* name) {
  const Package package = OpenPackage(path);
  zip_file_t* part = package ? zip_fopen(package.get(), name, 0) : nullptr;
  if (!part) return {};
  QByteArray content;
  std::array<char, 1 << 16> chunk;
  // Both the end of the part (0) and a read error (-1) stop the loop.
  for (zip_int64_t size; (size = zip_fread(part, chunk.data(), chunk.size())) > 0;)
    content.append(chunk.data(), size);
  zip_fclose(part);
  return content;
}

// Writes the workbook with one part added or replaced; the function gets the part as it was.
void WriteWithPart(const BookContent& book, const QString& path, bool repeat_titles, const char* name,
                   const std::function<QByteArray(QByteArray)>& make) {
  const QTemporaryDir folder;
  if (!folder.isValid()) throw Exception(folder.errorString());
  const QString draft = folder.filePath("book.xlsx");
  WriteXlsx(book, draft, repeat_titles);
  // Must live until zip_close: with a last argument of 0 the zip source neither copies nor frees
  // the buffer, and its bytes are read only when the package is closed.
  const QByteArray content = make(ReadPart(draft, name));

  Package package = OpenPackage(draft);
  zip_source_t* source =
      package ? zip_source_buffer(package.get(), content.constData(), content.size(), 0) : nullptr;
  if (!source || zip_file_add(package.get(), name, source, ZIP_FL_OVERWRITE) < 0 ||
      zip_close(package.get()) != 0)
    throw Exception(path + " cannot be written");
  // A successful zip_close has already freed the handle, so the deleter must not run on it. After
  // a failure the handle is still ours, and the throw above lets the deleter discard it.
  std::ignore = package.release();

  WriteWholeFile(path, [&](QIODevice& file) {
    constexpr qint64 kChunk = 1 << 20;
    QFile whole(draft);
    whole.open(QIODevice::ReadOnly);
    while (!whole.atEnd() && whole.error() == QFile::NoError) file.write(whole.read(kChunk));
    if (whole.error() != QFile::NoError) throw Exception(whole.errorString());
  });
}

// Row n of the rows given becomes row rows_before + n of the sheet. Invalid values leave their
// cell untouched, and dates arrive as text.
void PutValues(const SheetRows& rows, int rows_before, CellStore& store, BookSheet& sheet) {
  int row = rows_before;
  for (const QVariantList& values : rows) {
    ++row;
    for (int col = 1; col <= values.size(); ++col) {
      const QVariant& value = values[col - 1];
      if (value.typeId() == QMetaType::Double)
        sheet.SetNumber(row, col, value.toDouble());
      else if (value.typeId() == QMetaType::QDateTime)
        store.SetText(sheet.Use(row, col), DateTimeToStr(FromQDateTime(value.toDateTime())));
      else if (value.isValid())
        store.SetText(sheet.Use(row, col), value.toString());
    }
  }
}

}  // namespace

void WriteXlsxTemplate(const BookContent& book, const QString& path) {
  WriteWithPart(book, path, true, kContentTypes,
                [](QByteArray types) { return types.replace("sheet.main+xml", "template.main+xml"); });
}

void WriteArchive(const BookContent& book, const QString& path) {
  QJsonObject layout = BookLayout(book.store, book.print, true);
  // The format may force a sheet to be split, so its full row count is kept under "rows0", "rows1"
  // and so on; ReadArchive needs it to join the pieces.
  for (size_t index = 0; index < book.store.sheets.size(); ++index)
    layout["rows" + QString::number(index)] = book.store.sheets[index].LastRow();
  // Keeps "]]>" out of the JSON, which would end the CDATA section early. In compact JSON a ">"
  // can stand only inside a string, where the escape reads back as the same letter.
  const QByteArray json = QJsonDocument(layout).toJson(QJsonDocument::Compact).replace(">", "\\u003E");
  // Titles are not repeated, because ReadArchive joins pieces by row offset alone and would keep
  // the copies as data.
  WriteWithPart(book, path, false, kLayoutPart, [&](QByteArray) { return kLayoutStart + json + kLayoutEnd; });
}

void ReadArchive(const QString& path, CellStore& store, TPrintSettings& print) {
  const auto reader = WorkbookReader::Open(path);
  // Without a layout part all of this stays empty: the JSON object has no members, every row count
  // below reads as 0, and each sheet of the file becomes a sheet of its own.
  QByteArray part = ReadPart(path, kLayoutPart).mid(kLayoutStart.size());
  part.chop(kLayoutEnd.size());
  const QJsonObject layout = QJsonDocument::fromJson(part).object();

  // A sheet that was too long for the format comes together again.
  int rows_before = 0;
  for (int index = 0; index < reader->SheetNames().size(); ++index) {
    // The first sheet goes into the one that a new store already has.
    if (index > 0 && rows_before == 0) store.sheets.emplace_back();
    BookSheet& sheet = store.sheets.back();
    if (rows_before == 0) sheet.name = reader->SheetNames()[index];
    PutValues(reader->ReadCells(index), rows_before, store, sheet);
    rows_before += XlsxWriter::kMaxRows;
    // If M is kMaxRows and the stored count is 2.5 M, pieces go in at offsets 0, M and 2 M; then 3
    // M reaches the count and the next sheet of the file starts a new one.
    if (rows_before >= layout["rows" + QString::number(store.sheets.size() - 1)].toInt()) rows_before = 0;
  }
  ApplyBookLayout(layout, store, print);
}
