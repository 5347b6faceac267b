#pragma once

#include <optional>

#include "platform/base/date_time.h"

class TXQuery;

// A day of a month; the 31st is the month's last day, and the 29th or 30th of February its last.
TDateTime AyGunuTarihi(int year, int month, int day);

// Monday for a Saturday or a Sunday.
TDateTime MoveOffWeekend(TDateTime date);

// One of a contract line's day rules. `mode`: 0 a day of the month, 1 so many days, 2 three periods of
// `period` days, 3 so many days and one.
TDateTime VadeGunKurali(int mode, int days, double period, bool skip, bool first, TDateTime date);

// The value dates of a line's instalments, one after another.
class ValueDates {
 public:
  // The contract line of a collection, or a company card's statement day and payment days.
  ValueDates(const TXQuery& contract_line, int statement_day, int payment_days, TDateTime document);

  TDateTime CustomerCard(int number);
  TDateTime CompanyCard(int number);

 private:
  // The contract line's rules, read at the first instalment.
  struct Rules {
    int skipped_months;  // VADEATLAMA
    int blocked_rule;    // BLOKAJGUNILAVEGUN
    int blocked_days;    // BLOKAJGUN
    int due_rule;        // VADEGUNILAVEGUN
    int due_days;        // VADEGUN
    double period;       // F_YEDEK1
  };
  const Rules& ContractRules();

  const TXQuery& contract_line_;
  std::optional<Rules> rules_;
  int statement_day_;
  int payment_days_;
  TDateTime document_;
  TDateTime previous_ = 0;
};
