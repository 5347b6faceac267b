/*
 * Checks a grid that shows one screen of a 600-row table at a time, and its link with the form's
 * query. Keys, scroll bar and wheel move the visible part, while moving the query moves the grid
 * and Space moves the query to the grid's row. The paging, search and linking tests run twice,
 * once for each way the grid can read its rows, with the same expectations. A last test feeds a
 * script's query to this grid and to the other kind of grid.
 */
#include "controls/selection/paged_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include "platform/ui/beep.h"
#include "platform/ui/form.h"
#include "scripting/query/common_query.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

// Far more rows than fit on a screen, so that both ends and the middle are distinct places.
constexpr int kShelves = 600;

// The parameter is the grid's own statement: none, to be paged by key, or one that is read whole.
class PagedShelves : public CompanyTest, public testing::WithParamInterface<const char*> {
 protected:
  PagedShelves() {
    company.Execute("CREATE TABLE RAFLAR (KOD INT PRIMARY KEY, AD VARCHAR(20))");
    QStringList rows;
    // Codes run without gaps from 1, so a code is also the position of its row. The names end in a
    // full stop, which lets a search for "599." match a single row.
    for (int code = 1; code <= kShelves; ++code) rows << QString("(%1, 'Raf %1.')").arg(code);
    company.Execute("INSERT INTO RAFLAR VALUES " + rows.join(','));
    shelves.SetTable("RAFLAR", {"KOD"});
    shelves.RightChecking = false;
    // Cells count their columns from 1: code, name, a title without a field, and a user's column.
    // Column 0 holds the mark of the current row.
    form.SetContent(PagedGrid(shelves, {{"KOD", "Kod"}, {"AD", "Ad"}, {.Title = "Not"}, {"KCF_KUTU", "Kutu"}})
                        .Name("Raflar")
                        .As(grid));
    grid->SetSQL(GetParam());
    // Called as a row is written. It fills the column without a field from the code, so the code
    // cell must already be there, and it counts how many rows were written.
    grid->OnWriteData = [this](int row) {
      ++written;
      grid->SetKavCells(3, row, "n" + grid->GetKavCells(1, row));
    };
    shelves.Open();
  }

  int CodeAt(int row) const { return grid->GetKavCells(1, row).toInt(); }
  // Rows count from 1 as well, so the number of rows is also the index of the last one.
  int Last() const { return CodeAt(grid->DataRowCount()); }

  TForm form;
  TXQuery shelves{&form};
  TKavrelGrid* grid = nullptr;
  int written = 0;
};

