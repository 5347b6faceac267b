/*
 * Checks the expense and scrap widgets against rows that the two fixtures write directly into the
 * tables. Document stores an expense document as header, lines and total; Activity stores a
 * production activity and the scrap it caused. Both read the key of the row they have just
 * inserted with MAX(INCKEYNO) to tie the dependent rows to it, so the parent row comes first and
 * no other parent may be inserted in between.
 */
#include "tests/dashboards/widgets/widget_test.h"
#include "tests/support/stock_cards.h"

namespace {

class ExpenseWidgets : public WidgetTest {
 protected:
  // State 0 is a document still to be posted and 1 a posted one. The total is the sum of the lines
  // in the document's own currency, with no conversion.
  int Document(const QString& number, int state, int currency, const QString& code,
               std::initializer_list<std::pair<QString, double>> lines, const QString& date = "2025-05-10") {
    company.Insert("TBLMASRAFMAS", {{"SUBE_KODU", 1},
                                    {"MASRAFNO", number},
                                    {"TARIH", date},
                                    {"DURUMU", state},
                                    {"SICILNO", "P1"},
                                    {"DOVIZTIPI", currency},
                                    {"MASRAFKODU", code}});
    const int id = company.Int("SELECT MAX(INCKEYNO) FROM TBLMASRAFMAS");
    double total = 0;
    for (const auto& [type, amount] : lines) {
      company.Insert("TBLMASRAFTRA", {{"MAS_ID", id},
                                      {"TIP_KODU", type},
                                      {"TUTAR", amount},
                                      {"MASRAF_TARIHI", date},
                                      {"ODEMEYONTEMI", 0}});
      total += amount;
    }
    company.Insert("TBLMASRAFMASTOPLAM", {{"MAS_ID", id}, {"TOP_GENEL", total}});
    return id;
  }
};

TEST_F(ExpenseWidgets, ForeignDocumentsCountAtTheirRate) {
  // The rates of currency 1 are cleared first so that the one below is the sole candidate. It is
  // dated nine days before the documents, which shows that an earlier rate is carried forward.
  company.Execute("DELETE FROM KAVREL..YTLDOVIZ WHERE SIRA = 1");
  company.Execute(
      "INSERT INTO KAVREL..YTLDOVIZ (SIRA, TARIH, DOV_ALIS, DOV_SATIS, EFF_ALIS, EFF_SATIS) VALUES (1, "
      "'2025-05-01', "
      "40, 41, 39, 42)");
  Document("M1", 0, 0, "YOL", {{"T1", 100}, {"T2", 50}});
  Document("M2", 0, 1, "YOL", {{"T1", 10}});
  Document("M3", 1, 0, "YEMEK", {{"T2", 30}});

  EXPECT_EQ(Ask(ftMasraf360, false, 0).data, "'2'");
  // M2 counts at the DOV_ALIS rate, 10 x 40 = 400, and with M1's 150 the waiting total is 550.
  EXPECT_EQ(Ask(ftMasraf360, false, 1).data, "'550,00'");
  EXPECT_EQ(Ask(ftMasraf360, false, 2).data, "'1'");
  EXPECT_EQ(Ask(ftMasraf360, false, 5).data, "'30,00'");
  const WidgetResult largest = Ask(ftMasraf360, false, 10);
  // M2 ranks first by its converted 400 against 150 for M1, but its row shows the 10,00 of its own
  // currency.
  EXPECT_TRUE(largest.data.startsWith("[1,'M2',")) << largest.data.toStdString();
  EXPECT_TRUE(largest.data.contains("'10,00'"));
  // The five largest codes leave nothing for the rest.
  EXPECT_EQ(Ask(ftMasraf360, false, 14).data, "['YOL',550],['YEMEK',30]");
  EXPECT_EQ(Ask(ftMasraf360, false, 16).data, "['T1',500],['T2',80]");
}

TEST_F(ExpenseWidgets, TheRestOfTheExpenseCodesIsOneSlice) {
  for (int n = 1; n <= 7; ++n)
    Document(QString("M%1").arg(n), 1, 0, QString("K%1").arg(n), {{"T", 10.0 * n}});
  // The five largest codes keep their own slices; K2 and K1 add up to 20 + 10 = 30 and follow as
  // one.
  EXPECT_EQ(Ask(ftMasraf360, false, 14).data,
            "['K7',70],['K6',60],['K5',50],['K4',40],['K3',30],['Diğer',30]");
}

TEST_F(ExpenseWidgets, WaitingAndPostedByMonth) {
  Document("M1", 0, 0, "K", {{"T", 100}}, "2025-02-03");
  Document("M2", 1, 0, "K", {{"T", 40}}, "2025-02-20");
  EXPECT_EQ(Ask(ftMasraf360, false, 8).data,
            "[['2. Ay',100,'Muhasebeleştirilecek']],[['2. Ay',40,'Muhasebeleştirilen']]");
}

TEST_F(ExpenseWidgets, OracleForms) { LogOracleForms(ftMasraf360, false, 18); }

class ScrapWidgets : public WidgetTest {
 protected:
  ScrapWidgets() {
    AddStock(company, "M1");
    // The calls of Activity give the reason as a number, 1 for KIRIK and 2 for LEKE, so the order
    // of these two inserts matters.
    company.Insert("TBLURETFIRETANIM", {{"FIREKODU", "KIRIK"}});
    company.Insert("TBLURETFIRETANIM", {{"FIREKODU", "LEKE"}});
    company.Insert("TBLMRPISCI", {{"ISYERI", 1}, {"SICILNO", "P7"}});
    worker_ = company.Int("SELECT MAX(INCKEYNO) FROM TBLMRPISCI");
  }

