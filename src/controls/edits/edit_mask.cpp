/*
 * Derives the date formats and the date mask from the user's order of day, month and year,
 * translates masks into QLineEdit's notation and completes half-typed dates. FullDateFormat is the
 * base of them all and separates its parts by '/', which ToInputMask and QtDateFormat replace with
 * the user's separator. CompleteDateText works by position, so its text must have the places of
 * that format.
 */
#include "controls/edits/edit_mask.h"

#include <QRegularExpression>

#include "platform/base/date_time.h"
#include "platform/base/text.h"

namespace {

QString MakeFullDateFormat() {
  QStringList parts;
  for (const QChar letter : AsciiUpper(FormatSettings().ShortDateFormat)) {
    const QString part = letter == u'D' ? "dd" : letter == u'M' ? "mm" : letter == u'Y' ? "yyyy" : "";
    // Repeated letters add nothing: "d.M.yyyy" and "dd.MM.yy" both give "dd/mm/yyyy".
    if (!part.isEmpty() && !parts.contains(part)) parts.append(part);
  }
  return parts.join('/');
}

// The user's order of day, month and year, each at its full width. Every bound date edit asks for it, with
// its mask, each time that it shows its field; both are made again only once the user's settings change.
struct DateFormats {
  int version = -1;
  QString full;
  QString mask;
};

const DateFormats& CurrentDateFormats() {
  // One copy per thread needs no lock.
  thread_local DateFormats formats;
  if (const int version = FormatSettingsVersion(); version != formats.version) {
    formats.full = MakeFullDateFormat();
    formats.mask =
        '!' + QString(formats.full).replace("dd", "90").replace("mm", "90").replace("yyyy", "0000") + ";1;_";
    // Set last: if building a string throws, the old version stays and the next call builds again.
    formats.version = version;
  }
  return formats;
}

QString FullDateFormat() { return CurrentDateFormats().full; }

QString InputMaskChar(QChar mask_char) {
  // Every place is optional here; whether the text is complete is for its reader to judge.
  switch (mask_char.unicode()) {
    case u'0':
    case u'9':
      return "0";
    case u'L':
    case u'l':
      return "a";
    case u'A':
    case u'a':
      return "n";
    case u'C':
    case u'c':
      return "x";
    case u'#':
    case u'<':
    case u'>':
      return mask_char;
    case u'!':
      // Dropped, because in a Qt mask '!' switches case conversion off.
      return {};
    case u'/':
      return QString('\\') + FormatSettings().DateSeparator;
    case u':':
      return QString('\\') + FormatSettings().TimeSeparator;
    case u'_':
      return " ";
    default:
      // Escaped, since letters such as D, H or N would be placeholders to Qt.
      return QString('\\') + mask_char;
  }
}

}  // namespace

QString DateEditMask() { return CurrentDateFormats().mask; }

// The first section is the pattern and the third the blank; the second is not used. With '.' as
// the date separator, "!90/90/0000;1;_" becomes "00\.00\.0000;_".
QString ToInputMask(const QString& edit_mask) {
  if (edit_mask.isEmpty()) return {};
  const QString pattern = edit_mask.section(';', 0, 0);
  QString mask;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'\\') {
      // Copies the backslash with the character behind it; i++ here and ++i in the loop step over
      // both.
      mask += pattern.mid(i++, 2);
    } else if (pattern.mid(i, 2) == "<>") {
      mask += '!';
      ++i;
    } else {
      mask += InputMaskChar(pattern[i]);
    }
  }
  const QString blank = edit_mask.section(';', 2, 2);
  return mask + ';' + (blank.isEmpty() ? kMaskBlank : blank.front());
}

QString QtDateFormat() {
  // To Qt "mm" means minutes and "MM" the month.
  return FullDateFormat().replace("mm", "MM").replace('/', FormatSettings().DateSeparator);
}

QString DateForMask(double date) { return FormatDateTime(FullDateFormat(), date); }

QString CompleteDateText(QString masked_text, double today) {
  const QString now = DateForMask(today);
  const qsizetype year_at = FullDateFormat().indexOf("yyyy");
  static const QRegularExpression kTwoDigits("^\\d\\d__$");
  const QString year = masked_text.mid(year_at, 4);
  // Two digits equal to the current century count as the start of a year: in 2025 "20__" is filled
  // up to "2025", while "19__" becomes "0019".
  if (kTwoDigits.match(year).hasMatch() && year.left(2) != now.mid(year_at, 2))
    masked_text.replace(year_at, 4, "00" + year.left(2));

  // On 15/03/2025 "07/__/____" becomes "07/03/2025".
  for (qsizetype i = 0; i < std::min(masked_text.size(), now.size()); ++i)
    if (masked_text[i] == kMaskBlank) masked_text[i] = now[i];
  return masked_text;
}
