#include <QStatusBar>
#include "controls/edits/check_box.h"

#include "core/baselib/messages.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/pre_query_form.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/messages.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kFreeCost = 164;

// A, of detail code 10, comes in 10 at 5.00 paid in 30 days and 10 at 8.00 paid in 60, and 12 are sold at
// 10.00, all in January 2027.
class FreeCostReport : public CompanyTest {
 protected:
  FreeCostReport() {
    AddWarehouse(company, 1);
    AddStock(company, "A", {{"MUH_DETAYKODU", 10}});
    company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", company.Value("SELECT DBO.KSF_SUBE()")},
                                     {"MUH_DETAYKOD", 10},
                                     {"ALIS_HESABI", "153.01"},
                                     {"SATIS_HESABI", "600.01"}});
    const auto on = [](const char* date, double price, int days) {
      return Cells{{"STHAR_TARIH", date},
                   {"STHAR_NF", price},
                   {"STHAR_BF", price},
                   {"STHAR_HTUR", "J"},
                   {"STHAR_ODEGUN", days}};
    };
    AddReceipt(company, "A", 1, 10, on("2027-01-05", 5, 30));
    AddReceipt(company, "A", 1, 10, on("2027-01-10", 8, 60));
    AddIssue(company, "A", 1, 12, on("2027-01-20", 10, 0));
  }

  std::vector<std::string> Rows(const char* method, std::vector<ScreenDriver::Entry> more = {}) {
    std::vector<ScreenDriver::Entry> entries{
        {"tarih__1", "01.01.2027"}, {"tarih__2", "31.01.2027"}, {"MalTipi", method}};
    entries.insert(entries.end(), more.begin(), more.end());
    return ReportRows(Open(kFreeCost), entries);
  }
};

TEST_F(FreeCostReport, ValuesTheStockByTheChosenMethod) {
  const struct {
    const char* method;
    const char* row;
  } cases[] = {
      {"FIFO Maliyet", "A|Stok A|AD|0|0|20|130|12|120|8|8|8|64|48|0|"},
      {"Ağırlıklı Ortalama", "A|Stok A|AD|0|0|20|130|12|120|8|8|6,5|52|48|0|"},
      {"Bakiye Tutarı", "A|Stok A|AD|0|0|20|130|12|120|8|8|1,25|10|48|0|"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> rows = Rows(c.method);
    EXPECT_THAT(rows, Contains(HasSubstr(c.row))) << c.method << "\n" << testing::PrintToString(rows);
  }
}

// A balance range that ends at 0 has no upper bound: A, which holds 8, is kept from 5 on and left out from 9.
TEST_F(FreeCostReport, ABalanceRangeEndingAtZeroHasNoUpperBound) {
  const auto from = [this](const char* start) {
    return Rows("Ağırlıklı Ortalama", {{"BakAra__1", start}, {"BakAra__2", "0"}});
  };
  EXPECT_THAT(from("5"), Contains(HasSubstr("A|Stok A|")));
  EXPECT_THAT(from("9"), testing::Not(Contains(HasSubstr("A|Stok A|"))));
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join('\n').toStdString();
}

}  // namespace

