/*
 * Drives grids filled from texts, from a dataset and from a caller's vector, by keys and by calls,
 * and checks both what they show and what reaches the data behind them. Present must come before
 * Press, because a key goes to whichever widget has the focus. In the text grids rows and columns
 * count from one and row 0 holds the titles; the dataset and list grids count from zero.
 */
#include <QDesktopServices>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>

#include "controls/grids/grid_nodes.h"
#include "platform/data/memory_dataset.h"
#include "platform/system/paths.h"
#include "platform/ui/focus.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/popup_menu.h"

namespace {

using testing::ElementsAre;

// Runs the pending events too, so that a control opened or closed by the key is settled before the
// next one.
void Press(Qt::Key key) {
  QTest::keyClick(QApplication::focusWidget(), key);
  QCoreApplication::processEvents();
}

// ASSERT_TRUE returns without a value, so this helper has to stay void.
void Present(TForm& form, const Node& content) {
  form.SetContent(content);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

TEST(StringGrid, MarksBelongToARowsOwnTexts) {
  TStrGrid grid;
  grid.SetColumns({{.Title = "A"}, {.Title = "B"}});
  // Rows 1 and 3 hold the same texts. Row 2 joins to the same "123" but is split differently, so
  // it must not share their mark.
  for (const QStringList& line : {QStringList{"1", "23"}, {"12", "3"}, {"1", "23"}}) grid.AddLine(line);
  const auto marks = [&] {
    return std::vector{grid.SetRowColor(1, cpCheck), grid.SetRowColor(2, cpCheck),
                       grid.SetRowColor(3, cpCheck)};
  };

  EXPECT_TRUE(grid.SetRowColor(1, cpEnable));
  EXPECT_THAT(marks(), ElementsAre(true, false, true));
  EXPECT_EQ(grid.StyleOf(0, 1).text, QColor(Qt::red));
  // The column comes first, then the row: the last text of row 3 changes, and the row loses the
  // mark it shared with row 1.
  grid.SetKavCells(2, 3, "x");
  EXPECT_THAT(marks(), ElementsAre(true, false, false));
  EXPECT_TRUE(grid.SetRowColor(0, cpDisable));
  EXPECT_FALSE(grid.SetRowColor(0, cpDisable));
}

TEST(StringGrid, RemovesLinesDownToAnEmptyOneAndSkipsDisabledColumns) {
  TForm form;
  TStrGrid* grid = nullptr;
  int double_clicks = 0;
  Present(form, StringGrid(
                    {{.Title = "A"}, {.ColEnabled = false}, {.ColVisible = false}, {}, {.ColEnabled = false}})
                    .As(grid)
                    .OnDblClick([&] { ++double_clicks; }));
  grid->AddLine({"a"});
  grid->AddLine({"b"});
  grid->SelectAndFocusCell(1, 1);
  // The first press passes the disabled column 2 and the hidden column 3 and reaches 4; the second
  // finds only the disabled column 5 and stays.
  Press(Qt::Key_Right);
  Press(Qt::Key_Right);
  EXPECT_EQ(grid->Col(), 4);
  Press(Qt::Key_Space);
  EXPECT_EQ(double_clicks, 1);

  grid->RemoveActiveLine();
  EXPECT_EQ(grid->GetKavCells(1, 1), "b");
  // Removing the last line leaves a blank one, so the row count stops at 2: the titles and that
  // line.
  grid->RemoveActiveLine();
  EXPECT_EQ(grid->GetKavCells(1, 1), "");
  EXPECT_EQ(grid->GetKavCells(1, 0), "A");
  EXPECT_EQ(grid->RowCount(), 2);
}

// Sent to a word processor, the rows go as an HTML table in a file named as a document; to a spreadsheet, as
// a workbook.
TEST(StringGrid, SendsItsRowsToTheOfficePrograms) {
  TForm form;
  TStrGrid* grid = nullptr;
  Present(form, StringGrid({{.Title = "Kod"}}).As(grid));
  grid->AddLine({"Çivi"});
  grid->OnExcelExportRightCheck = [] { return true; };
  QTextBrowser opener;
  QUrl opened;
  // Qt calls the handler by its name with the URL, and QTextBrowser's signal has the fitting
  // signature, so no class of our own is needed. While it is set, no office program starts.
  QDesktopServices::setUrlHandler("file", &opener, "anchorClicked");
  QObject::connect(&opener, &QTextBrowser::anchorClicked, [&](const QUrl& url) { opened = url; });
  const auto send = [&](const char* item) {
    auto* action = grid->PopupMenu().findChild<QAction*>(item);
    EXPECT_TRUE(action) << item;
    if (action) action->trigger();
    return opened.toLocalFile();
  };
  const QString document = send("mnInternalWord");
  EXPECT_TRUE(document.endsWith(".doc")) << document.toStdString();
  EXPECT_TRUE(QString::fromUtf8(ReadFileBytes(document)).contains("Çivi"));
  EXPECT_TRUE(send("mnInternalCalculator").endsWith(".xlsx"));
  // The handler holds for the whole process, so it is taken off before other tests run.
  QDesktopServices::unsetUrlHandler("file");
}

TEST(CompositeGrid, EditsThroughTheColumnsControls) {
  TForm form;
  TKavCompGrid* grid = nullptr;
  auto* first = new QLineEdit;
  auto* other = new QLineEdit;
  // Abort in the exit handler keeps the control open on its cell, as the first Return below shows;
  // once "y" is added the text is "xy" and may leave.
  const auto refuse_x = [first] {
    if (first->text() == "x") Abort();
  };
  Present(form, Column{CompGrid({{}, {}, {.ColVisible = false}, {}},
                                {Use(first).OnExit(refuse_x), Node(), new QLineEdit, new QLineEdit})
                           .As(grid),
                       other});
  grid->AddNewLine();
  grid->SelectAndFocusCell(1, 1);

  Press(Qt::Key_X);
  Press(Qt::Key_Return);
  EXPECT_EQ(grid->OpenControl(), first);
  Press(Qt::Key_Y);
  Press(Qt::Key_Return);
  EXPECT_EQ(grid->GetKavCells(1, 1), "xy");
  // Column 2 has no control and column 3 is hidden, so Return goes from 1 to 4.
  EXPECT_EQ(grid->Col(), 4);

  // The move has already opened column 4's control, which is therefore the form's active one. Tab
  // stores its text and goes on to the first column of the next row.
  SetControlTextEx(form.ActiveControl(), "chosen");
  Press(Qt::Key_Tab);
  EXPECT_EQ(grid->GetKavCells(4, 1), "chosen");
  EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(1, 2));

  // Escape drops the typed text, whereas moving the focus out of the grid stores it.
  Press(Qt::Key_X);
  Press(Qt::Key_Escape);
  EXPECT_EQ(grid->GetKavCells(1, 2), "");
  Press(Qt::Key_Z);
  SetFocus(other);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->GetKavCells(1, 2), "z");
  EXPECT_EQ(form.ActiveControl(), other);

