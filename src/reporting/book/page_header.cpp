/*
 * Turns the header, footer and title settings into what a page painter needs: three sections of
 * text with a font, and the number of rows and columns to repeat. Parse walks a coded text and
 * hands its codes to ApplyCode, which changes the section being filled. Date, time and title are
 * written in at this point, while page number, page count and sheet name stay as marks to be
 * replaced page by page.
 */
#include "reporting/book/page_header.h"

#include <QRegularExpression>

#include "platform/base/date_time.h"
#include "platform/base/text.h"
#include "reporting/book/formula.h"
#include "reporting/book/print_settings.h"

namespace {

// In the order of "LCR" in Parse, where a letter's place is the index of its section.
enum { kLeft, kCenter, kRight };

// Empty lines at the end go, as they would add to the height of the header; those at the start
// stay.
QString Tidy(const QString& text) {
  QStringList lines = SplitLines(text);
  for (QString& line : lines) line = line.trimmed();
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines.join('\n');
}

void ApplyCode(const QString& code, const QString& title, HeaderSection& section) {
  // A number matches no case below. A size of 0 becomes 1.
  if (code[0].isDigit()) section.font.size = std::max(code.toInt(), 1);
  switch (code[0].unicode()) {
    case '"':
      // Takes the quotes off and drops a style after the comma: "Arial,Bold" gives Arial.
      section.font.name = code.mid(1, code.size() - 2).section(',', 0, 0);
      break;
    case 'B':
      section.font.bold = true;
      break;
    case 'I':
      section.font.italic = true;
      break;
    case 'U':
      section.font.underline = true;
      break;
    case 'S':
      section.font.strikeout = true;
      break;
    case 'P':
      section.text += HeaderSection::kPage;
      break;
    case 'N':
      section.text += HeaderSection::kPageCount;
      break;
    case 'A':
      section.text += HeaderSection::kSheetName;
      break;
    case 'D':
      section.text += DateToStr(Now());
      break;
    case 'T':
      section.text += FormatDateTime("hh:nn", Now());
      break;
    case 'F':
      section.text += title;
      break;
    case '&':
      section.text += '&';
      break;
  }
}

// A font code holds for its whole section, wherever in it it stands.
PageHeader Parse(const QString& coded, const QString& title, PageHeader sections) {
  // A size has two digits at most: &123 is size 12 and the text "3". An ampersand before anything
  // else stays in the text.
  static const QRegularExpression kCode(R"re(&("[^"]*"|\d{1,2}|[LCRBIUSPNADTF&]))re");
  // Text before the first &L, &C or &R belongs to the centre.
  HeaderSection* section = &sections[kCenter];
  qsizetype done = 0;
  for (const auto& match : kCode.globalMatch(coded)) {
    section->text += coded.mid(done, match.capturedStart() - done);
    done = match.capturedEnd();
    if (const qsizetype side = QString("LCR").indexOf(match.captured(1)); side >= 0)
      section = &sections[side];
    else
      ApplyCode(match.captured(1), title, *section);
  }
  section->text += coded.mid(done);
  for (HeaderSection& each : sections) each.text = Tidy(each.text);
  return sections;
}

}  // namespace

PageHeader HeaderOf(const TPrintSettings& settings) {
  PageHeader plain{{{Tidy(settings.PrintHeaderLeft)},
                    {Tidy(settings.PrintHeaderCenter)},
                    {Tidy(settings.PrintHeaderRight)}}};
  const bool has_plain = std::ranges::any_of(plain, [](const auto& part) { return !part.text.isEmpty(); });
  // The centre is a large bold title, unless a coded header names a font of its own. Codes in the
  // header can still change the size.
  if (has_plain || !settings.PrintHeader.contains("&\"")) plain[kCenter].font = {.size = 13, .bold = true};
  return has_plain ? plain : Parse(settings.PrintHeader, settings.Title, plain);
}

PageHeader FooterOf(const TPrintSettings& settings) {
  return Parse(settings.PrintFooter, settings.Title, {});
}

PageTitles TitlesOf(const TPrintSettings& settings) {
  // A reference names the same cells with or without its "$" signs.
  static const QRegularExpression kRange(R"(\$?A\$?1:\$?([A-Z]{1,2})\$?(\d{1,5}))");
  // A range that ends in column IV means whole rows, another one whole columns: "$A$1:$IV$2"
  // repeats 2 rows, "$A$1:$B$16384" 2 columns.
  PageTitles titles;
  for (const auto& range : kRange.globalMatch(settings.PrintTitles)) {
    if (range.captured(1) == "IV")
      titles.rows = range.captured(2).toInt();
    else
      titles.cols = ColumnOfLetters(range.captured(1));
  }
  return titles;
}
