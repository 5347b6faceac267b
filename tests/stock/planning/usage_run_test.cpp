/*
 * Runs the usage computation over a stock with known movements and compares the average and the
 * levels it stores in STOK_MADABC. The fixture lays down parameters, warehouses, card and
 * movements; Run() opens the screen, fills the inputs and presses its button, and Rows() reads the
 * result. The cases then vary one condition at a time: warehouse detail, quick restrictions, age
 * of the card, variants, a failing write or a second company database. The demo tests at the end
 * open several forms and check the run button and the name of the first page.
 */
#include <QTabWidget>

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "platform/base/date_time.h"
#include "suite/company/data_folder.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

// The program that Open() starts for the usage run.
constexpr int kUsageRun = 306;
constexpr int kStockModule = 4;

// Dates are counted back from today, so the movements stay inside or outside the 90 days whenever
// the tests run.
QString DaysAgo(int days) { return FormatDateTime("yyyy-mm-dd", Today() - days); }

// MAL-01, a year-old card with a minimum of 6, carried over 100 into warehouse 1 and then, within the last 90
// days: issues J 40, I 18 and D 5, a production issue C 10, a transfer B of 7 to warehouse 2 and a return L
// of
// 3. The divisor is 3.
class UsageRun : public CompanyTest {
 protected:
  // The expected average follows from these rows: J 40, I 18 and D 5 make 63, the return L takes
  // off 3, and 60 divided by 3 is 20. The production issue C counts only on request, and the
  // transfer B not at all.
  UsageRun() {
    company.Insert("TBLREPPARAM", {{"FIYAT", 3}, {"BOLEN", 3}, {"HES_GERI_GUN", 90}, {"YAR_GERI_GUN", 30}});
    for (int warehouse : {1, 2}) AddWarehouse(company, warehouse);
    AddStock(company, "MAL-01", {{"ASGARI_STOK", 6}, {"AZAMI_STOK", 50}}, {{"KAYITTARIHI", DaysAgo(365)}});
    // The opening stock is 200 days old, outside the 90 days, and is a receipt, not an issue.
    AddReceipt(company, "MAL-01", 1, 100, {{"STHAR_HTUR", "A"}, {"STHAR_TARIH", DaysAgo(200)}});
    // Every issue is ten days old and leaves warehouse 1 unless another is given.
    const auto issue = [this](const char* kind, double quantity, int warehouse = 1) {
      AddIssue(company, "MAL-01", warehouse, quantity, {{"STHAR_HTUR", kind}, {"STHAR_TARIH", DaysAgo(10)}});
    };
    issue("J", 40);
    issue("I", 18);
    issue("D", 5);
    issue("C", 10);
    issue("B", 7);
    // The receiving half of the transfer. Warehouse 2 has no other movement, so a run by warehouse
    // must give it no row.
    AddReceipt(company, "MAL-01", 2, 7, {{"STHAR_HTUR", "B"}, {"STHAR_TARIH", DaysAgo(10)}});
    AddReceipt(company, "MAL-01", 1, 3, {{"STHAR_HTUR", "L"}, {"STHAR_TARIH", DaysAgo(5)}});
  }

  // Four decimals make a repeating fraction comparable: 70 divided by 3 reads 23.3333.
  QStringList Rows() const {
    return company.Rows(
        "SELECT STOK_KODU, DEPO_KODU, ROUND(MAD, 4), ASGARI_STOK, AZAMI_STOK FROM STOK_MADABC ORDER BY "
        "STOK_KODU, "
        "DEPO_KODU");
  }

  // Opens a screen of its own for each run, so a test names only the inputs that differ from the
  // defaults. The entries have to be in before the button is pressed.
  void Run(const std::vector<ScreenDriver::Entry>& entries = {}) {
    auto screen = Open(kUsageRun);
    if (!entries.empty()) screen.Fill(entries);
    screen.Click("RaporBtn1");
  }
};

TEST_F(UsageRun, AveragesTheNetIssuesIntoOneRowWithTheCardsLevelsOnce) {
  Run();
  EXPECT_THAT(Rows(), ElementsAre("MAL-01|0|20|6|50"));
  // The second run finds the row of the first and must replace it, neither adding a second row nor
  // summing to 40.
  Run();
  EXPECT_THAT(Rows(), ElementsAre("MAL-01|0|20|6|50")) << "a second run computes the same";
  // With production the C of 10 joins in: 70 divided by 3.
  Run({{"Uretim", true}});
  EXPECT_THAT(Rows(), ElementsAre("MAL-01|0|23.3333|6|50")) << "production issues count when asked";
}

