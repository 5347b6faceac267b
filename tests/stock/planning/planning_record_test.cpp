#include <QTableView>
#include <QTest>

#include "controls/grids/sql_grid.h"
#include "core/baselib/messages.h"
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

// The fields of an outside planning program, of the reservation system and of quality control are offered
// only where the company has them.
constexpr const char* kOfferedWhereTheyApply[] = {"MAXSIPARISMIKTARI", "ZAMANSKALASI",   "SIPARISTAKIP",
                                                  "TEDARIKCITERCIH",   "PlanlamaTipi",   "SAT_SIP_YONTEM",
                                                  "ISEMRI_YONTEM",     "ORANLAMA_DONEMI"};

TEST_F(PlanningRecords, OffersNeitherTheMrpNorTheQualityFieldsToACompanyWithout) {
  for (const char* name : kOfferedWhereTheyApply) EXPECT_TRUE(screen.Get<QWidget>(name).isHidden()) << name;
  EXPECT_TRUE(screen.Get<QWidget>("YEDEK2").isHidden());
  EXPECT_TRUE(screen.Get<QWidget>("YKPanel").isHidden()) << "the variant locks need a variant";
}

using PlanningRecordsOfAnMrpCompany = CompanyTest;

TEST_F(PlanningRecordsOfAnMrpCompany, OfferTheFieldsOfTheOutsideProgramAndOfTheReservations) {
  company.Execute("DELETE FROM TBLMRP2PARAM");
  company.Insert("TBLMRP2PARAM",
                 {{"MRPYAZILIM", 1}, {"SATICISECMEYONTEMI", "K"}, {"MRP_REZERVASYON_SISTEMI", "E"}});
  ScreenDriver screen = Open(kPlanningRecords);
  for (const char* name : kOfferedWhereTheyApply) EXPECT_FALSE(screen.Get<QWidget>(name).isHidden()) << name;
  EXPECT_FALSE(screen.Get<QWidget>("ORANLAMA_DONEMI").isEnabled()) << "suppliers are not chosen by share";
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

TEST_F(PlanningRecords, AConsumptionPolicyRefusesWeeksBelowNothingAndSaysWhy) {
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "B"}}));
  screen.Click("tsPlanlama2");
  ASSERT_TRUE(screen.Fill({{"MRPPol", "T"}, {"DDMRP_GELECEK_HAFTA", -1}}));
  screen.Save();
  EXPECT_EQ(company.Count("TBLCARISTOK", "STOK_KODU = 'B'"), 0);
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97301)));
  ASSERT_TRUE(screen.Fill({{"MRPPol", "K"}}));
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT MRP_POLITIKA, DDMRP_GELECEK_HAFTA FROM TBLCARISTOK WHERE STOK_KODU = 'B'"),
              ElementsAre("K|-1"))
      << "accepted with the discrete policy";
}

// A record made here is found again by its stock, and a change to it is saved.
TEST_F(PlanningRecords, ARecordMadeHereIsChangedLater) {
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "B"}}));
  screen.Save();
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "B"}}));
  screen.Click("tsPlanlama2");
  ASSERT_TRUE(screen.Fill({{"AZAMI_STOK", 12}}));
  screen.Save();
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join('\n').toStdString();
  EXPECT_THAT(company.Rows("SELECT AZAMI_STOK FROM TBLCARISTOK WHERE STOK_KODU = 'B'"), ElementsAre("12"));
}

// The lead time, its quantity and the confirmation time stand beside their units, and are shown and stored
// as every other field.
TEST_F(PlanningRecords, TheTimesBesideTheirUnitsAreShownAndStored) {
  company.Execute(
      "UPDATE TBLCARISTOK SET TEDARIK_SURESI = 5, KESINLESME_SURESI = 3, TEDARIK_MIKTARI = 8 "
      "WHERE STOK_KODU = 'A' AND CARI_KOD IS NULL");
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "A"}}));
  EXPECT_EQ(screen.Text("TEMIN_SURESI") + "|" + screen.Text("KesinPerSure__2") + "|" +
                screen.Text("TedarikMiktari"),
            "5|3|8,00");
  ASSERT_TRUE(screen.Fill({{"TEMIN_SURESI", 6}, {"KesinPerSure__2", 4}, {"TedarikMiktari", 9}}));
  screen.Save();
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "B"}, {"TEMIN_SURESI", 4}}));
  screen.Save();
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join("\n");
  EXPECT_THAT(
      company.Rows("SELECT STOK_KODU, TEDARIK_SURESI, KESINLESME_SURESI, TEDARIK_MIKTARI FROM TBLCARISTOK "
                   "WHERE CARI_KOD IS NULL ORDER BY STOK_KODU"),
      ElementsAre("A|6|4|9", "B|4|0|0"));
}

// A record stored without a start date is found by its stock, and saving it again adds no second one.
TEST_F(PlanningRecords, ARecordWithoutAStartDateIsShownAndKeptOnce) {
  AddStock(company, "C");
  company.Insert("TBLCARISTOK", {{"STOK_KODU", "C"}, {"CARISTOK_KODU", "C"}, {"TEDARIK_SURESI", 2}});
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "C"}}));
  EXPECT_EQ(screen.Text("TEMIN_SURESI"), "2");
  ASSERT_TRUE(screen.Fill({{"TEMIN_SURESI", 3}}));
  screen.Save();
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join("\n");
  EXPECT_THAT(company.Rows("SELECT TEDARIK_SURESI FROM TBLCARISTOK WHERE STOK_KODU = 'C'"), ElementsAre("3"));
}

