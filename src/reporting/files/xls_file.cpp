/*
 * Builds a BIFF8 workbook stream in memory and has it wrapped in a compound file. All sheets must
 * be added before Stream is called: AddSheet gathers the names and the shared texts, which stand
 * ahead of the sheets in the stream. Cells refer to texts, formats, fonts and colours by number,
 * so the tables must be written in exactly the order in which the numbers were given out.
 */
#include <QRegularExpression>

#include "platform/base/exception.h"
#include "reporting/book/page_header.h"
#include "reporting/files/file_writers.h"
#include "reporting/files/little_endian.h"

// The binary workbook format BIFF8: values, number formats, fonts, fills, lines and column widths. A formula
// is written as its result.

namespace {

constexpr int kMostRows = 65536;
constexpr int kMostColumns = 256;
constexpr int kLongestRecord = 8224;
constexpr int kWideText = 1;
// Readers expect these to come first; font 4 does not exist.
constexpr int kStandardFonts = 4;
// Fifteen style formats and the default cell format come first, so the book's style 0 is format
// 16.
constexpr int kStandardFormats = 16;
// Lower numbers are left to the formats built into the program that reads the file.
constexpr int kFirstNumberFormat = 164;
// The numbers below 8 are fixed colours; the palette starts here.
constexpr int kFirstColor = 8;
constexpr int kPaletteSize = 56;

enum Record {
  kEnd = 0x0A,
  kDateMode = 0x22,
  kFont = 0x31,
  kContinue = 0x3C,
  kWindow = 0x3D,
  kCodePage = 0x42,
  kTemplate = 0x60,
  kColumn = 0x7D,
  kSheet = 0x85,
  kPalette = 0x92,
  kCellFormat = 0xE0,
  kTexts = 0xFC,
  kTextCell = 0xFD,
  kDimensions = 0x200,
  kBlankCell = 0x201,
  kNumberCell = 0x203,
  kSheetWindow = 0x23E,
  kStyle = 0x293,
  kNumberFormat = 0x41E,
  kBegin = 0x809,
};

// A record is its id, the length of its body in 16 bits, and the body, which must not exceed
// kLongestRecord.
QByteArray Make(Record id, const QByteArray& body = {}) { return Bytes().U16(id, body.size()) + body; }

// The kind is 5 for the workbook's own part and 0x10 for a sheet.
QByteArray Begin(int kind) { return Make(kBegin, Bytes().U16(0x600, kind, 0x0DBB, 0x07CC).U32(0, 6)); }

class XlsBook {
 public:
  explicit XlsBook(const CellStore& store) : store_(store) {}

  void AddSheet(const SheetPart& part) {
    const BookSheet& sheet = *part.sheet;
    // Thrown before anything is added. As the caller writes through WriteWholeFile, an older file
    // stays in place.
    if (sheet.LastCol() > kMostColumns) throw Exception("An xls file holds no more than 256 columns");
    QByteArray out = Begin(0x10);
    for (int col = 0; col < sheet.LastCol(); ++col) {
      const BookColumn& column = sheet.ColumnAt(col + 1);
      out += Make(kColumn,
                  Bytes().U16(col, col, std::min(column.width, 0xFFFF), kStandardFormats, column.hidden, 0));
    }
    // The limits are given as the first row or column and the one after the last, counting from 0.
    out += Make(kDimensions, Bytes().U32(0, part.RowCount()).U16(0, sheet.LastCol(), 0));
    // BookRow maps the first rows of a later part back to the titles, while index gives the row in
    // the file.
    for (int index = 0; index < part.RowCount(); ++index)
      for (int col = 1; col <= sheet.LastCol(); ++col) out += Cell(sheet, part.BookRow(index), col, index);
    // Grid lines, headings, zeros unless the book hides them, outline symbols; the first sheet is selected.
    const int zeros = store_.show_zeros ? 0x10 : 0;
    out += Make(kSheetWindow, Bytes().U16((sheets_.isEmpty() ? 0x6A6 : 0xA6) | zeros, 0, 0, 64).Zeros(10));
    sheets_ << out + Make(kEnd);
    names_ << FreeName(sheet.name);
  }