  // A Turkish letter opens the cell's control too, and a keep from leaving the grid stays on its cell.
  grid->SelectAndFocusCell(2, 1);
  // The key code is 0 and only the text tells the letter, so a grid that went by key codes would
  // miss it.
  QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, "ş");
  QApplication::sendEvent(QApplication::focusWidget(), &typed);
  SetFocus(other);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->GetKavCells(1, 2), "ş");
  EXPECT_EQ(std::pair(grid->Col(), grid->Row()), std::pair(1, 2));
}

TEST(DataSetGrid, SharesItsCursorWithTheDatasetAndPostsEdits) {
  TMemDataSet lines({{"KOD", ftString, 10}, {"MIKTAR", ftFloat}});
  for (const char* code : {"A", "B", "C"}) lines.AppendRecord({code, 1});
  TForm form;
  TDataSetGrid* grid = nullptr;
  auto* other = new QLineEdit;
  int edits = 0;
  Present(form, Column{DataSetGrid(lines, {{.DataField = "MIKTAR", .EnableEditing = true}, {"KOD"}})
                           .As(grid)
                           .OnCellEdited([&](int, int) { ++edits; }),
                       other});
  ProcessMessages();
  // Appending left the dataset's cursor on the last of three records, index 2, and the grid
  // follows it.
  EXPECT_EQ(grid->FocusedRecord(), 2);
  Press(Qt::Key_Up);
  EXPECT_EQ(lines["KOD"].AsString(), "B");

  Press(Qt::Key_7);
  // "7x" is no number, so the focus may not leave; Backspace makes it "7" again and the commit
  // posts it to record B.
  Press(Qt::Key_X);
  EXPECT_FALSE(SetFocus(other));
  Press(Qt::Key_Backspace);
  EXPECT_TRUE(CommitActiveControl(&form));
  EXPECT_EQ(lines.ValueAt(1, 1), 7.0);
  EXPECT_TRUE(SetFocus(other));
  ProcessMessages();
  // The value was committed once before the focus moved, and leaving afterwards must not count as
  // a second edit.
  EXPECT_EQ(edits, 1);

  // Deleting B, the current record, moves the cursor to C. Column 1 of the grid is KOD, although
  // it is the dataset's first field.
  lines.Delete();
  ProcessMessages();
  EXPECT_EQ(grid->ViewRowCount(), 2);
  EXPECT_EQ(grid->CellText(grid->FocusedRecord(), 1), "C");
}

