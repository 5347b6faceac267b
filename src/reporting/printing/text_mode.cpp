/*
 * Turns a report's book into lines of plain text with ESC/P codes, and counts its pages by the
 * same route. RapFormat_Draft measures the columns and stores their widths and sum in the form;
 * PrintInTextMode calls it first when the sum is still 0. TextPages then walks the sheets row by
 * row and sends its output to a TDraftPrint job, or nowhere when only the count is wanted. Widths
 * are in characters, and the book's current sheet is shared state that decides which cells are
 * read. A form with a stored layout goes to the layout library instead.
 */
#include "reporting/printing/text_mode.h"

#include <QPrinter>
#include <QRegularExpression>

#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "platform/base/text.h"
#include "reporting/book/cell_store.h"
#include "reporting/data/layout_library.h"
#include "reporting/printing/draft_print.h"
#include "reporting/viewer/base_report_form.h"

namespace {

constexpr int kPrintTextsModule = 10;
constexpr int kCannotCountPages = 1129;
constexpr int kPrintingFailed = 1130;

constexpr char kFixedFont[] = "Courier New";
constexpr int kNormalSize = 10;
constexpr int kLargestCondensedSize = 9;
constexpr int kUnitsPerCharacter = 256;
constexpr int kWidestColumn = 68;
constexpr int kPortraitCharacters = 80;
constexpr int kCondensedCharacters = 140;
constexpr int kTimeStampWidth = 20;
constexpr int kUsualPageLength = 66;
constexpr int kFooterLines = 2;

// ESC/P.
constexpr char kCondensedOn[] = "\x0F";
constexpr char kCondensedOff[] = "\x12";
constexpr char kBoldOn[] = "\x1BG";
constexpr char kBoldOff[] = "\x1BH";

// The count travels as one character whose code is the number, so 66 lines end in 'B'. The literal
// is split because C is a hex digit and would otherwise be read as part of the escape.
QString PageLengthCode(int lines) {
  return QString(
             "\x1B"
             "C") +
         QChar(lines);
}

QString Blanks(qsizetype count) { return QString(std::max<qsizetype>(count, 0), ' '); }

// With the blank that follows it.
int LongestText(const IRaporBook& book, int col, int first_row, int last_row) {
  qsizetype longest = 0;
  for (int row = first_row; row <= last_row; ++row)
    longest = std::max(longest, book.FormattedTextRC(row, col).size());
  // A longest text of 12 gives 13 and one of 80 gives 68; a column without text, or a range
  // without rows, gives 1.
  return std::min<int>(longest + 1, kWidestColumn);
}

int MeasureColumn(TBasisRaporForm& form, int col, const CellRange& range) {
  IRaporBook& book = *form.RaporBook;
  const bool in_range = col >= range.col1 && col <= range.col2;
  // Columns of the classic book that lie outside the range keep their present width, and
  // exceptional ones inside it are first sized by GenislikAyari. The others, and all columns of
  // the modern book, are measured by their text.
  if (book.IsClassic() && (!in_range || form.GetExceptionalColumns(col))) {
    if (in_range) form.GenislikAyari(col, true);
    return book.ColWidth(col) / kUnitsPerCharacter;
  }
  // The row limits apply to the outer sheets only: row1 to the first and row2 to the last; sheets
  // between them are measured whole. A row1 of -1 becomes 1, and a row2 of 0 becomes the last row.
  const int first_row = book.Sheet() == 1 ? std::max(range.row1, 1) : 1;
  const int last_row = book.Sheet() == book.NumSheets() && range.row2 > 0 ? range.row2 : book.LastRow();
  return LongestText(book, col, first_row, last_row);
}

// A column has one width on all sheets.
std::vector<int> MeasureColumns(TBasisRaporForm& form, const CellRange& range) {
  IRaporBook& book = *form.RaporBook;
  std::vector<int> widths;
  for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
    book.SetSheet(sheet);
    widths.resize(std::max<size_t>(widths.size(), book.LastCol()));
    for (int col = 1; col <= book.LastCol(); ++col)
      widths[col - 1] = std::max(widths[col - 1], MeasureColumn(form, col, range));
  }
  return widths;
}

void FormatSheet(TBasisRaporForm& form, bool small) {
  IRaporBook& book = *form.RaporBook;
  if (book.LastCol() == 0) return;
  // Both small sizes lie below kLargestCondensedSize, which is how PitchCode later knows to print
  // these cells condensed.
  const int size = !small ? kNormalSize : form.Taslak ? 7 : 6;
  book.SetDefaultFontName(kFixedFont);
  book.SetDefaultFontSize(size);
  book.ChangeStyle({1, 1, book.LastRow(), book.LastCol()}, [&](BookStyle& style) {
    style.font.name = kFixedFont;
    style.font.size = size;
    if (small && !form.Taslak) style.font.bold = true;
  });
  if (!book.IsClassic()) return book.SetColWidthAuto(-1, 1, 0, book.LastCol());
  for (int col = 1; col <= book.LastCol(); ++col)
    book.SetColWidth(col, form.GetColWidthArr(col - 1) * kUnitsPerCharacter);
}

