/*
 * Runs the cost engine on a small set of stock movements and compares the costs and prices it
 * writes. The fixture stores receipts and issues for January 2024, and each test adds its own
 * movements, picks a period and settings, and calls Run. Most results are read back through Costs,
 * as cost and price joined by a bar, in the order the movements were entered. Several tests also
 * make a chosen statement fail and look at what is left in the tables.
 */
#include "stock/costing/run/cost_engine.h"

#include <QRegularExpression>

#include "controls/grids/grid.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "stock/costing/run/average_pass.h"
#include "stock/costing/run/return_price_dialog.h"
#include "stock/costing/run/return_prices.h"
#include "stock/costing/run/transfer_pricing.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/sql_log.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

class CostRun : public CompanyTest {
 protected:
  // The receipts come to 50 + 70 + 50 = 170 for 25 pieces, an average of 6.8, and after issues of
  // 5 and 8 there are 12 left. The last issue has a time of day, so a period cut off at midnight
  // on the 31st would miss it.
  CostRun() {
    AddStock(company, "A");
    In("2024-01-02", 10, 5);
    In("2024-01-05", 10, 7);
    Out("2024-01-10", 5, {{"STHAR_HTUR", "J"}, {"STHAR_NF", 20}});
    In("2024-01-15", 5, 10);
    Out("2024-01-31 14:00", 8);
  }

  // The date and price are added after the caller's own cells. The stock comes from the member,
  // which a test changes to write movements for another card.
  void In(const QString& day, double quantity, double price, Cells cells = {}) {
    cells.insert(cells.end(), {{"STHAR_TARIH", day}, {"STHAR_NF", price}});
    AddReceipt(company, stock, 1, quantity, cells);
  }

  void Out(const QString& day, double quantity, Cells cells = {}) {
    cells.push_back({"STHAR_TARIH", day});
    AddIssue(company, stock, 1, quantity, cells);
  }

  static CostRunSettings Month(int month) {
    CostRunSettings settings = CostRunSettings::Defaults();
    settings.BasTarih = EncodeDate(2024, month, 1);
    settings.BitTarih = LastDayOfTheMonth(settings.BasTarih);
    return settings;
  }

  // The callbacks are set before the engine starts, because KontrolIadeler may open the return
  // price dialog through BeforeIadeControl. It runs before Calistir, so prices the user enters
  // there are stored when the costing begins.
  void Run(const CostRunSettings& settings) {
    TKavXStokMaliyet engine(otExternal);
    engine.Settings = settings;
    engine.OnInfoYaz = [this](const QString& text) { progress += text; };
    engine.BeforeIadeControl = [&](const QStringList& stocks) { IadeFiyatKontrolFormuAc(stocks, settings); };
    engine.KontrolIadeler();
    engine.Calistir();
  }

  // Cost and price.
  QStringList Costs(const QString& where = "STHAR_GCKOD = 'C'") {
    return company.Rows("SELECT STHAR_IAF, STHAR_NF FROM TBLSTHAR WHERE " + where + " ORDER BY INCKEYNO");
  }

  QString stock = "A";
  QStringList progress;
};

TEST_F(CostRun, WritesTheAverageAndASecondRunChangesNothing) {
  // This issue lies after the period, so the January run must leave it at 0|0.
  Out("2024-02-01", 1);
  Run(Month(1));
  // The first issue has its own price of 20 and keeps it; the second had none and gets its cost as
  // its price.
  EXPECT_THAT(Costs(), ElementsAre("6.8|20", "6.8|6.8", "0|0"));
  EXPECT_THAT(progress, ElementsAre("Döngü 1 - Şube Kodu 1", ""));
  EXPECT_EQ(company.Number("SELECT BIRIM_MALIYET FROM TBLSTSABITEK"), 6.8);

  // Whole rows of both tables are compared, so a second run may neither change a value nor add a
  // row.
  const QStringList first = company.Rows("SELECT * FROM TBLSTHAR") + company.Rows("SELECT * FROM TBLSTOKPH");
  Run(Month(1));
  EXPECT_EQ(company.Rows("SELECT * FROM TBLSTHAR") + company.Rows("SELECT * FROM TBLSTOKPH"), first);

  // The new receipt makes the total 170 + 70 = 240 for 50 pieces, which is 4.8. The stored cost of
  // the month is replaced, not joined by a second row.
  In("2024-01-01", 25, 2.8);
  Run(Month(1));
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, BASTAR, BIRIM_MALIYET FROM TBLSTOKMALIYET"),
              ElementsAre("A|2024-01-01|4.8"));
}

