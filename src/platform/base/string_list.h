#pragma once

#include <QStringList>

// What the suite's stored and exchanged lists need beyond QStringList.

// Whether blanks part items too, or only the delimiter does.
enum class Blanks { kSeparate, kKeep };

// Splits at the delimiter. An item in double quotes may hold anything, with its own quotes doubled. An empty
// text has no items; a delimiter at the end adds an empty one.
QStringList SplitDelimited(const QString& text, QChar delimiter = u',', Blanks blanks = Blanks::kSeparate);
// The reverse: quotes the items that need it.
QString JoinDelimited(const QStringList& items, QChar delimiter = u',', Blanks blanks = Blanks::kSeparate);

// Each line followed by CR LF, as lists are stored.
QString JoinLines(const QStringList& lines);

// The index of an identifier, in any case; -1 when it is not there.
int IndexOfText(const QStringList& items, const QString& text);

// Lists of "Name=Value" lines. Names are compared as identifiers.
QString NameOfLine(const QString& line);
QString ValueOfLine(const QString& line);
int IndexOfName(const QStringList& lines, const QString& name);
// The empty text when the name is not there.
QString ValueOfName(const QStringList& lines, const QString& name);
// An empty value removes the line.
void SetValueOfName(QStringList& lines, const QString& name, const QString& value);
