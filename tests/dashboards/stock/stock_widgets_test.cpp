/*
 * Checks the AddWidget(...) calls and table texts that the 360 engine produces for the stock
 * dashboard. A test first writes stock cards, warehouses and movements through company, then asks
 * Add for one widget by screen, index and branch. Add builds a fresh engine for the call, hands
 * back the call text and leaves the matching table in last_table_. Branch -1 stands for all
 * branches.
 */
#include <gmock/gmock.h>

#include "core/modules/module_object.h"
#include "dashboards/engine/proje360_engine.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/sql_log.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::HasSubstr;

class StockWidgets : public CompanyTest {
 protected:
  // The period ends today and starts days_back_ days earlier, so a test must set days_back_ before
  // it calls this. The returned reference is to the engine held in engine_ and is valid until the
  // next call replaces it.
  TProje360Engine& Engine(bool detail, int branch, const QString& code = {}, const QString& variant = {}) {
    const TKodBilgi_Rec subject{.fKod = code, .fYapKod = variant};
    engine_ = std::make_unique<TProje360Engine>(std::make_unique<TProje360EngineParam>(
        Today() - days_back_, Today(), branch, &subject, ftStok360, detail));
    return *engine_;
  }

  QString Add(bool detail, int index, int branch, const QString& code = {}, const QString& variant = {}) {
    TWidgetExportList tables;
    const QString call =
        Engine(detail, branch, code, variant).AddWidgetStr(ftStok360, detail, index, tables, false);
    last_table_ = tables.value(index).fSutunDeger;
    return call;
  }

  // This changes an existing parameter row and adds none, so a test creates branch 2 before
  // calling it for that branch.
  void LocalWarehouses(int branch, bool by_warehouse) {
    company.Update("TBLPARAM", {{"LOCAL_DEPO", by_warehouse ? "E" : "H"}},
                   QString("SUBE_KODU = %1").arg(branch));
  }

  int days_back_ = 30;
  std::unique_ptr<TProje360Engine> engine_;
  QString last_table_;
};

// A variant's balance is that of its warehouse-0 rows; all branches add up, and no total joins its parts.
TEST_F(StockWidgets, BalancesOfAVariantAndOfTheStock) {
  company.Branch(2);
  LocalWarehouses(1, true);
  LocalWarehouses(2, true);
  TurnOnVariants(company);
  AddStock(company, "DEN-001", {{"OLCU_BR1", "AD"}});
  AddFeature(company, "RENK", {"K", "M"});
  AddProfile(company, "DEN-001", {"RENK"});
  AddVariantCode(company, "V1", "DEN-001", {{"RENK", "K"}});
  AddVariantCode(company, "V2", "DEN-001", {{"RENK", "M"}});
  for (int warehouse : {1, 2}) AddWarehouse(company, warehouse);
  AddWarehouse(company, 3, {{"SUBE_KODU", 2}});
  AddReceipt(company, "DEN-001", 1, 10, {{"YAPKOD", "V1"}});
  AddReceipt(company, "DEN-001", 2, 5, {{"YAPKOD", "V1"}});
  AddReceipt(company, "DEN-001", 1, 3, {{"YAPKOD", "V2"}});
  AddReceipt(company, "DEN-001", 3, 4, {{"YAPKOD", "V1"}, {"SUBE_KODU", 2}});

  // V1 in branch 1 has 10 + 5 = 15, without the 3 of V2. All branches add the 4 in warehouse 3 for
  // 19, and leaving the variant out adds V2's 3 for 22.
  EXPECT_THAT(Add(true, 0, 1, "DEN-001", "V1").toStdString(), HasSubstr(",6,['15,00 AD'])"));
  EXPECT_THAT(Add(true, 0, -1, "DEN-001", "V1").toStdString(), HasSubstr(",6,['19,00 AD'])"));
  EXPECT_THAT(Add(true, 0, -1, "DEN-001").toStdString(), HasSubstr(",6,['22,00 AD'])"));
  EXPECT_EQ(Add(true, 0, 1, "YOK"), "AddWidget(0,'Güncel Bakiye',6,[])");
  EXPECT_THAT(Add(true, 4, 1, "DEN-001", "V1").toStdString(),
              HasSubstr(",4,[['1',10],['2',5]],'',['Birim'])"));
  EXPECT_EQ(last_table_, "1=10,00;2=5,00;");
}

