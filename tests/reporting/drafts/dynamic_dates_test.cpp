/*
 * Checks the rules that turn the day of a report's run into a date, and the JSON text in which
 * such rules are stored. Each rule joins a date policy, a day policy and a number.
 */
#include "reporting/drafts/dynamic_dates.h"

#include <gtest/gtest.h>

#include "platform/base/exception.h"

namespace {

TRaporTaslakDinamikTarih Rule(TDatePolicy date, TDayPolicy day = dpNone, int number = 0) {
  TRaporTaslakDinamikTarih rule;
  rule.SetDatePolicy(date);
  rule.SetDayPolicy(day);
  rule.SetConstValue(number);
  return rule;
}

}  // namespace

TEST(DynamicDates, CountFromTheDayOfTheRun) {
  const TDateTime wednesday = EncodeDate(2024, 2, 14);
  const TDateTime sunday = EncodeDate(2024, 4, 28);
  // On Wednesday 14 February the week runs from Monday 12 to Sunday 18. A Sunday counts towards
  // the week that begins the next day, so 28 April gives Monday 29 April, and day 3 is 1 May. Day
  // 12 of a week is taken as day 7.
  const std::tuple<TRaporTaslakDinamikTarih, TDateTime, const char*> cases[]{
      {Rule(dtpFirstDayofWeek), wednesday, "2024-02-12"},
      {Rule(dtpLastDayofWeek), wednesday, "2024-02-18"},
      {Rule(dtpFirstDayofWeek), sunday, "2024-04-29"},
      {Rule(dtpDayofWeek, dpConst, 3), sunday, "2024-05-01"},
      {Rule(dtpDayofWeek, dpConst, 12), wednesday, "2024-02-18"},
      {Rule(dtpLastDayofMonth), wednesday, "2024-02-29"},
      {Rule(dtpFirstDayofMonth, dpNegative, 1), wednesday, "2024-01-31"},
      {Rule(dtpDayofMonth, dpConst, 15), sunday, "2024-04-15"},
      {Rule(dtpFirstDayofYear), sunday, "2024-01-01"},
      {Rule(dtpLastDayofYear, dpPozitif, 2), sunday, "2025-01-02"},
  };
  for (const auto& [rule, run, expected] : cases)
    EXPECT_EQ(ToQDate(rule.Calculate(run)).toString(Qt::ISODate), expected);
  // April has 30 days, so a number past the month's end raises an error and does not slip into
  // May.
  EXPECT_THROW(Rule(dtpDayofMonth, dpConst, 40).Calculate(sunday), EConvertError);
}

TEST(DynamicDates, StoredRulesAreChecked) {
  const auto rules = TRaporTaslakDinamikTarihList::Deserialize(
      R"({"DINAMIKTARIH":[{"Description":"\u015Eube","DatePolicy":8,"DayPolicy":1,"ConstValue":12},{"DatePolicy":99}]})");
  ASSERT_TRUE(rules);
  // The stored 12 is cut to 7, and the unknown policy 99 becomes dtpNone without spoiling the rest
  // of the list.
  EXPECT_EQ(rules->at(0).ConstValue(), 7);
  EXPECT_EQ(rules->at(1).DatePolicy(), dtpNone);
  EXPECT_EQ(TRaporTaslakDinamikTarihList::Deserialize(rules->Serialize())->at(0).Description, "Şube");
  EXPECT_FALSE(TRaporTaslakDinamikTarihList::Deserialize("no JSON"));
}