TEST_F(UsageRun, KeepsWarehousesApartOnlyWhenAskedTo) {
  GV().Local_Depo = true;
  // The detailed run stores the same 20 under warehouse 1, where all the counted movements took
  // place.
  Run({{"DepoGrup", "Detaylı"}});
  EXPECT_THAT(Rows(), ElementsAre("MAL-01|1|20|6|50")) << "every warehouse apart, without a range too";
  Run({{"DepoKod__1", "1"}, {"DepoKod__2", "2"}, {"DepoGrup", "Detaylı"}});
  EXPECT_THAT(Rows(), ElementsAre("MAL-01|1|20|6|50"));
  // The cumulative run adds the row of warehouse 0 beside the one that the detailed runs left for
  // warehouse 1.
  Run({{"DepoKod__1", "1"}, {"DepoKod__2", "2"}, {"DepoGrup", "Kümüle"}});
  EXPECT_THAT(Rows(), ElementsAre("MAL-01|0|20|6|50", "MAL-01|1|20|6|50"))
      << "the cumulative run resets and fills warehouse 0 alone";
}

// Any of the quick restrictions narrows the stocks, code 3 as much as the group code.
TEST_F(UsageRun, EveryQuickRestrictionNarrowsTheStocks) {
  // The card carries Y, so a run restricted to X finds no stock and writes no row, while Y brings
  // the usual result.
  company.Execute("UPDATE TBLSTSABIT SET KOD_3 = 'Y' WHERE STOK_KODU = 'MAL-01'");
  Run({{"kod3", "X"}});
  EXPECT_THAT(Rows(), testing::IsEmpty());
  Run({{"kod3", "Y"}});
  EXPECT_THAT(Rows(), ElementsAre("MAL-01|0|20|6|50"));
}

// Three rows that start with an average of 99 and levels of 1 and 2 show the three outcomes.
// MAL-01 is computed anew to 20 but keeps 1 and 2 instead of the card's 6 and 50. YENI, a card of
// three days, drops to 0 in spite of its issue of 9. SILINDI has no card and loses its row.
TEST_F(UsageRun, AYoungCardIsResetButNotRecomputedAndHandLevelsStay) {
  const int branch = GV().Kavrel_Sube();
  AddStock(company, "YENI", {}, {{"KAYITTARIHI", DaysAgo(3)}});
  AddIssue(company, "YENI", 1, 9, {{"STHAR_HTUR", "J"}});
  for (const char* stock : {"YENI", "MAL-01", "SILINDI"})
    company.Insert("TBLSTOKMADABC", {{"STOK_KODU", stock},
                                     {"SUBE_KODU", branch},
                                     {"DEPO_KODU", 0},
                                     {"MAD", 99},
                                     {"ASGARI_STOK", 1},
                                     {"AZAMI_STOK", 2}});
  Run();
  EXPECT_THAT(Rows(), ElementsAre("MAL-01|0|20|1|2", "YENI|0|0|1|2")) << "a deleted stock's row goes";
}

TEST_F(UsageRun, RefusesARangeThatIsNoNumberOrAnEmptyDateBeforeAnyChangeAndSaysWhy) {
  GV().Local_Depo = true;
  auto screen = Open(kUsageRun);
  // The text starts with a digit, so the check has to cover all of it. The message quotes it in
  // full.
  screen.Fill({{"DepoKod__1", "1 or 1=1"}, {"DepoKod__2", "2"}});
  screen.Click("RaporBtn1");
  EXPECT_EQ(screen.Focused(), "DepoKod__1");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-93602).replace("%s", "1 or 1=1")));
  messages.Clear();
  // Clearing the first bound removes the earlier refusal, so that the empty date is the one
  // reported.
  screen.Fill({{"DepoKod__1", ""}, {"BasTar", ""}});
  screen.Click("RaporBtn1");
  EXPECT_EQ(screen.Focused(), "BasTar");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97991)));
  // Counted in the table after both refusals: neither click reached the step that writes.
  EXPECT_EQ(company.Count("TBLSTOKMADABC"), 0);
  screen.Screenshot("usage_run");
}

TEST_F(UsageRun, WillNotOpenWithADivisorOfNothing) {
  // Set before the screen opens, because the divisor is checked at opening and not at the run.
  company.Execute("UPDATE TBLREPPARAM SET BOLEN = 0");
  auto screen = Open(kUsageRun);
  EXPECT_THAT(messages, Showed(kStockModule, 1287));
  EXPECT_FALSE(screen.IsOpen());
}