// Each row of the totals counts once, against the branch's own safety stock before that of all branches.
TEST_F(StockWidgets, SafetyStockOfTheBranchBeforeThatOfAll) {
  LocalWarehouses(1, false);
  // The quotes in the name are missing from the expected rows, where they would otherwise end the
  // quoted string early.
  AddStock(company, "A", {{"OLCU_BR1", "AD"}, {"STOK_ADI", "Ayakkabı 'Yeni'"}});
  AddWarehouse(company, 1);
  AddReceipt(company, "A", 1, 4);
  // The balance of 4 lies below both minimums, so the stock is listed in either case and the
  // minimum shown tells which row was used.
  company.Insert("TBLCARISTOK", {{"SUBE_KODU", -1}, {"STOK_KODU", "A"}, {"ASGARI_STOK", 10}});
  company.Insert("TBLCARISTOK", {{"SUBE_KODU", 1}, {"STOK_KODU", "A"}, {"ASGARI_STOK", 6}});

  // Even with all branches asked for, the row belongs to branch 1 and takes that branch's 6. The
  // detail screen further down differs: for -1 it shows the common 10.
  EXPECT_THAT(Add(false, 7, -1).toStdString(),
              HasSubstr("[[1,'A','Ayakkabı Yeni','-','1','6,00','4,00','AD']]"));
  EXPECT_EQ(last_table_, "A=Ayakkabı Yeni=-=1=6,00=4,00=AD;");
  company.Execute("DELETE FROM TBLCARISTOK WHERE SUBE_KODU = 1");
  EXPECT_THAT(Add(false, 7, 1).toStdString(),
              HasSubstr("[[1,'A','Ayakkabı Yeni','-','1','10,00','4,00','AD']]"));
  // The branch's minimum stock comes first on the detail screen as well.
  company.Insert("TBLCARISTOK", {{"SUBE_KODU", 1}, {"STOK_KODU", "A"}, {"ASGARI_STOK", 6}});
  EXPECT_THAT(Add(true, 1, 1, "A").toStdString(), HasSubstr("['6,00 AD']"));
  EXPECT_THAT(Add(true, 1, -1, "A").toStdString(), HasSubstr("['10,00 AD']"));
  // A branch without a minimum of its own shows that of all branches.
  company.Execute("DELETE FROM TBLCARISTOK WHERE SUBE_KODU = 1");
  EXPECT_THAT(Add(true, 1, 1, "A").toStdString(), HasSubstr("['10,00 AD']"));
}

TEST_F(StockWidgets, SalesPurchasesAndReturnsOfTheMainScreen) {
  AddStock(company, "A");
  AddStock(company, "B");
  AddWarehouse(company, 1);
  AddReceipt(company, "A", 1, 10, {{"STHAR_HTUR", "J"}, {"STHAR_NF", 2}});
  AddIssue(company, "A", 1, 3, {{"STHAR_HTUR", "J"}, {"STHAR_NF", 5}, {"STHAR_IAF", 2}});
  AddIssue(company, "B", 1, 1, {{"STHAR_HTUR", "I"}, {"STHAR_NF", 40}, {"STHAR_IAF", 30}});
  // This issue goes back to the supplier: its 1 x 2 = 2 appears in widget 5 and neither lowers the
  // purchases of 20 nor raises A's sales of 15.
  AddIssue(company, "A", 1, 1, {{"STHAR_HTUR", "L"}, {"STHAR_NF", 2}});

  // The ranking goes by amount: B sold 1 x 40 and stands before A with 3 x 5 = 15, though A sold
  // more pieces. The second series keeps the same order.
  EXPECT_EQ(
      Add(false, 0, -1),
      "AddWidget(0,'En Çok Satılan Stoklar',9,[[['B',40],['A',15]],[['B',1],['A',3]]],'',['TL','Birim'])");
  EXPECT_EQ(last_table_, "B=40,00=1,00;A=15,00=3,00;");
  EXPECT_EQ(Add(false, 1, -1), "AddWidget(1,'En Çok Alınan Stoklar',2,[['A',20]],'',['TL'])");
  EXPECT_EQ(Add(false, 5, -1), "AddWidget(5,'Satıcıya İade Edilen Stoklar',3,[[[2,'A']]],'',['TL'])");
  // Profit on cost: A sold 15 at a cost of 6 (150 %), B 40 at 30 (33.3 %).
  EXPECT_EQ(Add(false, 3, -1), "AddWidget(3,'Maliyete Göre Karlılık',1,[['A',150],['B',33.3333]])");
  EXPECT_EQ(Add(false, 2, 2),
            "AddWidget(2,'Bakiyesi Sıfır veya Eksi Olan Stoklar',5,[], "
            "[['Stok Kodu',100,true,true],['Stok Adı',100,false,true],['Yap.Kod',60,false,false],"
            "['Şube',60,false,true],['Depo',60,false,true],['Güncel Bakiye',90,false,true],"
            "['Ölçü Br.',60,false,true]])");
}

