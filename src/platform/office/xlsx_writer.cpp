/*
 * Builds a workbook with libxlsxwriter in a temporary draft and copies it to the wanted path at
 * the end. Book holds the state that the methods share: the library's workbook, the current sheet,
 * the names in use and the formats made so far. Cells can be written only after AddSheet, and a
 * format must go through Style before a cell can use it. Close finishes the draft and then
 * replaces the target in one step.
 */
#include "platform/office/xlsx_writer.h"

#include <xlsxwriter.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cmath>

#include "platform/base/exception.h"

namespace {

constexpr int kLongestSheetName = 31;
constexpr int kLongestText = 32'767;
constexpr int kDeepestLevel = 7;

void Check(lxw_error error) {
  if (error != LXW_NO_ERROR)
    throw Exception(QString("The workbook cannot be written: ") + lxw_strerror(error));
}

// The library takes 0 for "no colour", and has a value of its own for black.
lxw_color_t ColorOf(const QColor& color) {
  const lxw_color_t rgb = color.rgb() & RGB_MASK;
  return rgb == 0 ? lxw_color_t{LXW_COLOR_BLACK} : rgb;
}

void SetFont(lxw_format* target, const XlsxFormat& format) {
  if (!format.font.isEmpty()) format_set_font_name(target, format.font.toUtf8().constData());
  if (format.font_size > 0) format_set_font_size(target, format.font_size);
  if (format.bold) format_set_bold(target);
  if (format.italic) format_set_italic(target);
  if (format.underline) format_set_underline(target, LXW_UNDERLINE_SINGLE);
  if (format.strike_out) format_set_font_strikeout(target);
  if (format.color.isValid()) format_set_font_color(target, ColorOf(format.color));
}

void SetPlacement(lxw_format* target, const XlsxFormat& format) {
  static constexpr std::pair<Qt::AlignmentFlag, uint8_t> kAlignments[] = {
      {Qt::AlignLeft, LXW_ALIGN_LEFT},
      {Qt::AlignHCenter, LXW_ALIGN_CENTER},
      {Qt::AlignRight, LXW_ALIGN_RIGHT},
      {Qt::AlignJustify, LXW_ALIGN_JUSTIFY},
      {Qt::AlignTop, LXW_ALIGN_VERTICAL_TOP},
      {Qt::AlignVCenter, LXW_ALIGN_VERTICAL_CENTER},
      {Qt::AlignBottom, LXW_ALIGN_VERTICAL_BOTTOM},
  };
  for (const auto& [flag, alignment] : kAlignments)
    if (format.alignment.testFlag(flag)) format_set_align(target, alignment);
  if (format.wrap) format_set_text_wrap(target);
  if (format.indent > 0) format_set_indent(target, format.indent);
  if (format.rotation != 0) format_set_rotation(target, format.rotation);
}

void SetFillAndLines(lxw_format* target, const XlsxFormat& format) {
  if (format.fill.isValid()) format_set_bg_color(target, ColorOf(format.fill));
  // The casts rely on XlsxLine listing its values in the order of the library's border numbers,
  // from none at 0 to hair at 7, so a new kind of line cannot be put in between.
  format_set_left(target, static_cast<uint8_t>(format.left));
  format_set_top(target, static_cast<uint8_t>(format.top));
  format_set_right(target, static_cast<uint8_t>(format.right));
  format_set_bottom(target, static_cast<uint8_t>(format.bottom));
  if (format.line_color.isValid()) format_set_border_color(target, ColorOf(format.line_color));
}

lxw_row_col_options OptionsOf(const XlsxBand& band) {
  // The format allows seven outline levels, so deeper ones are flattened onto the last: level 9
  // becomes 7.
  return {.hidden = band.hidden, .level = static_cast<uint8_t>(std::min(band.level, kDeepestLevel))};
}

double SerialOf(const QDateTime& moment) {
  constexpr double kMsPerDay = 86'400'000;
  // Day 0 is 30 December 1899 because spreadsheets count a 29 February 1900 that never was;
  // serials are right from 1 March 1900 on. 1 January 2000 at 18:00 gives 36526 + 0.75.
  return QDate(1899, 12, 30).daysTo(moment.date()) + moment.time().msecsSinceStartOfDay() / kMsPerDay;
}

}  // namespace

struct XlsxWriter::Book {
  QString path;
  // Deletes its file when the Book goes, so it must outlive both the workbook and the copying in
  // Close.
  QTemporaryFile draft;
  QByteArray temporary_folder = QFile::encodeName(QDir::tempPath());
  lxw_workbook* workbook = nullptr;
  lxw_worksheet* sheet = nullptr;
  QStringList sheet_names;
  // A style's number is its position here plus 1, as 0 is kPlain. Entries are only appended, since
  // removing one would change the look behind styles already given out. The workbook owns the
  // formats.
  std::vector<std::pair<XlsxFormat, lxw_format*>> formats;

  lxw_format* Format(XlsxStyle style) const {
    return style == XlsxStyle::kPlain ? nullptr : formats.at(static_cast<size_t>(style) - 1).second;
  }

