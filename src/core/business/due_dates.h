#pragma once

#include <QString>

#include "platform/base/date_time.h"
#include "platform/system/library.h"

class IDataGlobal;

// The lookup library's calendars; without them a date is simply so many days later.
inline constexpr Export<void(int shown)> kVadePenceresiniGoster{"VadePenceresiniGoster"};
using DueDateRule = TDateTime(const IDataGlobal&, int kind, const QString& code, int days, TDateTime date);
inline constexpr Export<DueDateRule> kVadeBul{"VadeBul"};
inline constexpr Export<DueDateRule> kBankaVadeBul{"BankaVadeBul"};
// Moves a date by the firm calendar of the account (an empty account: the firm's own); the four numbers
// choose how, as the library defines them.
using GeneralDueDateRule = TDateTime(const IDataGlobal&, int kind, const QString& account, TDateTime date,
                                     int, int, int, int);
inline constexpr Export<GeneralDueDateRule> kGenelVadeBul{"GenelVadeBul"};

// The due date under a payment plan, and a bank's value date.
TDateTime VadeBul(const QString& plan_code, int days, TDateTime date);
TDateTime BankaVadeBul(int kind, const QString& code, int days, TDateTime date);
// Whether the library may show its due-date window.
void ShowVadePenceresi(int shown);

// The average of day counts, each weighted by its amount.
struct WeightedDays {
  // Returns the average so far, rounded; 0 while the amounts add up to nothing.
  int AddWeightedDay(int days, double amount);

  double weighted_sum = 0;
  double total = 0;
};