// With variants each configuration code of the stock has its own row, its movements alone, and what moved
// without a code has the row without one.
TEST_F(UsageRun, WithVariantsEachCodeHasItsOwnRow) {
  GV().EsnekYapVarMi = true;
  company.Insert("TBLESNYAPMAS", {{"YAPKOD", "V1"}, {"YAPACIK", "Mavi"}, {"YPLNDRSTOKKOD", "MAL-01"}});
  // The only movement with a code: 6 divided by 3 gives V1 its 2. The fixture's movements have
  // none and keep their 20 in the row whose YAPKOD is NULL, which SQL Server sorts first.
  AddIssue(company, "MAL-01", 1, 6, {{"STHAR_HTUR", "J"}, {"YAPKOD", "V1"}});
  Run();
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, YAPKOD, ROUND(MAD, 4) FROM STOK_MADABC ORDER BY YAPKOD"),
              ElementsAre("MAL-01|NULL|20", "MAL-01|V1|2"));
}

TEST_F(UsageRun, AFailedRunLeavesTheUsageAsItWas) {
  company.Insert("TBLSTOKMADABC", {{"STOK_KODU", "MAL-01"}, {"SUBE_KODU", GV().Kavrel_Sube()}, {"MAD", 99}});
  AddStock(company, "MAL-02", {}, {{"KAYITTARIHI", DaysAgo(365)}});
  AddIssue(company, "MAL-02", 1, 3, {{"STHAR_HTUR", "J"}});
  // The trigger lets the run get as far as its first insert and fails it there. The stored 99 must
  // still stand, so whatever the run had changed by then has to be undone with it.
  company.Execute("CREATE TRIGGER TR_NO_NEW_USAGE ON TBLSTOKMADABC AFTER INSERT AS RAISERROR('no', 16, 1)");
  messages.AllowErrors();
  Run();
  EXPECT_THAT(messages, ShowedText("no"));
  EXPECT_THAT(Rows(), ElementsAre("MAL-01|0|99|0|0"));
}

// The movements of last year's company database are added when its name is set.
TEST_F(UsageRun, AddsThePreviousCompanyDatabasesMovements) {
  company.Folder().CreateCompany("ONCEKI");
  company.Execute("INSERT INTO ONCEKI..TBLSTSABIT (STOK_KODU, STOK_ADI) VALUES ('MAL-01', 'Mal')");
  // An issue of 30, twenty days old and so within the 90 days, in the other database. It adds to
  // the 60 of this one, and 90 divided by 3 is 30.
  company.Execute(
      "INSERT INTO ONCEKI..TBLSTHAR (SUBE_KODU, DEPO_KODU, STOK_KODU, STHAR_TARIH, STHAR_HTUR, STHAR_GCKOD, "
      "STHAR_GCMIK) VALUES (" +
      QString::number(GV().Kavrel_Sube()) + ", 1, 'MAL-01', '" + DaysAgo(20) + "', 'J', 'C', 30)");
  company.Execute("UPDATE TBLREPPARAM SET ONCEKI_DATABASE = 'ONCEKI'");
  Run();
  EXPECT_THAT(Rows(), ElementsAre("MAL-01|0|30|6|50"));

  // A value that is no database name stops the run with a message, and the 30 of the run before
  // stays.
  company.Execute("UPDATE TBLREPPARAM SET ONCEKI_DATABASE = 'X; DELETE FROM STHAR--'");
  messages.AllowErrors();
  Run();
  EXPECT_THAT(messages, ShowedText("bir veritabanı adı değil"));
  EXPECT_THAT(Rows(), ElementsAre("MAL-01|0|30|6|50"));
}

}  // namespace

namespace {

using DemoRuns = DemoTest;

// The forms whose run writes rows offer only that run, by its button: no menu to run them again or to
// schedule them.
TEST_F(DemoRuns, TheFormsThatWriteOfferOnlyTheirRun) {
  // An empty caption means that the button's text is not compared for that program; the menu
  // button must be hidden for all of them.
  for (const auto& [program, caption] : {std::pair{306, "&Tamam"},
                                         {92, "&Tamam"},
                                         {307, ""},
                                         {242, ""},
                                         {314, ""},
                                         {326, ""},
                                         {327, "&Tamam"},
                                         {309, "&Tamam"}}) {
    auto screen = Open(program);
    EXPECT_FALSE(screen.IsVisible("RaporMenuBtn")) << program;
    if (*caption) EXPECT_EQ(screen.Get<QAbstractButton>("RaporBtn1").text(), caption) << program;
    screen.Close();
  }
}

// The inputs of these forms stand on a first page of their own name.
TEST_F(DemoRuns, TheFirstPageHasItsFormsName) {
  for (const auto& [program, caption] :
       {std::pair{326, "Genel Kısıtlar"}, {92, "Ön Sorgulama"}, {309, "Genel Kısıtlar"}}) {
    auto screen = Open(program);
    const auto tabs = screen.Form().findChildren<QTabWidget*>();
    // Ends the test before front() is called on an empty list.
    ASSERT_FALSE(tabs.isEmpty()) << program;
    EXPECT_EQ(tabs.front()->tabText(0), caption) << program;
    screen.Close();
  }
}

}  // namespace
