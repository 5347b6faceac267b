/*
 * Builds small sets of bookings and runs the reports that compare stock detail codes with the
 * accounts: two lists (172 and 174), a monthly audit (289) and an invoice audit (288). The audits
 * list differences, so a test usually makes both sides agree first and expects no row, then
 * changes the account or voucher amount and expects a row with the exact gap. The fixture supplies
 * one detail code, its four accounts and a stock that uses it. Settings reached through GV() and
 * Session() are shared state and are set before the report is opened.
 */
#include "controls/edits/custom_edit.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "reporting/book/report_book.h"
#include "reporting/output/report_form.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::Contains;
using testing::Not;

class DetailCodeReports : public CompanyTest {
 protected:
  DetailCodeReports() {
    // Of the accounts used below, the chart holds just this one, so names for 600-01-001 and
    // 610-01-001 cannot be found.
    company.Insert("TBLMUPLAN", {{"HESAP_KODU", "153-01-001"}, {"HS_ADI", "Ticari mallar"}, {"AGM", "M"}});
    company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1},
                                     {"MUH_DETAYKOD", 1},
                                     {"S_YEDEK1", "Gıda"},
                                     {"ALIS_HESABI", "153-01-001"},
                                     {"SATIS_HESABI", "600-01-001"},
                                     {"SATISTAN_IADE", "610-01-001"},
                                     {"ALISTAN_IADE", "153-01-001"}});
    AddWarehouse(company, 1);
    AddStock(company, "DEN-001", {{"STOK_ADI", "Deneme"}, {"MUH_DETAYKODU", 1}});
  }
};

TEST_F(DetailCodeReports, TheListsShowTheCodesAndTheStocksWithTheirAccounts) {
  AddReceipt(company, "DEN-001", 1, 1);
  // After code and name come the accounts for purchases, sales returns, sales and purchase
  // returns, in that order.
  EXPECT_THAT(ReportRows(Open(172)), Contains("1|Gıda|153-01-001|610-01-001|600-01-001|153-01-001"));
  // With HesapAd each account is followed by its name. The gaps after 610-01-001 and 600-01-001
  // are the accounts that the chart does not hold, and the stock must be listed all the same.
  EXPECT_THAT(ReportRows(Open(174), {{"HesapAd", true}}),
              Contains("DEN-001|Deneme|1|Gıda|153-01-001|Ticari mallar|610-01-001||600-01-001||153-01-001|"
                       "Ticari mallar"));
}

TEST_F(DetailCodeReports, TheMonthlyAuditListsACodeWhoseReceiptsTheAccountDoesNotHold) {
  // The account totals have one column per month, BOAY_TUT1 and so on. The receipt is audited in
  // the current month, so the total has to go into that month's column.
  const int month = ToQDate(Today()).month();
  // 10 pieces at 100 make the 1000 that the account is compared with.
  AddReceipt(company, "DEN-001", 1, 10, {{"STHAR_NF", 100}});
  company.Insert("TBLMUPLANSUBE",
                 {{"HESAP_KODU", "153-01-001"}, {"SUBE_KODU", 1}, {QString("BOAY_TUT%1").arg(month), 1000}});
  EXPECT_THAT(ReportRows(Open(289)), Not(Contains(testing::HasSubstr("1|1000"))));
  company.Update("TBLMUPLANSUBE", {{QString("BOAY_TUT%1").arg(month), 900}});
  // Receipts of 1000 against 900 in the account leave a difference of 100.
  EXPECT_THAT(ReportRows(Open(289)), Contains("1|1000|900|100|0|0|0"));
}

TEST_F(DetailCodeReports, TheMonthlyAuditOfAllBranchesReadsThePurchaseAccountOfTheSessionBranch) {
  // Puts the session in the head office, where the report can take in all branches.
  GV().MerkezMi = true;
  const int month = ToQDate(Today()).month();
  // Another branch's row of the code, stored ahead of the session branch's own.
  company.Execute("DELETE FROM TBLSTMUHDETAY");
  company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 2}, {"MUH_DETAYKOD", 1}, {"ALIS_HESABI", "153-02-001"}});
  company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1}, {"MUH_DETAYKOD", 1}, {"ALIS_HESABI", "153-01-001"}});
  AddReceipt(company, "DEN-001", 1, 10, {{"STHAR_NF", 100}});
  company.Insert("TBLMUPLANSUBE",
                 {{"HESAP_KODU", "153-01-001"}, {"SUBE_KODU", 1}, {QString("BOAY_TUT%1").arg(month), 900}});
  // The 900 comes from 153-01-001, so seeing it here proves that the row of branch 1 was used; the
  // account of branch 2 has no total at all.
  EXPECT_THAT(ReportRows(Open(289), {{"CBSubelerDahil", true}}), Contains("1|1000|900|100|0|0|0"));
}

