/*
 * Tests the screens that define variants: features and their values, profiles, codes with their
 * lines, the change of one code into another, and the wizard that makes codes from combinations.
 * The wizard goes from stocks to the profile, the values and the combinations; the last step does
 * the storing and fills lblDurum when it is done. VariantScreens starts without features, so that
 * its tests can define them on screen or in the database, while VariantDefinitions has two
 * features and a profile ready. Parameters that a screen reads on opening are set before Open.
 */
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>

#include "controls/grids/list_grid.h"
#include "controls/selection/paged_grid.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "platform/ui/form.h"
#include "platform/ui/popup_menu.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::ElementsAre;

constexpr int kStockMovements = 18;
constexpr int kFeatures = 339;
constexpr int kWizard = 352;

class VariantScreens : public CompanyTest {
 protected:
  VariantScreens() {
    TurnOnVariants(company);
    AddStock(company, "A", {{"YAPILANDIR", "E"}});
    AddWarehouse(company, 1);
  }

  // Saves the feature on its first page, then calls it up again by its code before going to the
  // detail page, so that the values are added to the stored feature.
  static void DefineFeature(ScreenDriver& screen, const QString& code, const QStringList& values) {
    screen.Click("tsSabit");
    screen.Fill({{"dbOzKod", code}, {"OZACIK", "Özellik " + code}});
    screen.Save();
    screen.Fill("dbOzKod", code);
    screen.Click("tsDetay");
    for (const QString& value : values) {
      screen.Fill({{"dbDegKod", value}, {"DEGERACIK", value + " değeri"}});
      screen.Save();
    }
  }

  static void AddProfileLine(ScreenDriver& wizard, int position, const char* feature, bool column) {
    wizard.Fill({{"SiraNo", position}, {"OzellikKodu", feature}, {"cbSutun", column}});
    // Moving the focus away from the line stores it; there is no save button to click.
    wizard.Focus("golge_text");
  }

  // The wizard with every stock and every value taken, at its page of combinations.
  ScreenDriver OpenTheCombinations() {
    ScreenDriver wizard = Open(kWizard);
    wizard.Click("tbKayitlariGetir");
    wizard.Click("tbTumunuSec");
    wizard.Click("btnIleri");
    // Passes the profile page without a change, so the stock must have its profile before this is
    // called.
    wizard.Click("btnIleri");
    wizard.Click("tbtnTumunuSec");
    wizard.Click("btnIleri");
    return wizard;
  }
};

TEST_F(VariantScreens, DefineFeaturesAndAProfileAndMakeTheCodesOfTheirCombinations) {
  auto features = Open(kFeatures);
  DefineFeature(features, "RENK", {"K", "M"});
  DefineFeature(features, "BEDEN", {"S-1", "L"});  // a "-" in a code is no separator
  features.Close();
  EXPECT_EQ(company.Count("TBLESNOZTRA"), 4);

  auto wizard = Open(kWizard);
  wizard.Click("tbKayitlariGetir");
  wizard.Click("tbTumunuSec");
  wizard.Click("btnIleri");
  AddProfileLine(wizard, 1, "RENK", false);
  // The last argument places the sizes across the matrix, stored as E in C_YEDEK1.
  AddProfileLine(wizard, 2, "BEDEN", true);
  EXPECT_THAT(company.Rows("SELECT SIRANO, OZKOD, C_YEDEK1 FROM TBLESNYAPPROF ORDER BY SIRANO"),
              ElementsAre("1|RENK|H", "2|BEDEN|E"));
  wizard.Click("btnIleri");
  wizard.Click("tbtnTumunuSec");
  wizard.Click("btnIleri");
  // One row for each colour with the sizes as columns: two rows stand for four combinations.
  EXPECT_EQ(wizard.Get<TKavrelCxGrid>("gridYapilandirma").RecordCount(), 2);
  wizard.Click("tbTumSec");
  wizard.Click("btnIleri");
  // The codes must not be read before the status text appears, which marks the end of the wizard's
  // work.
  wizard.WaitUntil([&] { return !wizard.Text("lblDurum").isEmpty(); });

  // Joining the lines twice gives one row for each code with its colour and size side by side.
  EXPECT_THAT(company.Rows("SELECT T1.DEGERKOD, T2.DEGERKOD FROM TBLESNYAPMAS M "
                           "JOIN TBLESNYAPTRA T1 ON T1.YAPKOD = M.YAPKOD AND T1.OZKOD = 'RENK' "
                           "JOIN TBLESNYAPTRA T2 ON T2.YAPKOD = M.YAPKOD AND T2.OZKOD = 'BEDEN' "
                           "WHERE M.YPLNDRSTOKKOD = 'A' ORDER BY 1, 2"),
              ElementsAre("K|L", "K|S-1", "M|L", "M|S-1"));
  // Each of the four codes also gets its link to the stock.
  EXPECT_EQ(company.Count("TBLESNSTMAS", "STOKKODU = 'A'"), 4);
  wizard.Close();

  // The test does not know which codes the wizard has made, so they are looked up by their values.
  const auto code = [&](const char* colour, const char* size) {
    return company.Text(QString("SELECT T1.YAPKOD FROM TBLESNYAPTRA T1 JOIN TBLESNYAPTRA T2 ON T2.YAPKOD = "
                                "T1.YAPKOD WHERE T1.DEGERKOD = '%1' AND T2.DEGERKOD = '%2'")
                            .arg(colour, size));
  };
  auto movements = Open(kStockMovements);
  movements.Fill("STOK_KODU", "A");
  for (const auto& [variant, quantity] : {std::pair{code("K", "S-1"), 6.0}, {code("M", "L"), 4.0}}) {
    movements.Fill(
        {{"STHAR_GCKOD", "G"}, {"DEPO_KODU", 1}, {"sthar_gcmik", quantity}, {"dbeYapKod", variant}});
    movements.Save();
  }
  EXPECT_EQ(Balance(company, "A", 1, code("K", "S-1")), 6);
  EXPECT_EQ(Balance(company, "A", 1, code("M", "L")), 4);
  // The receipts of 6 and 4 under two variants add up to the stock's balance in the warehouse.
  EXPECT_EQ(Balance(company, "A", 1), 10);
}

