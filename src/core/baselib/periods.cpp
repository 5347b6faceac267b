#include "core/baselib/periods.h"

#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/variant.h"

namespace {

constexpr int kMinutesPerDay = 1440;
constexpr int kLastRefusedYear = 2001;

QDate MondayOf(QDate date) { return date.addDays(Qt::Monday - date.dayOfWeek()); }

QDate AddPeriods(TPeriodType kind, QDate date, int count) {
  switch (kind) {
    case ptYear:
      return date.addMonths(12 * count);
    case ptQuarter:
      return date.addMonths(3 * count);
    case ptMonth:
      return date.addMonths(count);
    case ptWeek:
      return MondayOf(date).addDays(7 * count);
    case ptDay:
      return date.addDays(count);
  }
  return date;
}

// The fourth of January always lies in the first ISO week.
QDate DayInFirstPeriod(TPeriodType kind, int year) { return QDate(year, 1, kind == ptWeek ? 4 : 1); }

int ValidMonth(int month) { return month >= 1 && month <= 12 ? month : 1; }

// The local year in which the fiscal year around the date begins.
int FiscalYearOf(int start_month, TDateTime date) {
  const int year = StrToInt(LocalizationConvert::GetLocalYearFromDateTime(date));
  return StrToInt(LocalizationConvert::GetLocalMonthFromDateTime(date)) < start_month ? year - 1 : year;
}

TDateTime FirstOfLocalMonth(int year, int month) {
  return LocalizationConvert::EnCodeToLocalDate(QString::number(year), QString::number(month), "1");
}

}  // namespace

int GetYear(TDateTime date) { return ToQDate(date).year(); }
int GetMonth(TDateTime date) { return ToQDate(date).month(); }
int GetDay(TDateTime date) { return ToQDate(date).day(); }
int GetMonthDays(TDateTime date) { return ToQDate(date).daysInMonth(); }

int DiffInMinutes(TDateTime a, TDateTime b) { return static_cast<int>((a - b) * kMinutesPerDay + 0.5); }

QString TimeToHMSStr(TDateTime time) {
  return FormatDateTime("hh:nn:ss", time, TFormatSettings::Invariant());
}

TDateTime VarToDateDef(const QVariant& value, TDateTime default_date) {
  if (default_date == kDefaultDate1900) default_date = EncodeDate(1900, 1, 1);
  try {
    const TDateTime date = VarToDateTime(value);
    return GetYear(date) > kLastRefusedYear ? date : default_date;
  } catch (const EConvertError&) {
    return default_date;
  }
}

TDateTime GetFiscalYearStart(int start_month, TDateTime limit_date, TDateTime date) {
  start_month = ValidMonth(start_month);
  const int year = FiscalYearOf(start_month, date > 0 ? date : Session().Ent_Kayit_Tar());
  const TDateTime start = FirstOfLocalMonth(year, start_month);
  return limit_date > 0 && limit_date < start ? FirstOfLocalMonth(year - 1, start_month) : start;
}

TDateTime GetFiscalYearEnd(int start_month) {
  start_month = ValidMonth(start_month);
  return FirstOfLocalMonth(FiscalYearOf(start_month, Session().Ent_Kayit_Tar()) + 1, start_month) - 1;
}

TDateTime GetPeriodStart(TPeriodType kind, int year, int n) {
  return FromQDate(AddPeriods(kind, DayInFirstPeriod(kind, year), n - 1));
}

TDateTime GetPeriodEnd(TPeriodType kind, int year, int n) { return GetPeriodStart(kind, year, n + 1) - 1; }

TDateTime IncPeriod(TPeriodType kind, int year, int n, TDateTime date) {
  return FromQDate(date > 0 ? AddPeriods(kind, ToQDate(date), n)
                            : AddPeriods(kind, QDate(year, 1, 1), n - 1));
}