// A double click on a row of the list brings its record into the fields, one stored without a start date too,
// and saving it changes that record.
TEST_F(PlanningRecords, ARowChosenInTheListIsShownAndSavedAsItself) {
  AddStock(company, "C");
  company.Insert("TBLCARISTOK", {{"STOK_KODU", "C"}, {"CARISTOK_KODU", "C"}, {"TEDARIK_SURESI", 2}});
  auto list = Open(kPlanningRecords);
  SettleEvents();
  auto& grid = list.Get<TKavrelGrid2>("CariStok_XGrid");
  const std::vector<int> records = grid.FilteredRecords();
  const auto c = std::ranges::find_if(
      records, [&](int record) { return grid.Value(record, "STOK_KODU").toString() == "C"; });
  ASSERT_NE(c, records.end());
  QTest::mouseDClick(grid.Table().viewport(), Qt::LeftButton, {},
                     grid.CellRect(*c, grid.ColumnIndexByFieldName("STOK_KODU")).center());
  EXPECT_EQ(list.Text("STOK_KODU") + "|" + list.Text("TEMIN_SURESI"), "C|2");
  ASSERT_TRUE(list.Fill({{"TEMIN_SURESI", 3}}));
  list.Save();
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join("\n");
  EXPECT_THAT(company.Rows("SELECT TEDARIK_SURESI FROM TBLCARISTOK WHERE STOK_KODU = 'C'"), ElementsAre("3"));
}

// Where records are kept by branch, a branch typed after the stock brings up that branch's record.
TEST_F(PlanningRecords, ABranchTypedAfterTheStockBringsUpItsRecord) {
  GV().C_Yedek7 = "H";
  GV().MerkezMi = true;
  company.Branch(2);
  company.Insert("TBLCARISTOK", {{"STOK_KODU", "B"},
                                 {"CARISTOK_KODU", "B"},
                                 {"SUBE_KODU", 2},
                                 {"TEDARIK_SURESI", 7},
                                 {"BASTAR", "1900-01-01"}});
  auto by_branch = Open(kPlanningRecords);
  ASSERT_TRUE(by_branch.Fill({{"STOK_KODU", "B"}}));
  EXPECT_EQ(by_branch.Text("TEMIN_SURESI"), "");
  ASSERT_TRUE(by_branch.Fill({{"SubeKodu", 2}}));
  EXPECT_EQ(by_branch.Text("TEMIN_SURESI"), "7");
}

// A code that finds nothing keeps the focus and names what it looked for.
TEST_F(PlanningRecords, ACodeThatFindsNothingSaysWhy) {
  const auto refused = [this](const QString& field, const QString& typed, int why) {
    EXPECT_FALSE(screen.Fill(field, typed)) << field;
    EXPECT_EQ(screen.Focused(), field);
    EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(why).replace("%s", typed))) << field;
    messages.Clear();
  };
  refused("STOK_KODU", "YOK", -95401);
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "B"}}));
  screen.Click("tsPlanlama2");
  refused("URET_GIRIS_DEPO", "99", -97431);
}

// The company's own field PLANLAYICI of the planning records, required when `required`.
void DefinePlanner(Company& company, bool required) {
  company.Execute("ALTER TABLE TBLCARISTOKEK ADD PLANLAYICI VARCHAR(30)")
      .Insert("TBLURTYENIALAN",
              {{"ALANADI", "PLANLAYICI"}, {"ALANTIPI", 1}, {"BASLIK", "Planlayıcı"}, {"COMPONENTTIP", 1}})
      .Insert("TBLURTYENIALANTABLO", {{"TABLOADI", "TBLCARISTOKEK"},
                                      {"ALANADI", "PLANLAYICI"},
                                      {"GOSTERSIRASI", 1},
                                      {"ZORUNLU", required ? "E" : "H"}});
}

class PlanningRecordFields : public CompanyTest {
 protected:
  PlanningRecordFields() {
    GV().C_Yedek6 = "H";
    GV().C_Yedek7 = "E";
    AddStock(company, "A");
    AddStock(company, "B");
  }

  QStringList Planners() const {
    return company.Rows(
        "SELECT C.STOK_KODU, E.PLANLAYICI FROM TBLCARISTOK C JOIN TBLCARISTOKEK E ON E.CARISTOK_ID = "
        "C.INCKEYNO "
        "ORDER BY C.STOK_KODU");
  }
};

TEST_F(PlanningRecordFields, AreSavedWithANewRecordUnderItsKeyAndShownWithIt) {
  DefinePlanner(company, false);
  ScreenDriver screen = Open(kPlanningRecords);
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "B"}, {"MINSIPARISMIKTARI", 12}}));
  screen.Click("tsKullanici");
  ASSERT_TRUE(screen.Fill({{"PLANLAYICI_TBLCARISTOKEK", "Elif"}}));
  screen.Save();
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join("\n");
  EXPECT_THAT(Planners(), ElementsAre("B|Elif"));

  // Found again, the record shows its field, and a change of the field alone is a change of the record.
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "B"}}));
  screen.Click("tsKullanici");
  EXPECT_EQ(screen.Text("PLANLAYICI_TBLCARISTOKEK"), "Elif");
  screen.Screenshot("planning_record_user_fields");
  ASSERT_TRUE(screen.Fill({{"PLANLAYICI_TBLCARISTOKEK", "Can"}}));
  screen.Save();
  EXPECT_THAT(Planners(), ElementsAre("B|Can"));
}

TEST_F(PlanningRecordFields, ARequiredFieldLeftEmptyRefusesTheRecord) {
  DefinePlanner(company, true);
  ScreenDriver screen = Open(kPlanningRecords);
  ASSERT_TRUE(screen.Fill({{"STOK_KODU", "B"}}));
  screen.Save();
  EXPECT_THAT(messages.Texts(), ElementsAre(GetModulMessageText(1682, 22)));
  EXPECT_EQ(company.Count("TBLCARISTOK"), 0);
}

}  // namespace