TEST_F(VariantScreens, RefusesASecondDefaultValueAndDeletingAFeatureThatAProfileUses) {
  AddFeature(company, "RENK", {"K", "M"});
  // K is made the default directly in the table, so that marking M on screen below is the second
  // one.
  company.Update("TBLESNOZTRA", {{"ONDEGERMI", "E"}}, "DEGERKOD = 'K'");
  AddProfile(company, "A", {"RENK"});

  auto screen = Open(kFeatures);
  screen.Fill("dbOzKod", "RENK");
  // Answers the question before deleting; the refusal then comes from the profile that uses the
  // feature.
  messages.Yes();
  screen.Delete();
  EXPECT_THAT(messages, Showed(4, 3392));
  screen.Click("tsDetay");
  screen.Fill({{"dbDegKod", "M"}, {"ONDEGERMI", true}});
  screen.Save();
  EXPECT_THAT(messages, Showed(4, 2462));
  // Both attempts leave the tables as they were, with one default value and the feature still
  // there.
  EXPECT_EQ(company.Count("TBLESNOZTRA", "ONDEGERMI = 'E'"), 1);
  EXPECT_EQ(company.Count("TBLESNOZMAS"), 1);
}

}  // namespace

namespace {

constexpr int kProfile = 340;
constexpr int kDefinitions = 341;
constexpr int kCodeChange = 344;

// BEDEN is defined but kept out of the profile of A, so a test can add it as a new line.
class VariantDefinitions : public CompanyTest {
 protected:
  VariantDefinitions() {
    TurnOnVariants(company);
    AddStock(company, "A");
    AddWarehouse(company, 1);
    AddFeature(company, "RENK", {"K", "M"});
    AddFeature(company, "BEDEN", {"S", "L"});
    AddProfile(company, "A", {"RENK"});
  }
};

TEST_F(VariantDefinitions, AProfileHoldsAFeatureOnce) {
  company.ProgramParameter("STOK", "URUN_YAPILANDIRMA_ESKI", "E");
  auto screen = Open(kProfile);
  // An unknown stock is refused by its field at once, with a message that names the code typed.
  EXPECT_FALSE(screen.Fill("edtStokKodu", "YOK"));
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-95401).replace("%s", "YOK"))) << "says why";
  messages.Clear();
  screen.Fill("edtStokKodu", "A");
  screen.Fill({{"dbnumSirano", 2}, {"OZKOD", "BEDEN"}});
  screen.Save();
  // RENK already stands at position 1, so this third line would hold it twice and is refused.
  screen.Fill({{"dbnumSirano", 3}, {"OZKOD", "RENK"}});
  screen.Save();
  EXPECT_THAT(messages, Showed(4, 2461));
  EXPECT_THAT(company.Rows("SELECT SIRANO, OZKOD FROM TBLESNYAPPROF ORDER BY SIRANO"),
              ElementsAre("1|RENK", "2|BEDEN"));

  // An unknown feature may be left; the save refuses it.
  EXPECT_TRUE(screen.Fill({{"dbnumSirano", 4}, {"OZKOD", "YOK"}}));
  screen.Save();
  // The refused save puts the focus on the field that has to be corrected.
  EXPECT_EQ(screen.Focused(), "OZKOD");
  EXPECT_EQ(company.Count("TBLESNYAPPROF"), 2);
}

