/*
 * Enters excise codes on one tab of program 357 and their price ranges with rates on another, then
 * tests the overlap check on its own. A code has to be shown before its ranges can be reached, and
 * each new range is compared with the stored ones of the same code.
 */
#include "stock/definitions/excise_codes_form.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr int kExciseCodes = 357;

using ExciseCodes = CompanyTest;

TEST_F(ExciseCodes, KeepsTheRangesOfACodeApart) {
  auto screen = Open(kExciseCodes);
  // No code is chosen yet, so the tab is refused and the code field stays in view.
  screen.Click("tabLimit");
  EXPECT_THAT(messages, Showed(kStock, 3072));
  EXPECT_TRUE(screen.IsVisible("OtvKodu"));

  screen.Fill({{"OtvKodu", "K1"}, {"OTVAcik", "Kozmetik"}});
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT OTVKOD, OTVACIK, SUBE_KODU, ISLETME_KODU FROM TBLSTOKOTVKODMAS"),
              ElementsAre("K1|Kozmetik|-1|-1"));

  // The save left the code, so it is typed again before its ranges are opened.
  screen.Fill("OtvKodu", "K1");
  screen.Click("tabLimit");
  EXPECT_EQ(screen.Text("infoEdt"), "K1 - Kozmetik");
  const auto range = [&](double lower, double upper, double rate) {
    screen.Fill({{"AltLimit", lower}, {"UstLimit", upper}, {"Oran", rate}});
    screen.Save();
  };
  range(0, 100, 10);
  // Both ends belong to a range, so starting at 100 collides with the range 0 to 100; starting at
  // 100.01 does not.
  range(100, 200, 20);
  EXPECT_THAT(messages, Showed(kStock, 3069));
  range(100.01, 200, 20);
  // An upper limit of 0 sends the focus back to the upper limit, whereas 250, filled in but below
  // 300, sends it to the lower one. Neither range is stored.
  range(300, 0, 5);
  EXPECT_EQ(screen.Focused(), "UstLimit");
  range(300, 250, 5);
  EXPECT_EQ(screen.Focused(), "AltLimit");
  EXPECT_THAT(company.Rows("SELECT OTVKOD, ALTLIMIT, USTLIMIT, ORAN FROM TBLSTOKOTVKODTRA ORDER BY ALTLIMIT"),
              ElementsAre("K1|0|100|10", "K1|100.01|200|20"));
}

TEST_F(ExciseCodes, ARangeOverlapsOnlyOtherRangesOfItsCode) {
  company.Insert("TBLSTOKOTVKODMAS", {{"OTVKOD", "A"}}).Insert("TBLSTOKOTVKODMAS", {{"OTVKOD", "B"}});
  company.Insert("TBLSTOKOTVKODTRA", {{"OTVKOD", "A"}, {"ALTLIMIT", 10}, {"USTLIMIT", 20}});
  const int own = company.Int("SELECT INCKEYNO FROM TBLSTOKOTVKODTRA");
  EXPECT_TRUE(LimitCakismiyorMu("B", 0, 100, 0));
  // The last argument is the key of the range being edited, which is left out so that it cannot
  // collide with itself; 0 stands for a new range.
  EXPECT_TRUE(LimitCakismiyorMu("A", 10, 30, own));
  // Neither 0 nor 100 lies within 10 to 20, so comparing the ends alone would miss this overlap.
  EXPECT_FALSE(LimitCakismiyorMu("A", 0, 100, 0)) << "around it";
  EXPECT_FALSE(LimitCakismiyorMu("A", 20, 30, 0)) << "at its upper limit";
  EXPECT_TRUE(LimitCakismiyorMu("A", 20.5, 30, 0));
}

}  // namespace
