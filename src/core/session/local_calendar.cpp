#include "core/session/local_calendar.h"

#include "core/baselib/host_library.h"
#include "core/baselib/messages.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "platform/base/text.h"

namespace {

constexpr std::array kDBMonthOfFarsiMonth = {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};

bool HasCulture(TKavrelCulture culture) {
  return CurrentBasisClass && CurrentBasisClass->KavrelCulture == culture;
}

bool UsesFarsiCalendar() { return HasCulture(ncIran); }

// The short date format as it lays out a text, such as "DD.MM.YYYY".
QString DateLayout() {
  return AsciiUpper(FormatSettings().ShortDateFormat).replace('/', FormatSettings().DateSeparator);
}

// The characters that stand where the layout has the token; none when it lacks the token.
std::optional<QString> TryCut(const QString& text, const QString& token) {
  const qsizetype position = DateLayout().indexOf(token);
  return position < 0 ? std::nullopt : std::optional(text.mid(position, token.size()));
}

QString Cut(const QString& text, const QString& token) {
  if (const auto part = TryCut(text, token)) return *part;
  RaiseWarning(GetModulMessageText(16842, kStockModule) + kLineBreak +
               GetModulMessageText(16843, kStockModule, DateLayout()));
}

bool IsIntegerBetween(const QString& text, int least, int most) {
  const auto number = TryStrToInt(text);
  return number && *number >= least && *number <= most;
}

}  // namespace

bool IsIranCulture() { return HasCulture(ncIran) && Session().RightToLeft; }
bool IsEgyptCulture() { return HasCulture(ncEgypt) && Session().RightToLeft; }
bool IsCultureUkrayna() { return HasCulture(ncUkrayna); }
bool IsCultureEgypt() { return HasCulture(ncEgypt); }

bool DataCheck::IsWellFormedDate(const QString& text) {
  return text.count(FormatSettings().DateSeparator) == 2;
}

bool DataCheck::IsDate(const QString& text) {
  TDateTime date = 0;
  return IsDate(text, date);
}

bool DataCheck::IsDate(const QString& text, TDateTime& date) {
  const auto read = IsWellFormedDate(text) ? TryStrToDate(text) : std::nullopt;
  if (read) date = *read;
  return read.has_value();
}

bool DataCheck::IsFloat(const QString& text) {
  return TryStrToFloat(QString(text).remove(FormatSettings().ThousandSeparator)).has_value();
}

bool DataCheck::IsInteger(const QString& text) { return TryStrToInt(text).has_value(); }

QString LocalizationConvert::DateToLocalStr(TDateTime date) { return DBDateToLocalStr(DateToStr(date)); }

QString LocalizationConvert::DBDateToLocalStr(const QString& date_text) {
  return UsesFarsiCalendar() ? StrDateToStrFarsi(date_text) : date_text;
}

QString LocalizationConvert::StrDateToStrFarsi(const QString& date_text) {
  return OrvelStrDateToStrFarsi(date_text);
}

TDateTime LocalizationConvert::StrFarsiToDate(const QString& farsi_text) {
  return OrvelStrFarsiToDate(farsi_text);
}

int LocalizationConvert::DateToDBMonth(TDateTime date) {
  return UsesFarsiCalendar() ? FarsiDateToDBMonth(DateToLocalStr(date)) : ToQDate(date).month();
}

int LocalizationConvert::FarsiDateToDBMonth(const QString& farsi_text) {
  return FarsiMonthToDBMonth(StrToInt(Cut(farsi_text, "MM")));
}

int LocalizationConvert::FarsiMonthToDBMonth(int month) {
  if (!UsesFarsiCalendar()) return month;
  if (month < 0 || month >= std::ssize(kDBMonthOfFarsiMonth))
    throw EConvertError(Format("%d is not a month", month));
  return kDBMonthOfFarsiMonth[month];
}

int LocalizationConvert::DBMonthToFarsiMonth(int month) {
  if (!UsesFarsiCalendar()) return month;
  for (int farsi_month = 1; farsi_month <= 12; ++farsi_month)
    if (kDBMonthOfFarsiMonth[farsi_month] == month) return farsi_month;
  RaiseWarning(Format("LocalizationConvert.MonthToFarsiMonth\r\n%d ay kodu için çevrim hatası", month));
}