TEST_F(VariantDefinitions, KeepCodesWithTheirLinesAndStockLinks) {
  // A code without a stock or lines; further down the screen refuses to delete it.
  AddVariantCode(company, "999999999999999", "", {});
  auto screen = Open(kDefinitions);
  // Where the company keeps its change log, the link row is logged as the code is.
  GV().Log_Tutulacak = true;
  QString link;
  // Keeps the text of the last statement that inserts a stock link, whatever the case of its
  // letters.
  company.ObserveSql([&](const QString& sql) {
    if (sql.contains("INSERT INTO TBLESNSTMAS", Qt::CaseInsensitive)) link = sql;
  });
  screen.Fill({{"dbYapKod", "A9"}, {"YAPACIK", "Kırmızı"}, {"dbStokKod", "A"}});
  screen.Save();
  EXPECT_THAT(link.toStdString(), testing::HasSubstr("<Log><![CDATA[E]]></Log>"));
  // The observer holds a reference to the local link, while company belongs to the fixture and
  // outlives it, so the observer is removed once the text is checked.
  company.ObserveSql({});
  // No dates were typed, and the code is stored with its start and end dates equal.
  EXPECT_THAT(
      company.Rows("SELECT YPLNDRSTOKKOD FROM TBLESNYAPMAS WHERE YAPKOD = 'A9' AND GECBASTAR = GECBITTAR"),
      ElementsAre("A"));
  EXPECT_EQ(company.Count("TBLESNSTMAS", "STOKKODU = 'A' AND YAPKOD = 'A9'"), 1);

  screen.Fill("dbYapKod", "A9");
  screen.Click("tsDetay");
  // X is not a value of RENK, so the line is refused. The feature stays on screen, and only the
  // value has to be typed again below.
  screen.Fill({{"dbOzKod", "RENK"}, {"dbDegerKod", "X"}});
  screen.Save();
  EXPECT_EQ(company.Count("TBLESNYAPTRA"), 0);
  screen.Fill("dbDegerKod", "K");
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT OZKOD, DEGERKOD FROM TBLESNYAPTRA WHERE YAPKOD = 'A9'"),
              ElementsAre("RENK|K"));

  screen.Click("tsSabit");
  screen.Fill("dbYapKod", "999999999999999");
  messages.Yes();
  screen.Delete();
  EXPECT_THAT(messages, Showed(4, 2194));
  // The refused deletion leaves both codes, this one and A9.
  EXPECT_EQ(company.Count("TBLESNYAPMAS"), 2);

  // Deleting a code takes its lines and its link to the stock with it.
  screen.Fill("dbYapKod", "A9");
  messages.Yes();
  screen.Delete();
  EXPECT_EQ(company.Count("TBLESNYAPMAS", "YAPKOD = 'A9'"), 0);
  EXPECT_EQ(company.Count("TBLESNYAPTRA", "YAPKOD = 'A9'"), 0);
  EXPECT_EQ(company.Count("TBLESNSTMAS", "YAPKOD = 'A9'"), 0);
}

TEST_F(VariantDefinitions, TheListIsThePlainGridWhereItIsToBeQuick) {
  AddVariantCode(company, "A1", "A", {{"RENK", "K"}});
  auto screen = Open(kDefinitions);
  EXPECT_EQ(screen.Form<TForm>().Caption(), GetMessageText(16991));
  EXPECT_TRUE(screen.IsVisible("xgSabit"));
  screen.Close();
  // The screen picks its grid when it opens, so the first one is closed and a second opened after
  // the parameter is set.
  company.ProgramParameter("GRID", "PERFORMANS", "4_341");
  auto quick = Open(kDefinitions);
  // The quick grid must also be connected to a query, not merely be there.
  EXPECT_TRUE(quick.Get<TKavrelGrid>("xgSabitPerformans").SourceQuery());
}

