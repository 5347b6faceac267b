/*
 * Reads an xlsx workbook, a zip archive of XML parts that refer to one another by relationship
 * ids. The constructor follows these from the package to the workbook part, then loads what the
 * sheets share: their list, the string table and which cell styles are dates. ReadCells later
 * unpacks one sheet and turns its cells into variants with these tables, so they must be filled
 * before it runs. The XML goes through ForEachElement, whose visitors may read ahead on the same
 * reader.
 */
#include <zip.h>

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "platform/base/exception.h"
#include "platform/base/variant.h"
#include "platform/office/workbook_reader.h"

namespace {

constexpr int kMostRows = 1048576;
constexpr int kMostColumns = 16384;
// A small archive can unpack to more than the machine holds.
constexpr qsizetype kLargestPart = qsizetype{512} << 20;
constexpr TDateTime kFirstDayOf1904 = 1462;

// These ids need no declaration in the styles part, so ReadStyles falls back on this test for ids
// it has not found there.
bool IsBuiltInDateFormat(int id) { return (id >= 14 && id <= 22) || (id >= 45 && id <= 47); }

bool IsDateFormat(QString code) {
  static const QRegularExpression literals(R"("[^"]*"|\[[^\]]*\]|[\\_*].)");
  static const QRegularExpression date_letter("[dmyhs]", QRegularExpression::CaseInsensitiveOption);
  return code.remove(literals).contains(date_letter);
}

// "C7" is column 2; -1 without letters.
int ColumnOf(QStringView reference) {
  int column = 0;
  for (const QChar letter : reference) {
    if (letter < u'A' || letter > u'Z' || column > kMostColumns) break;
    // Letters are digits from 1 to 26: AB gives 1, then 1 * 26 + 2 = 28, and so column 27.
    // Stopping past kMostColumns keeps a long run of letters from overflowing the int.
    column = column * 26 + letter.unicode() - u'A' + 1;
  }
  return column - 1;
}

// Characters that XML cannot hold are written as "_x000D_".
QString Unescaped(QString text) {
  static const QRegularExpression escape("_x([0-9A-Fa-f]{4})_");
  if (!text.contains(u"_x")) return text;
  // Each search starts behind the character just put in, so that it cannot become part of another
  // escape: _x005F_x000D_ turns into the literal text _x000D_ and stays so.
  for (auto match = escape.match(text); match.hasMatch();
       match = escape.match(text, match.capturedStart() + 1))
    text.replace(match.capturedStart(), match.capturedLength(),
                 QChar(match.captured(1).toUShort(nullptr, 16)));
  return text;
}

// Joins the runs of a string element, without their phonetic readings.
QString ReadRuns(QXmlStreamReader& xml) {
  QString text;
  while (xml.readNextStartElement()) {
    if (xml.name() == u"t")
      text += Unescaped(xml.readElementText());
    else if (xml.name() == u"r")
      text += ReadRuns(xml);
    else
      xml.skipCurrentElement();
  }
  return text;
}

class XlsxReader : public WorkbookReader {
 public:
  explicit XlsxReader(const QString& path)
      : archive_(zip_open(QFile::encodeName(path), ZIP_RDONLY, nullptr), zip_discard) {
    if (!archive_) throw Exception("The file cannot be read as a workbook");
    const QString book = TargetOfType(RelationshipsOf({}), "/officeDocument");
    const Relationships parts = RelationshipsOf(book);
    ReadBook(book, parts);
    if (const QString part = TargetOfType(parts, "/sharedStrings"); !part.isEmpty()) ReadStrings(part);
    if (const QString part = TargetOfType(parts, "/styles"); !part.isEmpty()) ReadStyles(part);
  }

 private:
  struct Relationship {
    QString type;
    QString target;
  };
  using Relationships = QHash<QString, Relationship>;

  QByteArray Unpack(const QString& part) const {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        zip_fopen(archive_.get(), part.toUtf8(), ZIP_FL_NOCASE), zip_fclose);
    if (!file) throw Exception("The workbook lacks its part " + part);
    QByteArray bytes;
    std::array<char, 1 << 16> buffer;
    // An error comes back as -1, which is not 0 and so enters the loop to be thrown.
    while (const zip_int64_t count = zip_fread(file.get(), buffer.data(), buffer.size())) {
      if (count < 0 || bytes.size() > kLargestPart) throw Exception("The workbook is damaged or too large");
      bytes.append(buffer.data(), count);
    }
    return bytes;
  }

  // Elements that visit reads itself are not visited again, which is how ReadCell and ReadRuns
  // take whole subtrees. A syntax error is thrown only after the elements before it were visited.
  void ForEachElement(const QString& part, const std::function<void(QXmlStreamReader&)>& visit) const {
    QXmlStreamReader xml(Unpack(part));
    while (!xml.atEnd())
      if (xml.readNext() == QXmlStreamReader::StartElement) visit(xml);
    if (xml.hasError()) throw Exception(part + ": " + xml.errorString());
  }

