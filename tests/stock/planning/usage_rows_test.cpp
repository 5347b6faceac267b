#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kUsageRows = 308;

// Stocks A and B, warehouses 1 and 2 of the session's branch, ABC codes A and B; A has a usage row in
// warehouse 1, and another branch has one that this screen never shows.
class UsageRows : public CompanyTest {
 protected:
  UsageRows() {
    GV().Local_Depo = true;
    const int branch = GV().Kavrel_Sube();
    AddStock(company, "A", {{"STOK_ADI", "Ambalaj A"}});
    AddStock(company, "B");
    for (int warehouse : {1, 2})
      company.Insert("TBLSTOKDP", {{"DEPO_KODU", warehouse}, {"DEPO_ISMI", "Depo"}, {"SUBE_KODU", branch}});
    for (const char* code : {"A", "B"}) company.Insert("TBLSTOKABC", {{"ABCKODU", code}});
    company.Insert("TBLSTOKMADABC", {{"STOK_KODU", "A"},
                                     {"SUBE_KODU", branch},
                                     {"DEPO_KODU", 1},
                                     {"MAD", 20},
                                     {"ASGARI_STOK", 6},
                                     {"ABC_KODU", "B"}});
    company.Insert("TBLSTOKMADABC",
                   {{"STOK_KODU", "A"}, {"SUBE_KODU", branch + 1}, {"DEPO_KODU", 1}, {"MAD", 9}});
  }

  QStringList Rows() const {
    return company.Rows(
        "SELECT STOK_KODU, SUBE_KODU - " + QString::number(GV().Kavrel_Sube()) +
        ", DEPO_KODU, MAD, ABC_KODU, ASGARI_STOK, AZAMI_STOK FROM STOK_MADABC ORDER BY SUBE_KODU, STOK_KODU, "
        "DEPO_KODU");
  }

  ScreenDriver screen = Open(kUsageRows);
};

TEST_F(UsageRows, AHandMadeRowBelongsToTheSessionBranch) {
  ASSERT_TRUE(screen.Fill({{"Kod", "B"}, {"Depo", 2}}));
  EXPECT_TRUE(screen.Fill({{"Mad", 7.5}, {"ABC", "A"}, {"Asgari", 10}, {"Azami", 40}}));
  screen.Save();
  EXPECT_EQ(screen.Get<TGrid>("MadGrid").RecordCount(), 2) << "only the session branch's rows";
  EXPECT_THAT(Rows(), ElementsAre("A|0|1|20|B|6|0", "B|0|2|7.5|A|10|40", "A|1|1|9|NULL|0|0"));
  screen.Screenshot("usage_rows");
}

TEST_F(UsageRows, TheStockAndWarehouseOfARowBringItUpForChange) {
  ASSERT_TRUE(screen.Fill({{"Kod", "A"}, {"Depo", 1}}));
  screen.Focus("Mad");
  EXPECT_EQ(screen.Text("Isim"), "Ambalaj A");
  EXPECT_EQ(screen.Number("Mad"), 20);
  EXPECT_EQ(screen.Text("ABC"), "B");
  screen.Fill("Azami", 50);
  screen.Save();
  EXPECT_THAT(Rows(), ElementsAre("A|0|1|20|B|6|50", "A|1|1|9|NULL|0|0"));
}

// Each empty or unknown code keeps the focus in its edit and says why; the fields before it take valid codes.
TEST_F(UsageRows, AnEmptyOrUnknownStockWarehouseOrCodeKeepsTheFocusAndSaysWhy) {
  const struct {
    const char* field;
    const char* value;
    QString message;
    const char* valid;
  } refusals[] = {
      {"Kod", "", GetMessageText(-97361), "B"},  {"Kod", "YOK", GetMessageText(-95401, "YOK"), "B"},
      {"Depo", "", GetMessageText(-96171), "2"}, {"Depo", "9", GetModulMessageText(3354, kStock), "2"},
      {"ABC", "", GetMessageText(-97393), "A"},  {"ABC", "Z", GetMessageText(-97394, "Z"), "A"},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(QString("%1 %2").arg(refusal.field, refusal.value).toStdString());
    messages.Clear();
    EXPECT_FALSE(screen.Fill(refusal.field, refusal.value));
    EXPECT_EQ(screen.Focused(), refusal.field);
    EXPECT_THAT(messages.Texts(), ElementsAre(refusal.message));
    EXPECT_TRUE(screen.Fill(refusal.field, refusal.valid));
  }
}

// A stock code left towards the grid is not checked: a click on a row brings it up.
TEST_F(UsageRows, AClickOnTheGridPassesAnEmptyStockCode) {
  screen.Click("MadGrid");
  EXPECT_THAT(messages, ShowedNothing());
  EXPECT_NE(screen.Focused(), "Kod");
}

// Esc closes the screen as closing its tab does: a typed row that is not saved is not thrown away unasked.
TEST_F(UsageRows, EscAsksBeforeATypedRowIsThrownAway) {
  ASSERT_TRUE(screen.Fill({{"Kod", "B"}, {"Depo", 2}, {"Mad", 7}}));
  messages.No();
  screen.Press(Qt::Key_Escape);
  EXPECT_THAT(messages, Showed(kCommon, 92902));
  ASSERT_TRUE(screen.IsOpen());
  EXPECT_EQ(screen.Number("Mad"), 7);
  messages.Yes();
  screen.Press(Qt::Key_Escape);
  EXPECT_FALSE(screen.IsOpen());
  EXPECT_EQ(Rows().size(), 2) << "nothing was stored";
}

TEST_F(UsageRows, WithoutFlexibleVariantsTheirPanelAndColumnsStayAway) {
  EXPECT_FALSE(screen.IsVisible("PnlEsnYap"));
  EXPECT_TRUE(screen.IsEnabled("Depo"));
}

}  // namespace