namespace {

// The ledger holds 100.00, 50.00 or -30.00 on the stock account; the report values A at 64.00 by FIFO. The
// stock account gains what it lacks of the report's value, and the cost account the opposite.
TEST_F(FreeCostReport, OffsetsEachDetailCodesValueAgainstItsStockAccount) {
  for (const double ledger : {100.0, 50.0, -30.0}) {
    company.Execute("DELETE FROM TBLMUHAGEC").Execute("DELETE FROM TBLMUPLANSUBE");
    company.Insert("TBLMUPLANSUBE",
                   {{"HESAP_KODU", "153.01"}, {"SUBE_KODU", 1}, {"YIL_KODU", 2027}, {"BOAY_TUT1", ledger}});
    messages.Yes();
    Rows("FIFO Maliyet", {{"mahsub", true}});
    const QString side = ledger == 100 ? "-36|36" : ledger == 50 ? "14|-14" : "94|-94";
    EXPECT_EQ(company
                  .Rows("SELECT ENTEGREFKEY, KOD, TUTAR, KAYITTIPI, MGECDK, ACIKLAMA FROM TBLMUHAGEC ORDER "
                        "BY INCKEYNO")
                  .join(";"),
              QString(" 401001SAT.MAL.MAL|153.01|%1|1|DD|Satılan Malın Maliyeti Mahsubu; "
                      "401001SAT.MAL.MAL|621.01|%2|1|DD|"
                      "Satılan Malın Maliyeti Mahsubu")
                  .arg(side.section('|', 0, 0), side.section('|', 1, 1)));
  }
  // Run twice for the month from one screen, the second replaces the first.
  company.Execute("DELETE FROM TBLMUHAGEC");
  auto screen = Open(kFreeCost);
  screen.Fill({{"tarih__1", "01.01.2027"},
               {"tarih__2", "31.01.2027"},
               {"MalTipi", "FIFO Maliyet"},
               {"mahsub", true}});
  for (int run = 0; run < 2; ++run) {
    messages.Yes();
    FinishedReport(screen);
  }
  EXPECT_EQ(company.Rows("SELECT KOD, TUTAR, KAYITTIPI FROM TBLMUHAGEC ORDER BY INCKEYNO").join(";"),
            "153.01|94|3;621.01|-94|3;153.01|94|2;621.01|-94|2");
}

// The offset breaks by the detail code ahead of the user's own order, which stays, and once only. Unticked,
// the account lists go back to their first choices and so do the accounts that they stand for: the voucher
// books on what the screen shows.
TEST_F(FreeCostReport, TheOffsetBreaksByTheDetailCodeAheadOfTheUsersOrder) {
  TurnOnVariants(company);
  auto screen = Open(kFreeCost);
  const ReportSelection& selection = screen.Form<TOnSorguForm>().Data;
  OrderBy(screen, "STOK_KODU");
  const int code = selection.order.front().field;
  const int detail = selection.FindField("STOKANA.MUH_DETAYKODU");
  const auto order = [&] {
    std::vector<std::pair<int, bool>> entries;
    for (const OrderEntry& entry : selection.order) entries.emplace_back(entry.field, entry.subtotal);
    return entries;
  };
  screen.Fill("mahsub", true);
  EXPECT_THAT(order(), ElementsAre(std::pair{detail, true}, std::pair{code, false}));
  screen.Fill("cbYapKodBazindaRapor", true);
  EXPECT_THAT(order(), ElementsAre(std::pair{detail, true}, std::pair{code, false}));
  screen.Fill("mahsub", false);
  screen.Fill("cbYapKodBazindaRapor", false);
  EXPECT_THAT(order(), ElementsAre(std::pair{code, false}));

  company.Insert("TBLMUPLANSUBE",
                 {{"HESAP_KODU", "153.01"}, {"SUBE_KODU", 1}, {"YIL_KODU", 2027}, {"BOAY_TUT1", 100}});
  screen.Fill({{"tarih__1", "01.01.2027"},
               {"tarih__2", "31.01.2027"},
               {"MalTipi", "FIFO Maliyet"},
               {"mahsub", true},
               {"cbxSatisHesabi", GetMessageText(772)},
               {"mahsub", false},
               {"mahsub", true}});
  messages.Yes();
  FinishedReport(screen);
  EXPECT_EQ(company.Rows("SELECT KOD FROM TBLMUHAGEC ORDER BY INCKEYNO").join(";"), "153.01;621.01");
}

// A voucher that fails part-way keeps nothing of the run: the earlier one is not replaced, no line is added,
// the walk ends there and the error is shown.
TEST_F(FreeCostReport, AnOffsetThatFailsKeepsNothingOfTheRun) {
  AddStock(company, "B", {{"MUH_DETAYKODU", 20}});
  company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", company.Value("SELECT DBO.KSF_SUBE()")},
                                   {"MUH_DETAYKOD", 20},
                                   {"ALIS_HESABI", "153.02"},
                                   {"SATIS_HESABI", "600.02"}});
  AddReceipt(company, "B", 1, 4, {{"STHAR_TARIH", "2027-01-06"}, {"STHAR_NF", 5}});
  auto screen = Open(kFreeCost);
  screen.Fill({{"tarih__1", "01.01.2027"},
               {"tarih__2", "31.01.2027"},
               {"MalTipi", "FIFO Maliyet"},
               {"mahsub", true}});
  messages.Yes();
  FinishedReport(screen);
  const QString first =
      company.Rows("SELECT KOD, TUTAR, KAYITTIPI FROM TBLMUHAGEC ORDER BY INCKEYNO").join(";");
  EXPECT_EQ(first, "153.01|64|1;621.01|-64|1;153.02|20|1;621.02|-20|1");

  // The second detail code's replacement fails.
  company.FailSql("Update TBLMUHAGEC Set KAYITTIPI", 2);
  messages.AllowErrors();
  messages.Yes();
  const TRaporForm& report = FinishedReport(screen);
  EXPECT_EQ(company.Rows("SELECT KOD, TUTAR, KAYITTIPI FROM TBLMUHAGEC ORDER BY INCKEYNO").join(";"), first);
  EXPECT_THAT(messages, ShowedText("KAYITTIPI"));
  EXPECT_NE(report.RaporStatus->currentMessage(), GetMessageText(816));
}

}  // namespace

