/*
 * Drives a list form and its grid together: a record saved in the form must join the grid's rows,
 * and a double click on a row must load its record into the form.
 */
#include <QTableView>
#include <QTest>

#include "controls/grids/sql_grid.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using ListForm = CompanyTest;

TEST_F(ListForm, F8ANewCodeAndF5AddARowAndADoubleClickLoadsAnother) {
  company.Insert("TBLSTGRUP", {{"GRUP_KOD", "G1"}, {"GRUP_ISIM", "Bir"}})
      .Insert("TBLSTGRUP", {{"GRUP_KOD", "G3"}, {"GRUP_ISIM", "Üç"}});
  auto screen = Open(22);
  auto& grid = screen.Get<TKavrelGrid2>("GrupGrid");
  // Reads the grid anew at each call, so it serves both before and after the save.
  const auto codes = [&grid] {
    QStringList codes;
    for (const int record : grid.FilteredRecords()) codes << grid.CellText(record, 0);
    return codes.join(' ');
  };
  ASSERT_EQ(codes(), "G1 G3");

  screen.New();
  screen.Fill({{"grup_kod", "G2"}, {"grup_isim", "İki"}});
  screen.Save();
  EXPECT_EQ(codes(), "G1 G3 G2");

  // Record 1 is G3 in "G1 G3 G2"; FocusedRow counts rows, hence the conversion.
  const int row = grid.RowOf(1);
  QTest::mouseDClick(grid.Table().viewport(), Qt::LeftButton, {}, grid.CellRect(1, 0).center());
  EXPECT_EQ(grid.FocusedRow(), row);
  EXPECT_EQ(screen.Text("grup_kod"), "G3");
  EXPECT_EQ(screen.Text("grup_isim"), "Üç");

  // In the grid these keys move its cursor, not the form's record.
  screen.Press(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid.FocusedRow(), 0);
  screen.Press(Qt::Key_PageDown);
  // Three rows, 0 to 2, so the page down stops at the last.
  EXPECT_EQ(grid.FocusedRow(), 2);
  EXPECT_EQ(screen.Text("grup_kod"), "G3");
}

}  // namespace
