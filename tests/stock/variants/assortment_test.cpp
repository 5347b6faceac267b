/*
 * Loads a pack's definition, spreads a number of sets over its sizes and counts how many whole
 * sets the stock can make up. The fixture gives each size its own variant code, and the receipts
 * booked on those codes are what the balance is worked out from.
 */
#include "stock/variants/assortment_records.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

// Stock A comes in packs of colour K: one S and two L in each set.
class Assortments : public CompanyTest {
 protected:
  // The definition takes one table row per size, both under pack P1 and colour K.
  Assortments() {
    AddStock(company, "A");
    AddWarehouse(company, 1);
    AddFeature(company, "RENK", {"K"});
    AddFeature(company, "BEDEN", {"S", "L"});
    AddVariantCode(company, "KS", "A", {{"RENK", "K"}, {"BEDEN", "S"}});
    AddVariantCode(company, "KL", "A", {{"RENK", "K"}, {"BEDEN", "L"}});
    for (const auto& [size, code, quantity] : {std::tuple{"S", "KS", 1}, {"L", "KL", 2}})
      company.Insert("TBLSTOKASORTIYAPKOD", {{"STOK_KODU", "A"},
                                             {"ASORTIKOD", "P1"},
                                             {"AOZKOD", "RENK"},
                                             {"AOZDEGERKOD", "K"},
                                             {"BOZKOD", "BEDEN"},
                                             {"BOZDEGERKOD", size},
                                             {"ASORTI_MIKTAR", quantity},
                                             {"YAPKOD", code}});
  }
};

// The two table rows share their colour, so they load as one row with two cells. L sorts before S
// and comes first. The quantities are zero until UpdateMiktar multiplies the sets out: 3 sets give
// 3 x 2 of L and 3 x 1 of S, 9 in all.
TEST_F(Assortments, LoadsTheCellsOfASetAndCountsTheSetsInStock) {
  TStokAsortiYapkod pack("A", "P1");
  ASSERT_EQ(pack.Rows().size(), 1u);
  TAozdeger& row = pack.Rows()[0];
  ASSERT_EQ(row.fbozdegerArr.size(), 2u);
  EXPECT_EQ(row.fbozdegerArr[1].miktar, 0);
  EXPECT_EQ(row.fbozdegerArr[0].BozdegerKodAciklama, "L value");  // in the order of the key
  row.fSetmik = 3;
  row.UpdateMiktar();
  EXPECT_EQ(row.fbozdegerArr[0].miktar + row.fbozdegerArr[1].miktar, 9);

  TAsortiHelperClass cache;
  // Loaded this way the cells have the same codes, but the colour's description stays empty.
  TStokAsortiYapkod cached("A", "P1", &cache, true);
  EXPECT_EQ(cached.Rows()[0].fbozdegerArr[1].Yapkod, pack.Rows()[0].fbozdegerArr[1].Yapkod);
  EXPECT_TRUE(cached.Rows()[0].AozdegerAciklama.isEmpty());
  EXPECT_EQ(cache.GetAsortiBOZDEGERKOD("A", "NONE"), 0);

  AddReceipt(company, "A", 1, 3, {{"YAPKOD", "KS"}});
  AddReceipt(company, "A", 1, 5, {{"YAPKOD", "KL"}});
  // 3 pieces of S make 3 sets and 5 of L only 2, so the scarcer size decides: 2 sets. With a
  // quantity of 2, "C" takes it off and leaves 0, and "G" adds it and gives 4.
  EXPECT_EQ(AsortiBakiyeBul("A", "G", "P1", 0, "K", 1), 2);
  EXPECT_EQ(AsortiBakiyeBul("A", "C", "P1", 2, "K", 1), 0);
  EXPECT_EQ(AsortiBakiyeBul("A", "G", "P1", 2, "K", 0), 4);
}

}  // namespace
