#pragma once

#include <QString>
#include <QStringList>

// Reading and changing the text of a SELECT without touching its literals.

// Refuses, with a warning, SQL that a user has stored unless it is a single query or expression that only
// reads: balanced parentheses, no comment, no second statement and no word that writes or runs something.
void RequireReadOnlySelect(const QString& sql);

// The statement with these further items at the end of its select list. Throws when it has no FROM.
QString AddSelectItems(const QString& sql, const QStringList& items);

// The statement with the fields in place of the "*" of its select list; that of COUNT(*) or of a product
// stays.
QString ReplaceSelectWildcard(const QString& sql, const QStringList& fields);

// The statement without the lines that set a row count around it, and without "WITH (NOLOCK)".
QString WithoutRowCountAndLockHints(const QString& sql);
