#include <QPrinter>
#include <QStatusBar>
#include <QTemporaryDir>

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "platform/system/paths.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/pre_query_form.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

// 10 at 5 carried over into 2024, 4 at 6 in and 3 at 8 out within it.
class StockReports : public CompanyTest {
 protected:
  StockReports() {
    AddWarehouse(company, 1);
    AddStock(company, "A");
    AddReceipt(company, "A", 1, 10, {{"STHAR_NF", 5}, {"STHAR_HTUR", "A"}, {"STHAR_TARIH", "2023-12-20"}});
    AddReceipt(company, "A", 1, 4, {{"STHAR_NF", 6}, {"STHAR_TARIH", "2024-02-01"}});
    AddIssue(company, "A", 1, 3, {{"STHAR_NF", 8}, {"STHAR_TARIH", "2024-03-01"}});
  }

  static inline const std::vector<ScreenDriver::Entry> k2024 = {{"tarih__1", "01.01.2024"},
                                                                {"tarih__2", "31.12.2024"}};
};

}  // namespace

TEST_F(StockReports, DateRangeSummaryCarriesOverAndCloses) {
  std::vector<ScreenDriver::Entry> entries = k2024;
  entries.push_back({"tutar_yazsin", true});
  EXPECT_THAT(ReportRows(Open(186), entries), Contains("A|Stok A|AD|10|50|4|24|3|24|11|50"));
  EXPECT_THAT(ReportRows(Open(186), k2024), Contains("A|Stok A|AD|10|4|3|11"));
}

// A cost row counts once, by its amount, and moves no quantity, even where one was typed in it.
TEST_F(StockReports, DateRangeSummaryCountsACostRowByItsAmountAlone) {
  AddReceipt(company, "A", 1, 2, {{"STHAR_NF", 50}, {"STHAR_HTUR", "E"}, {"STHAR_TARIH", "2024-04-01"}});
  std::vector<ScreenDriver::Entry> entries = k2024;
  entries.push_back({"tutar_yazsin", true});
  EXPECT_THAT(ReportRows(Open(186), entries), Contains("A|Stok A|AD|10|50|4|74|3|24|11|100"));
}

TEST_F(StockReports, MovementListingCarriesOverAndKeepsRunningBalances) {
  const std::vector<std::string> rows =
      ReportRows(Open(158), {{"Tarih__1", "01.01.2024"}, {"Tarih__2", "31.12.2024"}});
  EXPECT_THAT(rows,
              IsSupersetOf({"Stok Kodu|A|Ölçü Birimi|AD", "Devir||||10|50|0|0|10|50",
                            "01.02.2024||D-Muhtelif|6|4|24|0|0|14|74||1",
                            "01.03.2024||D-Muhtelif|8|0|0|3|24|11|50||1", "Toplam||||14|74|3|24|11|50"}));
}

// A cost row carries its amount in its price, before the range as within it.
TEST_F(StockReports, MovementListingCarriesACostIssueOverByItsAmount) {
  AddIssue(company, "A", 1, 0, {{"STHAR_NF", 7}, {"STHAR_HTUR", "E"}, {"STHAR_TARIH", "2023-12-25"}});
  EXPECT_THAT(ReportRows(Open(158), {{"Tarih__1", "01.01.2024"}, {"Tarih__2", "31.12.2024"}}),
              IsSupersetOf({"Devir||||10|50|0|7|10|43", "Toplam||||14|74|3|31|11|43"}));
}

