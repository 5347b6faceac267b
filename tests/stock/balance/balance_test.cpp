/*
 * Checks stock balances at three levels: a single question through StokBakiyeVer, a set of
 * proposed changes through EksiBakiyeKontrol, and a TItemBalance batch. The tests share the
 * fixture's movements, which leave 7 in warehouse 1 and 4 in warehouse 2, so each expected number
 * is worked out from those two. Grouping the warehouses changes the answers to the pooled 11, and
 * a question dated yesterday leaves out today's issue. A batch has to be filled before
 * GetBalances, and GetBalances has to run before CheckBalances.
 */
#include "controls/grids/grid.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "platform/base/variant.h"
#include "stock/balance/item_balance.h"
#include "stock/balance/negative_balance.h"
#include "stock/balance/stock_balance.h"
#include "stock/movements/movement.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

// Yesterday 10 came into warehouse 1 and 4 into warehouse 2; today 3 left warehouse 1.
class StockBalance : public CompanyTest {
 protected:
  StockBalance() {
    AddStock(company, "A");
    for (const int warehouse : {1, 2}) AddWarehouse(company, warehouse, kStopsOnNegative);
    const Cells yesterday = {{"STHAR_TARIH", VarFromDateTime(Today() - 1)}};
    AddReceipt(company, "A", 1, 10, yesterday);
    AddReceipt(company, "A", 2, 4, yesterday);
    AddIssue(company, "A", 1, 3);
  }

  // Overwrites the stock, branch and warehouse of the question; its date, variant and flags stay
  // as the caller set them. Warehouse 0 asks for the whole branch.
  static double In(int warehouse, BalanceQuestion question = {}) {
    question.StokKod = "A";
    question.SubeKod = 1;
    question.DepoKod = warehouse;
    return StokBakiyeVer(question);
  }

  static std::vector<double> BalancesOf(TItemBalance& batch) {
    batch.GetBalances();
    std::vector<double> balances;
    for (const TItem& item : batch.Items()) balances.push_back(item.Balance);
    return balances;
  }

  void GroupWarehouses() { company.Update("TBLSTOKDP", {{"S_YEDEK2", "G"}}); }

  const BalanceQuestion kYesterday{.TarihselBakiye = true, .Tarih = Today() - 1, .InTransaction = true};
};

TEST_F(StockBalance, AnswersForAWarehouseADayAndAGroup) {
  EXPECT_EQ(In(1), 7);
  EXPECT_EQ(In(1, kYesterday), 10);
  EXPECT_EQ(In(0, kYesterday), 14);
  EXPECT_EQ(In(3), 0);

  GroupWarehouses();
  EXPECT_EQ(In(1), 11);
  EXPECT_EQ(In(1, kYesterday), 14);
  // With EMANETDEPO set, warehouse 1 no longer pools with its group, so its own 7 comes back
  // instead of 11.
  company.Update("TBLSTOKDP", {{"EMANETDEPO", "E"}}, "DEPO_KODU = 1");
  EXPECT_EQ(In(1), 7);
}

TEST_F(StockBalance, NeverAddsATotalToItsParts) {
  AddReceipt(company, "A", 1, 5, {{"YAPKOD", "RED"}});
  AddReceipt(company, "A", 0, 100, {{"SUBE_KODU", 2}});
  EXPECT_EQ(In(1), 12);
  // Without a branch the question spans both: 7 + 4 + 5 of RED + 100 in branch 2 = 116.
  EXPECT_EQ(StokBakiyeVer({.StokKod = "A"}), 116);

  company.Set("TBLSTOKPARAM", {{"C_YEDEK5", "E"}}).Update("TBLSTOKPH", {{"STOK_DAGITIM", 1}});
  // RED received 5, and the 1 in STOK_DAGITIM is taken off. With StokAyirma the answer is the full
  // 7 + 5.
  EXPECT_EQ(In(1, {.YapKod = "RED"}), 4);
  EXPECT_EQ(In(1, {.StokAyirma = true}), 12);
}

