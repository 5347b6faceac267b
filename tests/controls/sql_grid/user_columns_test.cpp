/*
 * Checks the grid that fills itself from an SQL statement, above all the columns that users add to
 * it with queries of their own. A stored column is looked up by the form and grid it belongs to,
 * tested for being read-only, and then woven into the grid's statement. Functions that take a
 * statement apart are tested alone, and the form below shows the result on a real list. Further
 * tests cover loading and its failures, detail rows, typed cells, the popup menu and a report's
 * column description.
 */
#include <QScopedValueRollback>
#include <QTableView>

#include "controls/grids/grid_nodes.h"
#include "controls/grids/sql_grid.h"
#include "controls/shared/report_column_schema.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/select_text.h"
#include "module/entry_points.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/form.h"
#include "platform/ui/popup_menu.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/sql_log.h"

// A form with one list that loads as soon as it is built, so columns and settings stored
// beforehand apply to it. Its class name and the name of its grid form the key
// TShelvesForm.Raflar, under which StoreColumn files a column. Renaming either one here means
// changing it there.
class TShelvesForm : public TForm {
 public:
  TShelvesForm() {
    SetContent(SqlGrid({{"KOD", "Kod"}, {"AD", "Ad"}}).Name("Raflar").As(grid));
    grid->ShowDataLoadMenu = true;
    // The lock hint, the literal in small letters and the ORDER BY must all be handled when
    // columns are added. The order also makes shelf 1 the first row.
    grid->SetSQL("select * from RAFLAR with (nolock) where AD <> 'gizli' order by KOD");
    grid->Refresh();
    Show();
    SettleEvents();
  }

  void Choose(const QString& item) {
    // The items get their state as the menu is about to show, so the signal has to be sent before
    // they are looked at. The menu itself is not opened.
    emit grid->PopupMenu().aboutToShow();
    QAction* action = ::FindComponent<QAction>(*this, item);
    // ASSERT_TRUE needs a function that returns void and leaves only this one. The test that
    // called it goes on.
    ASSERT_TRUE(action->isVisible() && action->isEnabled());
    action->trigger();
  }

  TKavrelGrid2* grid = nullptr;
};

namespace {

using testing::ElementsAre;

class SqlBoundGrid : public CompanyTest {
 protected:
  SqlBoundGrid() {
    company.Execute("CREATE TABLE RAFLAR (KOD INT PRIMARY KEY, AD VARCHAR(20))");
    company.Execute("CREATE TABLE KUTULAR (RAF INT, ADET INT)");
    company.Execute("INSERT INTO RAFLAR VALUES (1, 'Cam'), (2, 'Boya')");
    // Shelf 1 has two boxes that are not stored next to each other, and shelf 2 has one.
    company.Execute("INSERT INTO KUTULAR VALUES (1, 5), (2, 7), (1, 6)");
  }