// At the cost price, a purchase invoice's price-difference line (kind H, no quantity, an extra amount) is
// left out: its amount is in the cost already.
TEST_F(StockReports, MovementListingAtCostLeavesOutAPurchaseInvoicesPriceDifference) {
  company.Set("TBLSTOKPARAM", {{"OZEL_MALIYET", "E"}});
  AddReceipt(company, "A", 1, 0,
             {{"STHAR_NF", 2},
              {"STHAR_HTUR", "H"},
              {"STHAR_FTIRSIP", "2"},
              {"F_YEDEK3", 5},
              {"STHAR_TARIH", "2024-04-01"}});
  const auto rows = [this](bool at_cost) {
    return ReportRows(
        Open(158),
        {{"Tarih__1", "01.01.2024"}, {"Tarih__2", "31.12.2024"}, {"chbMaliyetFiyatiBazAlinsin", at_cost}});
  };
  EXPECT_THAT(rows(false), Contains(testing::StartsWith("01.04.2024|")));
  EXPECT_THAT(rows(true), Not(Contains(testing::StartsWith("01.04.2024|"))));
}

TEST_F(StockReports, MovementListingNamesTheVariantOfEachMovement) {
  TurnOnVariants(company);
  AddVariantCode(company, "V1", "A", {});
  AddReceipt(company, "A", 1, 2, {{"STHAR_NF", 6}, {"STHAR_TARIH", "2024-04-01"}, {"YAPKOD", "V1"}});
  const std::vector<std::string> rows =
      ReportRows(Open(158), {{"Tarih__1", "01.01.2024"}, {"Tarih__2", "31.12.2024"}});
  EXPECT_THAT(rows, Contains(testing::HasSubstr("|V1|Kod V1"))) << testing::PrintToString(rows);
}

// What a stock moved without a variant keeps a line of its own beside its variants' lines, and counts once.
TEST_F(StockReports, WithVariantsWhatMovedWithoutOneKeepsALineOfItsOwn) {
  TurnOnVariants(company);
  AddVariantCode(company, "V1", "A", {});
  AddReceipt(company, "A", 1, 5, {{"STHAR_NF", 2}, {"STHAR_TARIH", "2024-04-01"}, {"YAPKOD", "V1"}});
  const std::vector<std::string> by_dates = ReportRows(Open(186), k2024);
  EXPECT_THAT(by_dates,
              IsSupersetOf({"A|Stok A|||AD|10|4|3|11", "A|Stok A|V1|Kod V1|AD|0|5|0|5", "|||||10|9|3|16"}))
      << testing::PrintToString(by_dates);
  const std::vector<std::string> by_kind = ReportRows(Open(268), {{"icmal", false}});
  EXPECT_THAT(by_kind, IsSupersetOf({"A-Devir|10|50|0|0", "D-Muhtelif|4|24|3|24", "D-Muhtelif|5|10|0|0"}))
      << testing::PrintToString(by_kind);
}

// Without special costing the amounts stay the movements' own, also with the company's currency ticked.
TEST_F(StockReports, MovementListingWithoutSpecialCostsKeepsThePricesOfTheMovements) {
  AddReceipt(company, "A", 1, 2, {{"STHAR_NF", 7}, {"FIRMA_DOVTUT", 1}, {"STHAR_TARIH", "2024-05-01"}});
  const std::vector<std::string> rows =
      ReportRows(Open(158), {{"Tarih__1", "01.01.2024"}, {"Tarih__2", "31.12.2024"}, {"dovtutbas", true}});
  EXPECT_THAT(rows, Contains(testing::StartsWith("01.05.2024||D-Muhtelif|7|2|14|")))
      << testing::PrintToString(rows);
}

// Broken by projects, a stock's total closes its project blocks; a stock that has none gets no total.
TEST_F(StockReports, MovementListingByProjectTotalsOnlyAStockWithProjectBlocks) {
  Session().Proje_Uygulamasi = true;
  AddStock(company, "B", {{"SUBE_KODU", GV().Kavrel_Sube()}});
  const std::vector<std::string> rows =
      ReportRows(Open(158), {{"Tarih__1", "01.01.2024"}, {"Tarih__2", "31.12.2024"}, {"chkproje", true}});
  const auto b =
      std::ranges::find_if(rows, [](const std::string& row) { return row.starts_with("Stok Kodu|B|"); });
  ASSERT_NE(b, rows.end()) << testing::PrintToString(rows);
  EXPECT_EQ(std::count_if(rows.begin(), b, [](const std::string& row) { return row.starts_with("Toplam"); }),
            2)
      << testing::PrintToString(rows);
  EXPECT_EQ(std::count_if(b, rows.end(), [](const std::string& row) { return row.starts_with("Toplam"); }), 0)
      << testing::PrintToString(rows);
}