TEST_F(VariantDefinitions, SavesTheCompanysOwnFieldsOfACode) {
  // Adds a column to the table of extra fields and describes it in the two definition tables. The
  // screen builds its field from these, so this has to come before Open.
  company.Execute("ALTER TABLE TBLESNYAPMASEK ADD KUMAS VARCHAR(30)")
      .Insert("TBLURTYENIALAN",
              {{"ALANADI", "KUMAS"}, {"ALANTIPI", 1}, {"BASLIK", "Kumaş"}, {"COMPONENTTIP", 1}})
      .Insert("TBLURTYENIALANTABLO",
              {{"TABLOADI", "TBLESNYAPMASEK"}, {"ALANADI", "KUMAS"}, {"GOSTERSIRASI", 1}});
  auto screen = Open(kDefinitions);
  screen.Fill({{"dbYapKod", "A9"}, {"YAPACIK", "Kırmızı"}});
  screen.Save();
  // Called up again after the save, so that the extra field is written for the stored code.
  screen.Fill("dbYapKod", "A9");
  screen.Click("tsEkBilgiler");
  // The control is named after the column and its table.
  screen.Fill("KUMAS_TBLESNYAPMASEK", "Pamuk");
  // Leaving the field stores it, again without a save.
  screen.Focus("ekGolgeText");
  EXPECT_THAT(
      company.Rows("SELECT M.YAPACIK, E.KUMAS FROM TBLESNYAPMAS M JOIN TBLESNYAPMASEK E ON E.YAPKODEK = "
                   "M.YAPKOD"),
      ElementsAre("Kırmızı|Pamuk"));
}

TEST_F(VariantDefinitions, ChangesACodeOnlyAfterEveryYes) {
  AddVariantCode(company, "A1", "A", {{"RENK", "K"}});
  AddVariantCode(company, "A2", "A", {{"RENK", "M"}});
  AddReceipt(company, "A", 1, 3, {{"YAPKOD", "A1"}});

  // Runs the code change from A1 to A2. The handler may hold references, as it is used within
  // RunProgram.
  const auto change = [&](bool delete_old) {
    ExpectDialog([&](ScreenDriver& dialog) {
      dialog.Fill({{"NEEskiYapKod", "A1"}, {"NEYeniYapKod", "A2"}, {"Sil_CB", delete_old}});
      dialog.Click("tamambtn");
      // After a refusal the dialog is still open and has to be cancelled, or RunProgram would not
      // come back.
      if (dialog.IsOpen()) dialog.Click("iptalbtn");
    });
    company.RunProgram(kCodeChange);
  };
  messages.Yes().Yes().No();  // the shared feature, the change, and the deletion
  change(true);
  EXPECT_THAT(company.Rows("SELECT YAPKOD, OZKOD FROM TBLESNYAPTRA ORDER BY YAPKOD"),
              ElementsAre("A1|RENK", "A2|RENK"));
  // A No to the last question undoes nothing half way: the earlier two answers were Yes, yet the 3
  // are still booked under A1.
  EXPECT_EQ(Balance(company, "A", 1, "A1"), 3);

  // Without the deletion there are only two questions.
  messages.Yes().Yes();
  change(false);
  EXPECT_EQ(Balance(company, "A", 1, "A2"), 3);
  // The lines of A1 are gone after the change, but its main row stays, since deleting it was not
  // asked for.
  EXPECT_EQ(company.Count("TBLESNYAPTRA", "YAPKOD = 'A1'"), 0);
  EXPECT_EQ(company.Count("TBLESNYAPMAS", "YAPKOD = 'A1'"), 1);
}

}  // namespace

