/*
 * Runs the cost of goods sold screen and checks the journal lines it writes to TBLMUHAGEC, the
 * messages it shows and the movements it changes. The constructor posts sales and one return, and
 * Run fills in March 2027, presses the button and returns the resulting lines as one string.
 * Further tests cover replacing a voucher, the list of vouchers, separate branches and how the
 * cost account is derived from the sales account. An answer to a question must be queued with
 * messages.Yes before the run that asks it.
 */
#include <QApplication>

#include "reporting/output/report_form.h"
#include "reporting/prequery/report_thread.h"
#include "stock/valuation/cogs_voucher.h"
#include "stock/valuation/free_cost_offset.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/messages.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

constexpr int kCostOfGoodsSold = 324;

// Goods G and product P, both of detail code 10, are sold in March 2027 at their costs; one G comes back.
class CostOfGoodsSoldVoucher : public CompanyTest {
 protected:
  // G and P differ in TUR, which decides their cost account: T leads to 621 and M to 620, each
  // followed by the rest of the sales account 600.01.
  CostOfGoodsSoldVoucher() {
    AddWarehouse(company, 1);
    AddStock(company, "G", {{"MUH_DETAYKODU", 10}}, {{"TUR", "T"}});
    AddStock(company, "P", {{"MUH_DETAYKODU", 10}}, {{"TUR", "M"}});
    company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1},
                                     {"MUH_DETAYKOD", 10},
                                     {"ALIS_HESABI", "153.01"},
                                     {"SATIS_HESABI", "600.01"},
                                     {"SATIS_DIGER_1", "600.09"}});
    const auto sold = [](const char* date, double cost, const char* kind = "J") {
      return Cells{{"STHAR_TARIH", date}, {"STHAR_NF", 10}, {"STHAR_IAF", cost}, {"STHAR_HTUR", kind}};
    };
    // These purchases supply the stock but must add no voucher lines; among the receipts, the
    // return of kind L is the one whose cost is moved.
    AddReceipt(company, "G", 1, 20, sold("2027-03-01", 5));
    AddReceipt(company, "P", 1, 20, sold("2027-03-01", 7));
    AddIssue(company, "G", 1, 12, sold("2027-03-10", 6));
    AddIssue(company, "P", 1, 3, sold("2027-03-11", 8));
    AddIssue(company, "G", 1, 4, sold("2027-04-02", 6));  // after the range
    AddReceipt(company, "G", 1, 2, sold("2027-03-20", 6, "L"));
  }

  // Entries in more are filled in after the two dates, so a test can add choices to the screen.
  // Lines with KAYITTIPI 3, which a replaced voucher leaves behind, are kept out of the result.
  QString Run(std::vector<ScreenDriver::Entry> more = {}) {
    auto screen = Open(kCostOfGoodsSold);
    std::vector<ScreenDriver::Entry> entries{{"BasTarih", "01.03.2027"}, {"BitTarih", "31.03.2027"}};
    entries.insert(entries.end(), more.begin(), more.end());
    screen.Fill(entries);
    screen.Click("RaporBtn1");
    return company
        .Rows(
            "SELECT ENTEGREFKEY, KOD, TUTAR, MIKTAR, KAYITTIPI, REFKOD FROM TBLMUHAGEC WHERE KAYITTIPI <> 3 "
            "ORDER BY INCKEYNO")
        .join(";");
  }
};

TEST_F(CostOfGoodsSoldVoucher, MovesTheCostOfSalesAndReturnsBetweenTheAccounts) {
  // Lines come in pairs that sum to zero. G's sale moves 12 x 6 = 72 and P's 3 x 8 = 24 out of
  // 153.01 into the cost accounts; the return of 2 x 6 = 12 goes the opposite way. The April sale
  // does not appear.
  EXPECT_EQ(Run(),
            " 4032027SAT.MAL.MAL.|153.01|-72|12|1|SMM; 4032027SAT.MAL.MAL.|153.01|-24|3|1|SMM;"
            " 4032027SAT.MAL.MAL.|621.01|72|12|1|SMM; 4032027SAT.MAL.MAL.|620.01|24|3|1|SMM;"
            " 4032027SAT.MAL.MAL.|153.01|12|2|1|SMM; 4032027SAT.MAL.MAL.|621.01|-12|2|1|SMM");
  EXPECT_THAT(messages, Showed(kStock, 1440));

  // Run again for the month, the user replaces the voucher: the goods alone, with another sales account.
  messages.Yes();
  // The account chosen here, 600.09, is used as it stands, without the change to 620 or 621. Tur 0
  // drops P, so its pair of 24 is gone.
  EXPECT_EQ(Run({{"SatisHesabi", "Satış Diğer 1"}, {"Tur", 0}}),
            " 4032027SAT.MAL.MAL.|153.01|-72|12|1|SMM; 4032027SAT.MAL.MAL.|600.09|72|12|1|SMM;"
            " 4032027SAT.MAL.MAL.|153.01|12|2|1|SMM; 4032027SAT.MAL.MAL.|600.09|-12|2|1|SMM");
  EXPECT_THAT(messages, Showed(kStock, 2702));
  // The six lines of the first run stay in the table, marked as replaced.
  EXPECT_EQ(company.Count("TBLMUHAGEC", "KAYITTIPI = 3"), 6);
}