// With the branches included each stock is listed once, with the movements of every branch.
TEST_F(StockReports, WithTheBranchesIncludedEachStockIsListedOnce) {
  GV().MerkezMi = true;
  company.Branch(2);
  AddWarehouse(company, 12, {{"SUBE_KODU", 2}});
  AddReceipt(company, "A", 12, 5, {{"SUBE_KODU", 2}, {"STHAR_NF", 3}, {"STHAR_TARIH", "2024-05-01"}});
  std::vector<ScreenDriver::Entry> entries = k2024;
  entries.push_back({"cbSubeDahilmi", true});
  const std::vector<std::string> by_dates = ReportRows(Open(186), entries);
  EXPECT_EQ(std::ranges::count(by_dates, "A|Stok A|AD|10|9|3|16"), 1) << testing::PrintToString(by_dates);
  EXPECT_EQ(by_dates.back(), "|||10|9|3|16");
  const std::vector<std::string> listing = ReportRows(
      Open(158), {{"Tarih__1", "01.01.2024"}, {"Tarih__2", "31.12.2024"}, {"CBSubelerDahil", true}});
  EXPECT_EQ(
      std::ranges::count_if(listing, [](const std::string& row) { return row.starts_with("Stok Kodu|A|"); }),
      1)
      << testing::PrintToString(listing);
}

// A selection of no stock gives an empty book and the report ends as done, in the summary and per stock.
TEST_F(StockReports, MovementSummaryOfNoStockIsAnEmptyBook) {
  for (const bool summary : {true, false}) {
    TRaporForm& report = FinishedReport(Open(268), {{"Stok_kodu_edit", "YOK-999"}, {"icmal", summary}});
    EXPECT_TRUE(messages.Empty()) << messages.Texts().join('\n').toStdString();
    EXPECT_THAT(report.RaporStatus->currentMessage().toStdString(), testing::StartsWith("Rapor tamamlandı"))
        << summary;
  }
}

// The variant-code frame is offered only by a report that narrows its rows by it: the movement listing does,
// the last-price report does not; the filter on configurable stocks stays on both.
TEST_F(StockReports, OnlyAReportThatUsesVariantCodesOffersTheirFrame) {
  TurnOnVariants(company);
  for (const auto& [program, offered] : {std::pair{158, true}, std::pair{162, false}}) {
    auto screen = Open(program);
    EXPECT_EQ(screen.IsVisible("FrYapKod"), offered) << program;
    EXPECT_TRUE(screen.IsVisible("cbSadeceEsnekStok")) << program;
  }
}

TEST_F(StockReports, SummariesTotalTheYearAndAllTime) {
  EXPECT_THAT(ReportRows(Open(160), {{"yil", 2024}}), Contains("Toplam|4|24|3|24"));
  EXPECT_THAT(
      ReportRows(Open(160), {{"yil", 2024}, {"icmal", false}}),
      IsSupersetOf({"Stok Kodu|A|Stok Adı|Stok A", "Şubat|4|24|0|0", "Mart|0|0|3|24", "Toplam|4|24|3|24"}));
  const std::vector<std::string> by_kind = ReportRows(Open(268), {{"icmal", false}});
  EXPECT_THAT(by_kind, IsSupersetOf({"A-Devir|10|50|0|0", "D-Muhtelif|4|24|3|24", "Toplam|14|74|3|24"}));
}

