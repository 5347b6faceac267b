/*
 * Hands due-date questions to the lookup library, and counts plain days when the library does not
 * offer the function asked for.
 */
#include "core/business/due_dates.h"

#include "core/baselib/host_library.h"
#include "core/baselib/siblings.h"

namespace {

constexpr int kPaymentPlanKind = 1;

TDateTime ByRule(Export<DueDateRule> entry, int kind, const QString& code, int days, TDateTime date) {
  const auto rule = GetDllProc(lkLookup, GetTorvanDBDllPath(), entry);
  return rule ? rule(CreateDataGlobal(), kind, code, days, date) : date + days;
}

}  // namespace

TDateTime VadeBul(const QString& plan_code, int days, TDateTime date) {
  return ByRule(kVadeBul, kPaymentPlanKind, plan_code, days, date);
}

TDateTime BankaVadeBul(int kind, const QString& code, int days, TDateTime date) {
  return ByRule(kBankaVadeBul, kind, code, days, date);
}

void ShowVadePenceresi(int shown) {
  if (const auto show = GetDllProc(lkLookup, GetTorvanDBDllPath(), kVadePenceresiniGoster)) show(shown);
}

// Adding 0.5 before the cut to a whole number rounds averages from zero up: 30 days for 100 and 45
// for 300 give 16500 / 400 = 41.25, so 41.
int WeightedDays::AddWeightedDay(int days, double amount) {
  total += amount;
  weighted_sum += amount * days;
  return total == 0 ? 0 : static_cast<int>(weighted_sum / total + 0.5);
}
