#include "production/mrp/detailed_balance.h"

#include "core/baselib/texts.h"
#include "tests/support/company_test.h"
#include "tests/support/mrp.h"

namespace {

// Answers a fixed quantity, and notes the number it was asked with.
class FixedController : public IFIFOBelgeController {
 public:
  explicit FixedController(double quantity) : quantity_(quantity) {}
  double Quantity(const TMRPSipProcessData&, int number) override {
    asked = number;
    return quantity_;
  }
  int asked = -1;

 private:
  double quantity_;
};

class FixedBalance : public IBalanceProvider {
 public:
  FixedBalance(double quantity, double used) : record_{quantity, used} {}
  TBalanceRecord Balance(const TMRPSipProcessData&) override { return record_; }

 private:
  TBalanceRecord record_;
};

class DetailedBalance : public CompanyTest {
 protected:
  DetailedBalance() {
    // Work orders of A are planned per order, its purchase orders not.
    AddMrpStock(company, "A", true, 0, {{"ISEMRI_YONTEM", "S"}, {"SAT_SIP_YONTEM", "K"}});
    for (auto& group : controllers)
      for (auto& kind : group) kind = {&order_based, &other};
  }

  TStringRecordEngine strings;
  TStokCariEngine stocks{u'O', strings, false, {}, 0, nullptr};
  FixedController order_based{100}, other{10};
  TDetailedMRPBalanceEngine::Controllers controllers{};
};

TEST_F(DetailedBalance, SumsTheFreeBalancesAndWhatTheRightControllersGive) {
  FixedBalance stock(30, 10), used_up(5, 8);
  TDetailedMRPBalanceEngine engine(stocks, controllers, stock, used_up, {1, 2, 3}, nullptr);
  TMRPSipProcessData need;
  need.FStokKodu = "A";
  need.FMRPSipDataType = msdtMamul;
  // 20 free and nothing below zero, the order-based work orders, the other supplier orders and requests.
  EXPECT_EQ(engine.IhtiyacIcinKullanilabilecekBakiye(need), 20 + 100 + 10 + 10);
  EXPECT_EQ(other.asked, 3) << "the request controller is asked with its own number";

  need.FMRPSipDataType = msdtStokIhtiyac;
  EXPECT_EQ(engine.IhtiyacIcinKullanilabilecekBakiye(need), 20) << "a stock need has only the balances";
}

}  // namespace
