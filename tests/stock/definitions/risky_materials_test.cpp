/*
 * Drives program 366, where a group of risky materials is stored in TBLRISKLIMALZEMEGRUBU with its
 * warning, its marks and a label design. The fixture supplies one design, and the tests save and
 * reopen a group, then try an empty code and designs that do not exist.
 */
#include "core/baselib/messages.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

constexpr int kRiskyMaterials = 366;

class RiskyMaterials : public CompanyTest {
 protected:
  RiskyMaterials() {
    // The tests find this design by its name, Etiket, or by its number, 7; number 8 is left
    // without a row.
    company.Insert(
        "TBLDIZAYNSABIT",
        {{"DIZAYNNO", 7}, {"DIZAYNTIPI", 109}, {"DZNADI", "Etiket"}, {"DZNACIK", "Uyarı etiketi"}});
  }
};

TEST_F(RiskyMaterials, SavesAGroupWithItsMarksAndDesign) {
  auto screen = Open(kRiskyMaterials);
  screen.Fill(
      {{"GRUP_KODU", "ASIT"}, {"GRUP_ADI", "Asitler"}, {"UYARI_MESAJI", "Dikkat"}, {"DizaynAdi", "Etiket"}});
  EXPECT_EQ(screen.Text("DizaynAck"), "Uyarı etiketi");
  screen.Fill({{"ALIS_IRS", true}, {"DAT", true}});
  screen.Save();
  // The design is typed by name but stored by number, 7. Marks that were ticked become E, and
  // SATIS_IRS, which was not touched, becomes H.
  EXPECT_THAT(company.Rows("SELECT GRUP_KODU, GRUP_ADI, DIZAYNKODU, ALIS_IRS, DAT, SATIS_IRS, ISLETME_KODU "
                           "FROM TBLRISKLIMALZEMEGRUBU"),
              ElementsAre("ASIT|Asitler|7|E|E|H|1"));

  screen.Fill("GRUP_KODU", "ASIT");
  EXPECT_EQ(screen.Text("DizaynAdi"), "Etiket");
  // Emptying the name has to empty the number too, or the save would keep the old design.
  screen.Fill("DizaynAdi", "");
  EXPECT_EQ(screen.Text("DIZAYNKODU"), "");
  screen.Save();
  EXPECT_EQ(company.Int("SELECT ISNULL(DIZAYNKODU, 0) FROM TBLRISKLIMALZEMEGRUBU"), 0);
}

TEST_F(RiskyMaterials, AnEmptyGroupCodeKeepsTheFocusAndSaysWhy) {
  auto screen = Open(kRiskyMaterials);
  EXPECT_FALSE(screen.Fill("GRUP_KODU", ""));
  EXPECT_EQ(screen.Focused(), "GRUP_KODU");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97991)));
}

TEST_F(RiskyMaterials, RefusesADesignThatIsNotThere) {
  auto screen = Open(kRiskyMaterials);
  EXPECT_FALSE(screen.Fill({{"GRUP_KODU", "ASIT"}, {"DizaynAdi", "Yok"}}));
  EXPECT_EQ(screen.Focused(), "DizaynAdi");
  // An unknown name is refused on leaving the field, whereas the unknown number 8 is followed
  // through to the save, which returns the focus to it and writes no row.
  screen.Fill({{"DizaynAdi", ""}, {"DIZAYNKODU", 8}});
  screen.Save();
  EXPECT_EQ(screen.Focused(), "DIZAYNKODU");
  EXPECT_EQ(company.Count("TBLRISKLIMALZEMEGRUBU"), 0);
}

}  // namespace
