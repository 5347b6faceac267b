/*
 * Works out the next backup number, updates single header fields, counts and numbers calendar
 * periods and prepares text for SQL statements. The functions share no state and do not depend on
 * a call order. NextMgpBackupNo and UpdateMgpField go to the database, while PeriodsBetween and
 * PeriodNumberOfDate work on their arguments alone.
 */
#include "production/mrp/mrp_utilities.h"

#include <QRegularExpression>
#include <cmath>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "production/mrp/mrp_messages.h"
#include "production/mrp/mrp_parameters.h"
#include "production/utilities/plants.h"

namespace {

constexpr int kBackupNoLength = 15;

// The prefix takes its place out of the fifteen characters: AB with counter 7 gives
// AB0000000000007.
QString Padded(const QString& prefix, qint64 counter) {
  return prefix + PadLeft(QString::number(counter), kBackupNoLength - int(prefix.size()), '0');
}

QString Condition(const QString& column, const QString& prefix) {
  if (!prefix.isEmpty()) return column + " LIKE " + SQLQuotedStr(prefix + "%");
  return column + "<=" + SQLQuotedStr("999999999999999");
}

// One SQL string literal and nothing else: 'text' with its own quotes doubled.
bool IsOneStringLiteral(const QString& text) {
  // 'a''b' matches, while 'a' OR 'b' does not, because a lone quote inside ends the match.
  static const QRegularExpression kLiteral("^'(?:[^']|'')*'$");
  return kLiteral.match(text).hasMatch();
}

}  // namespace

// A prefix that fills the length, or is itself a number, is the answer without a query: 42 gives
// 000000000000042. Otherwise the highest number in the three tables is raised by one.
QString NextMgpBackupNo(const QString& prefix) {
  if (prefix.size() >= kBackupNoLength) return prefix;
  bool number = false;
  prefix.toInt(&number);
  if (!prefix.isEmpty() && number) return PadLeft(prefix, kBackupNoLength, '0');

  const QString length = SQLLengthFuncName();
  // Comparing only values of length 15 lets MAX on text follow the order of the zero-padded
  // counters.
  const QString highest = QueryString(
      "SELECT MAX(BCKNO) BCKNO FROM (\n"
      "SELECT MAX(BCKNO) BCKNO FROM BCK_MGPMAS WHERE " +
      length + "(BCKNO)=15 AND " + Condition("BCKNO", prefix) +
      "\nUNION ALL\n"
      "SELECT MAX(BCKNO) BCKNO FROM MGPMAS WHERE " +
      length + "(BCKNO)=15 AND " + Condition("BCKNO", prefix) +
      "\nUNION ALL\n"
      "SELECT MAX(MGPMAS_ID) BCKNO FROM TBLMRPSIPBELGELOG WHERE " +
      length + "(MGPMAS_ID)=15 AND " + Condition("MGPMAS_ID", prefix) + "\n) A");
  if (highest.trimmed().isEmpty()) return Padded(prefix, 1);
  // Fifteen digits overflow 32 bits; read them in 64.
  bool converted = false;
  // Only the part after the prefix is counted: AB0000000000041 yields 41, and the next number ends
  // in 42.
  const qint64 counter = highest.mid(prefix.size(), kBackupNoLength - prefix.size()).toLongLong(&converted);
  return converted ? Padded(prefix, counter + 1) : Padded(prefix, 1);
}

void UpdateMgpField(const QString& plant, const QString& field, const QVariant& value, bool in_backup,
                    const QString& backup_no) {
  const QString table = in_backup ? "BCK_MGPMAS" : "MGPMAS";
  TXQuery columns;
  // The condition is never true, so this fetches just the columns, against which the field name is
  // checked before it goes into the UPDATE.
  columns.RecSQL("SELECT * FROM " + table + " WHERE 1=2");
  if (!columns.FindField(AsciiUpper(field))) RaiseWarning(GetMessageText(mrp_msg::kNoSuchHeaderField, field));
  QString literal;
  if (value.userType() == QMetaType::QDateTime)
    literal = DateTimeSecToSQLLiteral(FromQDateTime(value.toDateTime()));
  else if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Int ||
           value.userType() == QMetaType::LongLong)
    literal = FloatToSQLStr(value.toDouble());
  else
    literal = SQLQuotedStr(value.toString());
  // For the live table the backup number is not used; the plant filter alone picks the rows.
  const QString where = in_backup
                            ? " WHERE BCKNO=" + SQLQuotedStr(backup_no) + PlantFilterSQL(plant, {}, {}, false)
                            : PlantFilterSQL(plant);
  ExecuteSQL("UPDATE " + table + " SET " + AsciiUpper(field) + "=" + literal + where);
}