QString LocalizationConvert::EnCodeToFarsiDate(const QString& year, const QString& month,
                                               const QString& day) {
  if (!IsFarsiYear(year) || !IsFarsiMonth(month) || !IsFarsiDay(day)) return {};
  return DateLayout()
      .replace("DD", PadLeft(day, 2, '0'))
      .replace("MM", PadLeft(month, 2, '0'))
      .replace("YYYY", year);
}

TDateTime LocalizationConvert::EnCodeToLocalDate(const QString& year, const QString& month,
                                                 const QString& day) {
  try {
    if (!UsesFarsiCalendar()) return EncodeDate(StrToInt(year), StrToInt(month), StrToInt(day));
    const QString text = EnCodeToFarsiDate(year, month, day);
    return text.isEmpty() ? 0 : StrFarsiToDate(text);
  } catch (const Exception&) {
    return 0;
  }
}

TDateTime LocalizationConvert::RecodeLocalDate_Day(int day, TDateTime date) {
  return EnCodeToLocalDate(GetLocalYearFromDateTime(date), GetLocalMonthFromDateTime(date),
                           QString::number(day));
}

QString LocalizationConvert::GetLocalDayFromDateTime(TDateTime date) {
  return UsesFarsiCalendar() ? Cut(DateToLocalStr(date), "DD") : FormatDateTime("dd", date);
}

QString LocalizationConvert::GetLocalMonthFromDateTime(TDateTime date) {
  return UsesFarsiCalendar() ? Cut(DateToLocalStr(date), "MM") : FormatDateTime("mm", date);
}

QString LocalizationConvert::GetLocalYearFromDateTime(TDateTime date) {
  return UsesFarsiCalendar() ? Cut(DateToLocalStr(date), "YYYY") : QString::number(ToQDate(date).year());
}

int LocalizationConvert::GetLastDayOfMonth(const QString& year, const QString& month) {
  int last = 24;
  while (last < 31 && IsItTrueLocalDate(year, month, QString::number(last + 1))) ++last;
  return last;
}

int LocalizationConvert::GetLastDayOfMonth(TDateTime date) {
  return GetLastDayOfMonth(GetLocalYearFromDateTime(date), GetLocalMonthFromDateTime(date));
}

TDateTime LocalizationConvert::GetFirstDayDateOfMonth(TDateTime date) { return RecodeLocalDate_Day(1, date); }

TDateTime LocalizationConvert::GetLastDayDateOfMonth(TDateTime date) {
  return UsesFarsiCalendar() ? RecodeLocalDate_Day(GetLastDayOfMonth(date), date) : LastDayOfTheMonth(date);
}

TDateTime LocalizationConvert::GetFirstDayDateofYear(TDateTime date) { return GetFirstDayOfTerm(1, date); }

TDateTime LocalizationConvert::GetLastDayDateOfYear(TDateTime date) { return GetLastDayOfTerm(4, date); }

TDateTime LocalizationConvert::GetFirstDayOfTerm(int quarter, TDateTime date) {
  return EnCodeToLocalDate(GetLocalYearFromDateTime(date), QString::number(3 * quarter - 2), "1");
}

TDateTime LocalizationConvert::GetLastDayOfTerm(int quarter, TDateTime date) {
  return GetLastDayDateOfMonth(
      EnCodeToLocalDate(GetLocalYearFromDateTime(date), QString::number(3 * quarter), "1"));
}

bool LocalizationConvert::CanBeFarsiDate(const QString& text) {
  if (!Session().RightToLeft || text.isEmpty()) return false;
  const auto part = [&](const char* token) { return TryCut(text, token).value_or("0"); };
  return !UsesFarsiCalendar() ||
         (IsFarsiDay(part("DD")) && IsFarsiMonth(part("MM")) && IsFarsiYear(part("YYYY")));
}

bool LocalizationConvert::IsFarsiDay(const QString& text) { return IsIntegerBetween(text, 1, 31); }

bool LocalizationConvert::IsFarsiMonth(const QString& text) { return IsIntegerBetween(text, 1, 12); }

bool LocalizationConvert::IsFarsiYear(const QString& text) {
  return text.size() == 4 && IsIntegerBetween(text, 1001, 9999);
}

bool LocalizationConvert::IsItTrueLocalDate(const QString& year, const QString& month, const QString& day) {
  return EnCodeToLocalDate(year, month, day) > 0;
}
