/*
 * Opens a modal selection list over a query or a given list of rows and checks what it hands back
 * in its parameter structure. Each script of keys and clicks is registered before the box opens
 * and runs while the box waits. The same structure carries the settings in and the results out, so
 * a second showing starts with whatever the first one left there. Other tests cover ticking with
 * limits, pasted codes, filters, refused exports and lists that cannot be shown.
 */
#include "controls/selection/grid_box.h"

#include <QApplication>
#include <QClipboard>
#include <QScopedValueRollback>

#include "controls/grids/grid.h"
#include "controls/selection/grid_box_rows.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "platform/ui/form.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/sql_log.h"

namespace {

using testing::ElementsAre;

class SelectionBox : public CompanyTest {
 protected:
  SelectionBox() {
    company.Execute("CREATE TABLE RAFLAR (KOD VARCHAR(5), AD VARCHAR(20), ADET INT, ACIK VARCHAR(1))");
    // The codes differ in length, one name holds a quote, and B is the one row whose ACIK is not
    // E, which the tests of selectable rows rely on.
    company.Execute(
        "INSERT INTO RAFLAR VALUES ('ABC', 'Cam', 1200, 'E'), ('B', 'Boya', 7, 'H'), ('C', 'A''B', 3, 'E')");
  }

  // The script must be registered first, because KavGridBoxGoster does not return until the box is
  // closed. Its result tells that the box was shown, not that the user confirmed: it is true after
  // Escape as well.
  void Show(std::function<void(ScreenDriver&)> script) {
    ExpectDialog(std::move(script));
    EXPECT_TRUE(KavGridBoxGoster(box));
  }