struct Line {
  QString code;
  double amount = 0;
  bool chosen = false;
};

TEST(ListGrid, ShowsEditsAndDeletesTheCallersItems) {
  std::vector<Line> lines = {{"B", 2}, {"C", 3}, {"A", 1}};
  QLineEdit linked;
  TKavrelCxGrid grid;
  grid.SetColumns({{.DataField = "STOKKODU", .Control = &linked},
                   {.DataField = "Tutar", .Decimals = 3},
                   {"Secili"},
                   {"Yok"}});
  // Fields meet columns without regard to case, STOKKODU with StokKodu. Record numbers are places
  // in the vector, whatever order the grid shows.
  grid.BindToList(lines, {{"StokKodu", &Line::code}, {"Tutar", &Line::amount}, {"Secili", &Line::chosen}});
  grid.SortBy({{0}});
  grid.SetFilter(0, {"B"});

  // Record 2 is "A", which the filter hides. Selecting it brings it into view, as row 0 of the
  // sorted list.
  grid.SelectRow(2);
  EXPECT_THAT(grid.SelectedRecords(), ElementsAre(2));
  EXPECT_EQ(grid.FocusedRow(), 0);
  EXPECT_EQ(grid.CellText(2, 1), "1,000");
  // A double click hands the record's value to the control linked to its column.
  grid.DblClick();
  EXPECT_EQ(linked.text(), "A");

  // The column comes first, then the shown row: row 0 is "A", so the 7 goes to lines[2].
  grid.SetCellValue(1, 0, 7);
  grid.CheckAll(2, true);
  EXPECT_EQ(lines[2].amount, 7);
  EXPECT_TRUE(lines[0].chosen);

  // Returning false keeps a record, so ClearItems removes A and B and leaves C in the vector.
  grid.OnDataDelete = [&](int record) { return lines[record].code != "C"; };
  grid.ClearItems();
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(grid.GetCells(0, 0), "C");
}

TEST(ListGrid, AppendsItsItemsToTheFormsMenuOnce) {
  TKavrelCxGrid first, second;
  TPopupMenu menu(nullptr);
  menu.Add("Own", "Own", {});
  first.SetPopupMenu(menu);
  second.LayoutFromRegistry = false;
  // The second grid's items take the place of the first one's: grouping stays single, and the
  // layout item is gone because this grid has LayoutFromRegistry off.
  second.SetPopupMenu(menu);

  QStringList names;
  for (const QAction* item : menu.actions()) names << item->objectName();
  EXPECT_EQ(names.first(), "Own");
  EXPECT_EQ(names.count("mnInternalSetGrouping"), 1);
  EXPECT_EQ(names.count("mnInternalSetLayout"), 0);
}

}  // namespace