namespace {

// Over the branches the monthly average is that of each branch weighted by its balance: 6.50 on 8 here and
// 11.00 on 4 in branch 2.
TEST_F(FreeCostReport, AveragesTheBranchesByTheirBalances) {
  company.Branch(2);
  AddWarehouse(company, 3, {{"SUBE_KODU", 2}});
  AddReceipt(company, "A", 3, 4,
             {{"SUBE_KODU", 2}, {"STHAR_TARIH", "2027-01-15"}, {"STHAR_NF", 11}, {"STHAR_HTUR", "J"}});
  EXPECT_THAT(Rows("Aylık Ağırlıklı Ortalama", {{"cbSubeDahilmi", true}}),
              Contains(HasSubstr("A|Stok A|AD|0|0|24|174|12|120|12|12|8|96|")));
}

// With the returns, each stock's returned receipts and issues follow its line, outside all sums.
TEST_F(FreeCostReport, ListsTheReturnsApart) {
  AddReceipt(company, "A", 1, 2, {{"STHAR_TARIH", "2027-01-25"}, {"STHAR_IAF", 6}, {"STHAR_HTUR", "L"}});
  const std::vector<std::string> rows = Rows("FIFO Maliyet", {{"iade", true}});
  EXPECT_THAT(rows, Contains("İadeler|||||2|12|0|0"));
  EXPECT_THAT(rows, Contains(HasSubstr("|||0|0|22|")));
}

}  // namespace