// A run that would come out empty says why instead: a range that ends before it starts, and a warehouse among
// the restrictions of a report that reads each stock's total over all warehouses. 186 takes the warehouse.
TEST_F(StockReports, ARunThatWouldComeOutEmptySaysWhy) {
  auto listing = Open(158);
  listing.Fill({{"Tarih__1", "31.12.2024"}, {"Tarih__2", "01.01.2024"}});
  listing.Click("RaporBtn1");
  EXPECT_THAT(messages, Showed(kCommon, 733));
  EXPECT_EQ(listing.Focused(), "Tarih__1");
  messages.Clear();

  auto summary = Open(160);
  Restrict(summary, "DEPO_KODU", {.value = "1"});
  summary.Click("RaporBtn1");
  EXPECT_THAT(messages, Showed(kCommon, 97464));

  auto by_dates = Open(186);
  Restrict(by_dates, "DEPO_KODU", {.value = "1"});
  EXPECT_THAT(ReportRows(by_dates, k2024), Contains(testing::StartsWith("A|Stok A|")));
}

TEST_F(StockReports, QuickCodesAreValuesNotSql) {
  std::vector<ScreenDriver::Entry> entries = k2024;
  entries.push_back({"Stok_kodu_edit", "x' OR 1=1--"});
  EXPECT_THAT(ReportRows(Open(186), entries), Not(Contains(testing::StartsWith("A|"))));
  entries.back() = {"Stok_kodu_edit", "A"};
  EXPECT_THAT(ReportRows(Open(186), entries), Contains(testing::StartsWith("A|Stok A|")));
}

TEST_F(StockReports, QuickLookupButtonsNameTheirLists) {
  ScreenDriver screen = Open(186);
  EXPECT_EQ(screen.Get<QWidget>("srok_kodu_reh").toolTip(), "Stok Rehberi");
  EXPECT_EQ(screen.Get<QWidget>("grup_kodu_reh").toolTip(), "Grup Kodu Rehberi");
  EXPECT_EQ(screen.Get<QWidget>("Kod5Reh").toolTip(), "Kod-5 Rehberi");
}

TEST_F(StockReports, ADraftKeepsTheControlsAndRestrictionsOfTheReport) {
  auto saving = Open(186);
  saving.Fill({{"tutar_yazsin", true}, {"Tip__2", "D-Muhtelif"}});
  Restrict(saving, "STOK_KODU", {.value = "A"});
  ExpectDialog([](ScreenDriver& form) {
    form.Fill("txtAciklama", "Çığ icmali");
    form.Click("btnOk");
  });
  saving.Click("btnSakla");
  const int draft = company.Int("SELECT MAX(RAPFORDATA_SIRANO) FROM RAPORTASLAK");
  ASSERT_GT(draft, 0);
  saving.Close();

  auto reading = Open(186);
  ASSERT_TRUE(reading.Form<TOnSorguForm>().TaslakIDForRaporCalistir(draft));
  EXPECT_TRUE(reading.Checked("tutar_yazsin"));
  EXPECT_EQ(reading.Value("Tip__2"), "D");
  ASSERT_EQ(reading.Form<TOnSorguForm>().Data.restrictions.size(), 1U);
  EXPECT_EQ(reading.Form<TOnSorguForm>().Data.restrictions[0].value, "'A'");
}

// Printed as plain text, every page of a report begins with its column captions.
TEST_F(StockReports, EveryPlainTextPageBeginsWithTheCaptions) {
  for (const QString code : {"B", "C", "D"}) {
    AddStock(company, code);
    AddReceipt(company, code, 1, 1, {{"STHAR_NF", 1}, {"STHAR_TARIH", "2024-05-01"}});
  }
  std::vector<ScreenDriver::Entry> entries = k2024;
  entries.insert(entries.end(), {{"TaslakCB", true}, {"Perfore", 7}});
  TRaporForm& report = FinishedReport(Open(186), entries);
  const QTemporaryDir folder;
  report.RaporBook->Printer().setOutputFileName(folder.filePath("job.prn"));
  report.YaziciyaGonder();

  const QList<QByteArray> pages = ReadFileBytes(folder.filePath("job.prn")).split('\f');
  ASSERT_GT(pages.size(), 2);
  for (const QByteArray& page : pages.first(pages.size() - 1)) {
    EXPECT_TRUE(page.contains("Stok Kodu")) << page.toStdString();
    EXPECT_EQ(page.count("Stok Kodu"), 1) << page.toStdString();
  }
}

