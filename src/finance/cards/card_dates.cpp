/*
 * Works out the value dates of card instalments. ValueDates answers one instalment per call:
 * number 1 starts from the document date and later ones from the date answered before, so the
 * calls must run in order from 1. Customer cards pass through the contract's day rules in
 * VadeGunKurali, company cards through the statement day and payment days. Errors in either path
 * are raised again under a common message with the cause below it.
 */
#include "finance/cards/card_dates.h"

#include "core/baselib/messages.h"
#include "core/baselib/periods.h"
#include "core/baselib/switches.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"

namespace {

// Only the month and year of the shifted date are used. A day that the month lacks raises an error
// instead of being moved: day 31 in April is refused, unlike in AyGunuTarihi.
TDateTime DayOfMonth(TDateTime date, int day, int months_on) {
  const QDate month = ToQDate(date).addMonths(months_on);
  if (const auto made = TryEncodeDate(month.year(), month.month(), day)) return *made;
  throw Exception(GetMessageText(-98925, QString("%1.%2.%3").arg(day).arg(month.month()).arg(month.year())));
}

}  // namespace

TDateTime AyGunuTarihi(int year, int month, int day) {
  const QDate first(year, month, 1);
  if (day == 31 || (month == 2 && (day == 29 || day == 30)))
    return EncodeDate(year, month, first.daysInMonth());
  return EncodeDate(year, month, day);
}

TDateTime MoveOffWeekend(TDateTime date) {
  const int weekday = ToQDate(date).dayOfWeek();
  if (weekday == Qt::Sunday) return date + 1;
  if (weekday == Qt::Saturday) return date + 2;
  return date;
}

TDateTime VadeGunKurali(int mode, int days, double period, bool skip, bool first, TDateTime date) {
  // Zero days switches off every mode, including mode 3, which would otherwise still add its extra
  // day.
  if (days == 0) return date;
  // Under mode 1 a caller that passes skip leaves the first instalment's date as it is; the days
  // count from the second on.
  if (skip && first && mode == 1) return date;
  switch (mode) {
    case 0: {
      const int day = GetDay(date);
      if (day <= days) return DayOfMonth(date, days, 0);
      // A day already past moves to the next month: with 15 days, 20 March becomes 20 April less
      // 5, which is 15 April, while 10 March becomes 15 March.
      return IncMonth(date, 1) - (day - days);
    }
    case 1:
      return date + days;
    case 2: {
      // The first instalment lands in the following month, later ones in their own. With a period
      // of 10 and 5 days, the 3rd, 12th and 25th go to the 5th, 15th and 25th. Each test reads the
      // day again, so a date stays in its part of the month only while the days do not exceed the
      // period.
      const int k = first ? 1 : 0;
      const int f = static_cast<int>(period);
      if (const int day = GetDay(date); day >= 1 && day <= f) date = DayOfMonth(date, days, k);
      if (const int day = GetDay(date); day > f && day <= 2 * f) date = DayOfMonth(date, days + f, k);
      if (const int day = GetDay(date); day > 2 * f && day <= 31) date = DayOfMonth(date, days + 2 * f, k);
      return date;
    }
    case 3:
      return date + days + 1;
    default:
      return date;
  }
}

// The contract line is held by reference, so the query must outlive this object and stand on the
// right row until the first CustomerCard call.
ValueDates::ValueDates(const TXQuery& contract_line, int statement_day, int payment_days, TDateTime document)
    : contract_line_(contract_line),
      statement_day_(statement_day),
      payment_days_(payment_days),
      document_(document) {}

const ValueDates::Rules& ValueDates::ContractRules() {
  // The rules are read once and kept. CompanyCard does not ask for them, so a company card leaves
  // the contract line unread.
  if (!rules_) {
    const auto rule = [&](const char* column) { return contract_line_[column].AsInteger(); };
    rules_ = Rules{rule("VADEATLAMA"),      rule("BLOKAJGUNILAVEGUN"), rule("BLOKAJGUN"),
                   rule("VADEGUNILAVEGUN"), rule("VADEGUN"),           contract_line_["F_YEDEK1"].AsFloat()};
  }
  return *rules_;
}

TDateTime ValueDates::CustomerCard(int number) {
  try {
    const Rules& rules = ContractRules();
    TDateTime date;
    if (number == 1) {
      date = IncMonth(document_, rules.skipped_months);
      date = VadeGunKurali(rules.blocked_rule, rules.blocked_days, rules.period, false, true, date);
    } else {
      // Later instalments start 30 days after the previous one, not a calendar month as in
      // CompanyCard.
      date = previous_ + 30;
    }
    if (rules.due_rule == 3) date += 1;
    date = VadeGunKurali(rules.due_rule, rules.due_days, rules.period, true, number == 1, date);
    previous_ = date;
    return date;
  } catch (const std::exception& error) {
    throw Exception(GetMessageText(-98926) + "\n" + ExceptionText(error));
  }
}

TDateTime ValueDates::CompanyCard(int number) {
  try {
    TDateTime date;
    if (number == 1) {
      const QDate day = ToQDate(document_);
      // A document after the statement day belongs to the next month's statement; on the day
      // itself it still makes this one. With statement day 15 and 10 payment days, 20 March gives
      // 15 April and then 25 April, before any weekend move.
      const QDate month = day.day() > statement_day_ ? day.addMonths(1) : day;
      TDateTime statement = AyGunuTarihi(month.year(), month.month(), statement_day_);
      // Moving the statement comes before the payment days are added, so it shifts the payment as
      // well. The payment date is moved off a weekend whether or not the switch is on.
      if (GetPrgParamBool("BANKA", "FIRMAKKHESOZHAFTASONU")) statement = MoveOffWeekend(statement);
      date = MoveOffWeekend(statement + payment_days_);
    } else {
      date = IncMonth(previous_, 1);
    }
    previous_ = date;
    return date;
  } catch (const std::exception& error) {
    throw Exception(GetMessageText(-98926) + "\n" + ExceptionText(error));
  }
}