  // A column stored for branch -1 appears in the form, while one stored for branch 9 does not. The
  // caption and the field share one name.
  void StoreColumn(const QString& name, const QString& query, int branch = -1) {
    company.Insert("GRIDCUSTOMCOLUMN", {{"CONTROLNAME", "TShelvesForm.Raflar"},
                                        {"COLUMNCAPTION", name},
                                        {"FIELDNAME", name},
                                        {"COLUMNQUERY", query},
                                        {"COLUMNWIDTH", 60},
                                        {"SUBE_KODU", branch}});
  }
};

TEST_F(SqlBoundGrid, TheWizardSavesOnlyAColumnThatRunsAndTheGridThenShowsIt) {
  InitDll(company.Host(), kStock);
  // The script waits for the dialog that the menu choice further down opens.
  ExpectDialog([&](ScreenDriver& wizard) {
    EXPECT_EQ(wizard.Text("edWitdh"), "50");
    // A caption or field name of blanks only is none.
    for (const char* blank : {"edCaption", "edFieldName"}) {
      // The blank entry comes last, so it replaces the valid text given for the same field just
      // before.
      wizard.Fill(
          {{"edCaption", "Kutu"}, {"edFieldName", "KUTU"}, {"memoSQLColumn", "SELECT 1"}, {blank, "   "}});
      wizard.Save();
      EXPECT_EQ(wizard.Focused(), blank);
      EXPECT_EQ(company.Count("GRIDCUSTOMCOLUMN"), 0) << blank;
    }
    // The text is a proper SELECT, but KUTULAR has no column of that name. Only running it can
    // show this, so the wizard must try the column before it saves.
    wizard.Fill(
        {{"edCaption", "Kutu"}, {"edFieldName", "KUTU"}, {"memoSQLColumn", "SELECT YOK FROM KUTULAR"}});
    wizard.Save();
    EXPECT_THAT(messages, Showed(kCommon, 7153));
    EXPECT_EQ(company.Count("GRIDCUSTOMCOLUMN"), 0);
    // The query refers to the row of the grid's own table and counts the boxes of each shelf.
    wizard.Fill("memoSQLColumn", "select count(*) from KUTULAR where RAF = RAFLAR.KOD");
    wizard.Save();
    wizard.Screenshot("grid_column_wizard");
    wizard.Close();
  });
  // This form is gone at the end of the statement. The new column is therefore seen in a form that
  // reads it from the table.
  TShelvesForm().Choose("mnInternalCustomizationItem");
  // The literal must keep its small letters, and the word "from" inside it must not be taken for
  // the start of the FROM clause.
  StoreColumn("NOTU", "SELECT 'küçük from'");
  StoreColumn("BASKA", "SELECT 1", 9);

  TShelvesForm form;
  // The 2 is the number of boxes on shelf 1. The column of branch 9 is missing.
  EXPECT_THAT(form.grid->Rows(0), ElementsAre("", "1", "Cam", "2", "küçük from"));
}

TEST_F(SqlBoundGrid, AStoredColumnThatWritesIsNeverRun) {
  // The brackets balance in number, but the first one closes before any has opened. Set in
  // parentheses as a column, the text would end early and go on as statements of its own.
  StoreColumn("KOTU", "SELECT 1) X FROM RAFLAR DELETE FROM KUTULAR SELECT (1");
  TShelvesForm form;
  EXPECT_EQ(form.grid->RecordCount(), 2);
  // The column is dropped alone: the list still loads with its own two columns, and the boxes are
  // untouched.
  EXPECT_THAT(form.grid->VisibleColumns(), ElementsAre(0, 1));
  EXPECT_EQ(company.Count("KUTULAR"), 3);
}

// A stored column's name goes into the statement as a name, so a name that is no identifier is not run
// either.
TEST_F(SqlBoundGrid, AStoredColumnWhoseNameIsNoIdentifierIsNeverRun) {
  StoreColumn("X;DROP T--", "SELECT 1");
  TShelvesForm form;
  EXPECT_EQ(form.grid->RecordCount(), 2);
  EXPECT_EQ(company.Count("KUTULAR"), 3);
  EXPECT_THAT(form.grid->VisibleColumns(), ElementsAre(0, 1));
}

TEST_F(SqlBoundGrid, OnlyReadingSqlPasses) {
  // Writing words do not count inside a literal, inside square brackets or as part of a longer
  // name such as LASTUPDATE. A plain expression without SELECT is accepted too.
  for (const char* sql :
       {"SELECT 'a;''b -- delete' FROM T", "(A + B) * 2", "SELECT [update], LASTUPDATE, X_SET FROM T"})
    EXPECT_NO_THROW(RequireReadOnlySelect(sql)) << sql;
  // Refused are a second statement, a bracket closed too early, comments, an open literal and
  // words that write or reach outside. A keyword also counts directly after a digit, as in
  // 1DELETE. A quote within square brackets opens no literal, so the exec after it is seen.
  for (const char* sql :
       {"1; 2", "1) X (", "1 -- x", "1 /* x", "'open", "SELECT 1 INTO T", "SELECT 1DELETE T",
        "[']) exec x (']", "q'[']' || ''", "SELECT * FROM OPENROWSET(1)"})
    EXPECT_THROW(RequireReadOnlySelect(sql), EKavrelWarning) << sql;
}

TEST(SelectText, ChangesOnlyWhatLiesOutsideLiteralsAndParentheses) {
  // Only the last star is a wildcard. The others are an argument of count, a multiplication and a
  // text. The line breaks that the replacement may add are evened out before comparing.
  EXPECT_EQ(ReplaceSelectWildcard("select count(*), 2*A, '*', * from T", {"A", "B"}).simplified(),
            "select count(*), 2*A, '*', A,B from T");
  // A star with a table prefix is left alone, and without a bare star the statement comes back
  // unchanged.
  EXPECT_EQ(ReplaceSelectWildcard("SELECT S.*, COUNT(*) C FROM STOK S", {"A", "B"}),
            "SELECT S.*, COUNT(*) C FROM STOK S");
  // The new item goes before the FROM of the outer statement, not before the one in the subquery.
  EXPECT_EQ(AddSelectItems("SELECT (SELECT 1 FROM U) X FROM T ORDER BY 1", {"(2)  KCF_Y"}),
            "SELECT (SELECT 1 FROM U) X , (2)  KCF_Y\r\nFROM T ORDER BY 1");
  EXPECT_EQ(
      WithoutRowCountAndLockHints(
          "SET ROWCOUNT 5\nSELECT 'WITH (NOLOCK)' FROM A WITH(NOLOCK), B WITH (NOLOCK)\nSET ROWCOUNT 0"),
      "SELECT 'WITH (NOLOCK)' FROM A , B ");
}

TEST_F(SqlBoundGrid, PreparesItsStatementForTheUsersColumnsInTheServersCase) {
  TKavrelGrid2 grid;
  // The literal keeps its case while everything around it changes. The two ROWCOUNT lines and the
  // lock hint disappear.
  grid.SetSQL("set rowcount 9\nselect kod from raflar with (nolock) where ad = 'Çay'\nset rowcount 0");
  EXPECT_EQ(grid.OriginalQuerySQL().trimmed(), "SELECT KOD FROM RAFLAR  WHERE AD = 'Çay'");
  // The statement is not set again, so its case is decided when it is asked for and not when it is
  // set.
  const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);
  EXPECT_EQ(grid.OriginalQuerySQL().trimmed(), "select kod from raflar  where ad = 'Çay'");
}

