#pragma once

#include <QColor>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

QString PadLeft(const QString& text, int width, QChar fill = ' ');
QString PadRight(const QString& text, int width, QChar fill = ' ');
QString ReplaceChar(QChar from, QChar to, QString text);
// Case is ignored.
QString RemoveText(const QString& pattern, const QString& text);
bool StartsWithText(const QString& prefix, const QString& text, bool ignore_case);
bool EndsWithText(const QString& suffix, const QString& text, bool ignore_case);

// Empty for NULL.
QString VarToStrNull(const QVariant& value);
// Integers and texts only; anything else is empty.
QString VariantToText(const QVariant& value);

// Lists packed into one text.
using TLLDataArray = QStringList;

// Between "#$$#". Leading empty items vanish, and splitting also cuts at ";".
QString JoinHashDollar(const QStringList& items);
QStringList SplitHashDollar(const QString& text);
// Between "|#|".
QString JoinPipeHash(const QStringList& items);
QStringList SplitPipeHash(const QString& text);
// "{<-a;b->}".
bool IsArrowBracketed(const QString& text);
QStringList SplitArrowBracketed(const QString& text);
// Blanks separate too, and double quotes group.
QStringList SetDelimitedList(QChar delimiter, const QString& text);

QString ReplaceInvalidFileChars(const QString& text, const QString& replacement);
// A folder that is not empty, ending in a separator.
QString IncludeBackslash(const QString& path);

// Without braces.
QString NewGuidStr();
// Standard Base64 over the text in the system's 8-bit code page, and back.
QString Base64EncodeAnsi(const QString& text);
QString Base64DecodeAnsi(const QString& text);
// The CRC-32 of the text upper-cased in Turkish, in the Turkish code page, in decimal.
QString TextCRC32(const QString& text);

// "RRGGBB".
QString ColorToHex(const QColor& color);
QColor HexToColor(const QString& text);

// Empty when the text is no JSON object.
QJsonObject ParseJSONText(const QString& text);

// Hands out one shared copy of each text, for lists that hold the same codes many times. For one thread.
class TStringRecordEngine {
 public:
  // Without control_before_add the text must be new.
  QString getStringRecord(const QString& text, bool control_before_add = true);
  void ClearRecords() { texts_.clear(); }

 private:
  QSet<QString> texts_;
};