namespace {

// A stored code is found whatever the case of its lines; in the matrix a cell names its code, and the grid's
// menu offers the row and column entries. What the user unticks stays unticked when the rows are sorted.
TEST_F(VariantScreens, TheWizardsCombinationsShowTheirStoredCodes) {
  AddFeature(company, "RENK", {"K", "M"});
  AddFeature(company, "BEDEN", {"S", "L"});
  // The last argument names the feature that runs across the matrix, here the sizes.
  AddProfile(company, "A", {"RENK", "BEDEN"}, "BEDEN");
  AddVariantCode(company, "A1", "A", {{"renk", "k"}, {"beden", "s"}});
  auto wizard = OpenTheCombinations();
  auto& combinations = wizard.Get<TKavrelCxGrid>("gridYapilandirma");
  // Finds an entry of the grid's menu by its object name. It gives null when there is none, so the
  // test asserts on it before use.
  const auto menu_item = [&](const char* name) {
    for (QAction* action : combinations.PopupMenu().actions())
      if (action->objectName() == name) return action;
    return static_cast<QAction*>(nullptr);
  };
  // The matrix: colours down, sizes across (L, S).
  ASSERT_EQ(combinations.RecordCount(), 2);
  // Row 0 is colour K and column 3 is size S, after L. The cell starts ticked because A1 is stored
  // for it.
  EXPECT_TRUE(combinations.Value(0, 3).toBool());
  auto* table = combinations.findChild<QTableView*>();
  ASSERT_NE(table, nullptr);
  // The tooltip event goes straight to the table's viewport, so the position must be the middle of
  // the visible cell; RowOf turns the record into its row in the view.
  const QPoint cell = table->visualRect(table->model()->index(combinations.RowOf(0), 3)).center();
  QHelpEvent hover(QEvent::ToolTip, cell, table->viewport()->mapToGlobal(cell));
  QApplication::sendEvent(table->viewport(), &hover);
  EXPECT_THAT(QToolTip::text().toStdString(), testing::HasSubstr("A1"));
  ASSERT_NE(menu_item("mnSatirSec"), nullptr);
  // OnPopup sets which entries are visible for the current view, and calling it directly spares
  // opening the menu.
  combinations.PopupMenu().OnPopup();
  EXPECT_TRUE(menu_item("mnSatirSec")->isVisible());

  // Switches from the matrix to the list, with one record for each of the four combinations. K and
  // S is record 1, after K and L.
  ASSERT_TRUE(wizard.Fill("rgGorunum", 0));
  ASSERT_EQ(combinations.RecordCount(), 4);
  EXPECT_TRUE(combinations.Value(1, 0).toBool());
  EXPECT_EQ(combinations.Value(1, 2).toString(), "A1");
  combinations.PopupMenu().OnPopup();
  // Choosing a whole row makes sense only in the matrix, so the entry is hidden in the list.
  EXPECT_FALSE(menu_item("mnSatirSec")->isVisible());
  combinations.SetValue(1, 0, false);
  combinations.SortBy({{3, true}});
  EXPECT_FALSE(combinations.Value(1, 0).toBool()) << "sorting keeps what the user unticked";
}

// The numbering skips the numbers that codes typed by hand have taken, so the wizard is not stopped by them.
TEST_F(VariantScreens, TheWizardDrawsCodesPastTheOnesTypedByHand) {
  AddVariantNumbering(company);
  AddFeature(company, "RENK", {"K", "M", "S"});
  AddProfile(company, "A", {"RENK"});
  AddStock(company, "B");
  // V001 belongs to A and V002 to another stock, yet both numbers count as taken. K keeps V001,
  // and the new codes for M and S become V003 and V004.
  AddVariantCode(company, "V001", "A", {{"RENK", "K"}});
  AddVariantCode(company, "V002", "B", {{"RENK", "M"}});
  auto wizard = OpenTheCombinations();
  wizard.Click("tbTumSec");
  wizard.Click("btnIleri");
  wizard.WaitUntil([&] { return !wizard.Text("lblDurum").isEmpty(); });
  // An empty message list shows that the wizard ran through; on failure the texts are printed.
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join('\n').toStdString();
  EXPECT_THAT(company.Rows("SELECT M.YAPKOD, T.DEGERKOD FROM TBLESNYAPMAS M JOIN TBLESNYAPTRA T "
                           "ON T.YAPKOD = M.YAPKOD WHERE M.YPLNDRSTOKKOD = 'A' ORDER BY 1"),
              ElementsAre("V001|K", "V003|M", "V004|S"));
}

// A combination with a stored code that the user unticks loses its code and the code's link to the stock.
TEST_F(VariantScreens, TheWizardDeletesTheCodeOfAnUntickedCombination) {
  AddFeature(company, "RENK", {"K", "M"});
  AddProfile(company, "A", {"RENK"});
  AddVariantCode(company, "V1", "A", {{"RENK", "K"}});
  // Stores the link to the stock, so that the last check has a row that must disappear.
  company.Insert("TBLESNSTMAS", {{"STOKKODU", "A"}, {"YAPKOD", "V1"}});
  auto wizard = OpenTheCombinations();
  auto& combinations = wizard.Get<TKavrelCxGrid>("gridYapilandirma");
  ASSERT_EQ(combinations.RecordCount(), 2);
  // The row is searched by its code, so the test does not depend on the order of the list. The -1
  // for not found is caught by the assertion before it is used as an index.
  int stored = -1;
  for (int row = 0; row < combinations.RecordCount(); ++row)
    if (combinations.Value(row, 2).toString() == "V1") stored = row;
  ASSERT_GE(stored, 0);
  EXPECT_TRUE(combinations.Value(stored, 0).toBool());
  // M stays unticked too, so the last step has one code to delete and none to make.
  combinations.SetValue(stored, 0, false);
  wizard.Click("btnIleri");
  wizard.WaitUntil([&] { return !wizard.Text("lblDurum").isEmpty(); });
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join('\n').toStdString();
  EXPECT_EQ(company.Count("TBLESNYAPMAS", "YAPKOD = 'V1'"), 0);
  EXPECT_EQ(company.Count("TBLESNSTMAS", "YAPKOD = 'V1'"), 0);
}

// The values are grouped by feature; with the details a feature and a value show their descriptions, without
// them their codes alone.
TEST_F(VariantScreens, TheWizardShowsFeaturesAndValuesWithOrWithoutTheirDetails) {
  AddFeature(company, "RENK", {"K", "M"});
  AddFeature(company, "BEDEN", {"S"});
  AddProfile(company, "A", {"RENK", "BEDEN"});
  struct Case {
    bool without_details;
    const char* feature;
    const char* value;
  };
  // The case with details must come first, as the parameter set for the second case is not taken
  // back. The second round also finds the codes that the first one stored.
  for (const Case& test : {Case{false, "RENK-Özellik RENK", "K-K value"}, Case{true, "RENK", "K"}}) {
    SCOPED_TRACE(test.feature);
    if (test.without_details) company.ProgramParameter("STOK", "YAPKOD_SIHIRBAZ_OZELLIKDETAYYOK", "E");
    auto wizard = Open(kWizard);
    EXPECT_TRUE(wizard.Get<TKavrelCxGrid>("gridStoklar").GroupBoxShown());
    wizard.Click("tbKayitlariGetir");
    wizard.Click("tbTumunuSec");
    wizard.Click("btnIleri");
    wizard.Click("btnIleri");
    const auto& values = wizard.Get<TKavrelCxGrid>("gridDegerler");
    // The values are grouped by column 1, the feature, which is then hidden as a column because
    // the group rows show it.
    EXPECT_THAT(values.Arrangement().groups, ElementsAre(1));
    EXPECT_FALSE(values.ColumnAt(1).ColVisible);
    // Two group rows for RENK and BEDEN plus the values K, M and S make five.
    EXPECT_EQ(values.ViewRowCount(), 5) << "two groups, open, and their three values";
    EXPECT_EQ(values.Value(0, 1).toString(), test.feature);
    wizard.Click("tbtnTumunuSec");
    wizard.Click("btnIleri");
    const auto& combinations = wizard.Get<TKavrelCxGrid>("gridYapilandirma");
    ASSERT_EQ(combinations.RecordCount(), 2);
    // Column 3 holds the colour of the combination, with or without its description.
    EXPECT_EQ(combinations.Value(0, 3).toString(), test.value);
    wizard.Click("tbTumSec");
    wizard.Click("btnIleri");
    wizard.WaitUntil([&] { return !wizard.Text("lblDurum").isEmpty(); });
    // Closed so that the next round opens a new wizard, which reads the changed parameter.
    wizard.Close();
  }
  // Both rounds must leave plain value codes: a text such as "K-K value" stored in a line would
  // show up here as a further row.
  EXPECT_THAT(
      company.Rows("SELECT DISTINCT T.DEGERKOD FROM TBLESNYAPTRA T WHERE T.OZKOD = 'RENK' ORDER BY 1"),
      ElementsAre("K", "M"))
      << "the codes are stored without their descriptions";
}

}  // namespace