TEST_F(SqlBoundGrid, LoadingStaysOffUntilTheUserTurnsItOn) {
  // The choice is made in one form and holds for the next, which stays empty although its
  // constructor refreshes the grid.
  TShelvesForm().Choose("mnInternalCanDataLoadItem");
  TShelvesForm form;
  EXPECT_EQ(form.grid->RecordCount(), 0);
  // Turning loading on fetches the rows at once, with no further refresh.
  form.Choose("mnInternalCanDataLoadItem");
  EXPECT_EQ(form.grid->RecordCount(), 2);
  // Turned off, it keeps the rows the clerk is reading.
  form.Choose("mnInternalCanDataLoadItem");
  EXPECT_EQ(form.grid->RecordCount(), 2);
}

// The rows of the statement before would pass for those of the one that failed; the form hears of the
// emptied list as of any other.
TEST_F(SqlBoundGrid, AFailedLoadLeavesTheGridActiveAndEmptyAndTellsTheForm) {
  // It names what the company lacks on purpose.
  const ToySchema toy;
  TShelvesForm form;
  ASSERT_EQ(form.grid->RecordCount(), 2);
  int scrolled = 0;
  // Attached after the first load, so it counts only what the failing one causes.
  form.grid->OnAfterScroll = [&] { ++scrolled; };
  form.grid->SetSQL("SELECT * FROM YOK_BOYLE_TABLO");
  // A plain try block is used because the text of the warning is checked too.
  try {
    form.grid->SetActive(true);
    ADD_FAILURE() << "no warning";
  } catch (const EKavrelWarning& warning) {
    EXPECT_TRUE(warning.Message().startsWith("XGrid - Open \r\n")) << warning.Message().toStdString();
  }
  EXPECT_TRUE(form.grid->Active());
  EXPECT_EQ(form.grid->RecordCount(), 0);
  EXPECT_EQ(scrolled, 1);
}

