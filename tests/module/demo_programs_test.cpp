/*
 * Opens programs of the demo company by number and checks that their grids and reports show rows
 * known from its data. A test opens a screen, fills or clicks what the program needs before it
 * lists anything, turns the grids into text with GridRows and looks for a row with HasRowWith. The
 * order matters: a grid is read after the fields that select its rows are filled. In the tests
 * that visit several programs, each screen is closed before the next one opens.
 */
#include <QStringList>

#include "controls/grids/grid.h"
#include "core/session/local_calendar.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/reports.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

// Every row of every grid of a screen, its cells joined by "|".
QStringList GridRows(ScreenDriver& screen) {
  // The rows of all grids run together in the order in which the widgets are found, so a match
  // does not tell which grid it came from.
  QStringList rows;
  for (QWidget* widget : screen.Form<QWidget>().findChildren<QWidget*>()) {
    const auto* grid = dynamic_cast<const TGrid*>(widget);  // TGrid has no meta-object of its own
    if (!grid) continue;
    for (int record = 0; record < grid->RecordCount(); ++record) {
      QStringList cells;
      for (int column = 0; column < grid->ColumnCount(); ++column) cells << grid->CellText(record, column);
      // The separator lets one searched text span two neighbouring cells: "120-001" and a name
      // beside it are found as "120-001|name".
      rows << cells.join('|');
    }
  }
  return rows;
}

// Matches when a single row contains all the parts, in any order; parts spread over two rows do
// not match. Each part is a plain substring, so "1" is also found in "10", and two equal parts may
// be met by the same cell.
testing::Matcher<QStringList> HasRowWith(const std::vector<std::string>& parts) {
  std::vector<testing::Matcher<const QString&>> all;
  // HasSubstr works on standard strings, so each row is converted before it is searched.
  for (const std::string& part : parts)
    all.push_back(testing::ResultOf([](const QString& row) { return row.toStdString(); }, HasSubstr(part)));
  return Contains(testing::AllOfArray(all));
}

using DemoPrograms = DemoTest;

// The demo company works with variants and the price system, so their programs open on rows of its own.
TEST_F(DemoPrograms, ListTheirDemoRows) {
  auto features = Open(339);
  EXPECT_THAT(GridRows(features), HasRowWith({"RENK"}));
  EXPECT_THAT(GridRows(features), HasRowWith({"BEDEN"}));
  features.Close();

  auto definitions = Open(341);
  const QStringList codes = GridRows(definitions);
  EXPECT_THAT(codes, HasRowWith({"TSH00001"}));
  EXPECT_THAT(codes, HasRowWith({"TSH00002"}));
  EXPECT_THAT(codes, HasRowWith({"TSH00003"}));
  definitions.Close();

  auto numbering = Open(337);
  EXPECT_THAT(GridRows(numbering), HasRowWith({"TSH"}));
  numbering.Close();

  auto responsible = Open(286);
  EXPECT_THAT(GridRows(responsible), HasRowWith({"FIYAT", "Fiyat sorumluları"}));
  responsible.Close();

  auto profile = Open(340);
  // The profile's rows belong to one stock card, so its code is filled in before the grid is read.
  profile.Fill("edtStokKodu", "TSH-001");
  EXPECT_THAT(GridRows(profile), HasRowWith({"1", "RENK"}));
  EXPECT_THAT(GridRows(profile), HasRowWith({"2", "BEDEN"}));
  profile.Close();

  auto assortments = Open(346);
  EXPECT_THAT(GridRows(assortments), HasRowWith({"A01", "Tişört paketi", "BEDEN", "RENK"}));
  assortments.Close();

  auto feature_prices = Open(333);
  // The start date is taken from today's year, so the test does not age: run on any day of 2030,
  // it would fill in 01.01.2030.
  const TDateTime year_start = LocalizationConvert::GetFirstDayDateofYear(Today());
  feature_prices.Fill(
      {{"SorguBaslangicTarihi", FormatDateTime("dd.mm.yyyy", year_start)}, {"AlisSatisRG", 1}});
  EXPECT_THAT(GridRows(feature_prices), HasRowWith({"RENK", "LCV", "TSH-001"}));
  feature_prices.Close();

  auto labels = Open(290);
  labels.Fill("DizaynKodu", "ETK1");
  labels.Click("tsSaha");
  EXPECT_THAT(GridRows(labels), HasRowWith({"CODE 128"}));
  labels.Close();
}

// The white packs of the T-shirt came in twice and went out once, the navy ones came in twice.
TEST_F(DemoPrograms, CountAssortmentPacks) {
  // The last three cells are packs in, out and left: 2 - 1 = 1 for the white ones and 2 - 0 = 2
  // for the navy ones. The report may hold other rows as well.
  const std::vector<std::string> rows = ReportRows(Open(348));
  EXPECT_THAT(
      rows, testing::IsSupersetOf({testing::HasSubstr("|A01|Tişört paketi|BEDEN|Beden|BYZ|Beyaz|2|1|1"),
                                   testing::HasSubstr("|A01|Tişört paketi|BEDEN|Beden|LCV|Lacivert|2|0|2")}));
}

// The year-end count of the rice and its processing.
TEST_F(DemoPrograms, ListTheCountRows) {
  auto counts = Open(360);
  counts.Fill("txtSayimKodu", "1");
  EXPECT_THAT(GridRows(counts), HasRowWith({"BAK-001", "Baldo Pirinç 1 kg"}));
  counts.Close();

  auto processings = Open(361);
  EXPECT_THAT(GridRows(processings), HasRowWith({"000000000000001", "000000000000001", "Yıl sonu sayımı"}));
  processings.Close();

  auto templates = Open(359);
  EXPECT_THAT(GridRows(templates), HasRowWith({"000000000000001", "Aylık bakliyat sayımı"}));
  templates.Close();
}

}  // namespace

namespace {

// Akbank's lira account received two transfers of Güneş Market.
TEST_F(DemoPrograms, ListTheTransfersOfABankAccount) {
  auto transfers = Open(37, 13);
  EXPECT_THAT(GridRows(transfers), HasRowWith({"BNK01", "Akbank", "Kadıköy"}));
  // Up to here the grid lists the bank accounts; the kind of transfer and the account must be
  // filled in before the button brings up the transfers.
  transfers.Fill("RGTip", "Gelen Havale/EFT");
  transfers.Fill("KavHesKodu", "BNK01");
  transfers.Click("BtnDigerSayfa");
  EXPECT_THAT(GridRows(transfers),
              HasRowWith({"HVL000000000001", "D-11", "120-001|Güneş Market Gıda Ltd. Şti."}));
  // Amounts are compared as the grid shows them, with a point for thousands and a comma for
  // decimals.
  EXPECT_THAT(GridRows(transfers), HasRowWith({"HVL000000000002", "D-19", "4.750,25"}));
  transfers.Screenshot("bank_transfers_demo");
}

}  // namespace