TEST_F(StockBalance, AReceiptOffsetsAnIssueOnlyOfTheSameBalance) {
  StopOnNegativeBalance(company);
  const auto with = [](const StockChange& receipt) {
    // The issue alone leaves 7 - 12 = -5, so a receipt of 5 just covers it. In a group 11 - 12 =
    // -1, and 1 is enough.
    return EksiBakiyeKontrol({{"A", "", 1, Today(), -12}, receipt});
  };

  EXPECT_EQ(with({"a", "", 1, Today(), 5}), BalanceVerdict::kFine);
  EXPECT_EQ(with({"B", "", 1, Today(), 5}), BalanceVerdict::kStop);
  EXPECT_EQ(with({"A", "RED", 1, Today(), 5}), BalanceVerdict::kStop);
  EXPECT_EQ(with({"A", "", 2, Today(), 5}), BalanceVerdict::kStop);
  GroupWarehouses();
  EXPECT_EQ(with({"A", "", 2, Today(), 1}), BalanceVerdict::kFine);
  company.Update("TBLSTOKDP", {{"EMANETDEPO", "E"}}, "DEPO_KODU = 1");
  EXPECT_EQ(with({"A", "", 2, Today(), 1}), BalanceVerdict::kStop);
  company.Update("TBLSTOKDP", {{"EMANETDEPO", "H"}}, "DEPO_KODU = 1");

  company.Set("TBLSTOKPARAM", {{"TARIHSELBAKIYE", "E"}, {"EKSI_BAKIYE_DURDUR", "H"}});
  // Tomorrow's receipt can't cover today's issue once balances are dated; with stopping off, the
  // verdict is a warning.
  EXPECT_EQ(with({"A", "", 1, Today() + 1, 5}), BalanceVerdict::kWarn);
}

TEST_F(StockBalance, ABatchKeepsItsItemsApartAndChecksThoseWithoutMovements) {
  const QString longest(35, 'Z');
  AddWarehouse(company, 11, {{"C_YEDEK2", "E"}});
  TItemBalance batch({.BranchCode = 1});
  EXPECT_THROW(batch.GetBalances(), EKavrelWarning);
  batch.AddItem("A", "", 1, 5, kIssue);
  batch.AddItem("a", "", 1, 1, kReceipt);
  batch.AddItem("A", "", 11, 2, kIssue);
  batch.AddItem("A1", "", 1, 6, kReceipt);
  batch.AddItem("B", "", 1, 0, kIssue);
  // Codes differing in case share an item: 7 - 5 + 1 = 3. A1 stays apart from A, and the zero
  // amount for B makes no item.
  EXPECT_THAT(BalancesOf(batch), ElementsAre(3, -2, 6));

  QString error;
  EXPECT_TRUE(batch.CheckBalances(false, error));
  batch.AddItem(longest, "", 1, 1, kIssue);
  batch.GetBalances();
  EXPECT_FALSE(batch.CheckBalances(false, error));
  EXPECT_TRUE(error.startsWith(longest));

  ExpectDialog([](ScreenDriver& list) {
    list.Screenshot("negative_balances");
    // The list holds both negative items, also the -2 in warehouse 11 that passed the check on its
    // own.
    EXPECT_EQ(ComponentsOf<TGrid>(list.Form()).front()->RecordCount(), 2);
    list.Close();
  });
  EXPECT_FALSE(batch.CheckBalances(true, error));
}

TEST_F(StockBalance, ABatchTakesBackReceiptsByDayAndGroup) {
  const auto taking_back = [](TItemBalance::Options options) {
    TItemBalance batch(options);
    batch.AddItemsWithQuery("SELECT * FROM STHAR WHERE STHAR_GCKOD = 'G'", "STOK_KODU", "YAPKOD", "DEPO_KODU",
                            "STHAR_GCMIK", kReceipt);
    return BalancesOf(batch);
  };
  const TItemBalance::Options now{.BranchCode = kAllBranches, .DeleteControl = true};
  const TItemBalance::Options yesterday{1, true, true, true, Today() - 1};

  // Taking back a receipt subtracts it: 7 - 10 = -3 and 4 - 4 = 0. Grouped, each item is set
  // against the pool by itself: 11 - 10 = 1 and 11 - 4 = 7.
  EXPECT_THAT(taking_back(now), ElementsAre(-3, 0));
  EXPECT_THAT(taking_back(yesterday), ElementsAre(0, 0));
  GroupWarehouses();
  EXPECT_THAT(taking_back(now), ElementsAre(1, 7));
  EXPECT_THAT(taking_back(yesterday), ElementsAre(4, 10));
}

}  // namespace
