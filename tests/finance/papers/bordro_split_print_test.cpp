/*
 * Prints the parts of a split cheque bordro to the screen and checks the rows and pages of the
 * finished report. The fixture stores one cheque under one bordro and the accounts the parts go
 * to. Print drives the print form, waits until the form is gone and the report has been filled,
 * and hands back the sheet as rows of cells joined by "|". The expected captions are looked up by
 * message number in the same module the session is set to, so rewording a text does not break the
 * tests.
 */
#include "finance/papers/bordro_split_print.h"

#include <QApplication>
#include <QPointer>

#include "controls/shared/amount_words.h"
#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "reporting/output/report_form.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr int kCheques = 9;

class BordroSplitPrint : public CompanyTest {
 protected:
  BordroSplitPrint() {
    company
        .Account("120.002", {{"CARI_ISIM", "Deniz Toptan"},
                             {"CARI_ADRES", "Liman Yolu 3"},
                             {"VERGI_DAIRESI", "Konak"},
                             {"VERGI_NUMARASI", "222"}})
        .Account("120.003", {{"CARI_ISIM", "Çınaraltı"}})
        .Insert("TBLMCEK", {{"SUBE_KODU", 1},
                            {"SC_NO", "A00000000000001"},
                            {"SC_ALB_NO", "A00000000000007"},
                            {"SC_VERENK", "120.001"},
                            {"SC_GIRTRH", "2027-01-01"},
                            {"VADETRH", "2027-02-20"},
                            {"SC_ABORCLU", "Ayşe Yılmaz"},
                            {"YERI", "Akbank"},
                            {"C_NUMARA", "0123"},
                            {"CEKSERI", "AK1"},
                            {"TUTAR", 10000}});
    // The call that opens the print form takes no module, so the session has to hold it before the
    // form opens; T() reads its texts from the same module.
    Session().SetKavrel_Modul(kCheques);
  }

  static TParcalama Part(const QString& account, double amount) {
    TParcalama part;
    part.CariKod = account;
    part.Tutar = amount;
    return part;
  }

  // Prints the parts to the screen and gives the rows of the report.
  std::vector<std::string> Print(std::vector<TParcalama> parts, int* pages = nullptr) {
    // The QPointer turns null when the form is destroyed, and the wait after the click depends on
    // that. A plain reference would dangle there.
    const QPointer<Tparcabas_form> form = &ParcaBasimFormuAc("A00000000000007", "MCEK", 2, std::move(parts));
    ScreenDriver screen(*form);
    EXPECT_TRUE(screen.IsVisible("EkranYazici"));
    screen.Fill({{"EkranYazici", 0}, {"TaslakCB", false}});
    // Taken before the click, so that a report window still open from earlier is not mistaken for
    // the one this print opens.
    const QWidgetList before = QApplication::topLevelWidgets();
    screen.Click("RaporBtn1");
    screen.WaitUntil([&] { return !form; });
    TRaporForm* report = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* found = dynamic_cast<TRaporForm*>(window); found && !before.contains(window)) report = found;
    // A gtest ASSERT cannot be used in a function that returns a value, so the failure is recorded
    // here and the next line leaves with no rows.
    EXPECT_TRUE(report) << "The parts opened no report";
    if (!report) return {};
    const QPointer<TRaporForm> watched(report);
    // The report is filled by a thread of its own. Its rows are complete once Bitti is set and no
    // thread is found for it any more; reading the sheet earlier would give a partial report. A
    // destroyed report also ends the wait, so it cannot hang on one.
    screen.WaitUntil([&] { return !watched || (watched->Bitti && !RaporThreadBul(watched)); });
    ScreenDriver(*report).Screenshot("bordro_split_print");
    if (pages) {
      *pages = 1;
      // Sheet rows count from 1. Each row with a page break adds a page to the first one, so two
      // parts with one break between them give 2.
      for (int row = 1; row <= report->RaporBook->LastRow(); ++row)
        if (report->RaporBook->IsRowPageBreak(row)) ++*pages;
    }
    return BookRows(*report->RaporBook);
  }

  static std::string T(int number) { return GetModulMessageText(number, kCheques).toStdString(); }
};

// The single cheque of 10000 is printed once for each part, with the part's amount in place of its
// own: a row ending in 6000 and one ending in 4000. The closing text, 719, must be absent because
// no parameter asks for it here.
TEST_F(BordroSplitPrint, EachPartHasAPageWithTheBordrosPaperAndItsOwnAmount) {
  int pages = 0;
  const std::vector<std::string> rows = Print({Part("120.002", 6000), Part("120.003", 4000)}, &pages);
  EXPECT_EQ(pages, 2);
  EXPECT_THAT(rows, Contains(T(783) + " : 120.002"));
  EXPECT_THAT(rows, Contains(T(784) + " : Deniz Toptan"));
  EXPECT_THAT(rows, Contains(T(785) + " : Liman Yolu 3"));
  EXPECT_THAT(rows, Contains(T(786) + " : Konak 222"));
  EXPECT_THAT(rows, Contains(T(812) + " : 01.01.2027"));
  EXPECT_THAT(rows, Contains(T(787) + " : A00000000000007"));
  EXPECT_THAT(rows, Contains("A00000000000001|20.02.2027|Ayşe Yılmaz|Akbank|0123|AK1|6000"));
  EXPECT_THAT(rows, Contains("A00000000000001|20.02.2027|Ayşe Yılmaz|Akbank|0123|AK1|4000"));
  EXPECT_THAT(rows, Contains(T(797) + " " + YaziIleParaBirimli(4000).toStdString()));
  EXPECT_THAT(rows, Not(Contains(GetModulMessageText(719, kCheques).toStdString())));
}

TEST_F(BordroSplitPrint, TheClosingTextFollowsWhenTheParametersAskForIt) {
  company.Set("TBLMCEKPAR", {{"BORD_SAT", "E"}});
  int pages = 0;
  const std::vector<std::string> rows = Print({Part("120.003", 10000)}, &pages);
  EXPECT_EQ(pages, 1);
  // back() on an empty vector is undefined, so the test has to stop here when Print gave no rows.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), GetModulMessageText(719, kCheques).toStdString());
}

}  // namespace
