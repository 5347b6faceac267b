#include <QTreeWidget>

#include "controls/grids/list_grid.h"
#include "core/baselib/messages.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

constexpr int kProfileAndCodes = 338;

class ProfileAndCodes : public CompanyTest {
 protected:
  ProfileAndCodes() {
    TurnOnVariants(company);
    company.ProgramParameter("STOK", "URUN_PROFIL_ESKI", "E");
    AddStock(company, "A");
    AddFeature(company, "RENK", {"K", "M", "Y"});
    AddFeature(company, "KOL", {"U", "K"});
    AddFeature(company, "BEDEN", {"S", "M", "L", "X"});
    AddProfile(company, "A", {"RENK", "KOL", "BEDEN"}, "BEDEN");
  }

  static void TickAll(ScreenDriver& screen) {
    QTreeWidgetItem* root = screen.Get<QTreeWidget>("tvOzellik").topLevelItem(0);
    for (int f = 0; f < root->childCount(); ++f)
      for (int v = 0; v < root->child(f)->childCount(); ++v)
        root->child(f)->child(v)->setCheckState(0, f == 0 && v == 2 ? Qt::Unchecked : Qt::Checked);
  }
};

TEST_F(ProfileAndCodes, LaysOutTheTickedValuesAndMakesACodeForACell) {
  auto screen = Open(kProfileAndCodes);
  screen.Fill("StokKodu", "A");
  screen.Click("tsOzellik");
  TickAll(screen);
  screen.Click("tsYapKod");
  auto& matrix = screen.Get<TKavrelCxGrid>("ncYapKod");
  EXPECT_EQ(matrix.RecordCount(), 4);      // two colours and two sleeves
  EXPECT_EQ(matrix.ColumnCount(), 3 + 4);  // the number, two features and four sizes

  matrix.FocusRecord(1);
  matrix.FocusColumn(3);
  screen.Focus("ncYapKod");
  screen.Press(Qt::Key_Left);
  EXPECT_EQ(matrix.FocusedColumn(), 3);  // the features' cells cannot be chosen
  matrix.FocusColumn(4);
  matrix.OnDblClick();
  const QString code = matrix.Value(1, 4).toString();
  ASSERT_FALSE(code.isEmpty());
  EXPECT_THAT(
      company.Rows("SELECT OZKOD, DEGERKOD FROM TBLESNYAPTRA WHERE YAPKOD = '" + code + "' ORDER BY 1"),
      testing::ElementsAre("BEDEN|M", "KOL|U", "RENK|K"));

  // A second double-click takes the code away again, with its lines.
  matrix.OnDblClick();
  EXPECT_EQ(matrix.Value(1, 4).toString(), "");
  EXPECT_EQ(company.Count("TBLESNYAPMAS", "YAPKOD = '" + code + "'"), 0);
  EXPECT_EQ(company.Count("TBLESNYAPTRA", "YAPKOD = '" + code + "'"), 0);
}

// The work tables are filled and the codes made in one go: a failure leaves them as another user's run left
// them.
TEST_F(ProfileAndCodes, AFailedAutomaticRunLeavesTheWorkTablesAsTheyWere) {
  company.ProgramParameter("STOK", "OTOYAPKOD", "E");
  company.Insert("TBLKISIT", {{"OZKOD", "RENK"}, {"DEGERKOD", "Y"}});
  auto screen = Open(kProfileAndCodes);
  screen.Fill("StokKodu", "A");
  screen.Click("tsOzellik");
  TickAll(screen);
  company.FailSql("ESNKOD");
  messages.AllowErrors();
  screen.Click("btnOtoOlus");
  EXPECT_THAT(messages, testing::Not(ShowedNothing()));
  EXPECT_EQ(company.Rows("SELECT OZKOD, DEGERKOD FROM TBLKISIT"), QStringList{"RENK|Y"});
}

// The automatic run gives each ticked combination without a code one of its own, drawn by the numbering, and
// lists the new ones; a combination that has a code keeps it.
TEST_F(ProfileAndCodes, TheAutomaticRunCodesEachCombinationThatHasNone) {
  company.ProgramParameter("STOK", "OTOYAPKOD", "E");
  AddVariantNumbering(company, 5);
  AddVariantCode(company, "E1", "A", {{"RENK", "K"}, {"KOL", "U"}, {"BEDEN", "S"}});
  auto screen = Open(kProfileAndCodes);
  screen.Fill("StokKodu", "A");
  screen.Click("tsOzellik");
  TickAll(screen);
  screen.Click("btnOtoOlus");
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join('\n').toStdString();
  EXPECT_THAT(
      company.Rows("SELECT MIN(YAPKOD), MAX(YAPKOD), COUNT(*) FROM TBLESNYAPMAS WHERE YAPKOD LIKE 'V%' "
                   "AND YPLNDRSTOKKOD = 'A'"),
      testing::ElementsAre("V0001|V0015|15"));
  EXPECT_EQ(company.Count("TBLESNYAPTRA", "YAPKOD LIKE 'V%'"), 45);
  EXPECT_EQ(company.Count("TBLESNYAPTRA", "YAPKOD = 'E1'"), 3);
  EXPECT_EQ(company.Count("TYAPMAS"), 15);
  EXPECT_EQ(company.Int("SELECT SONNUMARA FROM TBLESNYAPNUM"), 16);
}

TEST_F(ProfileAndCodes, RefusesASecondColumnFeature) {
  auto screen = Open(kProfileAndCodes);
  EXPECT_FALSE(screen.Fill("StokKodu", "YOK"));
  EXPECT_THAT(messages.Texts(), testing::ElementsAre(GetMessageText(-97996).replace("%s", "YOK")))
      << "a stock that cannot be taken says why";
  messages.Clear();
  screen.Fill("StokKodu", "A");
  screen.Fill({{"SiraNo", 1}, {"cbSutun", true}});
  screen.Save();
  EXPECT_THAT(messages, Showed(4, 2234));
  EXPECT_EQ(company.Count("TBLESNYAPPROF", "C_YEDEK1 = 'E'"), 1);
}

}  // namespace