TEST_F(StockReports, TheCardRunsTheMovementSummaryOfItsStockAtOnce) {
  auto card = Open(16);
  card.Fill("STOK_KODUDB", "A");
  card.Click("StokTutMikTabSheet");
  card.Click("stharicmbtn");
  TRaporForm* report = nullptr;
  card.WaitUntil([&] {
    for (TForm* form : OpenForms())
      if (auto* found = dynamic_cast<TRaporForm*>(form); found && found->Bitti) report = found;
    return report != nullptr;
  });
  EXPECT_THAT(BookRows(*report->RaporBook),
              IsSupersetOf({"Stok Kodu|A|Stok Adı|Stok A", "A-Devir|10|50|0|0", "Bakiye|11|AD"}));
}

TEST_F(StockReports, DateRangeSummaryFiltersByClosingBalance) {
  AddStock(company, "B");
  AddStock(company, "C");
  AddReceipt(company, "B", 1, 2, {{"STHAR_NF", 1}, {"STHAR_TARIH", "2024-05-01"}});
  AddIssue(company, "B", 1, 2, {{"STHAR_NF", 1}, {"STHAR_TARIH", "2024-06-01"}});
  AddIssue(company, "C", 1, 1, {{"STHAR_NF", 1}, {"STHAR_TARIH", "2024-06-01"}});
  struct Case {
    bool negative_only;
    bool with_zeros;
    std::vector<std::string> codes;
  };
  for (const auto& [negative_only, with_zeros, codes] :
       {Case{false, false, {"A", "C"}}, Case{false, true, {"A", "B", "C"}}, Case{true, true, {"B", "C"}},
        Case{true, false, {"C"}}}) {
    std::vector<ScreenDriver::Entry> entries = k2024;
    entries.push_back({"Eski_Bakiyeliler", negative_only});
    entries.push_back({"Bakiyesi_Sifir", with_zeros});
    std::vector<std::string> listed;
    for (const std::string& row : ReportRows(Open(186), entries))
      if (row.size() > 1 && row[0] != '|' && row[1] == '|') listed.push_back(row.substr(0, 1));
    EXPECT_EQ(listed, codes) << negative_only << with_zeros;
  }
}

TEST_F(StockReports, MovementSummaryValuesCostRowsByTheirAmount) {
  AddReceipt(company, "A", 1, 0, {{"STHAR_NF", 7}, {"STHAR_HTUR", "E"}, {"STHAR_TARIH", "2024-04-01"}});
  EXPECT_THAT(ReportRows(Open(268), {{"icmal", false}}),
              IsSupersetOf({"E-Maliyet|0|7|0|0", "Toplam|14|81|3|24"}));
}

// A moved in project P1 only, B in P2 only: each stock has a block for both, and each block its own balance.
TEST_F(StockReports, MovementSummaryByProjectGivesEveryStockEveryProjectOfTheRun) {
  Session().Proje_Uygulamasi = true;
  company.Execute("UPDATE TBLSTHAR SET PROJE_KODU = 'P1'");
  AddStock(company, "B");
  AddReceipt(company, "B", 1, 2, {{"STHAR_NF", 1}, {"PROJE_KODU", "P2"}});
  const std::vector<std::string> rows = ReportRows(Open(268), {{"icmal", false}, {"chkproje", true}});
  std::vector<std::string> blocks;
  for (const std::string& row : rows)
    if (row.starts_with("Stok Kodu|") || row.starts_with("Proje") || row.starts_with("Bakiye|"))
      blocks.push_back(row);
  EXPECT_THAT(blocks, ElementsAre("Stok Kodu|A|Stok Adı|Stok A", testing::StartsWith("Proje Kodu|P1"),
                                  "Bakiye|11|AD", testing::StartsWith("Proje Kodu|P2"), "Bakiye|0|AD",
                                  "Stok Kodu|B|Stok Adı|Stok B", testing::StartsWith("Proje Kodu|P1"),
                                  "Bakiye|0|AD", testing::StartsWith("Proje Kodu|P2"), "Bakiye|2|AD"))
      << testing::PrintToString(rows);
}