  TKavGridBoxParams box{.Caption = "Raflar",
                        .Columns = {{"ACIK", "Açık"}, {"KOD", "Kod"}, {"AD", "Ad"}, {"ADET", "Adet"}},
                        .SQL = "SELECT * FROM RAFLAR",
                        .ReturnField = "KOD"};
};

TEST_F(SelectionBox, EnterReturnsTheFocusedRowAndEscapeNothing) {
  Show([](ScreenDriver& screen) { screen.Press(Qt::Key_Escape); });
  EXPECT_EQ(box.ReturnValue, -1);
  EXPECT_TRUE(box.ResultList.empty());

  box.FormBorderStyle = bsSizeable;
  Show([](ScreenDriver& screen) {
    screen.Form().resize(600, 300);
    screen.Press(Qt::Key_Down);
    screen.Press(Qt::Key_Return);
  });
  EXPECT_TRUE(box.Confirmed());
  EXPECT_THAT(box.ResultValues(), ElementsAre("B"));
  // The size the user gave the window is written back into the parameters.
  EXPECT_EQ(box.Width, 600);
}

TEST_F(SelectionBox, AMultipleChoiceKeepsToItsLimitsAndToTheSelectableRows) {
  box.SelectionField = box.ReturnRow = box.NotCloseWithoutSelection = true;
  box.MaxAllowedSelection = 2;
  // The preselected code is lower-case and still ticks the row ABC.
  box.PreSelectedList = {"abc"};
  box.SelectableInfoFieldName = "ACIK";
  box.SelectableInfoTrueValue = "E";
  Show([this](ScreenDriver& screen) {
    TGrid& grid = screen.Get<TGrid>("GrdT");
    EXPECT_THAT(grid.CheckedRecords(0), ElementsAre(0));
    CellStyle unselectable;
    grid.OnGetContentStyle(1, 1, unselectable);
    EXPECT_EQ(unselectable.background, QColor(128, 128, 128));
    screen.Screenshot("selection_box");
    screen.Click("btnTumunuKaldir");
    screen.Click("btnTamam");
    // With every tick removed, NotCloseWithoutSelection keeps the box open and shows a message, so
    // the steps below still work on the same box.
    EXPECT_THAT(messages, Showed(kCommon, 7331));
    // The line "b" names a row that may not be selected and is passed over. The line " c " has its
    // blanks trimmed and ticks record 2.
    QApplication::clipboard()->setText("b\n c \n");
    screen.Click("pPasteFromClipBorad");
    EXPECT_THAT(grid.CheckedRecords(0), ElementsAre(2));
    // By their accelerators, each its own: Alt+S ticks every row, Alt+T confirms.
    screen.Press(Qt::Key_S, Qt::AltModifier);
    screen.Press(Qt::Key_T, Qt::AltModifier);
  });
  // Ticking every row leaves out B, so two rows remain, which is just within the limit of 2.
  EXPECT_THAT(box.ResultValues(), ElementsAre("ABC", "C"));
  // With a selection column and ReturnRow the first cell of a result is the tick itself. The
  // others can be read by field name, and 1200 comes without a thousands separator.
  EXPECT_EQ(box.ResultList.at(0).cells.at(0).value, "True");
  EXPECT_EQ(box.ResultList.at(0)["ADET"], "1200");

  // Showing the box again does not need a new structure, but the old results have to be removed by
  // hand.
  box.ResultList.clear();
  // Zero is a limit like any other and does not mean unlimited. The box refuses to confirm, and
  // Alt+V then leaves it unconfirmed.
  box.MaxAllowedSelection = 0;
  // The box's texts are its own, whichever module it runs in.
  Session().SetKavrel_Modul(14);
  Show([](ScreenDriver& screen) {
    screen.Click("btnTamam");
    screen.Press(Qt::Key_V, Qt::AltModifier);
  });
  EXPECT_THAT(messages, ShowedText("Maksimum 0 seçim sayısı aşıldı!"));
  EXPECT_FALSE(box.Confirmed());
  EXPECT_TRUE(box.ResultList.empty());
}

// A pasted line ticks the row whose code it is, written with or without the code's "_".
TEST_F(SelectionBox, PastedLinesTickCodesWithOrWithoutTheirUnderscores) {
  box.SQL.clear();
  // The cells of a given row follow the order of Columns: ACIK, KOD, AD, ADET. The code is
  // therefore the second one.
  box.ListSource = {{"E", "A_B", "x", ""}, {"E", "X_Y", "y", ""}, {"E", "Z", "z", ""}};
  box.SelectionField = true;
  box.SelectableInfoFieldName = "ACIK";
  box.SelectableInfoTrueValue = "E";
  Show([](ScreenDriver& screen) {
    QApplication::clipboard()->setText("a_b\nXY\n");
    screen.Click("pPasteFromClipBorad");
    EXPECT_THAT(screen.Get<TGrid>("GrdT").CheckedRecords(0), ElementsAre(0, 1));
    screen.Click("btnTamam");
  });
}

TEST_F(SelectionBox, FiltersNarrowAQueryAndAList) {
  box.Filters = {{"AD", "Ad"}};
  const auto choose = [](ScreenDriver& screen) {
    // The input of a filter is named after its field with txt in front. The quote in the value
    // must reach both the query and the list comparison as plain text, and case does not count.
    screen.Fill("txtAD", "a'b");
    screen.Click("btnNextToTable");
    EXPECT_EQ(screen.Get<TGrid>("GrdT").RecordCount(), 1);
    screen.Click("btnTamam");
  };
  Show(choose);
  box.SQL.clear();
  box.ListSource = {{"E", "X", "Cam", ""}, {"E", "Y", "A'B", "4"}};
  Show(choose);
  // The first showing found C through the query, the second Y in the list. ResultList was not
  // cleared between them, so the second result is added to the first.
  EXPECT_THAT(box.ResultValues(), ElementsAre("C", "Y"));
}

TEST_F(SelectionBox, AListIsFilteredAsTheServerComparesTexts) {
  // Case is folded by Turkish rules, where ı belongs to I, and outer blanks are ignored. S and Ş
  // remain different letters.
  EXPECT_TRUE(GridBoxTextsMatch("ışık", " IŞIK"));
  EXPECT_FALSE(GridBoxTextsMatch("ışık", "ISIK"));
  // Under Oracle the comparison respects case, while a trailing blank still does not matter. The
  // rollback restores the session's database type when the test ends.
  const QScopedValueRollback oracle(Session().DataBaseType, dtOracle);
  EXPECT_FALSE(GridBoxTextsMatch("abc", "ABC"));
  EXPECT_TRUE(GridBoxTextsMatch("abc ", "abc"));
}

TEST_F(SelectionBox, NoExportGoesPastTheRight) {
  box.SentToExcel = [] { ADD_FAILURE(); };
  Show([](ScreenDriver& screen) {
    // The one check guards both exports. Two refused clicks give two messages, and SentToExcel
    // must not be called.
    screen.Get<TGrid>("GrdT").OnExcelExportRightCheck = [] { return false; };
    screen.Click("pExceleGoner");
    screen.Click("pHtmlGonder");
    screen.Close();
  });
  EXPECT_EQ(messages.Texts().size(), 2);
  EXPECT_THAT(messages, Showed(kCommon, 7032));
}

TEST_F(SelectionBox, RefusesAnEmptyListAndABadQuery) {
  // It names what the company lacks on purpose.
  const ToySchema toy;
  box.SQL = "SELECT * FROM YOK";
  // No script is registered here, since the failure comes before there is a box to work in. A
  // failing query raises a warning, while having neither query nor list gives a message and false.
  EXPECT_THROW(KavGridBoxGoster(box), EKavrelWarning);
  box.SQL.clear();
  EXPECT_FALSE(KavGridBoxGoster(box));
  EXPECT_THAT(messages, Showed(kCommon, 7033));
}

}  // namespace