TEST_F(CostRun, FollowsTheCompanysMethod) {
  company.Set("TBLSTOKPARAM", {{"C_YEDEK3", "L"}});
  Run(Month(1));
  // With L the latest goods leave first. The issue of 5 takes the receipt at 7, and the issue of 8
  // takes 5 at 10 and 3 at 7, which is 71 / 8 = 8.875.
  EXPECT_THAT(Costs(), ElementsAre("7|20", "8.875|8.875"));
}

TEST_F(CostRun, AFailedRunIsReportedAndMendedByTheNext) {
  // The return comes with a cost of 3, which must still be there after the failed run. A completed
  // run values it at the period's average of 6.8 and leaves its price of 30 alone.
  In("2024-01-20", 1, 30, {{"STHAR_HTUR", "L"}, {"STHAR_IAF", 3}});
  CostRunSettings settings = Month(1);
  settings.SatIadeDonemORtFiyDegerlen = true;
  company.FailSql("UPDATE STHAR SET STHAR_IAF = K.", 2);
  EXPECT_THROW(Run(settings), Exception);
  EXPECT_THAT(Costs("STHAR_HTUR = 'L'"), ElementsAre("3|30"));

  Run(settings);
  EXPECT_THAT(Costs("STHAR_HTUR = 'L' OR STHAR_GCKOD = 'C'"), ElementsAre("6.8|20", "6.8|6.8", "6.8|30"));
}

TEST_F(CostRun, TakesOnlyTheChosenStocks) {
  CostRunSettings settings = Month(1);
  // The quote belongs to the value, so this is simply a code that no stock has, and nothing is
  // costed.
  settings.Codes[0] = "A' OR 1=1--";
  Run(settings);
  settings = Month(1);
  settings.TurKisitlamasi = tkMamYarMamYarUr;
  Run(settings);
  EXPECT_THAT(Costs(), ElementsAre("0|20", "0|0"));

  // This condition closes the bracket it is placed in and goes on with a second statement. The run
  // must throw, and the fixture's five movements must still be there.
  settings.SQLWhereCaluse = "WHERE 1 = 1); DELETE FROM TBLSTHAR WHERE (1 = 1";
  EXPECT_THROW(Run(settings), Exception);
  EXPECT_EQ(company.Count("TBLSTHAR"), 5);
}

TEST_F(CostRun, CostsVariantsAndProjectsByThemselves) {
  company.Insert("TBLESNYAPMAS", {{"YAPKOD", "RED"}, {"YPLNDRSTOKKOD", "A"}});
  In("2024-02-02", 2, 50, {{"YAPKOD", "RED"}, {"PROJE_KODU", "P1"}});
  In("2024-02-02", 2, 70, {{"YAPKOD", "RED"}, {"PROJE_KODU", "P2"}});
  Out("2024-02-03", 1, {{"YAPKOD", "RED"}, {"PROJE_KODU", "P2"}});
  CostRunSettings settings = Month(2);
  // By variant alone both receipts count: (100 + 140) / 4 = 60. As soon as projects are kept
  // apart, only the P2 receipt at 70 does.
  for (const auto& [by_variant, by_project, cost] :
       {std::tuple{true, false, "60|60"}, {false, true, "70|70"}, {true, true, "70|70"}}) {
    // The last two cases expect the same 70, so without this reset the third could pass on a cost
    // left by the second.
    company.Execute("UPDATE TBLSTHAR SET STHAR_IAF = 0");
    settings.YapKodBazindaMaliyet = by_variant;
    settings.ProjeBazindaMaliyet = by_project;
    Run(settings);
    EXPECT_THAT(Costs("STHAR_GCKOD = 'C' AND YAPKOD = 'RED'"), ElementsAre(cost)) << by_variant << by_project;
  }
}

// Under project costing a customer's return without a project keeps its cost: no project's average would
// replace the marker that the period's returns are given first.
TEST_F(CostRun, AReturnWithoutAProjectKeepsItsCostUnderProjectCosting) {
  // The cost of 3 is given so that an untouched return can be told from one reset to 0.
  In("2024-01-20", 1, 30, {{"STHAR_HTUR", "L"}, {"STHAR_IAF", 3}});
  CostRunSettings settings = Month(1);
  settings.SatIadeDonemORtFiyDegerlen = true;
  settings.ProjeBazindaMaliyet = true;
  Run(settings);
  EXPECT_THAT(Costs("STHAR_HTUR = 'L'"), ElementsAre("3|30"));
}

