#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// Case and order of Turkish text, where i pairs with İ and ı with I. Qt's own routines get these wrong.

QChar TurkishUpper(QChar letter);
QChar TurkishLower(QChar letter);
QString TurkishUpper(QString text);
QString TurkishLower(QString text);

// The order of the Turkish alphabet with case ignored: negative, 0 or positive.
int CompareTurkish(QStringView left, QStringView right);
bool SameTurkish(QStringView left, QStringView right);
bool ContainsTurkish(const QString& text, const QString& part);
bool StartsWithTurkish(QStringView text, QStringView prefix);

// The place of a character in the order of CompareTurkish; equal for the two cases of a letter.
char16_t TurkishSortWeight(QChar letter);

struct TurkishLess {
  bool operator()(QStringView left, QStringView right) const { return CompareTurkish(left, right) < 0; }
};

// Identifiers (columns, components, keywords) change case in the letters a to z only.

QString AsciiUpper(QString text);
QString AsciiLower(QString text);
bool SameText(const QString& left, const QString& right);
int CompareText(const QString& left, const QString& right);

// Whether the text is a plain SQL name: a letter or "_", then letters, digits, "_" and "$".
bool IsIdentifier(QStringView text);

// The text between single quotes, with those inside it doubled.
QString QuotedStr(const QString& text);

QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);

// The lines of a text with any kind of line break; a break at the very end starts no further line.
QStringList SplitLines(const QString& text);

enum class CodePage { kWindows1254, kDos857 };

// Characters that the code page lacks become "?".
QByteArray ToCodePage(const QString& text, CodePage page = CodePage::kWindows1254);
QString FromCodePage(const QByteArray& bytes, CodePage page = CodePage::kWindows1254);
