/*
 * Runs production dashboard widget queries on rows inserted into the test company and compares the
 * chart text they return with expected strings. The fixture adds stocks M1 and B1, its helpers
 * insert movements and work orders, and the inherited Ask turns members such as code, variant,
 * start and end into a request. A test must therefore set code before it asks for a detail widget.
 * Movements are dated inside the inherited 2025 range, while due dates that decide lateness are
 * counted from the current day.
 */
#include "tests/dashboards/widgets/widget_test.h"
#include "tests/support/stock_cards.h"

namespace {

class ProductionWidgets : public WidgetTest {
 protected:
  ProductionWidgets() {
    AddStock(company, "M1");
    AddStock(company, "B1");
  }

  // Gives a date relative to the current day, because whether an order is late changes as time
  // passes; a fixed date would make the expected rows wrong later.
  QString Day(int offset) const { return ToQDate(Today() + offset).toString("yyyy-MM-dd"); }

  // The second quantity column holds the scrap, so one movement can feed both the output widget
  // and the scrap widget.
  void Move(const QString& stock, const QString& direction, const QString& kind, double quantity,
            double scrap = 0) {
    company.Insert("TBLSTHAR", {{"SUBE_KODU", 1},
                                {"STOK_KODU", stock},
                                {"STHAR_TARIH", "2025-04-01"},
                                {"STHAR_HTUR", "C"},
                                {"STHAR_GCKOD", direction},
                                {"STHAR_BGTIP", kind},
                                {"STHAR_GCMIK", quantity},
                                {"STHAR_GCMIK2", scrap},
                                {"DEPO_KODU", 1}});
  }

