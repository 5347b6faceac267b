#include "tests/support/company_test.h"

namespace {

constexpr int kCancelMovements = 350;

using CancelMovements = CompanyTest;

TEST_F(CancelMovements, NeedsThreeYeses) {
  company.ObserveSql([](const QString& sql) { EXPECT_FALSE(sql.contains("KSP_STHAR_IPTAL")); });
  messages.Yes().Yes().No();
  company.RunProgram(kCancelMovements);
  EXPECT_EQ(messages.Texts().size(), 3);
}

TEST_F(CancelMovements, ReportsAFailure) {
  company.FailSql("KSP_STHAR_IPTAL");
  messages.Yes().Yes().Yes();
  company.RunProgram(kCancelMovements);
  EXPECT_THAT(messages, Showed(kStock, 1140));
  EXPECT_THAT(messages, testing::Not(Showed(kStock, 1038)));
}

}  // namespace