namespace {

// By variant, each of V's two colours is a row of its own.
TEST_F(FreeCostReport, ValuesEachVariantApart) {
  TurnOnVariants(company);
  AddFeature(company, "RENK", {"K", "M"});
  AddStock(company, "V");
  AddProfile(company, "V", {"RENK"});
  AddVariantCode(company, "V1", "V", {{"RENK", "K"}});
  AddVariantCode(company, "V2", "V", {{"RENK", "M"}});
  AddReceipt(company, "V", 1, 10, {{"STHAR_TARIH", "2027-01-05"}, {"STHAR_NF", 5}, {"YAPKOD", "V1"}});
  AddReceipt(company, "V", 1, 4, {{"STHAR_TARIH", "2027-01-06"}, {"STHAR_NF", 8}, {"YAPKOD", "V2"}});
  const std::vector<std::string> rows = Rows("FIFO Maliyet", {{"cbYapKodBazindaRapor", true}});
  EXPECT_THAT(rows, Contains(HasSubstr("V|Stok V|V1|")));
  EXPECT_THAT(rows, Contains(HasSubstr("|AD|0|0|10|50|0|0|10|10|5|50|")));
  EXPECT_THAT(rows, Contains(HasSubstr("|AD|0|0|4|32|0|0|4|4|8|32|")));
}

// Stock W with its variant V1: 4 at 8.00 received without the variant, 10 at 5.00 with it, and a value
// of 7.00 that came to V1 without a quantity.
void ReceiveWWithAndWithoutItsVariant(Company& company) {
  TurnOnVariants(company);
  AddFeature(company, "RENK", {"K"});
  AddStock(company, "W");
  AddProfile(company, "W", {"RENK"});
  AddVariantCode(company, "V1", "W", {{"RENK", "K"}});
  AddReceipt(company, "W", 1, 4, {{"STHAR_TARIH", "2027-01-04"}, {"STHAR_NF", 8}});
  AddReceipt(company, "W", 1, 10, {{"STHAR_TARIH", "2027-01-05"}, {"STHAR_NF", 5}, {"YAPKOD", "V1"}});
  AddReceipt(company, "W", 1, 0,
             {{"STHAR_TARIH", "2027-01-06"}, {"STHAR_NF", 7}, {"STHAR_HTUR", "E"}, {"YAPKOD", "V1"}});
}

// Beside its variant V1, W moved without one: that row is costed by its own layers, 3 left of 4 at 8.00 after
// 1 went out, and takes nothing of V1's 10 at 5.00 nor of the value that came to V1 without a quantity; so
// too by the averages.
TEST_F(FreeCostReport, CostsAStocksRowWithoutAVariantByItsOwnMovements) {
  ReceiveWWithAndWithoutItsVariant(company);
  AddIssue(company, "W", 1, 2, {{"STHAR_TARIH", "2027-01-07"}, {"STHAR_NF", 9}, {"YAPKOD", "V1"}});
  AddIssue(company, "W", 1, 1, {{"STHAR_TARIH", "2027-01-09"}, {"STHAR_NF", 9}});
  for (const char* method : {"FIFO Maliyet", "LIFO Maliyet", "Ağırlıklı Ortalama", "Hareketli Ortalama"}) {
    const std::vector<std::string> rows = Rows(method, {{"cbYapKodBazindaRapor", true}});
    EXPECT_THAT(rows, Contains(HasSubstr("W|Stok W|||AD|0|0|4|32|1|9|3|3|8|24|")))
        << method << "\n"
        << testing::PrintToString(rows);
  }
  // Over the branches the monthly average weighs each branch's average of those movements alone.
  company.Branch(2);
  const std::vector<std::string> rows =
      Rows("Aylık Ağırlıklı Ortalama", {{"cbYapKodBazindaRapor", true}, {"cbSubeDahilmi", true}});
  EXPECT_THAT(rows, Contains(HasSubstr("W|Stok W|||AD|0|0|4|32|1|9|3|3|8|24|")))
      << testing::PrintToString(rows);
}

// Over the branches, branch 1 is left with nothing of W: its value without a quantity, 7.00, came to V1 and
// stays with V1. W's row without a variant is the 2 at 6.00 of branch 2 alone.
TEST_F(FreeCostReport, LeavesAVariantsValueWithoutAQuantityOutOfTheRowWithoutAVariant) {
  ReceiveWWithAndWithoutItsVariant(company);
  AddIssue(company, "W", 1, 10, {{"STHAR_TARIH", "2027-01-07"}, {"STHAR_NF", 9}, {"YAPKOD", "V1"}});
  AddIssue(company, "W", 1, 4, {{"STHAR_TARIH", "2027-01-09"}, {"STHAR_NF", 9}});
  company.Branch(2);
  AddWarehouse(company, 3, {{"SUBE_KODU", 2}});
  AddReceipt(company, "W", 3, 2, {{"SUBE_KODU", 2}, {"STHAR_TARIH", "2027-01-15"}, {"STHAR_NF", 6}});
  const std::vector<std::string> rows =
      Rows("Aylık Ağırlıklı Ortalama", {{"cbYapKodBazindaRapor", true}, {"cbSubeDahilmi", true}});
  EXPECT_THAT(rows, Contains(HasSubstr("W|Stok W|||AD|0|0|6|44|4|36|2|2|6|12|")))
      << testing::PrintToString(rows);
}

}  // namespace