TEST_F(StockWidgets, OneStocksMovementsOverTime) {
  AddStock(company, "A", {{"OLCU_BR1", "KG"}});
  AddWarehouse(company, 1);
  AddWarehouse(company, 2);
  AddReceipt(company, "A", 1, 10, {{"STHAR_TARIH", ToQDate(Today() - 2).toString("yyyy-MM-dd")}});
  AddIssue(company, "A", 2, 4, {{"STHAR_NF", 1.5}});

  const QString movements = Add(true, 5, -1, "A");
  EXPECT_THAT(movements.toStdString(), HasSubstr("[2,'" + DateTimeToStr(Today()).toStdString() + "',"));
  EXPECT_EQ(last_table_.count(';'), 2);
  EXPECT_THAT(Add(true, 6, -1, "A").toStdString(), HasSubstr(",1,[['1',10],['2',-4]],'',['Birim'])"));
  // Up to seven days by day; the quantity is signed.
  days_back_ = 7;
  EXPECT_THAT(Add(true, 3, -1, "A").toStdString(),
              HasSubstr(",8,[[['" + DateToStr(Today() - 2).toStdString() + "',10,'A'],['" +
                        DateToStr(Today()).toStdString() + "',-4,'A']]],'',['Birim'])"));
}

TEST_F(StockWidgets, TurnoverRateOfTheChosenBranch) {
  company.Branch(2);
  AddStock(company, "A");
  AddWarehouse(company, 1);
  AddWarehouse(company, 3, {{"SUBE_KODU", 2}});
  // Sixty days ago lies before the 30-day period, so this receipt makes up the opening stock and
  // is no movement of the period.
  AddReceipt(company, "A", 1, 10, {{"STHAR_TARIH", ToQDate(Today() - 60).toString("yyyy-MM-dd")}});
  AddIssue(company, "A", 1, 4, {{"STHAR_HTUR", "J"}, {"STHAR_IAF", 3}});
  AddReceipt(company, "A", 3, 20,
             {{"SUBE_KODU", 2}, {"STHAR_TARIH", ToQDate(Today() - 60).toString("yyyy-MM-dd")}});
  // Branch 2 alone would turn 30 / 15 = 2 times. The figure for both comes from the summed costs
  // and stocks, 42 / 23 = 1.83, and not from the mean of 1.50 and 2, which is 1.75.
  AddIssue(company, "A", 3, 10, {{"SUBE_KODU", 2}, {"STHAR_HTUR", "J"}, {"STHAR_IAF", 3}});

  // Branch 1: opening 10, closing 6, issued at cost 12: 12 / 8.
  EXPECT_THAT(Add(true, 2, 1, "A").toStdString(), HasSubstr(",6,['1,50'])"));
  // Both: opening 30, closing 16, cost 42: 42 / 23.
  EXPECT_THAT(Add(true, 2, -1, "A").toStdString(), HasSubstr(",6,['1,83'])"));
}

TEST_F(StockWidgets, TheOracleFormsOfEveryWidget) {
  GV().DataBaseType = dtOracle;
  for (bool detail : {false, true})
    for (int index = 0; index < (detail ? 7 : 8); ++index) {
      TProje360Engine& engine = Engine(detail, 1, "A", "V1");
      // The recorder has to be set on the new engine before AddWidgetStr runs, so that the SQL
      // text of the widget reaches OracleSql.
      engine.recorder = [](const QString& sql) { OracleSql(sql); };
      TWidgetExportList tables;
      engine.AddWidgetStr(ftStok360, detail, index, tables, false);
    }
  GV().DataBaseType = dtMsSQL;
}

}  // namespace
