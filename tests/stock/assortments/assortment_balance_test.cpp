/*
 * Tests the balance report that turns the piece movements of a stock into packs of an assortment,
 * with a row for each colour. The fixture defines the pack, links the stock to it and books
 * receipts and issues; a test then opens the report, may narrow it to a range of warehouses, and
 * compares its rows as text joined by bars. The last three figures of a row are packs received,
 * issued and left.
 */
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

constexpr int kAssortmentBalance = 348;

// A01 holds 1, 2, 2, 1 black and 0, 1, 1, 0 white pieces of sizes 36 to 39; AYK-01 is linked to it for both
// colours, and its movements keep the assortment in EKALAN.
class AssortmentBalance : public CompanyTest {
 protected:
  AssortmentBalance() {
    TurnOnVariants(company);
    // With 1 the report takes the assortment from EKALAN; with 0 it has no column to look in and
    // shows a message instead, as the last test checks.
    company.ProgramParameter("FATURA", "ASORTISAHA", "1");
    AddFeature(company, "BEDEN", {"36", "37", "38", "39"});
    AddFeature(company, "RENK", {"SIYAH", "BEYAZ"});
    AddStock(company, "AYK-01");
    AddProfile(company, "AYK-01", {"RENK", "BEDEN"});
    AddVariantCode(company, "AYK1", "AYK-01", {{"RENK", "SIYAH"}, {"BEDEN", "37"}});
    AddVariantCode(company, "AYK2", "AYK-01", {{"RENK", "BEYAZ"}, {"BEDEN", "37"}});
    company.Insert("TBLASORTIMAS",
                   {{"ASORTIKOD", "A01"}, {"ASORTIACIK", "Paket"}, {"BOZKOD", "BEDEN"}, {"AOZKOD", "RENK"}});
    const std::vector<std::pair<const char*, std::vector<double>>> packs{{"SIYAH", {1, 2, 2, 1}},
                                                                         {"BEYAZ", {0, 1, 1, 0}}};
    // A size without pieces gets no row, so white has none for 36 and 39. The index gives the
    // size: 0 is 36 and 3 is 39.
    for (const auto& [colour, cells] : packs)
      for (int size = 0; size < 4; ++size)
        if (cells[size] > 0)
          company.Insert("TBLASORTITRA", {{"AKOD", "A01"},
                                          {"ANAOZKOD", "BEDEN"},
                                          {"ANADEGERKOD", QString::number(36 + size)},
                                          {"ASORTIOZKOD", "RENK"},
                                          {"ASORTIDEGERKOD", colour},
                                          {"MIKTAR", cells[size]}});
    for (const char* colour : {"SIYAH", "BEYAZ"})
      company.Insert("TBLSTOKASORTITRA", {{"STOK_KODU", "AYK-01"},
                                          {"ASORTIKOD", "A01"},
                                          {"ASORTISTOKKOD", QString("AYK-01A01") + colour},
                                          {"ASORTIOZKOD", "RENK"},
                                          {"ASORTIOZDEGER", colour}});
    AddWarehouse(company, 1);
    AddWarehouse(company, 2);
    // Black needs 1 + 2 + 2 + 1 = 6 pieces a pack: 18 received over both warehouses are 3 packs, 6
    // issued are 1, which leaves 2. White needs 2, so its 4 pieces are 2 packs. Warehouse 2 alone
    // has 6 black ones, 1 pack.
    AddReceipt(company, "AYK-01", 1, 12, {{"YAPKOD", "AYK1"}, {"EKALAN", "A01"}});
    AddReceipt(company, "AYK-01", 2, 6, {{"YAPKOD", "AYK1"}, {"EKALAN", "A01"}});
    AddIssue(company, "AYK-01", 1, 6, {{"YAPKOD", "AYK1"}, {"EKALAN", "A01"}});
    AddReceipt(company, "AYK-01", 1, 4, {{"YAPKOD", "AYK2"}, {"EKALAN", "A01"}});
    // Neither a movement without the assortment nor one of another column counts.
    AddReceipt(company, "AYK-01", 1, 60, {{"YAPKOD", "AYK1"}});
  }
};

TEST_F(AssortmentBalance, CountsPacksOfEachValueOverTheWarehouses) {
  const std::vector<std::string> rows =
      ReportRows(Open(kAssortmentBalance), {{"depo__1", 1}, {"depo__2", 2}});
  EXPECT_THAT(rows, IsSupersetOf({"AYK-01|Stok AYK-01|A01|Paket|BEDEN|Özellik BEDEN|SIYAH|SIYAH value|3|1|2",
                                  "AYK-01|Stok AYK-01|A01|Paket|BEDEN|Özellik BEDEN|BEYAZ|BEYAZ value|2|0|2",
                                  "||||||||5|1|4"}));
  EXPECT_THAT(ReportRows(Open(kAssortmentBalance), {{"depo__1", 2}, {"depo__2", 2}}),
              Contains("AYK-01|Stok AYK-01|A01|Paket|BEDEN|Özellik BEDEN|SIYAH|SIYAH value|1|0|1"));
}

TEST_F(AssortmentBalance, LeavesOutAnAssortmentWhosePackIsEmpty) {
  // A white pack of 0 pieces gives nothing to divide by, so its row has to vanish although 4 white
  // pieces are in stock; black is still counted.
  company.Execute("UPDATE TBLASORTITRA SET MIKTAR = 0 WHERE ASORTIDEGERKOD = 'BEYAZ'");
  const std::vector<std::string> rows = ReportRows(Open(kAssortmentBalance));
  EXPECT_THAT(rows, Not(Contains(testing::HasSubstr("BEYAZ"))));
  EXPECT_THAT(rows, Contains(testing::HasSubstr("|SIYAH|")));
}

TEST_F(AssortmentBalance, NeedsTheAssortmentColumn) {
  company.ProgramParameter("FATURA", "ASORTISAHA", "0");
  auto screen = Open(kAssortmentBalance);
  // Packs are not chosen by their variants.
  EXPECT_FALSE(screen.IsVisible("FrYapKod"));
  EXPECT_FALSE(screen.IsVisible("cbSadeceEsnekStok"));
  screen.Click("RaporBtn1");
  EXPECT_THAT(messages, Showed(kStock, 2841));
}

}  // namespace
