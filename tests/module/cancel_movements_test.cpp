/*
 * Runs program 350 with its questions answered in advance, then checks the SQL it sends, the
 * messages it shows and the rows and balances it leaves.
 */
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"

namespace {

constexpr int kCancelMovements = 350;

using CancelMovements = CompanyTest;

TEST_F(CancelMovements, NeedsThreeYeses) {
  company.ObserveSql([](const QString& sql) { EXPECT_FALSE(sql.contains("KSP_STHAR_IPTAL")); });
  // The refusal comes last, so three shown texts prove that every question was asked before the
  // program stopped.
  messages.Yes().Yes().No();
  company.RunProgram(kCancelMovements);
  EXPECT_EQ(messages.Texts().size(), 3);
}

TEST_F(CancelMovements, EmptiesTheBranchAndLeavesTheOthers) {
  AddStock(company.Branch(2), "A");
  AddWarehouse(company, 1, kStopsOnNegative);
  AddWarehouse(company, 2, {{"SUBE_KODU", 2}});
  // Warehouse 1 holds 10 - 4 = 6 before the run and warehouse 2, of branch 2, holds 3; afterwards
  // the balance without a warehouse is 0 + 3 = 3.
  const int own = AddReceipt(company, "A", 1, 10);
  AddIssue(company, "A", 1, 4);
  const int other = AddReceipt(company, "A", 2, 3, {{"SUBE_KODU", 2}});
  const Cells serial{{"STOK_KODU", "A"}, {"GCKOD", "G"}, {"MIKTAR", 1}};
  // Each serial hangs on its receipt by STRA_INC, so S1 must go with the branch's receipt and S2
  // must stay.
  company.Insert("TBLSERITRA", serial, {{"SERI_NO", "S1"}, {"SUBE_KODU", 1}, {"STRA_INC", own}})
      .Insert("TBLSERITRA", serial, {{"SERI_NO", "S2"}, {"SUBE_KODU", 2}, {"STRA_INC", other}});

  messages.Yes().Yes().Yes();
  company.RunProgram(kCancelMovements);
  // Nobody is on the mail list of the cancellation, so nobody hears of it, and the clerk is told nothing
  // more.
  EXPECT_THAT(messages, testing::Not(Showed(kStock, 1038)));
  EXPECT_THAT(messages.Texts(), testing::SizeIs(3));
  EXPECT_THAT(company.Rows("SELECT INCKEYNO FROM TBLSTHAR"), testing::ElementsAre(QString::number(other)));
  EXPECT_THAT(company.Rows("SELECT SERI_NO FROM TBLSERITRA"), testing::ElementsAre("S2"));
  EXPECT_EQ(Balance(company, "A", 1), 0);
  EXPECT_EQ(Balance(company, "A"), 3);
}

TEST_F(CancelMovements, ReportsAFailure) {
  company.FailSql("KSP_STHAR_IPTAL");
  // A no to the last question would keep the run from reaching the failing procedure.
  messages.Yes().Yes().Yes();
  company.RunProgram(kCancelMovements);
  EXPECT_THAT(messages, Showed(kStock, 1140));
  EXPECT_THAT(messages, testing::Not(Showed(kStock, 1038)));
}

}  // namespace