  Relationships RelationshipsOf(const QString& part) const {
    // For xl/workbook.xml the folder is xl/ and the part read is xl/_rels/workbook.xml.rels; an
    // empty name gives _rels/.rels, the relationships of the package. A target
    // worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml.
    const QString folder = part.left(part.lastIndexOf(u'/') + 1);
    Relationships found;
    ForEachElement(folder + "_rels/" + part.mid(folder.size()) + ".rels", [&](QXmlStreamReader& xml) {
      const QXmlStreamAttributes attributes = xml.attributes();
      const QString target = attributes.value("Target").toString();
      found[attributes.value("Id").toString()] = {
          attributes.value("Type").toString(),
          target.startsWith(u'/') ? target.mid(1) : QDir::cleanPath(folder + target)};
    });
    return found;
  }

  static QString TargetOfType(const Relationships& parts, const char* type_ending) {
    for (const Relationship& part : parts)
      if (part.type.endsWith(type_ending)) return part.target;
    return {};
  }

  void ReadBook(const QString& book, const Relationships& parts) {
    ForEachElement(book, [&](QXmlStreamReader& xml) {
      const QXmlStreamAttributes attributes = xml.attributes();
      if (const QStringView flag = attributes.value("date1904"); flag == u"1" || flag == u"true")
        first_day_ = kFirstDayOf1904;
      if (xml.name() != u"sheet") return;
      // The relationship id is found by its local name, whatever prefix the file binds. Sheets of
      // other types, such as chart sheets, are passed over, and names and parts grow together so
      // that one index serves both.
      for (const QXmlStreamAttribute& attribute : attributes) {
        const Relationship part = parts.value(attribute.value().toString());
        if (attribute.name() != u"id" || !part.type.endsWith("/worksheet")) continue;
        sheet_names_ << attributes.value("name").toString();
        sheet_parts_ << part.target;
      }
    });
  }

  void ReadStrings(const QString& part) {
    ForEachElement(part, [&](QXmlStreamReader& xml) {
      if (xml.name() == u"si") strings_ << ReadRuns(xml);
    });
  }

  void ReadStyles(const QString& part) {
    QHash<int, bool> is_date_format;
    ForEachElement(part, [&](QXmlStreamReader& xml) {
      const auto format_id = [&] { return xml.attributes().value("numFmtId").toInt(); };
      if (xml.name() == u"numFmt")
        is_date_format[format_id()] = IsDateFormat(xml.attributes().value("formatCode").toString());
      // Only the children of cellXfs count, as a cell's s attribute is a position among them. The
      // declared formats stand earlier in the part, so they are known by now.
      if (xml.name() != u"cellXfs") return;
      for (; xml.readNextStartElement(); xml.skipCurrentElement())
        is_date_style_ << is_date_format.value(format_id(), IsBuiltInDateFormat(format_id()));
    });
  }

  QVariant ReadCell(QXmlStreamReader& xml) const {
    const QString type = xml.attributes().value("t").toString();
    const bool is_date = is_date_style_.value(xml.attributes().value("s").toInt());
    QString text;
    while (xml.readNextStartElement()) {
      if (xml.name() == u"v")
        text = xml.readElementText();
      else if (xml.name() == u"is")
        text = ReadRuns(xml);
      else
        xml.skipCurrentElement();
    }
    if (text.isEmpty()) return {};
    if (type == u"s") return strings_.value(text.toInt());
    if (type == u"b") return text == u"1";
    if (type == u"d") return VarFromDateTime(FromQDateTime(QDateTime::fromString(text, Qt::ISODate)));
    if (!type.isEmpty() && type != u"n") return text;
    const double number = text.toDouble();
    // Below 1 the number is a time of day without a date and gets no shift. With the 1904 calendar
    // 0.5 stays noon, and 100.25 becomes 1562.25.
    return is_date ? VarFromDateTime(number < 1 ? number : number + first_day_) : QVariant(number);
  }

  SheetRows ReadCells(int index) override {
    SheetRows rows;
    int column = -1;
    ForEachElement(sheet_parts_[index], [&](QXmlStreamReader& xml) {
      if (xml.name() == u"row") {
        const int number = xml.attributes().value("r").toInt();
        if (number > kMostRows) throw Exception("The workbook is damaged or too large");
        // Rows left out of the file become empty ones: r=5 after two rows gives five. A missing or
        // backward number just takes the next row.
        rows.resize(std::max<qsizetype>(number, std::ssize(rows) + 1));
        column = -1;
      } else if (xml.name() == u"c" && !rows.empty()) {
        // A cell without a reference follows the one before it. The column only grows within a
        // row, so the resize below pads and never cuts.
        column = std::max(ColumnOf(xml.attributes().value("r")), column + 1);
        if (column >= kMostColumns) throw Exception("The workbook is damaged or too large");
        const QVariant value = ReadCell(xml);
        if (!value.isValid()) return;
        rows.back().resize(column);
        rows.back() << value;
      }
    });
    return rows;
  }

  std::unique_ptr<zip_t, void (*)(zip_t*)> archive_;
  QStringList sheet_parts_;
  QStringList strings_;
  QList<bool> is_date_style_;
  TDateTime first_day_ = 0;
};

}  // namespace

std::unique_ptr<WorkbookReader> OpenXlsx(const QString& path) { return std::make_unique<XlsxReader>(path); }
