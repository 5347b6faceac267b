#include "stock/reports/unsold_goods.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::Contains;
using testing::Not;
using testing::StartsWith;

constexpr int kUnsoldGoods = 192;
constexpr int kIdleStock = 208;

// The quiet range is March; the reference range January and February. A was invoiced in March; B only moved
// to another warehouse in March and sold 3 at 10 in January; C bought 5 at 4 in March and sold 2 in February;
// D never moved. A's group G1 has a name, B's G2 has none.
class UnsoldGoods : public CompanyTest {
 protected:
  UnsoldGoods() {
    AddWarehouse(company, 1);
    AddWarehouse(company, 2);
    company.Insert("TBLSTGRUP", {{"GRUP_KOD", "G1"}, {"GRUP_ISIM", "Boyalar"}});
    AddStock(company, "A", {{"GRUP_KODU", "G1"}, {"SATIS_FIAT2", 12}, {"ALIS_FIAT2", 8}});
    AddStock(company, "B", {{"GRUP_KODU", "G2"}});
    AddStock(company, "C");
    AddStock(company, "D");
    for (const char* code : {"A", "B", "C"})
      AddReceipt(company, code, 1, 20, {{"STHAR_TARIH", "2025-12-01"}});
    AddIssue(company, "A", 1, 1, {{"STHAR_HTUR", "I"}, {"STHAR_TARIH", "2026-03-10"}});
    AddIssue(company, "B", 1, 2, {{"STHAR_HTUR", "B"}, {"STHAR_TARIH", "2026-03-11"}});
    AddIssue(company, "B", 1, 3, {{"STHAR_HTUR", "I"}, {"STHAR_TARIH", "2026-01-15"}, {"STHAR_NF", 10}});
    AddReceipt(company, "C", 1, 5, {{"STHAR_TARIH", "2026-03-12"}, {"STHAR_NF", 4}});
    AddIssue(company, "C", 1, 2, {{"STHAR_HTUR", "J"}, {"STHAR_TARIH", "2026-02-02"}, {"STHAR_NF", 6}});
  }

  std::vector<std::string> Rows(int program, const std::vector<ScreenDriver::Entry>& entries = {}) {
    std::vector<ScreenDriver::Entry> all{{"olmayan_tarih__1", "01.03.2026"},
                                         {"olmayan_tarih__2", "31.03.2026"},
                                         {"olan_tarih__1", "01.01.2026"},
                                         {"olan_tarih__2", "28.02.2026"}};
    all.insert(all.end(), entries.begin(), entries.end());
    return ReportRows(Open(program), all);
  }
};

TEST_F(UnsoldGoods, ListsTheStocksWithoutASaleInTheQuietRange) {
  const std::vector<std::string> rows = Rows(kUnsoldGoods, {{"alsatfiyat", "2"}});
  EXPECT_THAT(rows, Not(Contains(StartsWith("A|"))));
  EXPECT_THAT(rows, Contains("B|Stok B|G2||||||AD|3|30|15|0|0"));
  EXPECT_THAT(rows, Contains("C|Stok C|||||||AD|2|12|23|0|0"));
  EXPECT_THAT(rows, Contains("D|Stok D|||||||AD|0|0|0|0|0"));
}

// What a stock moved without a variant is weighed on a row of its own beside its variants'.
TEST_F(UnsoldGoods, WithVariantsWhatMovedWithoutOneIsWeighedOnItsOwnRow) {
  TurnOnVariants(company);
  AddVariantCode(company, "V1", "C", {});
  AddReceipt(company, "C", 1, 5, {{"STHAR_TARIH", "2026-01-05"}, {"YAPKOD", "V1"}});
  const std::vector<std::string> rows = Rows(kUnsoldGoods, {{"alsatfiyat", "2"}});
  EXPECT_THAT(rows, Contains("C|Stok C|||||||||AD|2|12|23|0|0")) << testing::PrintToString(rows);
  EXPECT_THAT(rows, Contains(StartsWith("C|Stok C|V1|Kod V1|")));
}

TEST_F(UnsoldGoods, CountsEveryMovementForIdleStockUnlessIssuesAlone) {
  std::vector<std::string> rows = Rows(kIdleStock);
  for (const char* moved : {"A|", "B|", "C|"}) EXPECT_THAT(rows, Not(Contains(StartsWith(moved))));
  EXPECT_THAT(rows, Contains(StartsWith("D|")));

  rows = Rows(kIdleStock, {{"cikislar", true}});
  // C's March receipt is no issue; its February issue counts in the reference range.
  EXPECT_THAT(rows, Contains("C|Stok C|||||||AD|2|12|23|0|0"));
  EXPECT_THAT(rows, Not(Contains(StartsWith("A|"))));
}

TEST_F(UnsoldGoods, NamesTheGroupCodeThatHasAName) {
  AddIssue(company, "A", 1, 1, {{"STHAR_HTUR", "I"}, {"STHAR_TARIH", "2026-01-10"}});
  company.Update("TBLSTHAR", {{"STHAR_TARIH", "2026-04-01"}},
                 "STOK_KODU = 'A' AND STHAR_TARIH = '2026-03-10'");
  EXPECT_THAT(Rows(kUnsoldGoods, {{"alsatfiyat", "2"}}), Contains(StartsWith("A|Stok A|G1 / Boyalar|")));
}

// The reference range runs from the year's first day to the end of last month; in January, over last year.
TEST(UnsoldGoodsRanges, TheReferenceRangeNeverEndsBeforeItStarts) {
  using Range = std::pair<TDateTime, TDateTime>;
  EXPECT_EQ(DefaultReferenceRange(EncodeDate(2027, 3, 15)),
            Range(EncodeDate(2027, 1, 1), EncodeDate(2027, 2, 28)));
  EXPECT_EQ(DefaultReferenceRange(EncodeDate(2027, 1, 1)),
            Range(EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)));
  EXPECT_EQ(DefaultReferenceRange(EncodeDate(2027, 1, 31)),
            Range(EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)));
}

}  // namespace
