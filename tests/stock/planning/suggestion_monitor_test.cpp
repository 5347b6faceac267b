/*
 * Drives two planning screens against a test company: one lists, corrects and adds replenishment
 * suggestions, the other edits the parameter row. Rows are written straight into the TBL tables,
 * the screen is worked through the names of its controls, and the outcome is read back by SQL
 * through REPLANISH and REPPARAM. What a test compares is therefore what was stored, not what the
 * screen shows. Refusals are checked through the recorded messages, which a test clears before it
 * provokes the next one.
 */
#include "controls/edits/label.h"
#include "controls/grids/grid.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "platform/ui/containers.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kMonitor = 310;
constexpr int kParameters = 313;

// Suggestions of today for MAL-01 and MAL-02 from supplier S01, of MAL-03 from S02, and one of yesterday.
class SuggestionMonitor : public CompanyTest {
 protected:
  SuggestionMonitor() {
    GV().Local_Depo = true;
    for (const char* stock : {"MAL-01", "MAL-02", "MAL-03"}) AddStock(company, stock);
    // Only warehouse 1 exists for the session's branch, so a typed 7 is refused later on. The
    // suggestions themselves stand on warehouse 0, which has no row here.
    company.Insert("TBLSTOKDP", {{"DEPO_KODU", 1}, {"DEPO_ISMI", "Depo"}, {"SUBE_KODU", GV().Kavrel_Sube()}});
    for (const char* account : {"S01", "S02"})
      company.Insert("TBLCASABIT", {{"CARI_KOD", account}, {"CARI_ISIM", QString("Satıcı ") + account}});
    Suggest("MAL-01", "S01", 9, Today());
    Suggest("MAL-02", "S01", 4, Today());
    Suggest("MAL-03", "S02", 7, Today());
    Suggest("MAL-01", "S01", 3, Today() - 1);
  }

  // Writes one quantity to both KAVREL_MIK and SIP_MIK, so that a difference between the two in
  // Rows() shows which of them a screen changed: 4|4 turns into 4|0 when only the order is
  // corrected.
  void Suggest(const char* stock, const char* supplier, double quantity, TDateTime day) {
    company.Insert("TBLREPLANISH", {{"TARIH", FormatDateTime("yyyy-mm-dd", day)},
                                    {"SUBE_KODU", GV().Kavrel_Sube()},
                                    {"DEPO_KODU", 0},
                                    {"SATICI_KODU", supplier},
                                    {"STOK_KODU", stock},
                                    {"KAVREL_MIK", quantity},
                                    {"SIP_MIK", quantity}});
  }

  // Reads from today on, which leaves out yesterday's 3 of MAL-01. The ordering by stock and
  // supplier fixes the sequence that ElementsAre compares.
  QStringList Rows() const {
    return company.Rows(
        "SELECT STOK_KODU, SATICI_KODU, DEPO_KODU, KAVREL_MIK, SIP_MIK FROM REPLANISH WHERE TARIH >= " +
        SqlDateText() + " ORDER BY STOK_KODU, SATICI_KODU");
  }
  // Has to keep the day format that Suggest() writes, or the comparison with TARIH would no longer
  // separate today from yesterday.
  static QString SqlDateText() { return "'" + FormatDateTime("yyyy-mm-dd", Today()) + "'"; }

  // Opened by a member initializer, so before the constructor's body sets Local_Depo and inserts
  // the rows. The tests depend on the list being read later, when its page is shown.
  ScreenDriver screen = Open(kMonitor);
};

TEST_F(SuggestionMonitor, ListsTheDaysSuggestionsWithinTheRanges) {
  screen.Click("TabSheet2");
  // Three of the four inserted rows, as yesterday's does not count.
  EXPECT_EQ(screen.Get<TGrid>("RepGrid").RecordCount(), 3);
  screen.Click("RepSipSheet1");
  // The same supplier at both ends is a range of one: it keeps MAL-01 and MAL-02 and drops MAL-03
  // of S02.
  ASSERT_TRUE(screen.Fill({{"SatK__1", "S01"}, {"SatK__2", "S01"}}));
  screen.Click("TabSheet2");
  EXPECT_EQ(screen.Get<TGrid>("RepGrid").RecordCount(), 2);
  screen.Screenshot("suggestion_monitor");
}

// The last range leads on to the list, and each range's caption opens the program that keeps its codes.
TEST_F(SuggestionMonitor, TheLastRangeLeadsToTheListAndTheCaptionsToTheirPrograms) {
  ASSERT_TRUE(screen.Focus("Fiyat__2"));
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Get<TPageControl>("PageControl1").ActivePageIndex(), 1);
  EXPECT_EQ(screen.Get<TGrid>("RepGrid").RecordCount(), 3);
  for (const char* label : {"Skod_L", "SatK_L", "Grup_L", "Kod1_L", "Kod2_L", "Fiyat_L"})
    EXPECT_TRUE(screen.Get<TKavLabel>(label).KavFormLinkEnabled) << label;
}

