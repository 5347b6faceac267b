#pragma once

#include <QString>
#include <QStringList>

#include "core/baselib/periods.h"

// The next free 15-character number under which an MRP result is archived, after the prefix.
QString NextMgpBackupNo(const QString& prefix = {});
// Sets a field of the plant's MRP header, or of its archived header of that number. The field must be a
// column of the header; the value is quoted here.
void UpdateMgpField(const QString& plant, const QString& field, const QVariant& value, bool in_backup = false,
                    const QString& backup_no = {});
// " LEN" or " LENGTH".
QString SQLLengthFuncName();

TDateTime MrpPeriodStart(TPeriodType kind, int year, int number);
TDateTime MrpPeriodEnd(TPeriodType kind, int year, int number);
TDateTime MrpIncPeriod(TPeriodType kind, int year, int count, TDateTime date);
// Whole periods between two dates, both days counted for days; -1 when the first is the later one.
int PeriodsBetween(TPeriodType kind, TDateTime earlier, TDateTime later);
// The number of the period that holds the date; a week is an ISO week and gives its ISO year.
int PeriodNumberOfDate(TPeriodType kind, int& year, TDateTime date);
int QuarterOfDate(TDateTime date);
// "text#n".
QString JoinWithNumber(const QString& text, qint16 number);
int IndexOfTextIgnoreCase(const QString& text, const QStringList& list);

// A text column's literal, or NULL when it is blank.
QString SQLTextOrNull(const QString& text);
// The literal that the automatic-recipe mark of recipe lines is compared with.
QString OtoReceteDegeri();