QString SQLLengthFuncName() { return IsMsSQL() ? " LEN" : " LENGTH"; }

TDateTime MrpPeriodStart(TPeriodType kind, int year, int number) {
  return GetPeriodStart(kind, year, number);
}
TDateTime MrpPeriodEnd(TPeriodType kind, int year, int number) { return GetPeriodEnd(kind, year, number); }
TDateTime MrpIncPeriod(TPeriodType kind, int year, int count, TDateTime date) {
  return IncPeriod(kind, year, count, date);
}

// Gives -1 when the dates are in the wrong order. Years, quarters and months are counted by
// average length, not by calendar limits: the 59 days from 1 January to 1 March give 1 month.
int PeriodsBetween(TPeriodType kind, TDateTime earlier, TDateTime later) {
  if (earlier > later) return -1;
  const double days = std::abs(later - earlier);
  switch (kind) {
    case ptYear:
      return int(days / 365.25);
    case ptQuarter:
      return int(days / 30.4375) / 3;
    case ptMonth:
      return int(days / 30.4375);
    case ptWeek: {
      // Widens the span to the Monday of the first week and the end of Sunday of the last. Two
      // dates in one week stay just under 7 days and give 0, neighbouring weeks give 1.
      const QDate first = ToQDate(earlier).addDays(1 - ToQDate(earlier).dayOfWeek());
      const QDate last = ToQDate(later).addDays(7 - ToQDate(later).dayOfWeek());
      const double span = (FromQDate(last) + EncodeTime(23, 59, 59, 999)) - FromQDate(first);
      return int(span / 7);
    }
    case ptDay:
      // Both ends count, so the same day gives 1.
      return int(days + 1);
  }
  return -1;
}

int PeriodNumberOfDate(TPeriodType kind, int& year, TDateTime date) {
  const QDate day = ToQDate(date);
  year = day.year();
  switch (kind) {
    case ptYear:
      return 1;
    case ptQuarter:
      return QuarterOfDate(date);
    case ptMonth:
      return day.month();
    case ptWeek:
      // ISO weeks can belong to a neighbouring year, so the year is overwritten: 1 January 2021 is
      // week 53 of 2020.
      return day.weekNumber(&year);
    case ptDay:
      return day.dayOfYear();
  }
  return 1;
}

int QuarterOfDate(TDateTime date) { return (ToQDate(date).month() - 1) / 3 + 1; }

QString JoinWithNumber(const QString& text, qint16 number) { return text + "#" + QString::number(number); }

int IndexOfTextIgnoreCase(const QString& text, const QStringList& list) {
  for (int i = 0; i < list.size(); ++i)
    if (CompareText(list[i], text) == 0) return i;
  return -1;
}

// Text of blanks alone becomes NULL; other text is quoted with its outer blanks kept.
QString SQLTextOrNull(const QString& text) { return text.trimmed().isEmpty() ? "NULL" : SQLQuotedStr(text); }

// Returns a piece of SQL that is already quoted, so callers must not quote it again.
QString OtoReceteDegeri() {
  if (!GetPrgParamBool("MRP", "OTORECISEMRIURETME")) return SQLQuotedStr("1");
  const QString value = ReadPrgParam("MRP", "OTORECISEMRIURETME");
  // A literal is taken as it stands only when it is exactly one; anything else is quoted, so that the
  // parameter cannot change the statement.
  return IsOneStringLiteral(value) ? value : SQLQuotedStr(value);
}
