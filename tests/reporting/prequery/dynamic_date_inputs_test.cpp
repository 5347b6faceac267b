/*
 * Runs UpdateDinamikTarihFields on a table of date restrictions as of 14 February 2024, with the
 * last-day-of-month policy, so a bound that moves lands on 29.02.2024, the leap day.
 */
#include "reporting/prequery/dynamic_date_inputs.h"

#include "reporting/data/report_clauses.h"
#include "tests/support/company_test.h"

namespace {

using enum RestrictionKind;
using DynamicDateInputs = CompanyTest;

QString Day(const QString& text) { return KisitDegeriSqlYap(ftDateTime, text); }

}  // namespace

TEST_F(DynamicDateInputs, MoveOnlyTheirOwnBoundOfARestriction) {
  struct Case {
    RestrictionKind kind;
    QString value;
    int bound;
    QString caption;
    QString moved;
  };
  const QString year = RangeValue(Day("01.01.2024"), Day("31.12.2024"));
  const Case cases[] = {
      {kBetween, year, 1, "Gün", RangeValue(Day("01.01.2024"), Day("29.02.2024"))},
      {kBetween, year, 0, "Gün", RangeValue(Day("29.02.2024"), Day("31.12.2024"))},
      {kEqual, Day("01.01.2024"), 0, "Gün", Day("29.02.2024")},
      {kEqual, Day("01.01.2024"), 1, "Gün", Day("01.01.2024")},
      // The field at that place has changed since the draft was saved.
      {kBetween, year, 1, "Tarih", year},
  };
  for (const Case& test : cases) {
    ReportSelection selection;
    selection.fields = {{"Kod", "KOD", ftString}, {"Gün", "GUN", ftDateTime}};
    selection.restrictions = {{.field = 0, .kind = kEqual, .value = "'A'"},
                              {.field = 1, .kind = test.kind, .value = test.value}};
    TRaporTaslakDinamikTarihList rules;
    // The two rules differ only in their place, and the text restriction has to come through both
    // of them unchanged.
    for (const int index : {1, 2}) {
      TRaporTaslakDinamikTarih& rule = rules.emplace_back();
      rule.SetDatePolicy(dtpLastDayofMonth);
      rule.KisitLbIndx = index;
      // Tag picks the bound: 0 moves the first date of the range and 1 the second. A kEqual value
      // has bound 0 alone, so a rule with Tag 1 leaves 01.01.2024 as it is.
      rule.Tag = test.bound;
      rule.Description = test.caption;
    }
    UpdateDinamikTarihFields(rules, EncodeDate(2024, 2, 14), {}, selection);
    EXPECT_EQ(selection.restrictions[1].value, test.moved) << test.bound << test.value;
    EXPECT_EQ(selection.restrictions[0].value, "'A'");
  }
}