// Both vouchers bring 2 pieces into branch 2, but only T1 has a matching issue in branch 1. Its
// receipt takes over that issue's cost of 6.8, while ORPHAN keeps its own price of 1.2.
TEST_F(CostRun, GoodsArriveInAnotherBranchAtTheCostTheyLeftWith) {
  company.Branch(2).SignIn("ADMIN");
  for (const QString voucher : {"T1", "ORPHAN"}) {
    company.Insert("TBLFATUIRS", {{"SUBE_KODU", 2},
                                  {"FTIRSIP", "9"},
                                  {"FATIRS_NO", voucher},
                                  {"CARI_KODU", "1"},
                                  {"GELSUBE_KODU", 1},
                                  {"GITSUBE_KODU", 2}});
    In("2024-01-20", 2, 1.2,
       {{"SUBE_KODU", 2},
        {"FISNO", voucher},
        {"STHAR_HTUR", "B"},
        {"STHAR_FTIRSIP", "9"},
        {"STHAR_BGTIP", "I"}});
  }
  Out("2024-01-20", 2, {{"FISNO", "T1"}, {"STHAR_HTUR", "B"}, {"STHAR_FTIRSIP", "8"}});
  // Branch 2 then holds 2 at 6.8 and 2 at 1.2, so this issue costs 16 / 4 = 4. That works only if
  // the transfer is priced before branch 2 is averaged.
  Out("2024-01-25", 1, {{"SUBE_KODU", 2}});

  CostRunSettings settings = Month(1);
  settings.SubeBazMaliyetHesapla = true;
  Run(settings);
  EXPECT_THAT(Costs("SUBE_KODU = 2"), ElementsAre("0|6.8", "0|1.2", "4|4"));
  // The head office is costed among the branches, its own movements too.
  EXPECT_THAT(progress, testing::IsSupersetOf({"Döngü 1 - Şube Kodu 1", "Döngü 1 - Şube Kodu 2"}));
}

TEST_F(CostRun, ABreakdownPricesOnlyItsOwnProduct) {
  AddStock(company, "KIT", {}, {{"MGRUP", "G"}, {"TUR", "M"}});
  AddStock(company, "OTHER", {}, {{"TUR", "M"}});
  // The group cost is dated before the February run and is what gives KIT its 40; KIT has no
  // receipt of its own.
  company.Insert("TBLMALIGRUP", {{"GRUPKOD", "G"}})
      .Insert("TBLMALIYET", {{"KOD", "G"}, {"TARIH", "2024-01-30"}, {"ORTMAL", 40}});
  In("2024-02-05", 4, 0,
     {{"FISNO", "F"}, {"STHAR_HTUR", "A"}, {"STHAR_BGTIP", "U"}, {"STHAR_ACIKLAMA", "Uretim"}});
  stock = "KIT";
  Out("2024-02-05", 1, {{"FISNO", "F"}, {"STHAR_HTUR", "A"}, {"STHAR_BGTIP", "V"}});
  stock = "OTHER";
  Out("2024-02-05", 1, {{"FISNO", "F"}, {"STHAR_HTUR", "A"}, {"STHAR_NF", 3}});

  Run(Month(2));
  // One KIT at 40 is spread over the 4 pieces of A, 10 each. OTHER is on the same voucher without
  // the V mark, so it keeps its price of 3 and adds nothing to A.
  EXPECT_THAT(Costs("FISNO = 'F'"), ElementsAre("0|10", "40|40", "0|3"));

  // With the recipes' cost shares on, a breakdown that does not hold its product's whole tree is spread as
  // before.
  company.Insert("URMPAR", {{"SUBE_KODU", 1}, {"MALIYETYUZDEKULLAN", "E"}});
  // The price of KIT is cleared so that the next run has to find it again; otherwise the 40 of the
  // first run would still stand.
  company.Execute("UPDATE TBLSTHAR SET STHAR_NF = 0, STHAR_BF = 0 WHERE STOK_KODU = 'KIT'");
  Run(Month(2));
  EXPECT_THAT(Costs("FISNO = 'F'"), ElementsAre("0|10", "40|40", "0|3"));

  // A run that fails at its first write stops, and says so.
  company.Execute("UPDATE TBLSTHAR SET STHAR_NF = 0, STHAR_BF = 0 WHERE STOK_KODU = 'KIT'");
  const QStringList before = company.Rows("SELECT * FROM TBLSTHAR ORDER BY INCKEYNO");
  // Logging is switched on in the program parameter and in the global flag, because the end of the
  // test looks for the log entry of the failed run.
  company.ProgramParameter("STOK", "MALIYET_LOG_TUTULSUN", "E");
  GV().Log_Tutulacak = true;
  company.FailSql("MAMULPARCALA");
  EXPECT_THROW(Run(Month(2)), Exception);
  EXPECT_EQ(company.Rows("SELECT * FROM TBLSTHAR ORDER BY INCKEYNO"), before);
  // OBJECT_ID gives null for a temporary table that does not exist, so this shows that the failed
  // run left neither work table behind.
  for (const char* flag : {"#MALIYET", "#OMITKDW"})
    EXPECT_TRUE(TXQuery(QString("SELECT OBJECT_ID('tempdb..%1')").arg(flag)).Field(0).IsNull()) << flag;
  EXPECT_EQ(company.Count("TBLINTERNALLOG", "YENI_DEGER LIKE '%TAMAMLANAMADI%'"), 1);
}

