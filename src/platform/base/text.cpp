/*
 * Compares, converts and cuts up text under two sets of rules. The Turkish functions order and
 * match letters by the weights in kWeights, in which a capital and its small letter are equal,
 * while SameText, CompareText and the Ascii functions fold only A to Z and so suit identifiers.
 * The code page functions convert whole texts between QString and bytes through Qt's converters.
 * None of the functions keeps state between calls; the weight table is built once and then only
 * read.
 */
#include "platform/base/text.h"

#include <QStringConverter>
#include <algorithm>
#include <array>

#include "platform/base/exception.h"

namespace {

// The two alphabets are read by the same index, so they must keep equal length and order.
constexpr std::u16string_view kAlphabet = u"AÂBCÇDEFGĞHIİÎJKLMNOÖPQRSŞTUÛÜVWXYZ";
constexpr std::u16string_view kSmallAlphabet = u"aâbcçdefgğhıiîjklmnoöpqrsştuûüvwxyz";

// Characters below this have their weight in a table; the others weigh what their capital's code is.
constexpr char16_t kTabled = 0x180;

// Blanks and punctuation come first, then the digits, the alphabet, and the other Latin letters.
const std::array<char16_t, kTabled> kWeights = [] {
  std::array<char16_t, kTabled> weights{};
  // Starts at 1 because 0 marks a character that has no weight yet.
  char16_t next = 1;
  for (char16_t code = 0; code < kTabled; ++code)
    if (!QChar(code).isLetterOrNumber()) weights[code] = next++;
  for (char16_t digit = u'0'; digit <= u'9'; ++digit) weights[digit] = next++;
  // This must run before the general loop below: here "i" pairs with "İ" and "ı" with "I", whereas
  // QChar::toUpper would pair "i" with "I".
  for (size_t i = 0; i < kAlphabet.size(); ++i) weights[kAlphabet[i]] = weights[kSmallAlphabet[i]] = next++;
  for (char16_t code = 0; code < kTabled; ++code) {
    if (weights[code] != 0) continue;
    const char16_t capital = QChar(code).toUpper().unicode();
    // The micro sign, for example, has a Greek capital outside the table. It takes that capital's
    // code, as Weight gives the capital itself.
    if (capital >= kTabled) {
      weights[code] = capital;
      continue;
    }
    // Whichever of the pair comes first, the weight is given to the capital and shared, so "É" and
    // "é" are equal and sort after the alphabet.
    if (weights[capital] == 0) weights[capital] = next++;
    weights[code] = weights[capital];
  }
  return weights;
}();

inline char16_t Weight(char16_t code) {
  return code < kTabled ? kWeights[code] : QChar(code).toUpper().unicode();
}

char16_t AsciiCapital(char16_t code) { return code >= u'a' && code <= u'z' ? code - (u'a' - u'A') : code; }

const char* NameOf(CodePage page) { return page == CodePage::kDos857 ? "ibm-857" : "windows-1254"; }

template <typename Converter>
Converter ConverterFor(CodePage page) {
  // Stateless, since each call converts one complete text and nothing is carried over to another.
  Converter converter(NameOf(page), QStringConverter::Flag::Stateless);
  if (!converter.isValid()) throw Exception(QString("The code page %1 is not available").arg(NameOf(page)));
  return converter;
}

}  // namespace

QChar TurkishUpper(QChar letter) {
  // Only the dotted and dotless i differ from Unicode's simple case mapping; the other letters use
  // it.
  if (letter == u'i') return u'İ';
  return letter == u'ı' ? QChar(u'I') : letter.toUpper();
}

QChar TurkishLower(QChar letter) {
  if (letter == u'I') return u'ı';
  return letter == u'İ' ? QChar(u'i') : letter.toLower();
}

QString TurkishUpper(QString text) {
  for (QChar& letter : text) letter = TurkishUpper(letter);
  return text;
}

QString TurkishLower(QString text) {
  for (QChar& letter : text) letter = TurkishLower(letter);
  return text;
}

char16_t TurkishSortWeight(QChar letter) { return Weight(letter.unicode()); }

