/*
 * Checks the account dashboard's widgets and the aging of open items behind them. The fixture
 * writes invoices and account movements as plain table rows, and the tests read them back in two
 * ways: Ask runs a widget by screen and index, while CariYaslandir is called directly for its list
 * of open items. Ask works with the fixture's current code and branch, so a test sets these first
 * and later calls keep them.
 */
#include "dashboards/widgets/account_aging.h"
#include "database/dataset/xquery.h"
#include "tests/dashboards/widgets/widget_test.h"
#include "tests/support/stock_cards.h"

namespace {

class AccountWidgets : public WidgetTest {
 protected:
  // The net total is stored as gross less discount. Kind 1 with type 1 counts as a sale in the
  // tests below, kind 2 with type 4 as a return.
  void Invoice(const QString& account, const QString& kind, const QString& type, double gross,
               double discount, const QString& date = "2025-03-01", int branch = 1) {
    // The counter is shared by the tests of one run, so no two invoices get the same number:
    // F00001, F00002 and so on.
    static int number = 0;
    company.Insert("TBLFATUIRS", {{"SUBE_KODU", branch},
                                  {"FTIRSIP", kind},
                                  {"FATIRS_NO", QString("F%1").arg(++number, 5, 10, QChar('0'))},
                                  {"CARI_KODU", account},
                                  {"TIPI", type},
                                  {"TARIH", date},
                                  {"BRUTTUTAR", gross},
                                  {"SAT_ISKT", discount},
                                  {"GENELTOPLAM", gross - discount}});
  }

  // The due date comes before the document date in the arguments. The document number is built
  // from the amount, so a debit and a credit of 100 both become B100; where a test needs a certain
  // row, it finds it by amount.
  void Movement(const QString& account, double debit, double credit, const QString& due,
                const QString& date = "2025-01-10") {
    company.Insert("TBLCAHAR", {{"SUBE_KODU", 1},
                                {"CARI_KOD", account},
                                {"TARIH", date},
                                {"VADE_TARIHI", due},
                                {"BELGE_NO", QString("B%1").arg(debit + credit)},
                                {"HKA", "A"},
                                {"HAREKET_TURU", "B"},
                                {"BORC", debit},
                                {"ALACAK", credit}});
  }