  lxw_worksheet* Sheet() const {
    // Catches calls made before the first AddSheet or after Close, which clears the sheet.
    if (!sheet) throw Exception("The workbook has no open sheet");
    return sheet;
  }

  QString FreeSheetName(QString name) const {
    static const QRegularExpression kForbidden(R"([\[\]:*?/\\'])");
    // Turns Q1/Q2: plan into Q1 Q2 plan: each forbidden character becomes a space, and runs of
    // spaces shrink to one before the cut to 31 characters.
    name = name.replace(kForbidden, " ").simplified().left(kLongestSheetName);
    if (name.isEmpty()) name = "Sheet" + QString::number(sheet_names.size() + 1);
    QString candidate = name;
    // Names that differ only in case clash in a workbook. The suffix takes its room from the
    // original name, so 31 characters keep 27 before the (2), and suffixes do not pile up.
    for (int number = 2; sheet_names.contains(candidate, Qt::CaseInsensitive); ++number) {
      const QString suffix = QString(" (%1)").arg(number);
      candidate = name.left(kLongestSheetName - suffix.size()) + suffix;
    }
    return candidate;
  }
};

XlsxWriter::XlsxWriter(const QString& path, Mode mode) : book_(std::make_unique<Book>()) {
  book_->path = path;
  if (!book_->draft.open()) throw Exception(book_->draft.errorString());
  lxw_workbook_options options{.constant_memory = mode == Mode::kRowByRow,
                               .tmpdir = book_->temporary_folder.data()};
  book_->workbook = workbook_new_opt(QFile::encodeName(book_->draft.fileName()).constData(), &options);
  if (!book_->workbook) Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
}

// The result is dropped, as a destructor must not throw. The library still finishes its draft,
// which goes away with book_ afterwards.
XlsxWriter::~XlsxWriter() {
  // Closing is the library's only way to let go of the files that hold the rows.
  if (book_->workbook) workbook_close(book_->workbook);
}

void XlsxWriter::AddSheet(const QString& name) {
  const QString free_name = book_->FreeSheetName(name);
  book_->sheet = workbook_add_worksheet(book_->workbook, free_name.toUtf8().constData());
  if (!book_->sheet) Check(LXW_ERROR_CREATING_TMPFILE);
  book_->sheet_names << free_name;
}

XlsxStyle XlsxWriter::Style(const XlsxFormat& format) {
  if (format == XlsxFormat{}) return XlsxStyle::kPlain;
  auto& formats = book_->formats;
  // Callers may ask for a style per cell without swelling the workbook, but the search is linear
  // and slows with the number of distinct formats.
  const auto known = std::ranges::find_if(formats, [&](const auto& entry) { return entry.first == format; });
  if (known != formats.end()) return static_cast<XlsxStyle>(known - formats.begin() + 1);

  lxw_format* added = workbook_add_format(book_->workbook);
  SetFont(added, format);
  SetPlacement(added, format);
  SetFillAndLines(added, format);
  if (!format.number_format.isEmpty())
    format_set_num_format(added, format.number_format.toUtf8().constData());
  formats.emplace_back(format, added);
  return static_cast<XlsxStyle>(formats.size());
}

void XlsxWriter::Write(int row, int column, const QVariant& value, XlsxStyle style) {
  lxw_worksheet* sheet = book_->Sheet();
  lxw_format* format = book_->Format(style);
  switch (value.typeId()) {
    case QMetaType::Bool:
      return Check(worksheet_write_boolean(sheet, row, column, value.toBool(), format));
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Double:
      // The file has no notation for NaN or infinity, so the cell keeps its format and stays
      // empty.
      if (!std::isfinite(value.toDouble())) return Check(worksheet_write_blank(sheet, row, column, format));
      return Check(worksheet_write_number(sheet, row, column, value.toDouble(), format));
    case QMetaType::QDate:
    case QMetaType::QDateTime:
      // A date is stored as a plain number and would show as one, such as 36526, without a date
      // format. Style finds this one again for later dates.
      if (!format) format = book_->Format(Style({.number_format = "dd.mm.yyyy"}));
      return Check(worksheet_write_number(sheet, row, column, SerialOf(value.toDateTime()), format));
    default:
      // Cut before the conversion, because the limit counts characters and not bytes.
      const QByteArray text = value.toString().left(kLongestText).toUtf8();
      return Check(worksheet_write_string(sheet, row, column, text.constData(), format));
  }
}

void XlsxWriter::WriteNumber(int row, int column, double number, XlsxStyle style) {
  if (!std::isfinite(number)) return Write(row, column, number, style);
  Check(worksheet_write_number(book_->Sheet(), row, column, number, book_->Format(style)));
}

void XlsxWriter::WriteUtf8(int row, int column, const char* text, XlsxStyle style) {
  Check(worksheet_write_string(book_->Sheet(), row, column, text, book_->Format(style)));
}