TEST_F(CostRun, TheUserPricesReturnsThatHaveNothingToAverage) {
  // This takes the last 12 pieces, so February opens empty and its only movement is a return, with
  // nothing to take an average from.
  Out("2024-01-31", 12);
  In("2024-02-10", 1, 30, {{"STHAR_HTUR", "L"}});
  CostRunSettings settings = Month(2);
  settings.SatIadeDonemORtFiyDegerlen = settings.IadeControl = true;

  // The script is handed over before Run, because the dialog opens inside it. The Yes is likewise
  // set before the click that raises the question.
  ExpectDialog([&](ScreenDriver& dialog) {
    dialog.Get<TGrid>("ncgIadeler").EnterValue(0, 5, 6.5);
    dialog.Screenshot("return_prices");
    messages.Yes();
    dialog.Click("BitBtnUpdateAllReturnPrice");
  });
  Run(settings);
  EXPECT_THAT(Costs("STHAR_HTUR = 'L'"), ElementsAre("6.5|30"));
}

// The returns' prices are written together or not at all.
TEST_F(CostRun, ReturnPricesThatFailPartWayWriteNone) {
  AddStock(company, "B");
  In("2024-02-10", 1, 30, {{"STHAR_HTUR", "L"}});
  stock = "B";
  In("2024-02-11", 1, 40, {{"STHAR_HTUR", "L"}});
  std::vector<TIadeFiyatData> prices{
      {.StokKodu = "A", .ManuelFiyat = 7, .Selected = TIadeFiyatData::kManual},
      {.StokKodu = "B", .ManuelFiyat = 8, .Selected = TIadeFiyatData::kManual}};
  // The second matching update fails, when the price of A has already been written. A must still
  // show 0 afterwards, so the first write was taken back with the second.
  company.FailSql("UPDATE STHAR SET STHAR_IAF", 2);
  EXPECT_THROW(WriteReturnPrices(prices, Month(2), 2), Exception);
  EXPECT_THAT(Costs("STHAR_HTUR = 'L'"), ElementsAre("0|30", "0|40"));
  WriteReturnPrices(prices, Month(2), 2);
  EXPECT_THAT(Costs("STHAR_HTUR = 'L'"), ElementsAre("7|30", "8|40"));
}

TEST_F(CostRun, HasItsOracleForms) {
  CostRunSettings settings = Month(1);
  settings.SatIadeDonemORtFiyDegerlen = settings.YapKodBazindaMaliyet = true;
  AgirlikliOrtalamaSql({settings, "('A')", 1});  // reads the switches while the database can still be reached

  GV().DataBaseType = dtOracle;
  const QString stocks = SelectedStocksSql(settings);
  // The statements are built once by variant and once by variant and project, since the two
  // settings give different SQL.
  QStringList statements = AgirlikliOrtalamaSql({settings, stocks, 1});
  settings.ProjeBazindaMaliyet = true;
  statements += AgirlikliOrtalamaSql({settings, stocks, 1});
  statements += {BranchTransferPricesSql(1, {2}, stocks), WarehouseReceiptPricesSql(1, {2}, stocks)};
  for (const QString& sql : statements)
    EXPECT_FALSE(OracleSql(sql).contains(QRegularExpression("DBO\\.|NOLOCK|IsNull| JOIN \\w+ K "))) << sql;
  // A failed EXPECT does not leave the test, so the type is set back even when a statement does
  // not fit.
  GV().DataBaseType = dtMsSQL;
}

}  // namespace