TEST_F(SqlBoundGrid, SendsItsRowsOnlyOnceItHasBeenActivated) {
  TForm form;
  TKavrelGrid2* grid = nullptr;
  form.SetContent(SqlGrid({{"KOD", "Kod"}}).Name("Raflar").As(grid));
  form.Show();
  // Sends the menu's signal first so that the state it reads is current.
  const auto can_send = [&] {
    emit grid->PopupMenu().aboutToShow();
    for (const QAction* item : grid->PopupMenu().actions())
      if (item->objectName() == "mnInternalGonderItem") return item->isEnabled();
    ADD_FAILURE() << "no send item";
    return false;
  };
  EXPECT_FALSE(can_send());
  grid->SetSQL("SELECT * FROM RAFLAR");
  grid->Refresh();
  SettleEvents();
  EXPECT_TRUE(can_send());
  // Having been active once is enough. Closing the grid does not take the item away again.
  grid->SetActive(false);
  EXPECT_TRUE(can_send());
}

// With the switch, the form's caption tells how long the list took to read and to show, once it has
// brought rows.
TEST_F(SqlBoundGrid, ShowsItsTimesOnceItHasBroughtRows) {
  // It names what the company lacks on purpose.
  const ToySchema toy;
  SetCommandLineArguments({"/SHOWGRIDMETRICS"});
  // The switches reach beyond this form, so they are cleared however the test ends.
  const ScopeExit no_switches([] { SetCommandLineArguments({}); });
  TForm form;
  form.SetCaption("Raflar");
  TKavrelGrid2* grid = nullptr;
  form.SetContent(SqlGrid({{"KOD", "Kod"}}).As(grid));
  form.Show();
  const auto load = [&](const char* sql) {
    grid->SetSQL(sql);
    grid->Refresh();
    // The rows arrive asynchronously, and the caption is complete only once the events have run.
    SettleEvents();
  };
  load("SELECT * FROM RAFLAR WHERE KOD = 0");
  EXPECT_EQ(form.Caption(), "Raflar");
  load("SELECT * FROM RAFLAR");
  EXPECT_TRUE(form.Caption().startsWith("Data Fetch ")) << form.Caption().toStdString();
  EXPECT_TRUE(form.Caption().endsWith("AsyncMode: E  ")) << form.Caption().toStdString();
  // A statement that fails tells its time too, of reading only.
  form.SetCaption("Raflar");
  // The statement is not run through the helper, because Refresh itself raises the warning here.
  // The caption was reset above so that the old times cannot satisfy the checks.
  grid->SetSQL("SELECT * FROM YOK_BOYLE_TABLO");
  EXPECT_THROW(grid->Refresh(), EKavrelWarning);
  EXPECT_TRUE(form.Caption().startsWith("Data Fetch ")) << form.Caption().toStdString();
  EXPECT_TRUE(form.Caption().endsWith("Gridmode= 0 ms   AsyncMode: H  ")) << form.Caption().toStdString();
}

TEST_F(SqlBoundGrid, ARowUnfoldsItsOwnDetails) {
  TShelvesForm form;
  // KOD of the list is matched with RAF of the detail query. Unfolding shelf 1 must show 5 and 6
  // but not the 7 of shelf 2, and a row past the end reads as empty.
  form.grid->SetDetail("SELECT * FROM KUTULAR", "KOD", "RAF", {{"ADET", "Adet"}});
  form.grid->Refresh();
  form.grid->ShowDetail(0, true);
  // Yields a null pointer if no detail grid was made, which the next line catches before it is
  // used.
  const TStrGrid2* detail = ComponentsOf<TStrGrid2>(form.grid->Table()).value(0);
  ASSERT_TRUE(detail);
  EXPECT_THAT((QStringList{detail->Cells(1, 0), detail->Cells(1, 1), detail->Cells(1, 2)}),
              ElementsAre("5", "6", ""));
}

