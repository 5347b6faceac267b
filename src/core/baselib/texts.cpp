/*
 * Small text tools: padding, searching, joining and splitting lists, and conversion to and from
 * Base64, JSON, colours and checksums. They work on their arguments alone, except
 * TStringRecordEngine, which keeps the texts given to it. A list must be split by the partner of
 * the function that joined it, since the separators differ.
 */
#include "core/baselib/texts.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUuid>

#include "platform/base/exception.h"
#include "platform/base/string_list.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"

namespace {

constexpr char kHashDollar[] = "#$$#";
constexpr char kPipeHash[] = "|#|";
constexpr int kArrowLength = 3;

}  // namespace

QString PadLeft(const QString& text, int width, QChar fill) {
  // A negative width counts as 0, and a text longer than the width comes back whole.
  return text.rightJustified(std::max(width, 0), fill);
}

QString PadRight(const QString& text, int width, QChar fill) {
  return text.leftJustified(std::max(width, 0), fill);
}

QString ReplaceChar(QChar from, QChar to, QString text) { return text.replace(from, to); }

QString RemoveText(const QString& pattern, const QString& text) {
  // An empty pattern would match everywhere without moving the position, and the loop would never
  // end.
  if (pattern.isEmpty()) return text;
  QString rest;
  for (qsizetype i = 0; i < text.size();) {
    // What is left is not searched again: taking "ab" out of "aabb" leaves "ab".
    if (StartsWithTurkish(QStringView(text).mid(i), pattern))
      i += pattern.size();
    else
      rest += text[i++];
  }
  return rest;
}

bool StartsWithText(const QString& prefix, const QString& text, bool ignore_case) {
  return ignore_case ? StartsWithTurkish(text, prefix) : text.startsWith(prefix);
}

bool EndsWithText(const QString& suffix, const QString& text, bool ignore_case) {
  return ignore_case ? SameTurkish(text.right(suffix.size()), suffix) : text.endsWith(suffix);
}

QString VarToStrNull(const QVariant& value) { return VarToStr(value); }

QString VariantToText(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::UChar:
      return QString::number(value.toInt());
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::QString:
      return value.toString();
    // Other types, such as doubles, dates and booleans, give an empty text.
    default:
      return {};
  }
}

QString JoinHashDollar(const QStringList& items) {
  QString text;
  for (const QString& item : items) text += text.isEmpty() ? item : kHashDollar + item;
  return text;
}

QStringList SplitHashDollar(const QString& text) {
  // The separators become semicolons first, so a semicolon inside an item splits it too:
  // "a;b#$$#c" gives three items.
  return SplitDelimited(QString(text).replace(kHashDollar, ";"), ';', Blanks::kKeep);
}

QString JoinPipeHash(const QStringList& items) { return items.join(kPipeHash); }

QStringList SplitPipeHash(const QString& text) {
  QStringList items = text.split(kPipeHash);
  // One separator at the end closes the last item: "a|#|b|#|" gives two. An empty text splits into
  // one empty item, so last() is valid and the result is an empty list.
  if (items.last().isEmpty()) items.removeLast();
  return items;
}

bool IsArrowBracketed(const QString& text) { return text.startsWith("{<-") && text.endsWith("->}"); }

QStringList SplitArrowBracketed(const QString& text) {
  // "{<->}" passes IsArrowBracketed because both arrows share the dash, but its five characters
  // cannot lose three at each end. Only the length is tested here, not the arrows.
  if (text.size() < 2 * kArrowLength) throw EConvertError(QuotedStr(text) + " is not a bracketed list");
  return SetDelimitedList(';', text.mid(kArrowLength).chopped(kArrowLength));
}

QStringList SetDelimitedList(QChar delimiter, const QString& text) { return SplitDelimited(text, delimiter); }

QString ReplaceInvalidFileChars(const QString& text, const QString& replacement) {
  QString name = text;
  // Both slashes and the colon are replaced too, so this takes a bare file name, not a path.
  for (const QChar invalid : QStringView(u":/*\\?><|&\"")) name.replace(invalid, replacement);
  return name;
}

QString IncludeBackslash(const QString& path) {
  // An empty path stays empty, since a lone backslash would point to the root.
  return path.isEmpty() || path.endsWith('\\') || path.endsWith('/') ? path : path + '\\';
}

QString Base64EncodeAnsi(const QString& text) { return QString::fromLatin1(ToCodePage(text).toBase64()); }

QString Base64DecodeAnsi(const QString& text) {
  return FromCodePage(QByteArray::fromBase64(text.toLatin1()));
}

QString NewGuidStr() { return AsciiUpper(QUuid::createUuid().toString(QUuid::WithoutBraces)); }

// The usual CRC-32, lowest bit first, as an unsigned decimal number: "123456789" gives 3421780262.
// Upper case comes first, so texts that differ only in case share a sum.
QString TextCRC32(const QString& text) {
  constexpr quint32 kPolynomial = 0xEDB88320;
  quint32 crc = ~0u;
  for (const char byte : ToCodePage(TurkishUpper(text))) {
    // Without the cast, a byte above 127 could be negative and would flip the upper bits of the
    // sum as well.
    crc ^= static_cast<quint8>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? kPolynomial : 0);
  }
  return QString::number(~crc);
}

QString ColorToHex(const QColor& color) { return AsciiUpper(color.name().mid(1)); }

QColor HexToColor(const QString& text) {
  static const QRegularExpression six_digits(QRegularExpression::anchoredPattern("[0-9A-Fa-f]{6}"));
  // Tested first because toUInt gives 0, which is black, for a text it cannot read. "FF8000" gives
  // red 255, green 128, blue 0.
  if (!six_digits.match(text).hasMatch()) throw EConvertError(QuotedStr(text) + " is not a colour");
  return QColor::fromRgb(text.toUInt(nullptr, 16));
}

// Text that is not valid JSON, or whose top level is an array, gives an empty object and no
// exception.
QJsonObject ParseJSONText(const QString& text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

QString TStringRecordEngine::getStringRecord(const QString& text, bool control_before_add) {
  if (!control_before_add && texts_.contains(text)) throw Exception("Duplicates not allowed");
  return *texts_.insert(text);
}
