#pragma once

#include <QString>
#include <QVariant>

#include "platform/base/date_time.h"

int GetYear(TDateTime date);
int GetMonth(TDateTime date);
int GetDay(TDateTime date);
int GetMonthDays(TDateTime date);
// From b to a.
int DiffInMinutes(TDateTime a, TDateTime b);
// "hh:mm:ss" in any region.
QString TimeToHMSStr(TDateTime time);

// As a default of VarToDateDef: the first of January 1900.
inline constexpr TDateTime kDefaultDate1900 = -9999;

// The default for what is no date, and for dates of the year 2001 or earlier.
TDateTime VarToDateDef(const QVariant& value, TDateTime default_date = kDefaultDate1900);

// The fiscal year around the date, or around the session's entry date when there is none. A limit date
// before its start chooses the year before.
TDateTime GetFiscalYearStart(int start_month, TDateTime limit_date = 0, TDateTime date = 0);
TDateTime GetFiscalYearEnd(int start_month);

enum TPeriodType { ptYear, ptQuarter, ptMonth, ptWeek, ptDay };

// The n-th period of a year, counted from 1; weeks are ISO weeks.
TDateTime GetPeriodStart(TPeriodType kind, int year, int n);
TDateTime GetPeriodEnd(TPeriodType kind, int year, int n);
// The date n periods later; without a date, the start of the year's n-th period.
TDateTime IncPeriod(TPeriodType kind, int year, int n, TDateTime date);