namespace {

// Where stock is kept by warehouse, the running average offers the transfers between warehouses.
TEST_F(FreeCostReport, OffersTheTransfersForTheRunningAverageAlone) {
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}});
  auto screen = Open(kFreeCost);
  screen.Fill("MalTipi", "Hareketli Ortalama");
  EXPECT_TRUE(screen.Get<TKavCheckBox>("cbMaliyetTipDepTransferDahil").isVisibleTo(&screen.Form<QWidget>()));
  EXPECT_FALSE(screen.Get<TKavCheckBox>("cbMaliyetTipDepTransferDahil").Checked());
  screen.Fill("MalTipi", "FIFO Maliyet");
  EXPECT_FALSE(screen.Get<TKavCheckBox>("cbMaliyetTipDepTransferDahil").isVisibleTo(&screen.Form<QWidget>()));
  EXPECT_TRUE(screen.Get<TKavCheckBox>("cbMaliyetTipDepTransferDahil").Checked());
  EXPECT_TRUE(screen.Get<QWidget>("cbSubeDahilmi").isEnabled());
}

}  // namespace

namespace {

// In the company's currency the report costs by the company's own method, FIFO here: the rows show A's layer
// of 8 at 2.00, and the offset books the local value of 64.00 against the ledger's 100.00, with the currency
// value beside it.
TEST_F(FreeCostReport, ValuesInTheCompanysCurrencyAndOffsetsTheLocalValue) {
  company.Set("TBLMUHAPRM", {{"DOVIZLI_MUHASEBE", "F"}}).Set("TBLPARAM", {{"FIRMA_DOV_TIPI", 1}});
  company.Set("TBLSTOKPARAM", {{"C_YEDEK3", "F"}});
  company.Execute("UPDATE TBLSTHAR SET FIRMA_DOVTIP = 1, FIRMA_DOVTUT = STHAR_NF / 4");
  company.Insert("TBLMUPLANSUBE",
                 {{"HESAP_KODU", "153.01"}, {"SUBE_KODU", 1}, {"YIL_KODU", 2027}, {"BOAY_TUT1", 100}});
  messages.Yes();
  const std::vector<std::string> rows = Rows("Ağırlıklı Ortalama", {{"DovMal", true}, {"mahsub", true}});
  EXPECT_THAT(rows, Contains(HasSubstr("A|Stok A|AD|0|0|20|32,5|12|30|8|8|2|16|")));
  EXPECT_EQ(company.Rows("SELECT KOD, TUTAR, DOVTUT, DOVIZ_TIPI FROM TBLMUHAGEC ORDER BY INCKEYNO").join(";"),
            "153.01|-36|16|1;621.01|36|16|1");
}

}  // namespace

namespace {

// What rows without a quantity brought counts apart only where no stock is left to carry it.
TEST_F(FreeCostReport, KeepsTheQuantitylessValueThatNoStockCarries) {
  AddStock(company, "Z");
  AddReceipt(company, "Z", 1, 5, {{"STHAR_TARIH", "2027-01-05"}, {"STHAR_NF", 4}});
  AddReceipt(company, "Z", 1, 0, {{"STHAR_TARIH", "2027-01-06"}, {"STHAR_NF", 7}, {"STHAR_HTUR", "E"}});
  AddIssue(company, "Z", 1, 5, {{"STHAR_TARIH", "2027-01-07"}, {"STHAR_NF", 9}});
  const auto value = [&](const char* stock) {
    return company
        .Value(QString("SELECT DBO.KSF_MIKTARSIZMALIYET('M', '%1', '2027-01-01', '2027-01-31', 'H', 'H', 1, "
                       "'H', '')")
                   .arg(stock))
        .toDouble();
  };
  EXPECT_EQ(value("Z"), 7);
  EXPECT_EQ(value("A"), 0);
}

}  // namespace
