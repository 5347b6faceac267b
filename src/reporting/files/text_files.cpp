/*
 * Writes a book as CSV, tabbed text, HTML, XML or JSON straight to the device, walking rows and
 * columns that count from 1. CSV and text share WriteLines and hold the current sheet, while the
 * others go through all sheets. Text and HTML use ShownText; the others use Text, and XML and JSON
 * write numeric cells as numbers. Only HTML leaves out hidden rows and columns.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>
#include <QXmlStreamWriter>

#include "platform/base/format.h"
#include "reporting/book/cell_painter.h"
#include "reporting/book/page_header.h"
#include "reporting/files/file_writers.h"

// All of these are in UTF-8.

namespace {

// With a byte order mark, by which spreadsheet programs know the encoding.
void WriteLines(const BookSheet& sheet, QIODevice& file, QChar separator,
                const std::function<QString(int row, int col)>& field) {
  QTextStream out(&file);
  out.setGenerateByteOrderMark(true);
  for (int row = 1; row <= sheet.LastRow(); ++row) {
    for (int col = 1; col <= sheet.LastCol(); ++col) (col > 1 ? out << separator : out) << field(row, col);
    out << "\r\n";
  }
}

// An italic, bold 10 point Arial in black gives "font:italic bold 10pt
// 'Arial',sans-serif;color:#000000;".
QString Css(const BookStyle& style) {
  QString name = style.font.name;
  // The name goes between quotes in a style sheet, where a quote, a backslash or a "<" could end
  // the string or the whole style element.
  name.removeIf([](QChar letter) { return !letter.isLetterOrNumber() && letter != ' ' && letter != '-'; });
  QString css = QString("font:%1%2%3pt '%4',sans-serif;color:%5;")
                    .arg(style.font.italic ? "italic " : "", style.font.bold ? "bold " : "",
                         QString::number(style.font.size), name, ToQColor(style.font.color).name());
  if (style.font.underline) css += "text-decoration:underline;";
  if (style.Fill() != BookStyle::kWhite) css += "background:" + ToQColor(style.Fill()).name() + ';';
  // Other alignments add nothing, so numbers then keep the right alignment of the "n" class.
  if (style.horizontal >= haLeft && style.horizontal <= haRight)
    css += QString("text-align:%1;").arg(std::array{"left", "center", "right"}[style.horizontal - haLeft]);
  if (style.wrap) css += "white-space:normal;";
  return css;
}

void WriteTable(QTextStream& out, const CellStore& store, const BookSheet& sheet) {
  out << "<table>\n";
  for (int row = 1; row <= sheet.LastRow(); ++row) {
    if (sheet.hidden_rows.contains(row)) continue;
    out << "<tr>";
    for (int col = 1; col <= sheet.LastCol(); ++col) {
      if (sheet.ColumnAt(col).hidden) continue;
      // The class names must match the rules that WriteHtml makes from the style ids, such as "s3"
      // for style 3.
      out << "<td class=\"s" << sheet.StyleAt(row, col) << (sheet.At(row, col).IsNumeric() ? " n\">" : "\">")
          << store.ShownText(sheet, row, col).toHtmlEscaped() << "</td>";
    }
    out << "</tr>\n";
  }
  out << "</table>\n";
}

// XML 1.0 cannot hold most control characters, not even escaped, and one of them would make the
// file unreadable. Carriage returns are dropped as well.
QString WithoutControls(QString text) {
  return text.removeIf([](QChar letter) { return letter < ' ' && letter != '\n' && letter != '\t'; });
}

}  // namespace

void WriteCsv(const BookContent& book, QIODevice& file) {
  // Where the comma is the decimal separator, a number such as 1,5 would otherwise need quotes.
  const QChar separator = FormatSettings().DecimalSeparator == ',' ? ';' : ',';
  WriteLines(book.current, file, separator, [&](int row, int col) {
    QString text = book.store.Text(book.current, row, col);
    // Line breaks and tabs count as control characters here. Quotes inside are doubled: 5" pipe
    // becomes "5"" pipe".
    const bool quote =
        std::ranges::any_of(text, [&](QChar c) { return c == separator || c == '"' || c < ' '; });
    return quote ? '"' + text.replace("\"", "\"\"") + '"' : text;
  });
}

void WriteText(const BookContent& book, QIODevice& file) {
  WriteLines(book.current, file, '\t', [&](int row, int col) {
    // This format has no quoting, so a tab or line break within a cell would shift the columns or
    // split the row.
    return book.store.ShownText(book.current, row, col).replace('\t', ' ').replace('\n', ' ').remove('\r');
  });
}

void WriteHtml(const BookContent& book, QIODevice& file) {
  QString title = HeaderOf(book.print)[1].text.trimmed().toHtmlEscaped();
  // Private-use characters have no agreed meaning outside the program. If nothing else is left,
  // the heading is omitted.
  title.removeIf([](QChar letter) { return letter.category() == QChar::Other_PrivateUse; });
  QTextStream out(&file);
  out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << title << "</title><style>\n"
      << "h1{font:bold 13pt Arial,sans-serif}table{border-collapse:collapse;margin-bottom:1em}"
      << "td{border:1px solid #d8dbdf;padding:2px 6px;white-space:pre}.n{text-align:right}\n";
  // These rules must follow the "n" rule: both are single classes, so the later one wins and a
  // style's own alignment overrides that of numbers. The white-space of a wrapped style beats the
  // td rule in any order, as a class outranks an element.
  for (int id = 0; id < book.store.StyleCount(); ++id)
    out << ".s" << id << '{' << Css(book.store.Style(id)) << "}\n";
  out << "</style></head><body>\n";
  if (!title.isEmpty()) out << "<h1>" << title << "</h1>\n";
  for (const BookSheet& sheet : book.store.sheets) WriteTable(out, book.store, sheet);
  out << "</body></html>\n";
}

// The XML spreadsheet format, which spreadsheet programs open.
void WriteXml(const BookContent& book, QIODevice& file) {
  const QString space = "urn:schemas-microsoft-com:office:spreadsheet";
  QXmlStreamWriter xml(&file);
  xml.writeStartDocument();
  xml.writeStartElement("Workbook");
  xml.writeAttribute("xmlns", space);
  // The same namespace needs a prefix too, because attributes without one do not belong to the
  // default namespace.
  xml.writeAttribute("xmlns:ss", space);
  for (const BookSheet& sheet : book.store.sheets) {
    xml.writeStartElement("Worksheet");
    xml.writeAttribute("ss:Name", WithoutControls(sheet.name));
    xml.writeStartElement("Table");
    for (int row = 1; row <= sheet.LastRow(); ++row) {
      xml.writeStartElement("Row");
      for (int col = 1; col <= sheet.LastCol(); ++col) {
        const BookCell& cell = sheet.At(row, col);
        xml.writeStartElement("Cell");
        // A cell without a value still gets its empty Cell element, since the position in the row
        // is what tells the column.
        if (cell.HasValue()) {
          xml.writeStartElement("Data");
          xml.writeAttribute("ss:Type", cell.IsNumeric() ? "Number" : "String");
          // The invariant settings keep the number's form independent of the user's locale, as the
          // format requires.
          xml.writeCharacters(cell.IsNumeric()
                                  ? FloatToStr(sheet.NumberOf(cell), TFormatSettings::Invariant())
                                  : WithoutControls(book.store.Text(sheet, row, col)));
          xml.writeEndElement();
        }
        xml.writeEndElement();
      }
      xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
  }
  // Also closes the Workbook element, which is still open.
  xml.writeEndDocument();
}

// A list of sheets, each a list of rows.
void WriteJson(const BookContent& book, QIODevice& file) {
  // The outer brackets are written by hand, so that only one row at a time is held as JSON. Two
  // rows of one sheet give "[[", then "[1,"a"]," and "[2,"b"]" on lines of their own, then "]]".
  file.write("[");
  for (const BookSheet& sheet : book.store.sheets) {
    // Comparing addresses tells the first sheet, the only one without a comma before it.
    file.write(&sheet == &book.store.sheets.front() ? "[" : ",[");
    for (int row = 1; row <= sheet.LastRow(); ++row) {
      QJsonArray values;
      for (int col = 1; col <= sheet.LastCol(); ++col) {
        const BookCell& cell = sheet.At(row, col);
        values << (cell.IsNumeric() ? QJsonValue(sheet.NumberOf(cell)) : book.store.Text(sheet, row, col));
      }
      file.write((row > 1 ? ",\n" : "\n") + QJsonDocument(values).toJson(QJsonDocument::Compact));
    }
    file.write("]");
  }
  file.write("]\n");
}