  // The order is the workbook's own records, one entry for each sheet, the texts, and then the
  // sheets.
  QByteArray Stream(bool as_template) {
    QByteArray out = Begin(5) + (as_template ? Make(kTemplate) : QByteArray());
    out += Make(kCodePage, Bytes().U16(1200));
    out += Make(kWindow, Bytes().U16(0, 0, 0x4000, 0x2000, 0x38, 0, 0, 1, 600));
    out += Make(kDateMode, Bytes().U16(0));
    out += Styles();
    const QByteArray rest = Texts() + Make(kEnd);
    const auto entry = [](qsizetype start, const QString& name) {
      return Make(kSheet, Bytes().U32(start).U8(0, 0, name.size(), kWideText).Utf16(name));
    };
    // Each entry holds the position of its sheet in the stream, which depends on the size of all
    // entries. That size does not depend on the position, so a first pass with 0 measures it. With
    // 1000 other bytes and two one-letter names, at 14 bytes an entry, the first sheet starts at
    // 1028.
    qsizetype start = out.size() + rest.size();
    for (const QString& name : names_) start += entry(0, name).size();
    for (qsizetype index = 0; index < names_.size(); start += sheets_[index++].size())
      out += entry(start, names_[index]);
    return out + rest + sheets_.join();
  }

 private:
  // Sheet names may have 31 letters: 24 leave 7 for a suffix as long as " (9999)". The second part
  // of "Sales", as the second sheet, becomes "Sales (2)". Case is ignored, as Excel does when it
  // compares names.
  QString FreeName(QString name) const {
    static const QRegularExpression kForbidden(R"([\[\]:*?/\\'])");
    name = name.replace(kForbidden, " ").simplified().left(24);
    const bool taken = name.isEmpty() || names_.contains(name, Qt::CaseInsensitive);
    return taken ? QString("%1 (%2)").arg(name).arg(names_.size() + 1) : name;
  }

  QByteArray Cell(const BookSheet& sheet, int row, int col, int file_row) {
    const BookCell& cell = sheet.At(row, col);
    Bytes place;
    place.U16(file_row, col - 1, kStandardFormats + sheet.StyleAt(row, col));
    if (cell.IsNumeric()) return Make(kNumberCell, place.F64(sheet.NumberOf(cell)));
    // A cell with neither number nor text is written only if it has a style; otherwise it gets no
    // record at all.
    if (cell.kind != BookCell::kText) return cell.style != 0 ? Make(kBlankCell, place) : QByteArray();
    // The id is the position that the text takes in texts_, so both must grow together. The keys
    // are views, and the bytes behind them must last as long as this object.
    const auto [known, added] = text_ids_.try_emplace(store_.Utf8(cell), texts_.size());
    if (added) texts_ << store_.Text(sheet, row, col);
    ++text_cells_;
    return Make(kTextCell, place.U32(known->second));
  }

  // A text is cut between records only when it is too long for one.
  QByteArray Texts() const {
    QByteArray out;
    Bytes body;
    // The first count takes in every cell with text, the second only the different texts.
    body.U32(text_cells_, texts_.size());
    const auto flush = [&] {
      // Only the first record gets the id of the table; those after it continue it.
      out += Make(out.isEmpty() ? kTexts : kContinue, body);
      body.clear();
    };
    for (QStringView text : texts_) {
      // The 3 stands for the length and the flag byte ahead of the letters.
      if (!body.isEmpty() && body.size() + 3 + 2 * text.size() > kLongestRecord) flush();
      body.U16(text.size());
      // flush runs only between the pieces of a long text, and each new record then starts with
      // the flag byte again. From the start of a record, 5000 letters are cut into 4110, as (8224
      // - 3) / 2, and 890.
      for (;; flush()) {
        body.U8(kWideText);
        const qsizetype fits = std::min(text.size(), (kLongestRecord - body.size()) / 2);
        body.Utf16(text.left(fits));
        text = text.mid(fits);
        if (text.isEmpty()) break;
      }
    }
    flush();
    return out;
  }

  // Numbers items in the order of their first use, which is the order in which Styles writes them.
  template <typename Item>
  static int IndexIn(QList<Item>& items, const Item& item) {
    if (!items.contains(item)) items << item;
    return static_cast<int>(items.indexOf(item));
  }

