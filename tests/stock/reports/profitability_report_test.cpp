#include "controls/edits/check_box.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::StartsWith;

constexpr int kProfitabilityReport = 188;

// A is bought at 4 by its card. It received 10 at 5, sold 4 at a net 8 (gross 10) that cost 4.5 each, and
// took 1 back at 8. B only received.
class ProfitabilityReport : public CompanyTest {
 protected:
  ProfitabilityReport() {
    AddWarehouse(company, 1);
    AddWarehouse(company, 3);
    AddStock(company, "A", {{"ALIS_FIAT1", 4}});
    AddStock(company, "B");
    AddReceipt(company, "A", 1, 10, {{"STHAR_NF", 5}, {"STHAR_HTUR", "I"}});
    AddIssue(company, "A", 1, 4,
             {{"STHAR_NF", 8}, {"STHAR_BF", 10}, {"STHAR_IAF", 4.5}, {"STHAR_HTUR", "J"}});
    AddReceipt(company, "A", 1, 1, {{"STHAR_NF", 8}, {"STHAR_IAF", 4.5}, {"STHAR_HTUR", "L"}});
    AddReceipt(company, "B", 1, 3, {{"STHAR_NF", 2}, {"STHAR_HTUR", "I"}});
  }
};

TEST_F(ProfitabilityReport, ValuesWhatWasSoldByTheCostType) {
  // The closing balance of 7 at the purchase price of 4 is worth 28: 32 sold + 28 kept - 58 received.
  const std::vector<std::string> rows = ReportRows(Open(kProfitabilityReport), {{"MalTipi", "Alış Fiyatı"}});
  EXPECT_THAT(rows, Contains("A|Stok A|AD|40|4|8|32|8|1|24|3|22|2|8,33333333333333|9,09090909090909"));
  // Without sales and returns a stock has no line.
  EXPECT_THAT(rows, Not(Contains(StartsWith("B|"))));
  EXPECT_EQ(rows.back(), "|||40|4|8|32|8|1|24|3|22|2|8,33333333333333|9,09090909090909");
}

// The weighted average gives the quantity on hand at the end, here none: C sold 5 before it bought 6 and sold
// 1 more, so the 5 left within the range are worth nothing, and the 6 bought at 6 are the cost of the sales.
TEST_F(ProfitabilityReport, TheQuantityOnHandOfTheCostReplacesTheBalanceEvenWhenItIsNone) {
  const int year = ToQDate(Today()).year();
  const auto on = [year](int month, int day) { return QDate(year, month, day).toString("yyyy-MM-dd"); };
  AddStock(company, "C");
  AddIssue(company, "C", 1, 5, {{"STHAR_NF", 10}, {"STHAR_HTUR", "J"}, {"STHAR_TARIH", on(1, 15)}});
  AddReceipt(company, "C", 1, 6, {{"STHAR_NF", 6}, {"STHAR_HTUR", "I"}, {"STHAR_TARIH", on(4, 1)}});
  AddIssue(company, "C", 1, 1, {{"STHAR_NF", 10}, {"STHAR_HTUR", "J"}, {"STHAR_TARIH", on(4, 2)}});
  const std::vector<std::string> rows =
      ReportRows(Open(kProfitabilityReport), {{"MalTipi", "Ağırlıklı Ortalama"},
                                              {"bas_tar", QString("01.03.%1").arg(year)},
                                              {"bit_tar", QString("31.12.%1").arg(year)}});
  EXPECT_THAT(rows, Contains(StartsWith("C|Stok C|AD|10|1|0|10|0|0|10|1|36|-26|")))
      << testing::PrintToString(rows);
}

TEST_F(ProfitabilityReport, CanTakeEachMovementsCost) {
  // The cost of the 4 sold is 18; the return, valued at its cost, takes 4.5 off the sales.
  const std::vector<std::string> rows =
      ReportRows(Open(kProfitabilityReport), {{"chkMaliyeFiyatiBazAlinsin", true}});
  EXPECT_THAT(rows, Contains("A|Stok A|AD|40|4|8|32|4,5|1|27,5|3|13,5|14|50,9090909090909|103,703703703704"));
  ASSERT_EQ(messages.Texts().size(), 1);
  EXPECT_THAT(messages.Texts()[0].toStdString(), testing::HasSubstr("STHAR_IAF"));
}

TEST_F(ProfitabilityReport, RefusesAWarehouseForTypesOfAllWarehouses) {
  ScreenDriver screen = Open(kProfitabilityReport);
  ASSERT_TRUE(screen.Fill({{"LDepo", "3"}, {"MalTipi", "Ağırlıklı Ortalama"}}));
  screen.Click("RaporBtn1");
  EXPECT_THAT(messages.Texts(), ElementsAre("Seçilen maliyet tipinde depo kodu verilemez."));
  // A price of the card can be taken for one warehouse, whose movements alone count.
  AddIssue(company, "A", 3, 2, {{"STHAR_NF", 9}, {"STHAR_HTUR", "J"}});
  EXPECT_THAT(ReportRows(Open(kProfitabilityReport), {{"LDepo", "3"}, {"MalTipi", "Alış Fiyatı"}}),
              Contains(StartsWith("A|Stok A|AD|18|2|0|18|0|0|18|2|")));
}

// What the user's default draft keeps outweighs what the screen starts with.
TEST_F(ProfitabilityReport, OpensWithTheChoicesOfTheDefaultDraft) {
  ScreenDriver saving = Open(kProfitabilityReport);
  const bool extra_costs = saving.Get<TKavCheckBox>("cbEkMaliyet").Checked();
  saving.Fill("cbEkMaliyet", !extra_costs);
  ExpectDialog([](ScreenDriver& form) {
    form.Fill({{"txtAciklama", "Varsayılan"}, {"chkVarsayilanTaslak", true}});
    form.Click("btnOk");
  });
  saving.Click("btnSakla");
  saving.Close();
  EXPECT_EQ(Open(kProfitabilityReport).Get<TKavCheckBox>("cbEkMaliyet").Checked(), !extra_costs);
}

}  // namespace