void XlsxWriter::WriteFormula(int row, int column, const QString& formula, XlsxStyle style, double result) {
  Check(worksheet_write_formula_num(book_->Sheet(), row, column, formula.toUtf8().constData(),
                                    book_->Format(style), result));
}

void XlsxWriter::Merge(const XlsxRange& range) {
  // The library reports an error for a range of one cell, which needs no joining anyway.
  if (range.top == range.bottom && range.left == range.right) return;
  // Without a text and a format the library writes no cell, and so does not end the current row.
  Check(worksheet_merge_range(book_->Sheet(), range.top, range.left, range.bottom, range.right, "", nullptr));
}

void XlsxWriter::InsertPicture(int row, int column, const QByteArray& png_or_jpeg) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(png_or_jpeg.constData());
  Check(worksheet_insert_image_buffer(book_->Sheet(), row, column, bytes, png_or_jpeg.size()));
}

void XlsxWriter::SetColumn(int column, const XlsxBand& band) {
  lxw_row_col_options options = OptionsOf(band);
  Check(worksheet_set_column_opt(book_->Sheet(), column, column,
                                 band.size > 0 ? band.size : LXW_DEF_COL_WIDTH, book_->Format(band.style),
                                 &options));
}

void XlsxWriter::SetRow(int row, const XlsxBand& band) {
  lxw_row_col_options options = OptionsOf(band);
  Check(worksheet_set_row_opt(book_->Sheet(), row, band.size > 0 ? band.size : LXW_DEF_ROW_HEIGHT,
                              book_->Format(band.style), &options));
}

void XlsxWriter::SetDefaultRowHeight(double points) {
  worksheet_set_default_row(book_->Sheet(), points, false);
}

void XlsxWriter::SetGroupTitlesAbove() {
  // The arguments say that the outline shows, that summary rows are not below their details, that
  // summary columns are to the right, and that no styles apply by themselves.
  worksheet_outline_settings(book_->Sheet(), true, false, true, false);
}

void XlsxWriter::FreezePanes(int rows, int columns) { worksheet_freeze_panes(book_->Sheet(), rows, columns); }

void XlsxWriter::SetAutoFilter(const XlsxRange& range) {
  Check(worksheet_autofilter(book_->Sheet(), range.top, range.left, range.bottom, range.right));
}

void XlsxWriter::HideGridLines() { worksheet_gridlines(book_->Sheet(), LXW_HIDE_ALL_GRIDLINES); }

void XlsxWriter::HideZeros() { worksheet_hide_zero(book_->Sheet()); }

void XlsxWriter::SetRightToLeft() { worksheet_right_to_left(book_->Sheet()); }

void XlsxWriter::SetLandscape() { worksheet_set_landscape(book_->Sheet()); }

void XlsxWriter::FitToPageWidth() {
  constexpr int kA4 = 9;
  worksheet_set_paper(book_->Sheet(), kA4);
  // One page wide, and 0 for as many pages down as the rows need.
  worksheet_fit_to_pages(book_->Sheet(), 1, 0);
}

void XlsxWriter::SetPageTexts(const QString& header, const QString& footer) {
  const auto fits = [](const QString& text) {
    return !text.isEmpty() && text.size() < LXW_HEADER_FOOTER_MAX;
  };
  if (fits(header)) worksheet_set_header(book_->Sheet(), header.toUtf8().constData());
  if (fits(footer)) worksheet_set_footer(book_->Sheet(), footer.toUtf8().constData());
}

void XlsxWriter::RepeatRowsOnPages(int first, int last) {
  Check(worksheet_repeat_rows(book_->Sheet(), first, last));
}

void XlsxWriter::SetPageBreaks(const std::vector<int>& rows) {
  std::vector<lxw_row_t> breaks;
  // The library reads the list up to the first 0, so a 0 among the rows would hide those after it.
  // {0, 20, 40} is passed on as {20, 40, 0}, and a break at 20 falls above row 20.
  for (const int row : rows)
    if (row > 0) breaks.push_back(row);
  if (breaks.empty()) return;
  breaks.push_back(0);
  Check(worksheet_set_h_pagebreaks(book_->Sheet(), breaks.data()));
}

void XlsxWriter::Close() {
  if (!book_->workbook) return;
  book_->sheet = nullptr;
  // workbook_close frees the workbook even when it fails, so the pointer is cleared first;
  // otherwise the destructor would close it a second time after Check throws.
  Check(workbook_close(std::exchange(book_->workbook, nullptr)));

  constexpr qint64 kChunk = 1 << 20;
  QFile draft(book_->draft.fileName());
  // Writes beside the target and takes its place only in commit, which fails after a failed write.
  // That is why the loop need not look at each write's result.
  QSaveFile target(book_->path);
  if (draft.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly)) {
    while (!draft.atEnd() && draft.error() == QFile::NoError) target.write(draft.read(kChunk));
    if (draft.error() == QFile::NoError && target.commit()) return;
  }
  throw Exception(QString("%1 cannot be written: %2").arg(book_->path, target.errorString()));
}
