/*
 * Checks which price of a stock applies to an account, branch, side and date. The fixture stores
 * five overlapping rows for one card, and each case changes one part of the request to see another
 * row win. The list form returns all candidate lines, among which a second call marks one by
 * branch, variant, unit and currency. Two global settings in GV() switch the whole lookup and its
 * detailed form, so the fixture turns both on.
 */
#include "stock/pricing/price_lookup.h"

#include "core/modules/module_object.h"
#include "platform/base/exception.h"
#include "stock/common/customer_stock.h"
#include "tests/support/company_test.h"
#include "tests/support/stock_cards.h"

namespace {

class PriceLookup : public CompanyTest {
 protected:
  PriceLookup() {
    AddStock(company, "A").Account("PLAIN").Account("DEALER", {{"FIYATGRUBU", "G1"}});
    Row(100, "2025-01-01");
    Row(110, "2025-03-01", {{"BITTAR", "2025-03-31"}});
    Row(105, "2025-02-01", {{"SUBE_KODU", 2}, {"KAYIT_SUBE_KODU", 2}});
    Row(90, "2025-01-01", {{"FIYATGRUBU", "G1"}});
    Row(70, "2025-01-01", {{"A_S", "A"}});
    GV().Fiat_Sistemi = GV().Detay_Fiyat_Listesi = true;
  }

  void Row(double price, const QString& from, const Cells& cells = {}) {
    company.Insert("TBLSTOKFIAT", {{"STOKKODU", "A"}, {"FIYAT1", price}, {"BASTAR", from}}, cells);
  }

  // Returns -1 when no row applies, which keeps "no price" apart from a price of 0.
  static double Price(PriceRequest request) {
    request.stock = "A";
    return DetayliFiyatGetir(request).value_or(TFiyatObje{.Fiyat = -1}).Fiyat;
  }

  const TDateTime march = EncodeDate(2025, 3, 15), april = EncodeDate(2025, 4, 1);
};

TEST_F(PriceLookup, TakesTheValidRowThatStartsLast) {
  // Both 105 for branch 2 and 110 for all branches are valid in March; the later start wins, not
  // the closer branch.
  EXPECT_EQ(Price({.date = march, .branch = 2}), 110);
  EXPECT_EQ(Price({.account = "PLAIN", .date = march, .branch = 2}), 110);
  // The account's group G1 goes before the start date: 90 wins although it starts earlier than
  // 110.
  EXPECT_EQ(Price({.account = "DEALER", .date = march, .branch = 2}), 90);
  EXPECT_EQ(Price({.account = "PLAIN", .date = march, .price_group = "G1", .group_first = true}), 90);
  // The 110 row ended on 31 March, which leaves 105 for branch 2 and 100 for branch 1.
  EXPECT_EQ(Price({.date = april, .branch = 2}), 105);
  EXPECT_EQ(Price({.account = "000000000000000", .date = april, .branch = 1}), 100);
  EXPECT_EQ(Price({.side = PriceSide::kPurchase, .date = april}), 70);
  EXPECT_EQ(Price({.date = EncodeDate(2024, 12, 31)}), -1);

  GV().Detay_Fiyat_Listesi = false;
  // Without detailed lists the branch row 105 is passed over.
  EXPECT_EQ(Price({.date = april, .branch = 2}), 100);
  GV().Fiat_Sistemi = false;
  EXPECT_EQ(Price({.date = april}), -1);
}

// A price that cannot be read is not taken for no price: the error reaches the caller, in both forms.
TEST_F(PriceLookup, ADatabaseErrorReachesTheCallerInsteadOfGivingNoPrice) {
  company.FailSql("STOKFIAT");
  EXPECT_THROW(Price({.date = march}), Exception);
  // The failure is set up again so that the second form meets one of its own.
  company.FailSql("STOKFIAT");
  EXPECT_THROW(DetayliFiyatListesiGetir({.stock = "A", .date = march}), Exception);
}

TEST_F(PriceLookup, ChoosesAmongTheLinesOfAList) {
  Row(120, "2025-03-02", {{"YAPKOD", "RED"}});
  Row(3, "2025-03-03", {{"FIYATDOVIZTIPI", 1}});
  auto lines = DetayliFiyatListesiGetir({.stock = "A", .date = april});
  // Selecting marks a line inside the shared list, so each call replaces the selection of the one
  // before.
  const auto chosen = [&](int branch, const QString& variant, int unit, std::optional<int> currency) {
    return FiyatListesindenSec(lines, branch, variant, unit, currency) ? SeciliFiyatVer(lines) : -1;
  };

  EXPECT_EQ(lines.size(), 3U) << "the card has no currency";
  EXPECT_EQ(chosen(1, "RED", 0, {}), 120);
  // No line is for BLUE, so the line without a variant is taken.
  EXPECT_EQ(chosen(1, "BLUE", 1, 0), 100);
  EXPECT_EQ(chosen(2, "BLUE", 1, 0), 105);
  EXPECT_EQ(std::ranges::count_if(lines, &TFiyatObje::SelectedFiyat), 1);
  EXPECT_EQ(chosen(1, "BLUE", 1, {}), -1);
  // The failed selection also cleared the earlier one, so no old price is left marked.
  EXPECT_EQ(SeciliFiyatVer(lines), 0);
}

TEST_F(PriceLookup, ABranchsCustomerRecordCannotStandBesideACommonOne) {
  company.Insert("TBLCARISTOK", {{"STOK_KODU", "A"}, {"CARI_KOD", "PLAIN"}, {"BASTAR", "2025-04-01"}});
  // The stored record is for all branches and starts on the same day, so a record for branch 2 is
  // refused.
  EXPECT_FALSE(
      CariStokKayitSayisi({.account = "PLAIN", .stock = "A", .branch = 2, .start_date = april}, true));
  EXPECT_TRUE(CariStokKayitSayisi({.account = "PLAIN", .stock = "A", .start_date = april}, true));
  EXPECT_TRUE(CariStokKayitSayisi({.account = "PLAIN", .stock = "A", .start_date = march}, false));
}

}  // namespace