  // Each order is for 10 of M1. The extra cells may name a column that already has a default here,
  // as the order with KAPALI set to E does.
  void WorkOrder(const QString& number, const QString& delivery, const Cells& cells = {}) {
    company.Insert("TBLISEMRI",
                   {{"ISEMRINO", number},
                    {"SUBE_KODU", 1},
                    {"TARIH", "2025-04-01"},
                    {"STOK_KODU", "M1"},
                    {"MIKTAR", 10},
                    {"KAPALI", "H"},
                    {"TESLIM_TARIHI", delivery}},
                   cells);
  }
};

TEST_F(ProductionWidgets, OutputConsumptionAndTotalFollowTheProductsAndComponents) {
  company.Insert("TBLESNSTMAS", {{"STOKKODU", "M1"}, {"MAMULMU", "E"}, {"BILESENMI", "H"}});
  company.Insert("TBLESNSTMAS", {{"STOKKODU", "B1"}, {"MAMULMU", "H"}, {"BILESENMI", "E"}});
  Move("M1", "G", "U", 8, 2);
  Move("B1", "C", "V", 16);
  EXPECT_EQ(Ask(ftUretim360, false, 0).data, "['M1',8]");
  EXPECT_EQ(Ask(ftUretim360, false, 1).data, "['B1',16]");
  EXPECT_EQ(Ask(ftUretim360, false, 2).data, "['M1',2]");
  // The total is the product's 8 alone; the component's 16 is not added. It arrives as quoted text
  // with two decimals.
  EXPECT_EQ(Ask(ftUretim360, false, 13).data, "'8,00'");
  code = "M1";
  // Two scrapped of the eight received: 25 on the gauge of 0 to 100.
  EXPECT_EQ(Ask(ftUretim360, true, 4).data, "25.00,'',0,100");
}

TEST_F(ProductionWidgets, AWorkOrderDueTodayIsNotLate) {
  WorkOrder("W1", Day(0));
  // Of the three orders only this one is past its date: W1 is due today and W3 in four days.
  WorkOrder("W2", Day(-3));
  WorkOrder("W3", Day(4), {{"REWORK", "E"}});
  EXPECT_TRUE(Ask(ftUretim360, false, 6).data.startsWith("[1,'W2','M1','10,00',"))
      << Ask(ftUretim360, false, 6).data.toStdString();
  // The text "],[" stands between two rows, so none of it after the check above means exactly one
  // row.
  EXPECT_EQ(Ask(ftUretim360, false, 6).data.count("],["), 0);
  EXPECT_EQ(Table(Ask(ftUretim360, false, 8)).count(';'), 2);
  EXPECT_TRUE(Ask(ftUretim360, false, 3).data.startsWith("[1,'W3','M1','10,00',"));
  EXPECT_TRUE(Table(Ask(ftUretim360, false, 7)).startsWith("M1=3,00=1,00;"));
  code = "M1";
  // The detail screen is already limited to one stock, so its rows leave out the stock code that
  // the main list shows after the order number.
  EXPECT_TRUE(Ask(ftUretim360, true, 2).data.startsWith("[1,'W2','10,00',"));
}

TEST_F(ProductionWidgets, PlannedAgainstRealisedNamesItsSeriesInTheUsersLanguage) {
  WorkOrder("W1", "2025-04-10", {{"KAPALI", "E"}});
  company.Insert("TBLSTOKURS", {{"SUBE_KODU", 1},
                                {"URETSON_FISNO", "U1"},
                                {"URETSON_SIPNO", "W1"},
                                {"URETSON_MIKTAR", 8},
                                {"I_YEDEK2", 0}});
  // Each series is a list of its own and each point carries the series name as its third item, so
  // a change of language alters the names but not the numbers.
  EXPECT_EQ(Ask(ftUretim360, false, 5).data, "[['W1',10,'Planlanan']],[['W1',8,'Gerçekleşen']]");
  company.SetLanguage(Language::kEnglish);
  EXPECT_EQ(Ask(ftUretim360, false, 5).data, "[['W1',10,'Planned']],[['W1',8,'Realised']]");
}

TEST_F(ProductionWidgets, EachMachineCountsOnceByItsLatestActivity) {
  company.Insert("TBLMAKINE", {{"INCKEYNO", 1}, {"DEMIR_KODU", "MK1"}, {"ISTKODU", "I1"}});
  company.Insert("TBLMAKINE", {{"INCKEYNO", 2}, {"DEMIR_KODU", "MK2"}, {"ISTKODU", "I1"}});
  company.Insert("TBLUAKAKTIVITESABIT", {{"AKTIVITEKODU", "URET"}, {"AKTIVITETIPI", 0}});
  company.Insert("TBLUAKAKTIVITESABIT", {{"AKTIVITEKODU", "ARZ"}, {"AKTIVITETIPI", 2}});
  company.Insert("TBLUAKMAS", {{"MRPMAKINENO", 1}, {"AKTIVITEKODU", "ARZ"}});
  // Machine 1 has two activities, and the one inserted later decides. Counting both rows would
  // give ARZ 2 instead of 1. An activity of type 0 is shown as AKTIF, one of type 2 under its own
  // code.
  company.Insert("TBLUAKMAS", {{"MRPMAKINENO", 1}, {"AKTIVITEKODU", "URET"}});
  company.Insert("TBLUAKMAS", {{"MRPMAKINENO", 2}, {"AKTIVITEKODU", "ARZ"}});
  EXPECT_EQ(Ask(ftUretim360, false, 12).data, "['AKTIF',1],['ARZ',1]");
}

TEST_F(ProductionWidgets, ProceduresGiveResourceLifeAndThePlan) {
  company.Insert("TBLURETKAYNAK", {{"KAYNAK_KODU", "KALIP1"}, {"OMUR", 200}, {"KULLANILAN", 50}});
  // 50 used of a life of 200 gives 25 percent.
  EXPECT_EQ(Ask(ftUretim360, false, 10).data, "['KALIP1',25]");
  WorkOrder("W1", Day(3));
  // An order due in 30 days stays out of the plan, while the one due in 3 days is in it.
  WorkOrder("W2", Day(30));
  code = "M1";
  const WidgetResult plan = Ask(ftUretim360, true, 9);
  EXPECT_EQ(plan.data, "[['" + DateToStr(Today() + 3) + "',10,'M1']]");
}

TEST_F(ProductionWidgets, CustomersShareTheStockAndTheRestIsOther) {
  company.Account("A").Account("B");
  for (const auto& [account, share] : {std::pair{"A", 60.0}, {"B", 40.0}})
    company.Insert("TBLCARISTOK",
                   {{"SUBE_KODU", -1}, {"STOK_KODU", "M1"}, {"CARI_KOD", account}, {"DAGITIM_ORANI", share}});
  // This row names no account: it holds the stock's lower and upper limits for widgets 7 and 8 and
  // must not appear as a customer in widget 6.
  company.Insert("TBLCARISTOK",
                 {{"SUBE_KODU", -1}, {"STOK_KODU", "M1"}, {"ASGARI_STOK", 5}, {"AZAMI_STOK", 50}});
  code = "M1";
  // Shares of 60 and 40 become 0.6 and 0.4, which leaves 0 for the rest.
  EXPECT_EQ(Ask(ftUretim360, true, 6).data, "['A',0.6],['B',0.4],['DIGER',0]");
  EXPECT_EQ(Ask(ftUretim360, true, 7).data, "'5'");
  EXPECT_EQ(Ask(ftUretim360, true, 8).data, "'50'");
  code = "B1";
  // A stock without any shares gives empty text, not a lone DIGER slice.
  EXPECT_EQ(Ask(ftUretim360, true, 6).data, "");
}

TEST_F(ProductionWidgets, OracleForms) {
  code = "M1";
  variant = "V1";
  LogOracleForms(ftUretim360, false, 20);
  LogOracleForms(ftUretim360, true, 10);
}

}  // namespace