// A stock moved in two branches has a totals row in each: every movement still counts once.
TEST_F(DetailCodeReports, TheMonthlyAuditCountsEachMovementOnceWhenTheStockIsKeptInTwoBranches) {
  GV().MerkezMi = true;
  const int month = ToQDate(Today()).month();
  AddReceipt(company, "DEN-001", 1, 10, {{"STHAR_NF", 100}});
  // The same receipt again, booked in branch 2.
  AddReceipt(company, "DEN-001", 1, 10, {{"STHAR_NF", 100}, {"SUBE_KODU", 2}});
  company.Insert("TBLMUPLANSUBE",
                 {{"HESAP_KODU", "153-01-001"}, {"SUBE_KODU", 1}, {QString("BOAY_TUT%1").arg(month), 900}});
  // Without the box the receipt of branch 2 is left out: 1000 - 900 = 100.
  EXPECT_THAT(ReportRows(Open(289)), Contains("1|1000|900|100|0|0|0"));
  // Both receipts count: 2000 - 900 = 1100. If each movement were met once per totals row, the
  // first figure would be 4000.
  EXPECT_THAT(ReportRows(Open(289), {{"CBSubelerDahil", true}}), Contains("1|2000|900|1100|0|0|0"));
  // The box counts while another page of the screen is shown as well.
  ScreenDriver screen = Open(289);
  screen.Fill("CBSubelerDahil", true);
  // ncOlcek is on another page, so the page with the box is no longer in front when the report
  // runs.
  ASSERT_TRUE(screen.Focus("ncOlcek"));
  EXPECT_THAT(ReportRows(screen), Contains("1|2000|900|1100|0|0|0"));
}

TEST_F(DetailCodeReports, TheInvoiceAuditListsAnInvoiceWhoseVoucherHoldsLess) {
  const Cells sale{{"STHAR_GCKOD", "C"},      {"STHAR_HTUR", "J"},    {"FISNO", "F1"},
                   {"STHAR_ACIKLAMA", "C-1"}, {"STHAR_FTIRSIP", "1"}, {"STHAR_BGTIP", "F"}};
  // Two lines of the same invoice F1, equal but for their amounts, which are added below.
  Cells first = sale, second = sale;
  first.push_back({"STHAR_NF", 100});
  second.push_back({"STHAR_NF", 50});
  AddIssue(company, "DEN-001", 1, 1, first);
  AddIssue(company, "DEN-001", 1, 1, second);
  company.Insert("TBLMUHFIS", {{"SUBE_KODU", 1},
                               {"YIL_KODU", 2026},
                               {"AY_KODU", 1},
                               {"FISNO", "1"},
                               {"ENTEGREFKEY", "011F1C-1"},
                               {"HES_KOD", "600-01-001"},
                               {"BA", "2"},
                               {"TUTAR", 150}});
  // The lines add up to 100 + 50 = 150, as much as the voucher holds, so the invoice is not
  // listed.
  EXPECT_THAT(ReportRows(Open(288)), Not(Contains(testing::HasSubstr("F1"))));
  company.Update("TBLMUHFIS", {{"TUTAR", 140}});
  ScreenDriver screen = Open(288);
  const IRaporBook& book = *FinishedReport(screen).RaporBook;
  // Once the voucher is lowered to 140, the invoice appears with the two amounts and their gap of
  // 10.
  EXPECT_THAT(BookRows(book), Contains(testing::HasSubstr("C|F1|J|C-1|1|150|150|140|10|10")));
  // The detail code is a number, as in the lists.
  for (int row = 1; row <= book.LastRow(); ++row)
    if (book.TextRC(row, 2) == "F1") EXPECT_TRUE(book.IsNumberRC(row, 5));
}