  // Colours beyond the palette become black.
  int Color(TBookColor color) {
    const int index = IndexIn(colors_, color);
    return kFirstColor + (index < kPaletteSize ? index : 0);
  }

  QByteArray Font(const BookFont& font) {
    const QString name = font.name.left(31);
    // Heights are in twentieths of a point: 10 points give 200.
    return Make(kFont, Bytes()
                           .U16(font.size * 20, font.italic << 1 | font.strikeout << 3, Color(font.color),
                                font.bold ? 700 : 400, 0)
                           .U8(font.underline, 0, 162, 0, name.size(), kWideText)
                           .Utf16(name));
  }

  // Alignments count from 1 in the book and from 0 in the record, hence the - 1. The four lines
  // take four bits each. A filled cell uses the solid pattern, whose foreground is the fill
  // colour; 64 and 65 are the system's own colours.
  QByteArray CellFormat(const BookStyle& style, int font, int number_format, bool is_style) {
    const auto& line = style.lines;
    const bool filled = style.Fill() != BookStyle::kWhite;
    return Make(kCellFormat,
                Bytes()
                    .U16(font, number_format, is_style ? 0xFFF5 : 1)
                    .U8((style.horizontal - 1) | style.wrap << 3 | (style.vertical - 1) << 4, 0, 0,
                        is_style ? 0 : 0xFC)
                    .U32(line[BookStyle::kLeft] | line[BookStyle::kRight] << 4 | line[BookStyle::kTop] << 8 |
                             line[BookStyle::kBottom] << 12 | kFirstColor << 16 | kFirstColor << 23,
                         kFirstColor | kFirstColor << 7 | filled << 26)
                    .U16((filled ? Color(style.Fill()) : 64) | 65 << 7));
  }

  QByteArray Styles() {
    QList<BookFont> fonts;
    QStringList masks;
    QByteArray formats =
        CellFormat({}, 0, 0, true).repeated(kStandardFormats - 1) + CellFormat({}, 0, 0, false);
    for (int id = 0; id < store_.StyleCount(); ++id) {
      const BookStyle& style = store_.Style(id);
      const int mask =
          style.number_format.isEmpty() ? 0 : kFirstNumberFormat + IndexIn(masks, style.number_format);
      // Fonts 0 to 3 are the standard ones and number 4 is skipped, so the book's first font, the
      // fifth record, is number 5.
      formats += CellFormat(style, kStandardFonts + 1 + IndexIn(fonts, style.font), mask, false);
    }
    QByteArray out = Font({}).repeated(kStandardFonts);
    for (const BookFont& font : fonts) out += Font(font);
    // Counts in step with the numbers that IndexIn gave to the masks above.
    for (int id = kFirstNumberFormat; const QString& mask : masks)
      out +=
          Make(kNumberFormat, Bytes().U16(id++, mask.left(255).size()).U8(kWideText).Utf16(mask.left(255)));
    // Comes after all fonts and formats have been made, since making them adds colours through
    // Color. Unused places become 0.
    Bytes palette;
    palette.U16(kPaletteSize);
    for (int index = 0; index < kPaletteSize; ++index) palette.U32(colors_.value(index));
    return out + formats + Make(kStyle, Bytes().U16(0x8000).U8(0, 0xFF)) + Make(kPalette, palette);
  }

  const CellStore& store_;
  QByteArrayList sheets_;
  QStringList names_;
  QStringList texts_;
  std::unordered_map<std::string_view, qsizetype> text_ids_;
  int text_cells_ = 0;
  // Black must stay first, because Color falls back to index 0.
  QList<TBookColor> colors_{0, BookStyle::kWhite};
};

}  // namespace

void WriteXls(const BookContent& book, QIODevice& file, bool as_template) {
  XlsBook xls(book.store);
  // Long sheets go on in further sheets, with the title rows repeated at the top of each.
  for (const SheetPart& part : SplitSheets(book.store, kMostRows, TitlesOf(book.print).rows))
    xls.AddSheet(part);
  WriteCompoundFile(file, "Workbook", xls.Stream(as_template));
}