TEST_F(StockReports, MonthlySummaryOffersTheProjectBreakOnlyOutsideTheSummary) {
  Session().Proje_Uygulamasi = true;
  ScreenDriver screen = Open(160);
  EXPECT_TRUE(screen.Get<QWidget>("chkproje").isHidden());
  screen.Fill("icmal", false);
  EXPECT_FALSE(screen.Get<QWidget>("chkproje").isHidden());
}

// The summary of every stock ends with its total line and then the grand total line.
TEST_F(StockReports, MonthlySummaryEndsWithTheTotalAndTheGrandTotal) {
  AddStock(company, "B");
  AddReceipt(company, "B", 1, 2, {{"STHAR_NF", 3}, {"STHAR_TARIH", "2024-02-05"}});
  const std::vector<std::string> rows = ReportRows(Open(160), {{"yil", 2024}});
  std::vector<std::string> totals;
  for (const std::string& row : rows)
    if (row.starts_with("Toplam|")) totals.push_back(row);
  EXPECT_THAT(totals, ElementsAre("Toplam|6|30|3|24", "Toplam|6|30|3|24")) << testing::PrintToString(rows);
}

// The summary without a project break ends with its block's total line and then the grand total line.
TEST_F(StockReports, MovementSummaryEndsWithTheTotalAndTheGrandTotal) {
  std::vector<std::string> totals;
  for (const std::string& row : ReportRows(Open(268), {{"icmal", true}}))
    if (row.starts_with("Toplam|")) totals.push_back(row);
  EXPECT_THAT(totals, ElementsAre("Toplam|14|74|3|24", "Toplam|14|74|3|24"));
}

TEST_F(StockReports, MovementSummaryGivesALaterKindALineOfItsOwn) {
  AddReceipt(company, "A", 1, 2, {{"STHAR_NF", 1}, {"STHAR_HTUR", "N"}});
  EXPECT_THAT(ReportRows(Open(268), {{"icmal", false}}),
              IsSupersetOf({"M-Zayi İade|0|0|0|0", "N|2|2|0|0", "Toplam|16|76|3|24"}));
}

// The demo's year of movements ends on the day it is made, so that this year's and this month's reports on
// their default dates have movements whatever the date, also on the first days of a year.
using DemoReports = DemoTest;

TEST_F(DemoReports, TheHistoryReachesTheDayTheDemoIsMade) {
  EXPECT_GT(company.Count("TBLSTHAR", "STHAR_TARIH = CAST(GETDATE() AS DATE) AND STHAR_HTUR = 'D'"), 0);
  EXPECT_GT(company.Int("SELECT COUNT(DISTINCT CAST(STHAR_TARIH AS DATE)) FROM TBLSTHAR"), 200);

  const QDate today = QDate::currentDate();
  const QString day = today.toString("dd.MM.yyyy");
  const std::vector<std::string> this_month = ReportRows(
      Open(158),
      {{"Tarih__1", QDate(today.year(), today.month(), 1).toString("dd.MM.yyyy")}, {"Tarih__2", day}});
  EXPECT_THAT(this_month, Contains(testing::StartsWith(day.toStdString() + "|")));
  EXPECT_THAT(ReportRows(Open(182)), Contains(testing::ContainsRegex("\\|-?[1-9][0-9.,]*$")));
  EXPECT_GT(ReportRows(Open(186)).size(), 8u);
}
