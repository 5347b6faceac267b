/*
 * Drives the screen that maintains the ABC class table by typing into its fields, then checks the
 * stored rows through SQL. The tests share two seeded classes, A and C, so B is free to be added
 * between them.
 */
#include "controls/grids/grid.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr int kAbcCodes = 312;

class AbcCodes : public CompanyTest {
 protected:
  AbcCodes() {
    company.Insert("TBLSTOKABC", {{"ABCKODU", "A"}, {"TUTAR", 1000}, {"KATSAYI", 3}});
    company.Insert("TBLSTOKABC", {{"ABCKODU", "C"}, {"TUTAR", 0}, {"KATSAYI", 1}});
  }

  QStringList Codes() const {
    return company.Rows("SELECT ABCKODU, TUTAR, KATSAYI FROM STOKABC ORDER BY ABCKODU");
  }

  // This initializer runs before the constructor body, so the screen is already open when A and C
  // are inserted.
  ScreenDriver screen = Open(kAbcCodes);
};

TEST_F(AbcCodes, ANewCodeStartsARowThatCarriesIt) {
  EXPECT_TRUE(screen.Text("ABCKod").isEmpty()) << "it opens on a new row";
  screen.Fill({{"ABCKod", "B"}, {"Tutar", 200}, {"Katsayi", 2}});
  screen.Save();
  EXPECT_THAT(Codes(), ElementsAre("A|1000|3", "B|200|2", "C|0|1"));
  EXPECT_EQ(screen.Get<TGrid>("ABCGrid").RecordCount(), 3);
  screen.Screenshot("abc_codes");
}

TEST_F(AbcCodes, AnExistingCodeComesUpForChange) {
  screen.Fill("ABCKod", "A");
  EXPECT_EQ(screen.Number("Tutar"), 1000);
  EXPECT_EQ(screen.Number("Katsayi"), 3);
  // Only the coefficient is retyped, so the expected 1000 shows that saving keeps the loaded
  // threshold.
  screen.Fill("Katsayi", 4);
  screen.Save();
  EXPECT_THAT(Codes(), ElementsAre("A|1000|4", "C|0|1"));
}

TEST_F(AbcCodes, TheShadowEditPostsTheRowAndReturnsToTheCode) {
  screen.Fill({{"ABCKod", "B"}, {"Tutar", 200}, {"Katsayi", 2}});
  // Save is not called here; moving the focus alone must store B.
  screen.Focus("GolgeTxt");
  EXPECT_EQ(company.Count("TBLSTOKABC", "ABCKODU = 'B'"), 1);
  EXPECT_EQ(screen.Focused(), "ABCKod");
}

}  // namespace