  // Account A aged by its closings over 2025, every item counted.
  static AgingOptions ByClosings() {
    return {.account = "A",
            .reference_date = EncodeDate(2025, 1, 10),
            .end_date = EncodeDate(2025, 12, 31),
            .closing_mode = u'E',
            .count_all = true};
  }
};

TEST_F(AccountWidgets, NetSalesCountCustomerReturnsAgainstTheAccount) {
  company.Account("A", {{"CARI_ISIM", "Ege Ltd"}})
      .Account("B", {{"CARI_ISIM", "Marmara"}})
      .Account("C", {{"CARI_ISIM", "Trakya"}});
  // A nets 1000 - 100 - 200 = 700 and C nets 100 - 300 = -200. The 900 of B dated 2024-12-31 is
  // outside the period, which leaves B at 500.
  Invoice("A", "1", "1", 1000, 100);
  Invoice("A", "2", "4", 200, 0);
  Invoice("B", "1", "1", 500, 0);
  Invoice("B", "1", "1", 900, 0, "2024-12-31");
  Invoice("C", "1", "1", 100, 0);
  Invoice("C", "2", "4", 300, 0);

  // An account whose returns exceed its sales stands last, below nothing: its row says so in the widget's
  // table, while the pie draws only the shares above nothing.
  const WidgetResult sales = Ask(ftCari360, false, 0);
  EXPECT_EQ(sales.chart_type, 2);
  EXPECT_EQ(sales.data, "['A',700,'Not: Ege Ltd'],['B',500,'Not: Marmara'],['C',-200,'Not: Trakya']");
  EXPECT_EQ(Table(sales), "A=Ege Ltd=700,00;B=Marmara=500,00;C=Trakya=-200,00;");
  EXPECT_EQ(sales.table->fSutunIsim, "Cari Kodu;Cari İsmi;Net Ciro");

  EXPECT_EQ(Ask(ftCari360, false, 2).data, "['C',300,'Not: Trakya'],['A',200,'Not: Ege Ltd']");
  EXPECT_EQ(Ask(ftCari360, false, 3).data, "");
  EXPECT_FALSE(Ask(ftCari360, false, 3).table);

  branch = 2;
  EXPECT_EQ(Ask(ftCari360, false, 0).data, "");
}

TEST_F(AccountWidgets, TheAdvancedRestrictionNarrowsTheMainScreen) {
  company.Account("A").Account("B");
  Invoice("A", "1", "1", 100, 0);
  Invoice("B", "1", "1", 50, 0);
  WidgetRequest request = Request(ftCari360, false, 0);
  // The restriction is SQL text that goes into the query, so its column prefix must match the name
  // the query gives the invoices. If it were ignored, A with 100 would stand first.
  request.advanced_restriction = "FATUIRS.CARI_KODU = 'B'";
  EXPECT_TRUE(RunWidgetQuery(request, numbers).data.startsWith("['B',50"));
}

TEST_F(AccountWidgets, ThePortfolioListsPapersWhoseLastStateIsThePortfolio) {
  company.Account("A", {{"CARI_ISIM", "Ege's"}});
  for (const auto& [table, number, state, amount] :
       {std::tuple{"TBLMCEK", "C1", "P", 300.0}, {"TBLMSEN", "S1", "P", 800.0}, {"TBLMCEK", "C2", "T", 50.0}})
    company.Insert(table, {{"SUBE_KODU", 1},
                           {"SC_NO", number},
                           {"SC_VERENK", "A"},
                           {"SC_SONDUR", state},
                           {"SC_YERI", "P"},
                           {"VADETRH", "2025-06-30"},
                           {"SC_ABORCLU", "Borçlu"},
                           {"TUTAR", amount}});
  const WidgetResult papers = Ask(ftCari360, false, 4);
  // C2 is left out because its SC_SONDUR is T, even though its SC_YERI is P like the others. The
  // row numbers run on across notes and cheques, and the quote in the name is escaped to keep the
  // string whole.
  EXPECT_EQ(papers.data,
            "[1,'S1','1','Senet','30.06.2025','Borçlu','A','Ege\\'s',' ',' ','800,00','Portföy'],"
            "[2,'C1','1','Çek','30.06.2025','Borçlu','A','Ege\\'s',' ',' ','300,00','Portföy']");
  EXPECT_EQ(papers.table->fSutunDeger.count(';'), 2);
  company.SetLanguage(Language::kEnglish);
  EXPECT_THAT(
      Ask(ftCari360, false, 4).data.toStdString(),
      testing::AllOf(testing::HasSubstr("'S1','1','Note',"), testing::HasSubstr("'C1','1','Cheque',"),
                     testing::HasSubstr("'Portfolio']"), testing::Not(testing::HasSubstr("Portföy"))));
}

TEST_F(AccountWidgets, OpenDebitsAreCoveredByThePaymentsInDueOrder) {
  company.Account("A", {{"HESAPTUTMASEKLI", "Y"}});
  const TDateTime today = Today();
  const auto day = [&](int offset) { return ToQDate(today + offset).toString("yyyy-MM-dd"); };
  Movement("A", 100, 0, day(-30));
  Movement("A", 50, 0, day(-10));
  Movement("A", 30, 0, day(20));
  // The 120 covers the 100 due first and then 20 of the 50, so 30 stays open there and the 30 due
  // in 20 days is untouched.
  Movement("A", 0, 120, day(0));
  code = "A";

  const WidgetResult items = Ask(ftCari360, true, 0);
  const QStringList rows = Table(items).split(';', Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[0].contains("=30,00=-10.0=")) << rows[0].toStdString();
  EXPECT_TRUE(rows[1].contains("=30,00=20.0=")) << rows[1].toStdString();
  EXPECT_TRUE(items.data.startsWith("[0,")) << items.data.toStdString();

  // (30 x -10 + 30 x 20) / 60 days: due on average in 5 days, so not late.
  const WidgetResult average = Ask(ftCari360, true, 2);
  EXPECT_EQ(average.data, "'5'");
  EXPECT_EQ(average.delay, false);
}

TEST_F(AccountWidgets, AnAccountWithoutOpenItemsShowsNoDelayAsLate) {
  company.Account("A", {{"HESAPTUTMASEKLI", "Y"}});
  Movement("A", 100, 0, "2025-01-10");
  Movement("A", 0, 100, "2025-01-20");
  code = "A";
  EXPECT_EQ(Ask(ftCari360, true, 0).data, "");
  // Nothing is open, so there are no amounts to weigh the days with, and the average is 0. The
  // delay flag is true for this 0, whereas the 5 days left in the test above gave false.
  const WidgetResult average = Ask(ftCari360, true, 2);
  EXPECT_EQ(average.data, "'0'");
  EXPECT_EQ(average.delay, true);
}

TEST_F(AccountWidgets, ClosingsReduceTheItemTheyClose) {
  company.Account("A", {{"HESAPTUTMASEKLI", "K"}});
  Movement("A", 100, 0, "2025-01-10");
  company.Execute("UPDATE TBLCAHAR SET KAPATILMIS_TUTAR = 40");
  std::vector<TYaslandirmaKalem_Rec> items;
  AgingTotals totals;
  const AgingOptions options = ByClosings();
  ASSERT_TRUE(CariYaslandir(options, &items, totals, nullptr));
  ASSERT_EQ(items.size(), 1u);
  // 100 less the 40 already closed. The item is due on the reference date of 10 January, so its
  // days are 0.
  EXPECT_DOUBLE_EQ(items[0].acik_tutar, 60);
  EXPECT_EQ(items[0].vadeye_gun, 0);

  company.Execute("UPDATE TBLCAHAR SET KAPATILMIS_TUTAR = 100");
  // The list still holds the item of the first call; it must come back empty, so the function has
  // to clear it and not just append.
  ASSERT_TRUE(CariYaslandir(options, &items, totals, nullptr));
  EXPECT_TRUE(items.empty());
  // Without a list to fill, the same call returns false.
  EXPECT_FALSE(CariYaslandir(options, nullptr, totals, nullptr));
}

// The payment has no currency amount to take its rate from: it closes the debit by its own amount.
TEST_F(AccountWidgets, AClosingByAPaymentWithoutACurrencyAmountCountsAtItsAmount) {
  company.Account("A", {{"DOVIZLIMI", "E"}});
  Movement("A", 100, 0, "2025-01-10");
  Movement("A", 0, 30, "2025-01-20");
  company.Execute("UPDATE TBLCAHAR SET DOVIZ_TUTAR = 50 WHERE BORC = 100");
  // The link is made through the row keys, which are looked up by amount, so 100 and 30 must each
  // occur once in TBLCAHAR.
  company.Insert("TBLOZELHESAP",
                 {{"BORCNO", QueryInt("SELECT INC_KEY_NUMBER FROM TBLCAHAR WHERE BORC = 100")},
                  {"ALACAKNO", QueryInt("SELECT INC_KEY_NUMBER FROM TBLCAHAR WHERE ALACAK = 30")},
                  {"TUTAR", 30},
                  {"TUTAR_ALACAK", 30}});
  std::vector<TYaslandirmaKalem_Rec> items;
  AgingTotals totals;
  const AgingOptions options = ByClosings();
  ASSERT_TRUE(CariYaslandir(options, &items, totals, nullptr));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_DOUBLE_EQ(items[0].acik_tutar, 70);
}

TEST_F(AccountWidgets, TotalsRiskAndGuaranteeAreSingleValues) {
  company.Account("A", {{"CARISK", 25}});
  company.Insert("TBLCARISK", {{"CARIKOD", "A"}, {"RISKLIMITI", 5000}, {"TEMINATI", 750}});
  Movement("A", 300, 0, "2025-01-10");
  Movement("A", 0, 120, "2025-01-10");
  code = "A";
  // Widget 9 is the balance plus the account's CARISK: 300 - 120 + 25 = 205. Widget 12 is the
  // balance alone, 180.
  for (const auto& [index, value] : {std::pair{9, "'205,00 TL'"},
                                     {10, "'300,00 TL'"},
                                     {11, "'120,00 TL'"},
                                     {12, "'180,00 TL'"},
                                     {13, "'5.000,00 TL'"},
                                     {14, "'750,00 TL'"}})
    EXPECT_EQ(Ask(ftCari360, true, index).data, value) << index;
}

TEST_F(AccountWidgets, DebitAndCreditOverTimeAndReturnsPerStock) {
  company.Account("A");
  AddStock(company, "S1");
  Movement("A", 300, 0, "2025-01-10", "2025-01-10");
  Movement("A", 0, 120, "2025-02-10", "2025-02-10");
  // The row names account A in STHAR_ACIKLAMA and nowhere else. It holds 2 pieces at 10, hence 20
  // by amount in widget 5 and 2 by quantity in widget 6.
  company.Insert("TBLSTHAR", {{"SUBE_KODU", 1},
                              {"STOK_KODU", "S1"},
                              {"STHAR_TARIH", "2025-02-01"},
                              {"STHAR_HTUR", "L"},
                              {"STHAR_GCKOD", "G"},
                              {"STHAR_GCMIK", 2},
                              {"STHAR_NF", 10},
                              {"STHAR_ACIKLAMA", "A"},
                              {"DEPO_KODU", 0}});
  code = "A";
  const WidgetResult over_time = Ask(ftCari360, true, 4);
  // Both series list the same months, with 0 where a side has no movement, so that their points
  // line up.
  EXPECT_EQ(over_time.data,
            "[['1. Ay',300,'Borç'],['2. Ay',0,'Borç']],[['1. Ay',0,'Alacak'],['2. Ay',120,'Alacak']]");
  company.SetLanguage(Language::kEnglish);
  EXPECT_EQ(
      Ask(ftCari360, true, 4).data,
      "[['Month 1',300,'Debit'],['Month 2',0,'Debit']],[['Month 1',0,'Credit'],['Month 2',120,'Credit']]");
  company.SetLanguage(Language::kTurkish);
  EXPECT_EQ(Ask(ftCari360, true, 5).data, "['S1',20]");
  EXPECT_EQ(Ask(ftCari360, true, 6).data, "['S1',2]");
  EXPECT_EQ(Ask(ftCari360, true, 7).data, "");
}

TEST_F(AccountWidgets, OracleForms) {
  code = "A";
  LogOracleForms(ftCari360, false, 5);
  LogOracleForms(ftCari360, true, 15);
}

}  // namespace
