#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kPlanningRecords = 325;

// Stock A has a planning record on a fixed lot of 48; B has none; S1 is A's supplier with its own record.
class PlanningRecords : public CompanyTest {
 protected:
  PlanningRecords() {
    // Records are kept neither by date nor by branch.
    GV().C_Yedek6 = "H";
    GV().C_Yedek7 = "E";
    AddStock(company, "A");
    AddStock(company, "B");
    company.Insert("TBLCARISTOK", {{"STOK_KODU", "A"},
                                   {"CARISTOK_KODU", "A"},
                                   {"SIPARIS_POLITIKA", "S"},
                                   {"LOT_SIZE", 48},
                                   {"YUKLEME_PERIYOD_TIPI", "G"},
                                   {"BASTAR", "1900-01-01"}});
    company.Insert("TBLCARISTOK", {{"STOK_KODU", "A"}, {"CARI_KOD", "S1"}, {"BASTAR", "1900-01-01"}});
  }

  QStringList Records() const {
    return company.Rows(
        "SELECT STOK_KODU, CARISTOK_KODU, SIPARIS_POLITIKA, LOT_SIZE, MINSIPARISMIKTARI FROM TBLCARISTOK "
        "WHERE CARI_KOD IS NULL ORDER BY STOK_KODU");
  }

  ScreenDriver screen = Open(kPlanningRecords);
};

TEST_F(PlanningRecords, ASavedRecordHasNoAccountAndTheStockAsItsOwnCode) {
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "B"}, {"MINSIPARISMIKTARI", 12}}));
  screen.Save();
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join("\n");
  EXPECT_THAT(Records(), ElementsAre("A|A|S|48|0", "B|B|K|0|12"));
  screen.Screenshot("planning_records");
}

TEST_F(PlanningRecords, TheDiscretePolicyDropsTheLot) {
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "A"}, {"siparis_politikasi", "Kesikli"}}));
  screen.Save();
  EXPECT_THAT(Records(), ElementsAre("A|A|K|0|0"));
}

TEST_F(PlanningRecords, ACardLockIsSavedWithTheRecord) {
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "A"}}));
  screen.Click("tsPlanlama2");
  ASSERT_TRUE(screen.Fill({{"SATISKILIT", true}}));
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT SATISKILIT FROM TBLSTSABIT WHERE STOK_KODU = 'A'"), ElementsAre("E"));
}

TEST_F(PlanningRecords, AConsumptionPolicyRefusesWeeksBelowNothing) {
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "B"}}));
  screen.Click("tsPlanlama2");
  ASSERT_TRUE(screen.Fill({{"MRPPol", "K"}, {"DDMRP_GECMIS_HAFTA", -2}}));
  screen.Save();
  EXPECT_EQ(company.Count("TBLCARISTOK", "STOK_KODU = 'B'"), 1) << "accepted with the discrete policy";
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "B"}}));
  screen.Click("tsPlanlama2");
  ASSERT_TRUE(screen.Fill({{"MRPPol", "T"}, {"DDMRP_GELECEK_HAFTA", -1}}));
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT MRP_POLITIKA, DDMRP_GELECEK_HAFTA FROM TBLCARISTOK WHERE STOK_KODU = 'B'"),
              ElementsAre("K|0"));
}

}  // namespace