TEST_F(SqlBoundGrid, TypedCellsGrowAndListTheirTickedValues) {
  TStrGrid2 grid;
  grid.SetColumns({{.GridColumnType = CtypeBoolean}, {}, {"TUTAR", "Tutar", kdstTutar}});
  // Cells are written with the column first, counted from 1, and the row counted from 0. Value
  // takes the row first and counts both from 0, so this cell is read as (10, 2). Writing to row 10
  // makes the grid grow to 11 rows.
  grid.WriteCell(3, 10, ftFloat, "1.234,50");
  grid.SetCells(2, 4, "A'B");
  // A figure's column keeps a figure, so that it sorts and totals as one.
  grid.SetCells(3, 4, "2.345,60");
  EXPECT_EQ(grid.Value(4, 2), 2345.6);
  // A text with this mark in front is stored as it is, and CellText shows readable words in its
  // place.
  grid.SetCells(2, 5, "__@@##__23,7132");
  grid.CheckRowValue(true, 1, 4);
  EXPECT_EQ(grid.RowCount(), 11);
  EXPECT_EQ(grid.Value(10, 2), 1234.5);
  EXPECT_EQ(grid.CellText(5, 1), "Kullanıcı Tanımlı Kolonlar");
  // Collects column 2 of the rows ticked in column 1, quoted so that the list can go into a
  // statement.
  EXPECT_THAT(grid.GetCheckedValueList(1, true, 2), ElementsAre("'A''B'"));
}

TEST_F(SqlBoundGrid, OffersItsItemsInTheOrderItsUsersKnow) {
  const auto names = [](const QMenu& menu) {
    QStringList names;
    for (const QAction* item : menu.actions())
      if (!item->isSeparator()) names << item->objectName();
    return names;
  };
  TStrGrid2 own;
  EXPECT_THAT(names(own.PopupMenu()),
              ElementsAre("mnInternalGonderItem", "mnInternalSetGrouping", "mnInternalSetLayout",
                          "mnAutosizeColumns", "mnAutoFilterRow", "mnInternalFind"));
  TStrGrid2 with_form_menu;
  // With the layout not kept in the registry, its item is missing from the second list.
  with_form_menu.LayoutFromRegistry = false;
  TPopupMenu menu(nullptr);
  menu.Add("Own", "Own", {});
  with_form_menu.SetPopupMenu(menu);
  // The form's own items come first and the grid's follow, with the first two of them in the
  // opposite order to the grid's own menu.
  EXPECT_THAT(names(menu), ElementsAre("Own", "mnInternalSetGrouping", "mnInternalGonderItem",
                                       "mnAutosizeColumns", "mnAutoFilterRow", "mnInternalFind"));
}

TEST(ReportColumnSchema, FindsFieldsByTheirCaptionsWithOrWithoutSomeTurkishLetters) {
  // The first list holds the report's fields, the second the columns to show. "Giris" finds
  // "Giriş" and takes its field name and type, under the new caption "Gelen". "Urun" brings its
  // own field name, which wins over the one found and gets the type of a text.
  const ReportColumns report{{{"Giriş", "giris_mik", ftFloat}, {"Ürün", "urun", ftInteger}},
                             {{"Giris", "", "Gelen"}, {"Urun", "yedek"}}};
  // Field names are raised with a plain I, not the Turkish İ. The keys stand in alphabetical order
  // because QJsonObject sorts them.
  EXPECT_EQ(QJsonDocument(RaporKolonSemasi(report, true)).toJson(QJsonDocument::Compact),
            R"([{"Caption":"Gelen","FieldName":"GIRIS_MIK","FieldType":"System.Double","Index":0},)"
            R"({"Caption":"Urun","FieldName":"YEDEK","FieldType":"System.String","Index":1}])");
  // The short form uses other keys and leaves out the System prefix of the type.
  EXPECT_EQ(RaporKolonSemasi(report, false)[0], QJsonObject({{"name", "Gelen"}, {"type", "Double"}}));
}

}  // namespace
