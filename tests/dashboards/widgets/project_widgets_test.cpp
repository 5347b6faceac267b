/*
 * Checks the project dashboard against accounting lines, project cards, invoices, cheques and cash
 * rows inserted by each test. Main screen widgets compare all projects, while detail widgets show
 * the one project whose code the test puts in the inherited member before asking. The inherited
 * date range covers 2025, and rows outside it or without a project serve as counterexamples that
 * must not reach the totals. Labels follow the company's language at the time of each ask, so the
 * language is switched between asks.
 */
#include "tests/dashboards/widgets/widget_test.h"

namespace {

class ProjectWidgets : public WidgetTest {
 protected:
  // Inserts one accounting line; side "1" is a debit and "2" a credit. The year and month columns
  // stay at 2025 and 2 whatever date is passed.
  void Line(const QString& project, const QString& side, double amount, const QString& date = "2025-02-01") {
    // The counter is static, so it runs on over calls and no two lines share a voucher number or
    // sequence.
    static int number = 0;
    company.Insert("TBLMUHFIS", {{"SUBE_KODU", 1},
                                 {"YIL_KODU", 2025},
                                 {"AY_KODU", 2},
                                 {"FISNO", QString("M%1").arg(++number)},
                                 {"SIRA", number},
                                 {"TARIH", date},
                                 {"HES_KOD", "100"},
                                 {"BA", side},
                                 {"TUTAR", amount},
                                 {"PROJE_KODU", project}});
  }
};

TEST_F(ProjectWidgets, AccountingTotalsAndBalancesPerProject) {
  company.Insert("TBLPROJE", {{"PROJE_KODU", "P1"}, {"PROJE_ACIKLAMA", "Depo"}});
  company.Insert("TBLPROJE", {{"PROJE_KODU", "P2"}, {"PROJE_ACIKLAMA", "Ofis"}});
  Line("P1", "1", 500);
  Line("P1", "2", 200);
  Line("P2", "1", 100);
  Line("P2", "2", 100);
  // Only the date of this line lies outside the range, as its year column still says 2025. If it
  // were counted, the debits of P2 would be 1099 instead of 100.
  Line("P2", "1", 999, "2024-06-01");

  EXPECT_EQ(Ask(ftProje360, false, 0).data, "['P1',500],['P2',100]");
  EXPECT_EQ(Ask(ftProje360, false, 1).data, "['P1',200],['P2',100]");
  // A project whose debits and credits are equal has no balance on either side.
  EXPECT_EQ(Ask(ftProje360, false, 2).data, "['P1',300]");
  // Credits exceed debits in neither project: P1 has 500 against 200 and P2 has 100 against 100.
  // The credit balance is therefore empty text.
  EXPECT_EQ(Ask(ftProje360, false, 3).data, "");
  EXPECT_EQ(Table(Ask(ftProje360, false, 2)), "P1=300,00;");
}

TEST_F(ProjectWidgets, ActiveProjectsRunToday) {
  const auto day = [](int offset) { return ToQDate(Today() + offset).toString("yyyy-MM-dd"); };
  company.Insert(
      "TBLPROJE",
      {{"PROJE_KODU", "P1"}, {"TUR", "M"}, {"BASTAR", day(-5)}, {"BITTAR", day(5)}, {"SORUMLU", "Ayşe"}});
  // P2 ended five days ago and P3 below has no dates at all, so neither of them counts as running
  // today.
  company.Insert("TBLPROJE", {{"PROJE_KODU", "P2"}, {"TUR", "M"}, {"BASTAR", day(-50)}, {"BITTAR", day(-5)}});
  company.Insert("TBLPROJE", {{"PROJE_KODU", "P3"}, {"TUR", "M"}});

  // This widget lists all three projects whatever their dates; each table row ends with a
  // semicolon, so three semicolons are three rows.
  EXPECT_EQ(Ask(ftProje360, false, 4).table->fSutunDeger.count(';'), 3);
  const WidgetResult active = Ask(ftProje360, false, 5);
  // The card has no description, and the row shows it as empty text rather than leaving the column
  // out, which would shift those after it.
  EXPECT_TRUE(active.data.startsWith("[1,'P1','','M',")) << active.data.toStdString();
  EXPECT_EQ(active.data.count("],["), 0);
  EXPECT_EQ(Ask(ftProje360, false, 6).data, "'1'");
}

TEST_F(ProjectWidgets, TheDetailScreenShowsOneProjectsInvoicesCashAndPapers) {
  company.Account("A");
  company.Insert("TBLPROJE", {{"PROJE_KODU", "P1"}});
  company.Insert("TBLFATUIRS", {{"SUBE_KODU", 1},
                                {"FTIRSIP", "1"},
                                {"FATIRS_NO", "F1"},
                                {"CARI_KODU", "A"},
                                {"TIPI", "1"},
                                {"TARIH", "2025-02-01"},
                                {"BRUTTUTAR", 100},
                                {"GENELTOPLAM", 118},
                                {"PROJE_KODU", "P1"}});
  // This invoice has the same account and date but no project. If it were counted, the account's
  // 100 would become 170 and the sales total of 118 would become 188.
  company.Insert("TBLFATUIRS", {{"SUBE_KODU", 1},
                                {"FTIRSIP", "1"},
                                {"FATIRS_NO", "F2"},
                                {"CARI_KODU", "A"},
                                {"TIPI", "1"},
                                {"TARIH", "2025-02-01"},
                                {"BRUTTUTAR", 70},
                                {"GENELTOPLAM", 70}});
  // State X has no name of its own. Its cheque must still appear with its amount, under an empty
  // label, so that no money drops out of the chart.
  for (const auto& [number, state, amount] :
       {std::tuple{"C1", "P", 40.0}, {"C2", "O", 60.0}, {"C3", "X", 5.0}})
    company.Insert("TBLMCEK", {{"SUBE_KODU", 1},
                               {"SC_NO", number},
                               {"SC_SONDUR", state},
                               {"TUTAR", amount},
                               {"SC_GIRTRH", "2025-03-01"},
                               {"PROJE_KODU", "P1"}});
  for (const auto& [way, amount] : {std::pair{"C", 25.0}, {"G", 45.0}})
    company.Insert("TBLKASA", {{"SUBE_KODU", 1},
                               {"KSMAS_KOD", "K1"},
                               {"IO", way},
                               {"TUTAR", amount},
                               {"TARIH", "2025-03-01"},
                               {"PROJE_KODU", "P1"}});
  code = "P1";

  EXPECT_EQ(Ask(ftProje360, true, 0).data, "['A',100]");
  // This widget sums the grand total of 118, whereas the account widget above sums the gross 100.
  // Kinds without invoices stay in the chart with 0.
  EXPECT_EQ(Ask(ftProje360, true, 3).data, "['Satış',118],['Satıştan İade',0],['Alış',0],['Alıştan İade',0]");
  const WidgetResult cheques = Ask(ftProje360, true, 5);
  // The states are looked for one by one, so their order in the chart is left open.
  EXPECT_TRUE(cheques.data.contains("['Portföydeki Çek',40]")) << cheques.data.toStdString();
  EXPECT_TRUE(cheques.data.contains("['Ödendi',60]"));
  EXPECT_TRUE(cheques.data.contains("['',5]"));
  // Cash rows marked C are payments and those marked G are collections.
  EXPECT_EQ(Ask(ftProje360, true, 4).data, "['Tediye',25],['Tahsil',45]");
  company.SetLanguage(Language::kEnglish);
  EXPECT_EQ(Ask(ftProje360, true, 4).data, "['Payment',25],['Collection',45]");
  company.SetLanguage(Language::kTurkish);
  const WidgetResult empty = Ask(ftProje360, true, 7);
  // The chart type is set even when there is no table, so it can't be taken as a sign that a
  // widget has data.
  EXPECT_EQ(empty.chart_type, 5);
  EXPECT_FALSE(empty.table);
}

TEST_F(ProjectWidgets, OracleForms) {
  // The detail statements are built for a project, so the code is set before both runs; the
  // indexes go from 0 to 6 and from 0 to 7.
  code = "P1";
  LogOracleForms(ftProje360, false, 7);
  LogOracleForms(ftProje360, true, 8);
}

}  // namespace
