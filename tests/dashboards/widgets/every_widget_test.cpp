#include "tests/dashboards/widgets/widget_test.h"

namespace {

class EveryWidget : public WidgetTest,
                    public testing::WithParamInterface<std::tuple<TFrm360Tip, bool, int>> {};

// Each widget's query runs on the company database as it is, with a branch and a variant chosen.
TEST_P(EveryWidget, RunsOnAnEmptyCompany) {
  const auto [kind, detail, count] = GetParam();
  code = "A";
  variant = "V";
  branch = 1;
  for (int index = 0; index < count; ++index) EXPECT_NO_THROW(Ask(kind, detail, index)) << index;
  const WidgetResult beyond = Ask(kind, detail, count);
  EXPECT_TRUE(beyond.data.isEmpty() && !beyond.table);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryWidget,
                         testing::Values(std::tuple{ftCari360, false, 5}, std::tuple{ftCari360, true, 15},
                                         std::tuple{ftProje360, false, 7}, std::tuple{ftProje360, true, 8},
                                         std::tuple{ftUretim360, false, 20},
                                         std::tuple{ftUretim360, true, 10},
                                         std::tuple{ftMasraf360, false, 18}, std::tuple{ftFire360, false, 9},
                                         std::tuple{ftFire360, true, 6},
                                         std::tuple{ftSurdurebilirlik360, false, 33}));

}  // namespace

namespace {

using WidgetSql = WidgetTest;

// Oracle numbers its rows before it orders them: the limit goes around the ordered query, not into its WHERE.
TEST_F(WidgetSql, TheFirstRowsAreThoseOfTheOrderOnBothDatabases) {
  const QString ordered = "SELECT A FROM T WHERE B = 1 ORDER BY A DESC";
  EXPECT_EQ(widget_sql::Limit(ordered, 5), "SELECT TOP 5  A FROM T WHERE B = 1 ORDER BY A DESC");
  GV().DataBaseType = dtOracle;
  EXPECT_EQ(widget_sql::Limit(ordered, 5), "SELECT * FROM (" + ordered + ") WHERE ROWNUM<=5");
  GV().DataBaseType = dtMsSQL;
}

}  // namespace