  int worker_ = 0;

  // An activity of employee P7 that produced `made` and scrapped `scrap` for the reason.
  void Activity(const QString& start, double made, double scrap, int reason) {
    company.Insert("TBLUAKMAS", {{"SUBE_KODU", 1},
                                 {"MRPISCINO", worker_},
                                 {"STOKKODU", "M1"},
                                 {"URETILENMIKTAR", made},
                                 {"BASLANGICTARIH", start}});
    company.Insert("TBLURETFIREHAR",
                   {{"FIREID", reason},
                    {"MIKTAR", scrap},
                    {"UAKMAS_INCKEYNO", company.Int("SELECT MAX(INCKEYNO) FROM TBLUAKMAS")}});
  }
};

TEST_F(ScrapWidgets, ActivitiesGiveRatiosByEmployeeAndTimeOfDay) {
  Activity("2025-03-01 00:00:00", 100, 50, 1);
  Activity("2025-03-01 03:00:00", 100, 10, 1);
  Activity("2025-03-02 14:30:00", 50, 5, 2);
  Activity("2025-03-02 15:00:00", 0, 5, 2);

  // The midnight activity falls in no slot; the one at three closes the first.
  EXPECT_EQ(Ask(ftFire360, false, 5).data, "[['',50,''],['00-03',10,''],['12-15',10,'']]");
  // 65 scrapped of 250 made; the activity that made nothing is left out.
  EXPECT_EQ(Ask(ftFire360, false, 6).data, "['P7',26]");
  // By reason the scrap is 50 + 10 = 60 and 5 + 5 = 10. The activity that made nothing counts
  // here, unlike in the ratio above.
  EXPECT_EQ(Ask(ftFire360, false, 4).data, "['KIRIK',60],['LEKE',10]");
  code = "M1";
  EXPECT_EQ(Ask(ftFire360, true, 0).data, "['KIRIK',60],['LEKE',10]");
  EXPECT_EQ(Ask(ftFire360, true, 2).data, "[[26,'P7']]");
  code = "M2";
  EXPECT_EQ(Ask(ftFire360, true, 0).data, "");
}

TEST_F(ScrapWidgets, StocksWithTheMostScrapAndTheirRatio) {
  for (const auto& [direction, kind, quantity, scrap] :
       {std::tuple{"C", "V", 90.0, 10.0}, {"G", "U", 45.0, 5.0}, {"C", "V", 10.0, 0.0}})
    company.Insert("TBLSTHAR", {{"SUBE_KODU", 1},
                                {"STOK_KODU", "M1"},
                                {"STHAR_TARIH", "2025-04-01"},
                                {"STHAR_HTUR", "C"},
                                {"STHAR_GCKOD", direction},
                                {"STHAR_BGTIP", kind},
                                {"STHAR_GCMIK", quantity},
                                {"STHAR_GCMIK2", scrap},
                                {"DEPO_KODU", 1}});
  // The two C rows hold 10 of scrap on a quantity of 100. The 5 scrapped on the G row is left out
  // of this total, which would otherwise be 15,00.
  EXPECT_EQ(Ask(ftFire360, false, 0).data, "[1,'M1','Stok M1','10,00']");
  EXPECT_EQ(Ask(ftFire360, false, 2).data, "['M1',10]");
  EXPECT_EQ(Ask(ftFire360, false, 3).data, "['M1',10]");
  code = "M1";
  // The value stands here as a bare number with a decimal point, while the list above shows text
  // with a comma.
  EXPECT_EQ(Ask(ftFire360, true, 1).data, "10.00,'',0,100,");
}

TEST_F(ScrapWidgets, OracleForms) {
  code = "M1";
  LogOracleForms(ftFire360, false, 9);
  LogOracleForms(ftFire360, true, 6);
}

}  // namespace