// The text of a page header after "&L" or "&C", up to the next code.
QString HeaderSection(const QString& header, const QString& code) {
  return header.section(code, 1, 1).section('&', 0, 0);
}

// Lays the book out in pages. Without a job it only counts them.
class TextPages {
 public:
  TextPages(TBasisRaporForm& form, TDraftPrint* job) : form_(form), book_(*form.RaporBook), job_(job) {
    if (form.Perfore >= 7 && form.Perfore <= 100) length_ = form.Perfore;
    footer_lines_ = book_.PrintFooter.isEmpty() ? 0 : kFooterLines;
    // Lines kept free at the bottom. With 66 lines and a footer they are 6 + 2 = 8, so a page
    // normally turns once more than 58 are written.
    reserve_ = (form.AltSatSifirla ? 0 : length_ > 59 ? 6 : 2) + footer_lines_;
    static const QRegularExpression kTitleRows(R"((\d+):\D*(\d+)$)");
    // "A1:H3" gives title rows 1 to 3, while "1:3" is passed over because it sorts before "A". A
    // last row of 0 means no title rows.
    if (const auto rows = kTitleRows.match(book_.PrintTitles); book_.PrintTitles >= "A" && rows.hasMatch()) {
      first_title_row_ = rows.captured(1).toInt();
      last_title_row_ = first_title_row_ > 0 ? std::min(rows.captured(2).toInt(), 255) : 0;
    }
  }

  // Answers the number of pages.
  int WriteBook() {
    Write(PageLengthCode(length_));
    book_.SetSheet(1);
    WriteHeader();
    for (int sheet = 1; sheet <= book_.NumSheets(); ++sheet) {
      book_.SetSheet(sheet);
      for (int row = 1; row <= book_.LastRow(); ++row) {
        // The page header has already written these rows, as WriteHeader repeats them on each
        // page.
        if (sheet == 1 && row >= first_title_row_ && row <= last_title_row_) continue;
        if (BeginsPage(row)) TurnPage();
        WriteLine(RowText(row));
      }
    }
    WriteFooter();
    // Sent after the footer's form feed, so that the printer is left at the usual page length for
    // whatever prints next.
    Write(PageLengthCode(kUsualPageLength));
    return page_;
  }

 private:
  void Write(const QString& text) {
    if (job_) job_->Write(text);
  }

  void WriteLine(const QString& text = {}) {
    Write(text + kLineBreak);
    ++lines_;
  }

  QString PitchCode(int row, int col) const {
    return book_.FontRC(row, col).size <= kLargestCondensedSize ? kCondensedOn : kCondensedOff;
  }

  // Data must not steer the printer.
  QString CellText(int row, int col) const {
    QString text = book_.FormattedTextRC(row, col);
    for (QChar& letter : text)
      if (letter < ' ') letter = ' ';
    return text;
  }

  bool BeginsPage(int row) const {
    const int next_break = book_.IsClassic() ? book_.NextRowPageBreak(row - 1) : 0;
    if (next_break == row || lines_ >= length_ - footer_lines_) return true;
    // The margin is used when that lets a block end on its page.
    const bool break_is_near = next_break > 0 && next_break - row < length_ - lines_ - 1;
    // With 66 lines, a margin of 6 and 61 lines written, a break 3 rows ahead is near (3 < 4) and
    // the rows go on into the margin; one 4 rows ahead turns the page now.
    return lines_ > length_ - reserve_ && !break_is_near;
  }

  QString RowText(int row) const {
    int last_filled = book_.LastCol();
    while (last_filled > 1 && CellText(row, last_filled).isEmpty()) --last_filled;
    QString line;
    for (int col = 1; col <= last_filled; ++col) {
      const int width = form_.GetColWidthArr(col - 1);
      QString text = CellText(row, col);
      if (book_.IsNumberRC(row, col)) {
        if (book_.NumberRC(row, col) == 0 && !book_.ShowZeroValues()) text.clear();
        // Not cut when too long, so no digits are lost. In a column of 8, 1250 becomes three
        // blanks, the number and one blank.
        text = text.rightJustified(width - 1) + ' ';
      } else {
        // The last filled text may run past its width, since only empty cells follow it, unless it
        // stands in the sheet's last column.
        text = text.leftJustified(width, ' ', col < last_filled || col == book_.LastCol());
      }
      line += PitchCode(row, col) + (book_.FontRC(row, col).bold ? kBoldOn : kBoldOff) +
              (col == last_filled ? TrimRight(text) : text);
    }
    return line;
  }

  QString TitleRowText(int row) const {
    QString line;
    for (int col = 1; col <= book_.LastCol(); ++col) {
      const bool cut = col == book_.LastCol() || !CellText(row, col + 1).isEmpty();
      line += PitchCode(row, col) + CellText(row, col).leftJustified(form_.GetColWidthArr(col - 1), ' ', cut);
    }
    return line;
  }