// A voucher that holds the movements as they stand is found before any discount is added to them.
TEST_F(DetailCodeReports, TheInvoiceAuditFindsAVoucherOfTheAmountsAsTheyStand) {
  // Turns on the setting under which sales discounts count in the comparison. The line below has a
  // net amount of 90 at a price of 100, so its discount is 10.
  GV().Ent_F.sat_isk_ent = true;
  company.Insert(
      "TBLFATUIRS",
      {{"SUBE_KODU", 1}, {"FTIRSIP", "1"}, {"FATIRS_NO", "F3"}, {"CARI_KODU", "C-1"}, {"KDV_DAHILMI", "H"}});
  AddIssue(company, "DEN-001", 1, 1,
           {{"STHAR_GCKOD", "C"},
            {"STHAR_HTUR", "J"},
            {"FISNO", "F3"},
            {"STHAR_ACIKLAMA", "C-1"},
            {"STHAR_FTIRSIP", "1"},
            {"STHAR_BGTIP", "F"},
            {"STHAR_NF", 90},
            {"STHAR_BF", 100}});
  company.Insert("TBLMUHFIS", {{"SUBE_KODU", 1},
                               {"YIL_KODU", 2026},
                               {"AY_KODU", 1},
                               {"FISNO", "1"},
                               {"ENTEGREFKEY", "011F3C-1"},
                               {"HES_KOD", "600-01-001"},
                               {"BA", "2"},
                               {"TUTAR", 90}});
  // The voucher of 90 equals the net amount as booked, so it matches although the setting is on.
  EXPECT_THAT(ReportRows(Open(288)), Not(Contains(testing::HasSubstr("F3"))));
  // 90 plus the discount of 10 gives 100, which is accepted as well.
  company.Update("TBLMUHFIS", {{"TUTAR", 100}});
  EXPECT_THAT(ReportRows(Open(288)), Not(Contains(testing::HasSubstr("F3"))))
      << "the net amount and its discount";
  // 80 fits neither amount. The row then shows the amount with its discount, 100, and a gap of 20.
  company.Update("TBLMUHFIS", {{"TUTAR", 80}});
  EXPECT_THAT(ReportRows(Open(288)), Contains(testing::HasSubstr("C|F3|J|C-1|1|100|100|80|20|20")));
}

TEST_F(DetailCodeReports, TheInvoiceAuditLeavesOutTheInvoicesOfAnotherBranch) {
  AddReceipt(company, "DEN-001", 1, 10, {{"STHAR_NF", 100}});
  // This sale has no voucher and would be a difference if it counted, but it belongs to branch 2
  // while the session is in branch 1.
  AddIssue(company, "DEN-001", 1, 1,
           {{"STHAR_GCKOD", "C"},
            {"STHAR_HTUR", "J"},
            {"FISNO", "F2"},
            {"STHAR_ACIKLAMA", "C-1"},
            {"STHAR_FTIRSIP", "1"},
            {"STHAR_BGTIP", "F"},
            {"STHAR_NF", 100},
            {"SUBE_KODU", 2}});
  EXPECT_THAT(ReportRows(Open(288)), Not(Contains(testing::HasSubstr("F2"))));
}

// The detail code is a number in both lists, so that it sorts and exports as one.
TEST_F(DetailCodeReports, TheDetailCodeIsANumberCell) {
  AddReceipt(company, "DEN-001", 1, 1);
  // The detail code stands first in list 172, but third in 174, behind the stock's code and name.
  for (const auto& [program, column] : {std::pair{172, 1}, {174, 3}}) {
    ScreenDriver screen = Open(program);
    const IRaporBook& book = *FinishedReport(screen).RaporBook;
    int row = 1;
    while (row <= book.LastRow() && book.TextRC(row, column) != "1") ++row;
    // When no row holds the code, the search ends one past the last row; the test then stops here
    // and prints the book instead of reading a cell that is not there.
    ASSERT_LE(row, book.LastRow()) << program << " " << testing::PrintToString(BookRows(book));
    EXPECT_TRUE(book.IsNumberRC(row, column)) << program;
  }
}

TEST_F(DetailCodeReports, TheInvoiceAuditOpensOnTheLocalYearOfToday) {
  // Set before the screen opens, because the dates are filled in on opening. The Iranian year
  // begins in March, so dates of the Gregorian year would not pass.
  Session().KavrelCulture = ncIran;
  const ScreenDriver screen = Open(288);
  EXPECT_EQ(screen.Get<TCustomEdit>("Tarih__1").AsDate(),
            LocalizationConvert::GetFirstDayDateofYear(Today()));
  EXPECT_EQ(screen.Get<TCustomEdit>("Tarih__2").AsDate(), LocalizationConvert::GetLastDayDateOfYear(Today()));
}

// The stocks' user-defined fields restrict the invoice audit as they do every stock report.
using DemoDetailCodeReports = DemoTest;

TEST_F(DemoDetailCodeReports, TheInvoiceAuditIsRestrictedByTheStocksUserFields) {
  ScreenDriver screen = Open(288);
  // A restriction on a user-defined field must leave the report runnable and still find rows in
  // the demo data.
  Restrict(screen, "RAF_OMRU", {.value = "365"});
  EXPECT_FALSE(ReportRows(screen).empty());
}

}  // namespace
