/*
 * Serials typed for an issue on the quick entry screen must end up under that issue's movement,
 * and must vanish with it when the save fails. Enter answers the serial dialog and fills both
 * lines; the tests then save and read TBLSERITRA.
 */
#include "controls/grids/grid.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/serials.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

// A keeps serials on issue, and S3 has come in with 6.
class QuickEntrySerials : public CompanyTest {
 protected:
  QuickEntrySerials() {
    company.Set("TBLPARAM", {{"YEDEK12", "E"}});
    AddStock(company, "A", {{"CIKIS_SERI", "E"}});
    AddStock(company, "B");
    AddWarehouse(company, 1);
    // This receipt is the one serial row there is before a test saves anything, which is why the
    // counts below expect 1.
    AddSerialMovement(company, "G", "A", 1, "2026-02-01", {{"S3", 6}});
  }

  ScreenDriver Enter() {
    // Queued before any field is filled, so it is ready whenever the serial entry opens. One
    // handler is enough, as B tracks no serials.
    ExpectDialog([](ScreenDriver& entry) {
      entry.Get<TGrid>("cgSeri").EnterValue(0, 2, "S3");
      entry.Click("OkBtn");
    });
    auto screen = Open(102);
    screen.Fill({{"STOK_KODU__1", "A"},
                 {"STHAR_TARIH__1", "01.03.2026"},
                 {"DEPO_KODU__1", 1},
                 {"STHAR_GCMIK__1", 6},
                 {"FISNO__1", "Q1"},
                 {"STOK_KODU__2", "B"},
                 {"DEPO_KODU__2", 1},
                 {"STHAR_GCMIK__2", 6}});
    return screen;
  }

  // Both lines carry the number Q1, so the stock code picks out the issue.
  int Issue() { return company.Int("SELECT INCKEYNO FROM TBLSTHAR WHERE FISNO = 'Q1' AND STOK_KODU = 'A'"); }
};

TEST_F(QuickEntrySerials, WritesTheSerialsOfTheIssueUnderItsMovement) {
  Enter().Click("tamambtn");
  EXPECT_THAT(SerialsOf(company, Issue()), ElementsAre("S3|C|6"));
}

TEST_F(QuickEntrySerials, DropsTheSerialsOfAFailedSave) {
  auto screen = Enter();
  // The issue of A is inserted first, so the failure comes when its movement is already written.
  company.FailSql("INSERT INTO STHAR", 2);
  screen.Click("tamambtn");
  EXPECT_EQ(company.Count("TBLSERITRA"), 1);

  // An entry of B on both sides has no serials of its own. Any that the failed save left in memory
  // would be written now and raise the count to 2.
  screen.Fill({{"STOK_KODU__1", "B"},
               {"STHAR_TARIH__1", "01.03.2026"},
               {"DEPO_KODU__1", 1},
               {"STHAR_GCMIK__1", 0},
               {"FISNO__1", "Q1"},
               {"STOK_KODU__2", "B"},
               {"DEPO_KODU__2", 1},
               {"STHAR_GCMIK__2", 0}});
  screen.Click("tamambtn");
  EXPECT_EQ(company.Count("TBLSERITRA"), 1) << "the next entry has no serials";
}

}  // namespace