  void TurnPage() {
    // The footer prints page_ and adds to lines_, so it has to come before both are changed.
    WriteFooter();
    if (job_) job_->NewPage(false);
    lines_ = 0;
    ++page_;
    WriteHeader();
  }

  void WriteHeader() {
    const QString& header = book_.PrintHeader;
    Write(PitchCode(1, 1));
    if (header.contains("&L") || header.contains("&R")) {
      Write(kBoldOn);
      QStringList lines = SplitLines(HeaderSection(header, "&L"));
      const QString last = lines.isEmpty() ? QString() : lines.takeLast();
      for (const QString& line : std::as_const(lines)) WriteLine(line);
      // The last line on the left shares its row with the time stamp: at 80 characters it is
      // padded or cut to 60, and the stamp takes 20.
      Write(last.leftJustified(std::max(form_.CharCount - kTimeStampWidth, 0), ' ', true));
      WriteLine(header.contains("&R") ? TBasisRaporForm::HeaderTimeStamp().left(kTimeStampWidth) : QString());
      Write(kBoldOff);
    }
    if (header.contains("&C")) {
      const QString title = HeaderSection(header, "&C").section('\n', -1);
      WriteLine(kBoldOn + Blanks((form_.CharCount - title.size()) / 2) + title);
      WriteLine();
      Write(kBoldOff);
    }
    if (last_title_row_ > 0) WriteTitleRows();
  }

  void WriteTitleRows() {
    const int current = book_.Sheet();
    book_.SetSheet(1);
    Write(kBoldOn);
    for (int row = first_title_row_; row <= last_title_row_; ++row) WriteLine(TitleRowText(row));
    Write(kBoldOff);
    // WriteBook is in the middle of reading its own sheet, which therefore has to be current
    // again.
    book_.SetSheet(current);
  }

  void WriteFooter() {
    Write(PitchCode(1, 1));
    if (footer_lines_ > 0) {
      WriteLine();
      WriteLine(kBoldOn + QString::number(page_).rightJustified(form_.CharCount - 1) + ' ');
    }
    Write(QString(kBoldOff) + '\f');
  }

  const TBasisRaporForm& form_;
  IRaporBook& book_;
  TDraftPrint* job_;
  int length_ = kUsualPageLength;
  int footer_lines_ = 0;
  int reserve_ = 0;
  int first_title_row_ = 0;
  int last_title_row_ = 0;
  int page_ = 1;
  int lines_ = 0;
};

void PrintStoredLayout(TBasisRaporForm& form, int& pages) {
  if (form.KacSayfaGoster()) {
    // A missing count entry shows an error and leaves the count as it was, while a missing print
    // entry raises a warning.
    if (const auto count = LayoutLibraryEntry(kNumberOfPage))
      pages += count(form);
    else
      ShowError(GetModulMessageText(kCannotCountPages, kPrintTextsModule));
  } else if (const auto print = LayoutLibraryEntry(kPrintDraftReport)) {
    print(CreateDataGlobal(), form);
  } else {
    RaiseWarning(GetModulMessageText(kPrintingFailed, kPrintTextsModule) + kLineBreak + kLayoutLibrary);
  }
}

QString JobTitle(const TBasisRaporForm& form) {
  const auto* desktop = dynamic_cast<const QWidget*>(Session().MainFormHandle.data());
  return (desktop ? desktop->windowTitle() : QString()) + " - " + form.Caption();
}

}  // namespace

void RapFormat_Draft(TBasisRaporForm& form, const CellRange& range) {
  IRaporBook& book = *form.RaporBook;
  book.PrintScaleFitToPage = false;
  book.PrintHCenter = true;
  form.CharCount = 0;
  int index = 0;
  for (const int width : MeasureColumns(form, range)) {
    form.SetColWidthArr(index++, width);
    form.CharCount += width;
  }
  const bool too_wide = form.CharCount > kCondensedCharacters;
  // 100 characters are small in portrait but normal in landscape; 150 are small and turn the paper
  // to landscape.
  const bool small = too_wide || (form.CharCount > kPortraitCharacters && !book.PrintLandscape);
  if (too_wide) book.PrintLandscape = true;
  for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
    book.SetSheet(sheet);
    FormatSheet(form, small);
  }
}

void PrintInTextMode(TBasisRaporForm& form, int& pages) {
  if (form.SaklanmisTaslak) return PrintStoredLayout(form, pages);
  // A report that sizes its own columns has not been measured.
  if (form.CharCount == 0) RapFormat_Draft(form, {-1, 1, 0, form.RaporBook->MaxCol});
  try {
    if (form.KacSayfaGoster()) {
      pages += TextPages(form, nullptr).WriteBook();
      return;
    }
    TDraftPrint job;
    job.AutoCharConvert = true;
    job.Init(form.RaporBook->Printer(), JobTitle(form));
    TextPages(form, &job).WriteBook();
    job.EndPrint();
  } catch (const EAbort&) {
    // An abort goes on unchanged instead of getting the printing message.
    throw;
  } catch (const Exception& error) {
    RaiseWarning(GetModulMessageText(kPrintingFailed, kPrintTextsModule) + kLineBreak + error.Message());
  }
}