TEST_F(SuggestionMonitor, TheKeyOfASuggestionBringsItUpForCorrection) {
  screen.Click("TabSheet2");
  // Stock, warehouse and supplier together form the key. Once the three are filled the stored row
  // is loaded, which the 4 in KavrelMik proves.
  ASSERT_TRUE(screen.Fill({{"Kod", "MAL-02"}, {"Depo", 0}, {"SatKod", "S01"}}));
  EXPECT_EQ(screen.Number("KavrelMik"), 4);
  ASSERT_TRUE(screen.Fill("Sipmik", 0));
  screen.Save();
  EXPECT_THAT(Rows(), ElementsAre("MAL-01|S01|0|9|9", "MAL-02|S01|0|4|0", "MAL-03|S02|0|7|7"));
}

TEST_F(SuggestionMonitor, AddsASuggestionByHandButOnlyForAStockThatExists) {
  screen.Click("TabSheet2");
  // MAL-03 has a row from S02 in warehouse 0 only, so this key is new. It is stored with a
  // KAVREL_MIK of 0, since nothing but the order quantity was typed.
  ASSERT_TRUE(screen.Fill({{"Kod", "MAL-03"}, {"Depo", 1}, {"SatKod", "S01"}, {"Sipmik", 5}}));
  screen.Save();
  EXPECT_THAT(Rows(),
              ElementsAre("MAL-01|S01|0|9|9", "MAL-02|S01|0|4|4", "MAL-03|S01|1|0|5", "MAL-03|S02|0|7|7"));
  EXPECT_FALSE(screen.Fill({{"Depo", 7}})) << "no such warehouse";
  // The fields accept the unknown stock and Fill succeeds; it is the save that stores nothing, so
  // the four rows stay four.
  ASSERT_TRUE(screen.Fill({{"Depo", 1}, {"SatKod", "S02"}, {"Kod", "YOK"}, {"Sipmik", 2}}));
  screen.Save();
  EXPECT_EQ(Rows().size(), 4) << "an unknown stock is not saved";
}

// An entry field that keeps the focus says why.
TEST_F(SuggestionMonitor, AFieldThatKeepsTheFocusSaysWhy) {
  screen.Click("TabSheet2");
  struct Case {
    const char* field;
    const char* typed;
    int module;
    int message;
  };
  // An empty warehouse and one that does not exist give different messages, and so do the two
  // supplier cases.
  for (const Case& wrong : {Case{"Depo", "", kCommon, 96171}, Case{"Depo", "7", 4, 3354},
                            Case{"SatKod", "YOK", kCommon, 98923}, Case{"SatKod", "", kCommon, 97367}}) {
    SCOPED_TRACE(std::string(wrong.field) + "=" + wrong.typed);
    // Without this the message of the case before would still be there to match.
    messages.Clear();
    EXPECT_FALSE(screen.Fill(wrong.field, wrong.typed));
    EXPECT_THAT(messages, Showed(wrong.module, wrong.message));
    // A valid value lets the focus leave the field, so that the next case starts from a field that
    // is free again.
    ASSERT_TRUE(screen.Fill(wrong.field, QString(wrong.field) == "Depo" ? "1" : "S01"));
  }
}

// With projects, a project that does not exist keeps the focus; no project is a suggestion of none.
TEST_F(SuggestionMonitor, AnEmptyProjectPassesAndAnUnknownOneIsRefused) {
  // The fixture's own screen was opened before this was set, hence a second screen that opens with
  // projects on.
  Session().Proje_Uygulamasi = true;
  auto with_projects = Open(kMonitor);
  with_projects.Click("TabSheet2");
  EXPECT_FALSE(with_projects.Fill("Proje", "YOK"));
  EXPECT_FALSE(messages.Empty());
  messages.Clear();
  EXPECT_TRUE(with_projects.Fill("Proje", ""));
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join('\n').toStdString();
}

class SuggestionParameters : public CompanyTest {
 protected:
  // The one parameter row; a test changes some of its columns and checks that the rest keep their
  // values.
  SuggestionParameters() {
    company.Insert("TBLREPPARAM", {{"FIYAT", 0}, {"BOLEN", 3}, {"HES_GERI_GUN", 90}});
  }
};

// The captions count from one and the column from zero: a stored 0 shows as the entry "1-", and
// choosing the entry "4-" stores 3. HES_GERI_GUN is not touched and must come back as 90.
TEST_F(SuggestionParameters, KeepThePriceBasisAsItsPlaceInTheList) {
  ScreenDriver screen = Open(kParameters);
  EXPECT_EQ(screen.Text("Fiyat"), "1-Satış Fiyatı");
  ASSERT_TRUE(screen.Fill({{"Fiyat", "4-Satış Fiyat1"}, {"Bolen", 2}}));
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT FIYAT, BOLEN, HES_GERI_GUN FROM REPPARAM"), ElementsAre("3|2|90"));
}

}  // namespace
