#pragma once

#include <array>

#include <QString>
#include <QVariant>

#include "platform/base/date_time.h"
#include "platform/data/field_type.h"

// Values as SQL text, and the constructs that differ between SQL Server and Oracle, for the session's
// database.

bool IsMsSQL();
bool IsOracle();

QString EscapeQuotes(const QString& text);
QString SQLQuotedStr(const QString& text);
// What follows LIKE to find the texts that begin with this one; its own % and _ match only themselves.
QString SQLLikePrefix(const QString& prefix);
// The same for the texts that end in `suffix`.
QString SQLLikeSuffix(const QString& suffix);
// With up to 14 decimals and at least one: 7 gives 7.0.
QString FloatToSQLStr(double value);
// The same text, made on the stack, for a statement that takes the number more than once.
struct SQLNumber {
  std::array<char16_t, 328> text;
  qsizetype size = 0;
  QStringView View() const { return {text.data(), size}; }
};
SQLNumber SQLNumberOf(double value);
// The text of a field of that type as a literal. A numeric field's text must be a number.
QString SQLValueLiteral(const QString& text, TFieldType type, bool text_flag = false);
// An integer as it is, a text quoted, anything else empty.
QString VarToSQLText(const QVariant& value);

// The date as a quoted literal, '' for no date; with_time adds minutes, and on Oracle seconds.
QString DateTimeToSQLLiteral(bool with_time, TDateTime value);
// The same for a day, and for a time with its seconds.
QString DateToSQLLiteral(TDateTime date);
QString DateTimeSecToSQLLiteral(TDateTime value);
// An expression for a date and time: NULL for no date, To_Date(...) on Oracle when it has a time.
QString DateTimeToSQL(TDateTime value);

// Unquoted texts in the database's date format, and back to the user's.
QString GetSQLDateFormat();
QString DateToSQLStr(TDateTime date);
QString SQLDateFromStr(const QString& user_text);
QString SQLStrToDateStr(const QString& sql_text);
// Empty when the text is no date.
QString NormalizeDateStr(const QString& sql_text);

// " IsNull" or " NVL".
QString SQLIsNullFuncName();
// The expression, or the type's empty value in place of NULL.
QString SQLIsNull(const QString& expression, TFieldType type);
// 0 or ''; on Oracle, where '' is NULL, the flag asks for CHR(0).
QString SQLEmptyValue(TFieldType type, bool text_flag = false);
QString SQLNull();
QString SQLToChar(const QString& expression);
QString SQLConcatOp();
QString SQLSubString(const QString& expression, int start, int length);
// What precedes the name of a function: "DBO." on SQL Server.
QString SQLOwnerPrefix();
// A table of another database, and one of the system database.
QString SQLTableName(const QString& database, const QString& table);
QString KavrelTableName(const QString& table);
// The last arguments of the recipe procedure.
QString GetRecipeProcArgsTail();

// Case as the database sees it: Oracle tells cases apart, SQL Server does not.
QString DBUpperCase(const QString& text);
int DBCompareStr(const QString& left, const QString& right);

// The company's database name, or on Oracle its schema user.
QString GetCurrentCompanyName();
// Puts ĞğİıŞş at their places in code page 1254, for a server that does not translate them itself.
QString TranslateTurkishChars(const QString& text);
// " WHERE ..." for the program parameters of the session's family and company; an empty argument is any.
QString GetPaketParamWhere(const QString& group = {}, const QString& key = {});