int CompareTurkish(QStringView left, QStringView right) {
  const char16_t* a = left.utf16();
  const char16_t* b = right.utf16();
  const qsizetype common = std::min(left.size(), right.size());
  for (qsizetype i = 0; i < common; ++i) {
    if (a[i] == b[i]) continue;
    // "çam" sorts after "cuma" because Ç weighs more than C. Letters that differ only in case have
    // equal weights, and the comparison moves on.
    if (const int difference = Weight(a[i]) - Weight(b[i])) return difference;
  }
  // When the common part is equal, the shorter text comes first.
  return (left.size() > common) - (right.size() > common);
}

bool SameTurkish(QStringView left, QStringView right) {
  return left.size() == right.size() && CompareTurkish(left, right) == 0;
}

bool ContainsTurkish(const QString& text, const QString& part) {
  const auto same = [](QChar a, QChar b) { return Weight(a.unicode()) == Weight(b.unicode()); };
  // The empty part needs its own test: searching for it finds an empty range, which would look
  // like no match.
  return part.isEmpty() || !std::ranges::search(text, part, same).empty();
}

bool StartsWithTurkish(QStringView text, QStringView prefix) {
  // If the text is shorter than the prefix, left() returns all of it and the lengths differ.
  return SameTurkish(text.left(prefix.size()), prefix);
}

QString AsciiUpper(QString text) {
  // Names mostly come in capitals already: the text is copied only from its first small letter on.
  const char16_t* const units = QStringView(text).utf16();
  qsizetype first = 0;
  while (first < text.size() && (units[first] < u'a' || units[first] > u'z')) ++first;
  // Returning before begin() is called avoids detaching the shared text. After begin() `units` may
  // point to the old buffer and must not be used.
  if (first == text.size()) return text;
  for (auto letter = text.begin() + first; letter != text.end(); ++letter)
    *letter = AsciiCapital(letter->unicode());
  return text;
}

QString AsciiLower(QString text) {
  // The range test keeps other letters as they are, and "I" becomes "i", not "ı".
  for (QChar& letter : text)
    if (letter >= u'A' && letter <= u'Z') letter = letter.toLower();
  return text;
}

bool SameText(const QString& left, const QString& right) {
  return left.size() == right.size() && CompareText(left, right) == 0;
}

int CompareText(const QString& left, const QString& right) {
  const qsizetype common = std::min(left.size(), right.size());
  for (qsizetype i = 0; i < common; ++i)
    if (const int difference = AsciiCapital(left[i].unicode()) - AsciiCapital(right[i].unicode()))
      return difference;
  return (left.size() > common) - (right.size() > common);
}

bool IsIdentifier(QStringView text) {
  // Letters of any script are accepted. A digit or "$" may follow but not come first.
  if (text.isEmpty() || !(text.front().isLetter() || text.front() == u'_')) return false;
  return std::ranges::all_of(text, [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; });
}

QString QuotedStr(const QString& text) {
  const QStringView view(text);
  QString quoted;
  quoted.reserve(text.size() + 2);
  quoted += u'\'';
  qsizetype from = 0;
  // Each piece is copied up to and including its quote, and a second quote is added: O'Neil
  // becomes 'O''Neil'.
  for (qsizetype at; (at = view.indexOf(u'\'', from)) >= 0; from = at + 1)
    quoted.append(view.sliced(from, at + 1 - from)).append(u'\'');
  return quoted.append(view.sliced(from)).append(u'\'');
}

QString TrimLeft(const QString& text) {
  // Control characters such as tabs and line breaks count as blanks here, a no-break space does
  // not.
  qsizetype start = 0;
  while (start < text.size() && text[start] <= u' ') ++start;
  return text.mid(start);
}

QString TrimRight(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] <= u' ') --end;
  return text.left(end);
}

QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (text[at] != u'\n' && text[at] != u'\r') continue;
    lines << text.sliced(start, at - start);
    // "\r\n" is one break.
    if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') ++at;
    start = at + 1;
  }
  lines << text.sliced(start);
  // A break at the end starts no further line, and an empty text has no lines. Empty lines before
  // the last break stay: "a\n\n" gives "a" and "".
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QByteArray ToCodePage(const QString& text, CodePage page) {
  QByteArray bytes = ConverterFor<QStringEncoder>(page).encode(text);
  // The converter writes the code page's control character SUB for what it lacks.
  return bytes.replace(page == CodePage::kDos857 ? '\x7F' : '\x1A', '?');
}

QString FromCodePage(const QByteArray& bytes, CodePage page) {
  return ConverterFor<QStringDecoder>(page).decode(bytes);
}
