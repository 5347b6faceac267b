#include "stock/counts/engine/gross_net.h"

#include "tests/support/company_test.h"

namespace {

using GrossNetCall = CompanyTest;

// The library beside the program answers; with the tare preset in the program's parameters it asks nothing,
// and the entered quantity was the net one.
TEST_F(GrossNetCall, TheLibraryAnswersWithTheKindAndTheDifference) {
  company.ProgramParameter("BRUTNET", "DARA", "0.5");
  QChar kind;
  double difference = 0;
  ASSERT_TRUE(BrutNetCagir(kind, difference, 10));
  EXPECT_EQ(kind, u'N');
  EXPECT_DOUBLE_EQ(difference, 0.5);
}

// "B": the entered quantity was the gross one; any other letter: it was the net one.
TEST(GrossNet, TheKindSaysWhichQuantityWasEntered) {
  const GrossNet gross = GrossNetOf(u'B', 0.5, 10);
  EXPECT_DOUBLE_EQ(gross.gross, 10);
  EXPECT_DOUBLE_EQ(gross.net, 9.5);
  const GrossNet net = GrossNetOf(u'N', 0.5, 10);
  EXPECT_DOUBLE_EQ(net.gross, 10.5);
  EXPECT_DOUBLE_EQ(net.net, 10);
}

}  // namespace
