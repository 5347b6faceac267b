/*
 * Posts a few movements, sees that LedgerProblems finds nothing, then spoils the stored totals and
 * detail rows directly in the tables and expects one problem for each change. The problems are
 * compared by position, so their order matters as well as their text.
 */
#include "tests/support/company_test.h"
#include "tests/support/ledger.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"

using LedgerCheck = CompanyTest;

TEST_F(LedgerCheck, HoldsForPostedMovementsAndFindsWhatWasSpoiledBehindTheirBack) {
  AddStock(company, "A");
  AddWarehouse(company, 1);
  AddWarehouse(company, 2);
  AddReceipt(company, "A", 1, 10, {{"STHAR_NF", 2.5}});
  AddReceipt(company, "A", 2, 4, {{"YAPKOD", "K-M"}});
  const int issue = AddIssue(company, "A", 1, 3);
  company.Account("C1").Insert("TBLCAHAR", {{"SUBE_KODU", 1}, {"CARI_KOD", "C1"}, {"BORC", 40}});
  EXPECT_THAT(LedgerProblems(company), testing::IsEmpty());

  // The issue was 3, so totals of 10/2 no longer match the movements.
  company.Execute("UPDATE TBLSTOKPH SET TOP_CIKIS_MIK = 2 WHERE DEPO_KODU = 1 AND YAPKOD IS NULL");
  company.Execute("DELETE FROM TBLSTOKPH WHERE YAPKOD = 'K-M' AND DEPO_KODU = 0");
  // No movement has a key that far past the last one, so this row and the line detail below refer
  // to nothing.
  company.Insert(
      "TBLSERITRA",
      {{"SUBE_KODU", 1}, {"STOK_KODU", "A"}, {"SERI_NO", "S1"}, {"STRA_INC", issue + 100}, {"GCKOD", "C"}});
  company.Insert("TBLKALEMDETAY", {{"SUBE_KODU", 1}, {"TABLOTIPI", 1}, {"REFINCKEYNO", issue + 100}});
  company.Execute("UPDATE TBLCASABIT SET CM_ALACT = 5 WHERE CARI_KOD = 'C1'");
  const QStringList problems = LedgerProblems(company);
  // Stops here on another count, as the lines below index the list.
  ASSERT_EQ(problems.size(), 5) << problems.join('\n').toStdString();
  EXPECT_TRUE(problems[0].startsWith("totals of 1/A/1/ are 10/2")) << problems[0].toStdString();
  EXPECT_EQ(problems[1], "no totals for 1/A/0/K-M");
  EXPECT_TRUE(problems[2].startsWith("serial row without its movement")) << problems[2].toStdString();
  EXPECT_TRUE(problems[3].startsWith("line detail without its line")) << problems[3].toStdString();
  EXPECT_EQ(problems[4], "account C1 keeps 40/5, its movements give 40/0");
}