TEST_P(PagedShelves, ShowsOneScreenAtATime) {
  ScreenDriver screen(form);
  screen.Focus("Raflar");
  const int page = grid->DataRowCount();
  // If all 600 rows were loaded, the paging checks below would prove nothing.
  ASSERT_LT(page, 100);
  screen.Press(Qt::Key_PageDown);
  EXPECT_EQ(CodeAt(1), page + 1);
  // A taller window shows more of the same place.
  form.resize(form.width(), form.height() + 200);
  SettleEvents();
  EXPECT_EQ(CodeAt(1), page + 1);
  EXPECT_GT(grid->DataRowCount(), page);
  form.resize(form.width(), form.height() - 200);
  SettleEvents();

  // Moving up by one writes only the row that comes in. The others are shifted together with their
  // filled-in cells, which the check on row 2 confirms.
  written = 0;
  screen.Press(Qt::Key_Up);
  EXPECT_EQ(CodeAt(1), page);
  EXPECT_EQ(written, 1);
  EXPECT_EQ(grid->GetKavCells(3, 2), "n" + grid->GetKavCells(1, 2));

  // With 20 rows to a page, the screen would end at 600, after PageUp at 580, and after the first
  // PageDown at 600 again. The second one must change nothing and leave a full page rather than a
  // short one.
  screen.Press(Qt::Key_End, Qt::ControlModifier);
  screen.Press(Qt::Key_PageUp);
  EXPECT_EQ(Last(), kShelves - page);
  screen.Press(Qt::Key_PageDown);
  screen.Press(Qt::Key_PageDown);
  EXPECT_EQ(Last(), kShelves);
  EXPECT_EQ(grid->DataRowCount(), page);

  // The search is limited to direct children so that it finds the grid's own scroll bar and not
  // one inside the table.
  grid->findChild<QScrollBar*>({}, Qt::FindDirectChildrenOnly)->triggerAction(QScrollBar::SliderToMinimum);
  EXPECT_EQ(CodeAt(1), 1);

  // The wheel moves the current row as the arrow keys do, and pages on only past the last row on the screen.
  QWidget* rows = grid->findChild<QTableView*>()->viewport();
  const auto turn = [&](int notches) {
    // A wheel notch is 120 units, and a negative angle turns towards the end of the list.
    QWheelEvent wheel(QPointF(5, 5), rows->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, notches * 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(rows, &wheel);
  };
  grid->SetRow(1);
  turn(-1);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(CodeAt(1), 1);
  grid->SetRow(page);
  turn(-1);
  EXPECT_EQ(CodeAt(1), 2);
  EXPECT_EQ(grid->Row(), page);
}

TEST_P(PagedShelves, FollowsAndDrivesTheFormsQuery) {
  ScreenDriver screen(form);
  screen.Focus("Raflar");
  // The query moves first and the grid has to follow. MarkCurrentRow returns the row in which the
  // current record is shown.
  shelves.FindKey({400});
  EXPECT_EQ(CodeAt(grid->MarkCurrentRow()), 400);
  screen.Press(Qt::Key_Down);
  // Down moves only within the grid. Space then takes the query to that row, 401, and the mark
  // appears in row 2.
  screen.Press(Qt::Key_Space);
  EXPECT_EQ(shelves["KOD"].AsInteger(), 401);
  EXPECT_EQ(grid->GetKavCells(0, 2), ">>");
  screen.Screenshot("paged_grid");

  QHeaderView& titles = *grid->Table().horizontalHeader();
  // Header sections count from 0, so section 1 is the name. The text typed next occurs in the
  // middle of "Raf 599.", so a search is not tied to the start of a value.
  QTest::mouseClick(titles.viewport(), Qt::LeftButton, {}, {titles.sectionViewportPosition(1) + 30, 8});
  screen.Type("f 599.");
  screen.Press(Qt::Key_Return);
  EXPECT_EQ(shelves["KOD"].AsInteger(), 599);
  EXPECT_EQ(Last(), kShelves);
  grid->OnKavEditExit(1, "yok");
  EXPECT_THAT(messages, Showed(kCommon, 1429));

  shelves["AD"] = "Yeni";
  shelves.Post();
  // Record 599 is the last but one row on the final page. Post alone must bring the new name into
  // its cell.
  EXPECT_EQ(grid->GetKavCells(2, grid->DataRowCount() - 1), "Yeni");
  shelves.Close();
  EXPECT_EQ(grid->GetKavCells(1, 1), "");
}

// Typing on a column searches it without a click on its title; going to the top reads the rows again.
TEST_P(PagedShelves, SearchesWhatIsTypedAndShowsWhatWasWrittenMeanwhile) {
  ScreenDriver screen(form);
  screen.Focus("Raflar");
  grid->FocusColumn(1);
  screen.Type("598");
  screen.Press(Qt::Key_Return);
  EXPECT_EQ(shelves["KOD"].AsInteger(), 598);

  // The change goes past the grid and its query, so neither is told. Only reading the rows again
  // can show it.
  company.Execute("UPDATE RAFLAR SET AD = 'Başka' WHERE KOD = 1");
  shelves.First();
  EXPECT_EQ(grid->GetKavCells(2, 1), "Başka");
}

// A title without a field of the table to search beeps, a user's column too; over a query without a table a
// title click does nothing at all.
TEST_P(PagedShelves, BeepsOnlyForATitleWithoutAFieldToSearch) {
  ScreenDriver screen(form);
  screen.Focus("Raflar");
  QHeaderView& titles = *grid->Table().horizontalHeader();
  // The counter keeps running, so the difference tells whether this click beeped.
  const auto click = [&](int section) {
    const int before = BeepCount();
    QTest::mouseClick(titles.viewport(), Qt::LeftButton, {},
                      {titles.sectionViewportPosition(section) + 5, 8});
    return BeepCount() - before;
  };
  EXPECT_EQ(click(2), 1);
  EXPECT_EQ(click(3), 1);
  shelves.TableName.clear();
  EXPECT_EQ(click(2), 0);
  EXPECT_EQ(click(1), 0);
}

// The second statement is ordered by KOD so that both ways of reading give the same rows at the
// same places.
INSTANTIATE_TEST_SUITE_P(Statements, PagedShelves,
                         testing::Values("", "SELECT KOD, AD FROM RAFLAR ORDER BY KOD"));

using ScriptQueryGrids = CompanyTest;

TEST_F(ScriptQueryGrids, BothGridsShowAScriptsQuery) {
  const auto query = std::make_shared<TKavComQuery>(CreateStackGlobal());
  query->XQuery().SetSQL("SELECT 1234.5 AS TUTAR");
  TKavrelGrid paged;
  paged.SetLocalCQuery(query);
  paged.SetActive(true);
  // This grid counts from 1 and returns formatted text. The one below counts from 0 and returns
  // the number itself.
  EXPECT_EQ(paged.GetKavCells(1, 1), "1.234,5");

  TKavrelGrid2 whole;
  // Binding at once lets the value be read right after activation, without waiting for events.
  whole.AsyncBinding = false;
  whole.SetColumns({{"TUTAR"}});
  whole.SetSourceCQuery(query);
  whole.SetActive(true);
  EXPECT_EQ(whole.Value(0, 0).toDouble(), 1234.5);
}

}  // namespace