// A range without costs to move says that no voucher was written; one that ends before it starts is refused.
TEST_F(CostOfGoodsSoldVoucher, SaysWhenItWritesNoVoucher) {
  auto screen = Open(kCostOfGoodsSold);
  screen.Fill({{"BasTarih", "01.06.2027"}, {"BitTarih", "30.06.2027"}});
  screen.Click("RaporBtn1");
  EXPECT_THAT(messages, Showed(kCommon, 97465));
  messages.Clear();
  // The same screen is used again, and the messages were cleared first so that the next check sees
  // the refusal alone.
  screen.Fill({{"BasTarih", "31.03.2027"}, {"BitTarih", "01.03.2027"}});
  screen.Click("RaporBtn1");
  EXPECT_THAT(messages, Showed(kCommon, 733));
  EXPECT_EQ(screen.Focused(), "BasTarih");
  EXPECT_EQ(company.Count("TBLMUHAGEC"), 0);
}

// Without reference usage the sold movements lose their codes, and each account has one line.
TEST_F(CostOfGoodsSoldVoucher, WithoutReferencesTheSalesOfAnAccountMakeOneLine) {
  AddIssue(company, "G", 1, 1,
           {{"STHAR_TARIH", "2027-03-12"}, {"STHAR_IAF", 6}, {"STHAR_HTUR", "J"}, {"S_YEDEK1", "R2"}});
  // The sale of 12 gets R1 beside the R2 of the sale above, so that the two would differ by
  // reference. The April sale gets R1 too, to show what happens outside the range.
  company.Execute(
      "UPDATE TBLSTHAR SET S_YEDEK1 = 'R1' WHERE STOK_KODU = 'G' AND STHAR_GCKOD = 'C' AND S_YEDEK1 IS NULL");
  // One line despite the two codes: 72 + 6 = 78 for 12 + 1 = 13 pieces.
  EXPECT_THAT(Run().toStdString(), testing::StartsWith(" 4032027SAT.MAL.MAL.|153.01|-78|13|1|SMM;"));
  // The run clears the codes of the movements within its dates, and the April one keeps its own.
  EXPECT_EQ(company.Rows("SELECT STHAR_TARIH, S_YEDEK1 FROM TBLSTHAR WHERE S_YEDEK1 IS NOT NULL").join(";"),
            "2027-04-02|R1");
}

}  // namespace

namespace {

// Posted straight into journal vouchers, the run lists the voucher with its ledger totals.
TEST_F(CostOfGoodsSoldVoucher, ListsTheVoucherItWrote) {
  company.Set("TBLPARAM", {{"MUHENTEG", 1}, {"MUHCEVRIMICI", 1}});
  Run();
  TRaporForm* list = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* form = dynamic_cast<TRaporForm*>(widget); form && form->isVisible()) list = form;
  ASSERT_NE(list, nullptr);
  // The list fills on a thread of its own, so its rows can be read once it reports being finished
  // and no thread is left for it.
  ScreenDriver(*list).WaitUntil([&] { return list->Bitti && !RaporThreadBul(list); });
  ScreenDriver(*list).Screenshot("cogs_voucher_list");
  EXPECT_EQ(list->windowTitle(), "Satılan Malın Maliyeti Mahsup Fişleri");
  // Both ledger totals are 72 + 24 + 12 = 108, as the return adds to each side instead of reducing
  // it. The voucher number may be any digits.
  EXPECT_THAT(BookRows(*list->RaporBook), testing::Contains(testing::MatchesRegex(
                                              "2027\\|3\\|[0-9]+\\|31.03.2027\\|Satılan Malın Maliyeti "
                                              "Mahsubu\\|108\\|108")));
}

}  // namespace

namespace {

// A voucher for each branch, each under its branch's key.
TEST_F(CostOfGoodsSoldVoucher, PostsEachBranchApart) {
  company.Branch(2);
  company.Insert(
      "TBLSTMUHDETAY",
      {{"SUBE_KODU", 2}, {"MUH_DETAYKOD", 10}, {"ALIS_HESABI", "153.02"}, {"SATIS_HESABI", "600.02"}});
  AddWarehouse(company, 3, {{"SUBE_KODU", 2}});
  AddIssue(company, "G", 3, 1,
           {{"SUBE_KODU", 2}, {"STHAR_TARIH", "2027-03-15"}, {"STHAR_IAF", 6}, {"STHAR_HTUR", "J"}});
  Run({{"cbsubeayri", true}, {"Tur", 0}});
  // The filter keeps the sales on the stock accounts and leaves out the positive line of the
  // return. Branch 2 books its 1 x 6 on 153.02, from its own detail code row.
  EXPECT_EQ(
      company
          .Rows(
              "SELECT SUBE_KODU, ENTEGREFKEY, KOD, TUTAR FROM TBLMUHAGEC WHERE TUTAR < 0 AND KOD LIKE '153%' "
              "ORDER BY INCKEYNO")
          .join(";"),
      "1| 403000012027SAT.MAL.MAL.|153.01|-72;2| 403000022027SAT.MAL.MAL.|153.02|-6");
}

TEST(CostOfSales, TakesTheSalesAccountAfterItsFirstThreeCharacters) {
  EXPECT_EQ(CostOfSalesRule("600.01.001", u'M'), "620.01.001");
  EXPECT_EQ(CostOfSalesRule("600.01.001", u'D'), "621.01.001");
  // Here the purchase account makes the choice: 152 gives 620 and 153 gives 621.
  EXPECT_EQ(CostOfSalesAccount("152.01", "600.01"), "620.01");
  EXPECT_EQ(CostOfSalesAccount("153.01", "600.01"), "621.01");
}

}  // namespace
