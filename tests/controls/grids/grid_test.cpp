/*
 * Works a grid by keys, clicks and calls and reads back what it shows, copies, stores and exports.
 * The OneGrid tests share five Turkish records and mostly compare Names(), the rows in their shown
 * order. Two numberings run side by side: a record is a place in the source and keeps its number,
 * while a row is a place in the list and changes with sorting, filters, groups and details.
 * CellText, Value, CellRect and FocusRecord take records; FocusRow takes rows.
 */
#include "controls/grids/grid.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "controls/edits/list_box.h"
#include "controls/grids/column_customization.h"
#include "controls/grids/grid_export.h"
#include "controls/grids/grid_texts.h"
#include "core/baselib/sibling_exports.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "platform/base/format_settings.h"
#include "platform/base/scope_exit.h"
#include "platform/base/variant.h"
#include "platform/system/library.h"
#include "platform/system/paths.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "tests/controls/grids/workbook_parts.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

// Column numbers in the order of Columns(). The source's lists follow the same order but end at
// kDay, so the ticks of kChosen do not come from them.
enum { kName, kGroup, kAmount, kDay, kChosen };

// The records are chosen for their edges: initials that sort differently in Turkish, a record
// without amount and day, a negative amount, and two records on the same day.
class OneGrid : public testing::Test {
 protected:
  OneGrid() {
    grid.SetColumns(Columns());
    const auto day = [](int number) { return VarFromDateTime(EncodeDate(2025, 3, number)); };
    grid.SetSource(std::make_unique<MemorySource>(std::vector<QVariantList>{
        {"Şeker", "Gıda", 1234.5, day(10)},
        {"ıspanak", "Sebze", 9.0, day(2)},
        {"Çay", "Gıda", -3.0, day(21)},
        {"incir", "Meyve", {}, {}},
        {"Ceviz", "Meyve", 100.0, day(2)},
    }));
    grid.resize(700, 300);
    grid.show();
    grid.activateWindow();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&grid));
  }

  // Static, so that a test can give a second grid the very same columns.
  static GridColumns Columns() {
    return {{"AD", "Ad"},
            {"GRUP", "Grup"},
            {"TUTAR", "Tutar", kdstTutar, CtypeNone, fkSum},
            {"TARIH", "Tarih"},
            {.DataField = "SEC", .Title = "Seç", .GridColumnType = CtypeBoolean, .EnableEditing = true}};
  }

  // The names in shown order; a row without a record, such as a group's heading or an unfolded
  // detail, appears as "#".
  QString Names() const {
    QStringList names;
    for (int row = 0; row < grid.ViewRowCount(); ++row)
      names << (grid.RecordAt(row) < 0 ? "#" : grid.CellText(grid.RecordAt(row), kName));
    return names.join(' ');
  }

  void ClickTitle(int column, Qt::KeyboardModifiers modifiers = {}) {
    QHeaderView& header = *grid.Table().horizontalHeader();
    // Ten pixels in from the left edge, clear of the border where a press would resize the column.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, modifiers,
                      {header.sectionViewportPosition(column) + 10, 8});
  }

  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(Focused(), key, modifiers);
    QCoreApplication::processEvents();
  }
  static void Type(const QString& text) {
    // The focus is asked for again at each letter, since the first one may open an editor that
    // takes the rest.
    for (const QChar letter : text) QTest::keyClicks(Focused(), letter);
  }
  static QWidget* Focused() { return QApplication::focusWidget(); }

  TGrid grid;
};

// A column is found by its field in any case, with or without a table's name and spaces before or after it,
// and never by a field that only ends the same.
TEST(GridColumns, AreFoundByTheirField) {
  TGrid grid;
  grid.SetColumns(
      {{"STHAR.FISNO", "Fiş"}, {" tarih ", "Tarih"}, {"Stok_Kodu", "Stok"}, {"NO", "No"}, {{}, "Boş"}});
  // A shorter name counts only after a dot: "x.no" finds NO, but "ISNO" does not find FISNO, nor
  // "KODU" Stok_Kodu. Case is not folded the Turkish way, so "TARİH" with its dotted capital
  // misses " tarih ".
  const std::vector<std::pair<QString, int>> cases = {
      {"FISNO", 0}, {"sthar.fisno", 0}, {"ISNO", -1}, {"TARIH", 1}, {" Tarih", 1}, {"stok_kodu", 2},
      {"KODU", -1}, {"NO", 3},          {"x.no", 3},  {"", -1},     {"TARİH", -1}, {"FISNO2", -1},
  };
  for (const auto& [field, column] : cases) EXPECT_EQ(grid.ColumnIndex(field), column) << field.toStdString();
}

// The grids speak the language of the session that localized them, and English again once no session is left,
// whichever language the last one spoke.
TEST(GridTexts, AreTheSessionsWordsAndEnglishWithoutASession) {
  // The registered function answers with the message's number in brackets, so the test sees which
  // message a grid text asks for.
  RegisterLibrary(kMessageLibrary).Add(kGetMessage, [](TKavrelModul, int, int number, auto&, auto&) {
    return QString("<%1>").arg(number);
  });
  {
    const TBasisClass turkish;
    LocalizeGridResourceStrings();
    EXPECT_EQ(GridText("Invalid value"), "<5477>");
  }
  // The session has ended with the block above; localizing again is what brings the English texts
  // back.
  LocalizeGridResourceStrings();
  EXPECT_EQ(GridText("Invalid value"), "Invalid value");
}

TEST_F(OneGrid, ShowsValuesInTheirFormatsAndCopiesThem) {
  EXPECT_EQ(grid.CellText(0, kAmount), "1.234,50");
  EXPECT_EQ(grid.CellText(2, kAmount), "-3,00");
  EXPECT_EQ(grid.CellText(0, kDay), "10.03.2025");
  EXPECT_EQ(grid.CellData().Alignment(kAmount), Qt::AlignRight);

  grid.FocusColumn(kAmount);
  Press(Qt::Key_C, Qt::ControlModifier);
  // The copy is the plain number, without the thousands dot and the padded decimal that the cell
  // shows.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1234,5");
  grid.FocusRecord(3);
  Press(Qt::Key_C, Qt::ControlModifier);
  // Copying a blank cell empties the clipboard rather than leaving the earlier number there to be
  // pasted.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
}

// A cell's text is kept with its value and format; a change of either makes it anew.
TEST_F(OneGrid, TextsFollowTheirValuesFormatsAndSettings) {
  ASSERT_EQ(grid.CellText(0, kAmount), "1.234,50");
  grid.SetValue(0, kAmount, 7.0);
  EXPECT_EQ(grid.CellText(0, kAmount), "7,00");
  grid.SetValue(0, kAmount, 7);
  EXPECT_EQ(grid.CellText(0, kAmount), "7,00");
  grid.SetValue(0, kAmount, {});
  EXPECT_EQ(grid.CellText(0, kAmount), "");

  // The change goes in through a reference, without a call that names the cells, and the texts
  // must follow all the same.
  grid.EditColumn(kAmount).Decimals = 3;
  EXPECT_EQ(grid.CellText(2, kAmount), "-3,000");
  SetFormatSettings(TFormatSettings::English());
  // The format settings are shared by the whole process, so they are put back however the test
  // ends.
  const ScopeExit turkish([] { SetFormatSettings(TFormatSettings::Turkish()); });
  EXPECT_EQ(grid.CellText(2, kAmount), "-3.000");
  EXPECT_EQ(grid.CellText(0, kDay), "10/03/2025");

  // Record 0 now means another record, whose texts must not come from the old one.
  grid.SetSource(std::make_unique<MemorySource>(std::vector<QVariantList>{{"Çay", "Gıda", 2.5, {}}}));
  EXPECT_EQ(grid.CellText(0, kAmount), "2.500");
  EXPECT_EQ(grid.CellText(0, kDay), "");
}

// A cell that repeats the number of the cell above takes its text, and only then: each text is the one that
// its value alone makes, in each of the column's formats.
TEST_F(OneGrid, TextsTakenFromTheCellAboveAreTheirOwn) {
  // Neighbours that are easily taken for the same: 0.0 and -0.0 compare equal, 7 comes as int,
  // double and qlonglong, and a blank stands between numbers.
  const QVariantList amounts = {2.5, 2.5, 0.0, -0.0, 7, 7.0, 7, qlonglong{7}, {}, 1e-9, 1e-9, 3.0};
  std::vector<QVariantList> rows;
  for (const QVariant& amount : amounts) rows.push_back({"Çay", "Gıda", amount, {}});
  grid.SetSource(std::make_unique<MemorySource>(rows));
  TGrid alone;
  alone.SetColumns(Columns());
  const auto expect_own_texts = [&] {
    for (qsizetype row = 0; row < amounts.size(); ++row) {
      // With a single row there is no cell above to take from, so this grid's text can only come
      // from the value.
      alone.SetSource(std::make_unique<MemorySource>(std::vector<QVariantList>{rows[row]}));
      EXPECT_EQ(grid.CellText(static_cast<int>(row), kAmount), alone.CellText(0, kAmount)) << row;
    }
  };
  expect_own_texts();
  EXPECT_EQ(grid.CellText(1, kAmount), "2,50");
  // Both grids must change together, or the texts would differ by format alone.
  grid.EditColumn(kAmount).Decimals = alone.EditColumn(kAmount).Decimals = 3;
  expect_own_texts();
  EXPECT_EQ(grid.CellText(1, kAmount), "2,500");
}

// The rows are tinted from the desktop's colours, not painted in fixed ones, so that a dark desktop gets a
// dark grid and the texts' own colours stay readable on a selected row.
TEST_F(OneGrid, PaintsItsOddAndSelectedRowsInTheDesktopsColours) {
  QPalette dark = grid.palette();
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Highlight, QColor(0, 90, 160));
  // Tooltips stay light on many dark desktops; the list's white text would not read on them.
  dark.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
  grid.setPalette(dark);
  grid.FocusRow(0);
  const auto empty_cell = [&] {
    QCoreApplication::processEvents();
    // Record 3 has no day, so the middle of this cell is pure background, with no letter to
    // disturb the pixel.
    return grid.Table().viewport()->grab().toImage().pixelColor(grid.CellRect(3, kDay).center());
  };
  const QColor odd = empty_cell();
  EXPECT_LT(odd.lightness(), 60) << odd.name().toStdString();
  // Row 3 is tinted, so its colour must differ from the bare Base colour while staying dark.
  EXPECT_NE(odd, QColor(30, 30, 30));
  grid.FocusRow(3);
  const QColor selected = empty_cell();
  EXPECT_LT(selected.lightness(), 100) << selected.name().toStdString();
  // The tint comes from the highlight (0, 90, 160), hence more blue than red.
  EXPECT_GT(selected.blue(), selected.red());
}

TEST_F(OneGrid, SortsByTitleClicksInTurkishAndNumericOrder) {
  // Clicks on one title go through ascending, descending and back to the source's order. In
  // Turkish, Ç follows C, ı comes before i, and Ş is last here.
  ClickTitle(kName);
  EXPECT_EQ(Names(), "Ceviz Çay ıspanak incir Şeker");
  ClickTitle(kName);
  EXPECT_EQ(Names(), "Şeker incir ıspanak Çay Ceviz");
  ClickTitle(kName);
  EXPECT_EQ(Names(), "Şeker ıspanak Çay incir Ceviz");
  ClickTitle(kAmount);
  // A blank amount sorts below each number, even -3.
  EXPECT_EQ(Names(), "incir Çay ıspanak Ceviz Şeker");

  grid.FocusRecord(2);
  // Groups descend and amounts ascend within them: Sebze, then Meyve with its blank before 100,
  // then Gıda. Record 2 moves from row 2 to row 3 and stays the focused and selected one.
  grid.SortBy({{kGroup, true}, {kAmount}});
  EXPECT_EQ(Names(), "ıspanak incir Ceviz Çay Şeker");
  EXPECT_EQ(grid.FocusedRecord(), 2);
  EXPECT_THAT(grid.SelectedRecords(), ElementsAre(2));
}

// The titles are copied from pictures of them; a sign that comes or goes, or a new title, is drawn anew.
TEST_F(OneGrid, TitlesShowTheirSignsAsTheyChange) {
  QHeaderView& header = *grid.Table().horizontalHeader();
  const auto titles = [&] { return header.grab().toImage(); };
  const QImage plain = titles();

  grid.SortBy({{kAmount, true}});
  const QImage sorted = titles();
  EXPECT_NE(sorted, plain);
  grid.SetFilter(kName, {"i"});
  const QImage filtered = titles();
  EXPECT_NE(filtered, sorted);
  grid.ClearFilter();
  // Taking the sign away must give back the earlier picture exactly, pixel for pixel.
  EXPECT_EQ(titles(), sorted);
  grid.SortBy({});
  EXPECT_EQ(titles(), plain);

  grid.EditColumn(kGroup).Title = "Sınıf";
  grid.SetSource(std::make_unique<MemorySource>(std::vector<QVariantList>{{"Çay", "Gıda", 1.0, {}}}));
  EXPECT_NE(titles(), plain);
}

TEST_F(OneGrid, Filters) {
  using enum FilterOperator;
  // Typed text is sought anywhere in the cell with Turkish case: "İ" finds the i in incir and
  // Ceviz, "I" only the ı in ıspanak. A leading sign compares values, so ">= 9" keeps 9, 100 and
  // 1234.5 and drops the blank; a sign without an operand filters nothing. Conditions must hold
  // together unless any_condition is set.
  const std::tuple<int, ColumnFilter, const char*> cases[] = {
      {kName, {"İ"}, "incir Ceviz"},
      {kName, {"I"}, "ıspanak"},
      {kName, {"%r"}, "Şeker incir"},
      {kAmount, {"1.234,5"}, "Şeker"},
      {kAmount, {">= 9"}, "Şeker ıspanak Ceviz"},
      {kAmount, {">"}, "Şeker ıspanak Çay incir Ceviz"},
      {kDay, {"<10.03.2025"}, "ıspanak Ceviz"},
      {kGroup, {.texts = QSet<QString>{"Sebze", "Meyve"}}, "ıspanak incir Ceviz"},
      {kAmount, {.conditions = {{kBlank}, {kLess, "0"}}, .any_condition = true}, "Çay incir"},
      {kName, {.conditions = {{kNotBeginsWith, "ç"}, {kNotContains, "e"}}}, "ıspanak incir"},
  };
  for (const auto& [column, filter, names] : cases) {
    grid.ClearFilter();
    // Each filter goes through its JSON form first, so whatever that form lost would show here as
    // wrong names.
    grid.SetFilter(column, ColumnFilter::FromJson(filter.ToJson()));
    EXPECT_EQ(Names(), names);
  }

  // Noon rather than midnight: a day with a time must still count as today.
  grid.SetValue(0, kDay, VarFromDateTime(Today() + 0.5));
  grid.ClearFilter();
  grid.SetFilter(kDay, {.conditions = {{kThisWeek}, {kToday}}});
  EXPECT_EQ(Names(), "Şeker");
}

TEST_F(OneGrid, FindsAndFiltersByKeyboard) {
  // Letters typed on a cell that is not edited search the list: "in" reaches incir, record 3.
  Type("in");
  EXPECT_EQ(grid.FocusedRecord(), 3);

  Press(Qt::Key_F, Qt::ControlModifier);
  // The words may match in different columns: "meyve" in the group and "cev" in the name.
  Type("meyve cev");
  EXPECT_EQ(Names(), "Ceviz");
  Press(Qt::Key_Escape);
  EXPECT_EQ(grid.ViewRowCount(), 5);

  grid.ShowFilterRow(true);
  Press(Qt::Key_Home, Qt::ControlModifier);
  // Up from the first row enters the filter row; Tab then moves from the name to the group, where
  // "seb" is typed.
  Press(Qt::Key_Up);
  Press(Qt::Key_Tab);
  Type("seb");
  Press(Qt::Key_Down);
  EXPECT_EQ(Names(), "ıspanak");
  // The footer sums only the rows that are shown.
  EXPECT_EQ(grid.FooterValue(kAmount), 9.0);

  grid.ClearFilter();
  // Alt+Down opens the value list of the current column, still the group. Its three values are
  // sorted, so item 1 is Meyve, and unticking it hides incir and Ceviz.
  Press(Qt::Key_Down, Qt::AltModifier);
  auto* values = grid.findChild<QListWidget*>();
  ASSERT_EQ(values->count(), 3);
  values->item(1)->setCheckState(Qt::Unchecked);
  QTest::keyClick(values->window(), Qt::Key_Return);
  EXPECT_EQ(Names(), "Şeker ıspanak Çay");
}

TEST_F(OneGrid, TakesACustomFilterOfTwoConditions) {
  // The callback is handed over before anything opens the dialog; it runs later, when the button
  // in the popup brings the dialog up.
  ExpectDialog([](ScreenDriver& dialog) {
    QList<QComboBox*> operators;
    for (QComboBox* list : dialog.Form().findChildren<QComboBox*>())
      if (list->count() > 2) operators << list;
    const QList<QLineEdit*> operands = dialog.Form().findChildren<QLineEdit*>();
    ASSERT_EQ(operators.size(), 2);
    ASSERT_EQ(operands.size(), 2);
    operators[0]->setCurrentText(GridText("is greater than"));
    operands[0]->setText("9");
    operators[1]->setCurrentText(GridText("is blank"));
    EXPECT_FALSE(operands[1]->isEnabled());
    for (QComboBox* list : dialog.Form().findChildren<QComboBox*>())
      if (list->count() == 2) list->setCurrentIndex(1);
    dialog.Click("FilterOk");
  });
  grid.FocusColumn(kAmount);
  Press(Qt::Key_Down, Qt::AltModifier);
  auto* popup = grid.findChild<QWidget*>("FilterPopup");
  ASSERT_TRUE(popup);
  for (QPushButton* button : popup->findChildren<QPushButton*>())
    if (button->text() == GridText("(Custom...)")) button->click();
  SettleEvents();
  EXPECT_EQ(Names(), "Şeker incir Ceviz");
}

TEST_F(OneGrid, GroupsWithSummariesAndFolds) {
  grid.GroupBy({kGroup});
  EXPECT_EQ(Names(), "# Şeker Çay # incir Ceviz # ıspanak");
  // Row 0 is the heading of Gıda: 1234.5 - 3 = 1231.5. The footer takes all groups: 1231.5 + 9 +
  // 100 = 1340.5.
  EXPECT_EQ(grid.RowData().Summary(0, kAmount), 1231.5);
  EXPECT_EQ(grid.FooterValue(kAmount), 1340.5);

  // Row 3 is the heading of Meyve, after one heading and two records; Left folds it and the focus
  // stays there.
  grid.FocusRow(3);
  Press(Qt::Key_Left);
  EXPECT_EQ(Names(), "# Şeker Çay # # ıspanak");
  EXPECT_EQ(grid.FocusedRow(), 3);
  grid.ExpandGroups(false);
  // Focusing a record in a folded group unfolds that group alone.
  grid.FocusRecord(4);
  EXPECT_EQ(Names(), "# # incir Ceviz #");
  EXPECT_EQ(grid.FocusedRecord(), 4);
}

TEST_F(OneGrid, ArrangesAColumnFromItsMenuByKeyboard) {
  const auto choose = [this](int column, const char* item) {
    grid.FocusColumn(column);
    Press(Qt::Key_Up, Qt::AltModifier);
    auto* menu = grid.findChild<QMenu*>("ColumnMenu");
    ASSERT_TRUE(menu && menu->isVisible());
    auto* action = menu->findChild<QAction*>(item);
    ASSERT_TRUE(action && action->isEnabled()) << item;
    action->trigger();
    // The menu is closed and the events settled, so that the next choice does not meet this one
    // still open.
    menu->close();
    SettleEvents();
  };
  choose(kGroup, "mnGroup");
  EXPECT_EQ(Names(), "# Şeker Çay # incir Ceviz # ıspanak");
  choose(kDay, "mnMax");
  EXPECT_EQ(grid.CellData().SummaryText(kDay, grid.FooterValue(kDay)), "21.03.2025");
  choose(kName, "mnMoveRight");
  choose(kName, "mnHide");
  EXPECT_THAT(grid.VisibleColumns(), ElementsAre(kGroup, kAmount, kDay, kChosen));
  // The item's number is the column's index, not its place. Shown again, the name stands where it
  // was moved to, after the group.
  choose(kAmount, "mnColumn0");
  EXPECT_THAT(grid.VisibleColumns(), ElementsAre(kGroup, kName, kAmount, kDay, kChosen));
}

TEST_F(OneGrid, TheCustomizationWindowShowsHidesAndOrdersTheColumnsAtOnce) {
  // A column hidden by the screen's own code is not offered in the window, so the list has four
  // items, not five.
  grid.EditColumn(kChosen).ColVisible = false;
  ExpectDialog([this](ScreenDriver& window) {
    auto& list = window.Get<TDBCheckListBox>("lbColumns");
    EXPECT_EQ(list.Items(), QStringList({"Ad", "Grup", "Tutar", "Tarih"}));
    list.SetChecked(1, false);
    EXPECT_THAT(grid.VisibleColumns(), ElementsAre(kName, kAmount, kDay));
    // Two steps up take Tarih from place 3 to place 1. It also passes Grup, which is unticked but
    // keeps its place in the order.
    list.SetItemIndex(3);
    window.Click("btnUp");
    window.Click("btnUp");
    EXPECT_THAT(grid.VisibleColumns(), ElementsAre(kName, kDay, kAmount));
    EXPECT_EQ(list.Items(), QStringList({"Ad", "Tarih", "Grup", "Tutar"}));
    // Grup is already unticked, so these three would leave no column at all; the last of them,
    // Tutar at item 3, is refused and keeps its tick.
    for (const int item : {0, 1, 3}) list.SetChecked(item, false);
    EXPECT_THAT(grid.VisibleColumns(), ElementsAre(kAmount)) << "one column stays";
    EXPECT_TRUE(list.Checked(3));
    list.SetChecked(2, true);
    window.Screenshot("grid_column_customization");
    window.Click("CloseBtn");
  });
  ShowColumnCustomization(grid);
  EXPECT_THAT(grid.VisibleColumns(), ElementsAre(kGroup, kAmount));
}

TEST_F(OneGrid, EditsCellsAndKeepsTheEditorOpenOnARefusal) {
  QStringList errors;
  // The handler is shared by the process; the former one is kept and put back at the end.
  const UiErrorHandler before =
      SetUiErrorHandler([&](const std::exception& error) { errors << error.what(); });
  grid.EditColumn(kAmount).EnableEditing = true;
  grid.EditColumn(kAmount).OnValidate = [](int, QVariant& value) {
    if (value.toDouble() > 100) RaiseWarning("too much");
  };
  grid.FocusColumn(kAmount);
  // With Turkish settings the dot groups thousands, so "1.5" is no number and is refused before
  // OnValidate sees it.
  Type("1.5");
  Press(Qt::Key_Return);
  // The refusal left the editor open, so Ctrl+A selects its text and "101" replaces it.
  Press(Qt::Key_A, Qt::ControlModifier);
  Type("101");
  Press(Qt::Key_Return);
  EXPECT_THAT(errors, ElementsAre("Invalid value: 1.5", "too much"));
  EXPECT_EQ(grid.Value(0, kAmount), 1234.5);
  // Cuts "101" to "10", which passes and is stored; the footer becomes 10 + 9 - 3 + 100 = 116.
  Press(Qt::Key_Backspace);
  Press(Qt::Key_Return);
  EXPECT_EQ(grid.Value(0, kAmount), 10.0);
  EXPECT_EQ(grid.FooterValue(kAmount), 116.0);

  Type("7");
  Press(Qt::Key_Escape);
  EXPECT_EQ(grid.Value(0, kAmount), 10.0);
  SetUiErrorHandler(before);
}

TEST_F(OneGrid, TicksByKeyAndClickButOnlyWhereAllowed) {
  grid.OnCanEdit = [](int record, int) { return record != 2; };
  // Space ticks the current record without a move to the tick column. Of the two clicks that
  // follow, the one on record 2 is turned down.
  Press(Qt::Key_Space);
  for (const int record : {2, 4})
    QTest::mouseClick(grid.Table().viewport(), Qt::LeftButton, {}, grid.CellRect(record, kChosen).center());
  EXPECT_THAT(grid.CheckedRecords(kChosen), ElementsAre(0, 4));

  grid.SetFilter(kGroup, {"e"});
  // Only the shown records, 1, 3 and 4, are ticked; record 0 is filtered out and keeps its earlier
  // tick.
  grid.CheckAll(kChosen, true);
  EXPECT_THAT(grid.CheckedRecords(kChosen), ElementsAre(0, 1, 3, 4));
}

TEST_F(OneGrid, OffersItsListsAndButtonsByKeyAndMouse) {
  GridColumn& group = grid.EditColumn(kGroup);
  group.GridColumnType = CtypeDropDown;
  group.EnableEditing = true;
  // Each pair is the stored value and the text shown for it: the cell reads "Yiyecek" while its
  // value stays "Gıda".
  group.Items = {{"Gıda", "Yiyecek"}, {"Sebze", "Sebze"}, {"Meyve", "Meyve"}};
  QStringList pressed;
  grid.EditColumn(kName).GridColumnType = CtypeButtonEdit;
  grid.EditColumn(kName).OnButtonClick = [&](int record) { pressed << "name " + QString::number(record); };
  grid.AddColumn({.Title = "Aç", .GridColumnType = CtypeButton, .OnButtonClick = [&](int record) {
                    pressed << "open " + QString::number(record);
                  }});
  EXPECT_EQ(grid.CellText(0, kGroup), "Yiyecek");

  grid.FocusColumn(kGroup);
  // The letter both opens the list and moves to Meyve, so Return only has to take it.
  Type("m");
  auto* list = grid.Table().findChild<QComboBox*>();
  ASSERT_TRUE(list && list->view()->isVisible());
  QTest::keyClick(list->view(), Qt::Key_Return);
  EXPECT_EQ(grid.Value(0, kGroup), "Meyve");

  grid.FocusRecord(1);
  grid.FocusColumn(kName);
  Press(Qt::Key_Return, Qt::ControlModifier);
  const QRect name = grid.CellRect(2, kName);
  // This click falls left of the cell's middle and must press nothing; the next one hits the
  // button in the right corner, so record 2 is reported once. A CtypeButton cell is pressed at its
  // middle.
  QTest::mouseClick(grid.Table().viewport(), Qt::LeftButton, {}, name.center() - QPoint(name.width() / 3, 0));
  QTest::mouseClick(grid.Table().viewport(), Qt::LeftButton, {}, name.bottomRight() - QPoint(4, 4));
  QTest::mouseClick(grid.Table().viewport(), Qt::LeftButton, {},
                    grid.CellRect(4, grid.ColumnCount() - 1).center());
  EXPECT_THAT(pressed, ElementsAre("name 1", "name 2", "open 4"));
}

TEST_F(OneGrid, SelectsSeveralRecordsByKeyAndMouseUnlessTurnedOff) {
  grid.SortBy({{kName}});
  grid.FocusRow(0);
  Press(Qt::Key_Down, Qt::ShiftModifier);
  Press(Qt::Key_Down, Qt::ShiftModifier);
  QTest::mouseClick(grid.Table().viewport(), Qt::LeftButton, Qt::ControlModifier,
                    grid.CellRect(0, kAmount).center());
  // The selection comes in shown order, not by record number: Ceviz 4, Çay 2, ıspanak 1, then the
  // clicked Şeker 0.
  EXPECT_THAT(grid.SelectedRecords(), ElementsAre(4, 2, 1, 0));

  grid.SetMultiSelect(false);
  grid.FocusRow(0);
  Press(Qt::Key_Down, Qt::ShiftModifier);
  // Shift+Down now only moves, to row 1, which is record 2 in the sorted list.
  EXPECT_THAT(grid.SelectedRecords(), ElementsAre(2));
}

// A move to another row whose current column is out of view scrolls the list to it, and the titles with it.
TEST_F(OneGrid, TheTitlesScrollWithTheRowsToTheCurrentCell) {
  // With fixed column widths in 180 pixels the last column lies out of view, which makes the list
  // scroll.
  grid.ColumnAutoWidth = false;
  grid.resize(180, 300);
  QScrollBar& bar = *grid.Table().horizontalScrollBar();
  grid.FocusRow(0);
  grid.FocusColumn(kChosen);
  ProcessMessages();
  ASSERT_GT(bar.value(), 0);
  // Scrolls back without changing the current column, so the next change of row starts with that
  // column out of view.
  bar.setValue(0);
  ProcessMessages();
  grid.FocusRow(2);
  ProcessMessages();
  EXPECT_GT(bar.value(), 0);
  const QImage shown =
      grid.screen()->grabWindow(grid.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  // Compares what stands on the screen with a full repaint; titles left behind by the scrolling
  // would differ.
  const QImage whole = grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(shown == whole);
}

TEST_F(OneGrid, UnfoldsADetailUnderItsRecord) {
  grid.OnCreateDetail = [](int record) { return new QLabel(QString("detail %1").arg(record)); };
  grid.FocusRecord(1);
  Press(Qt::Key_Plus);
  EXPECT_EQ(Names(), "Şeker ıspanak # Çay incir Ceviz");
  const auto* detail = grid.Table().findChild<QLabel*>();
  ASSERT_TRUE(detail && detail->isVisible());
  EXPECT_EQ(detail->text(), "detail 1");
  Press(Qt::Key_Minus);
  EXPECT_EQ(grid.ViewRowCount(), 5);
  // The detail stood in row 2, where Çay is now; its height must not stay behind on that row.
  EXPECT_EQ(grid.CellRect(2, kName).height(), grid.CellRect(0, kName).height());
}

// A detail that takes the focus has it once the current cell moves onto it.
TEST_F(OneGrid, AMoveOntoADetailGivesItTheFocus) {
  grid.OnCreateDetail = [](int record) { return new QLineEdit(QString("detail %1").arg(record)); };
  grid.FocusRecord(1);
  Press(Qt::Key_Plus);
  QLineEdit* detail = nullptr;
  // The table may hold other line edits, so the detail is known by its text.
  for (QLineEdit* edit : grid.Table().findChildren<QLineEdit*>())
    if (edit->text() == "detail 1") detail = edit;
  ASSERT_TRUE(detail && detail->isVisible());
  // Row 2 is the detail, right under record 1.
  grid.FocusRow(2);
  ProcessMessages();
  EXPECT_EQ(QApplication::focusWidget(), detail);
}

TEST_F(OneGrid, ALayoutFitsOnlyItsOwnColumnsAndNeverShowsASecuredOne) {
  grid.MoveColumn(kDay, 0);
  grid.HideColumn(kChosen);
  grid.SortBy({{kAmount, true}});
  grid.SetFilter(kName, {"ç"});

  TGrid other;
  other.SetColumns(Columns());
  // The other grid is denied the amounts before it takes a layout that shows them. The column
  // stays hidden, while the sort by it is still taken over.
  SendMessage(&other, WM_COLUMNSECURITY, 0, 0, ColumnSecurity{.column = kAmount, .visible = false});
  ASSERT_TRUE(other.ApplyLayoutText(grid.LayoutText()));
  EXPECT_THAT(other.VisibleColumns(), ElementsAre(kDay, kName, kGroup));
  EXPECT_THAT(other.Arrangement().sort, ElementsAre(SortKey{kAmount, true}));
  EXPECT_EQ(other.FilterOf(kName).typed, "ç");
  // The layout carries a typed filter, and the row that shows it opens with it.
  EXPECT_TRUE(other.FilterRowShown());

  // As many columns, but another field in a place, is another grid's layout.
  std::vector<GridColumn> renamed = Columns();
  renamed[kName].DataField = "SOYAD";
  TGrid changed;
  changed.SetColumns(renamed);
  EXPECT_FALSE(changed.ApplyLayoutText(grid.LayoutText()));

  other.AddColumn({"YENI"});
  EXPECT_FALSE(other.ApplyLayoutText(grid.LayoutText()));
  // The grid has six columns by now, so column 9 does not exist and the message throws.
  EXPECT_THROW(SendMessage(&other, WM_COLUMNSECURITY, 0, 0, ColumnSecurity{.column = 9}), EKavrelWarning);
}

TEST_F(OneGrid, ExportsWhatItShowsWithRealNumbers) {
  const QTemporaryDir folder;
  // A text that looks like a formula has to reach the workbook as text, hence no <f> in the sheet
  // below.
  grid.SetValue(0, kName, "=1+1");
  grid.HideColumn(kChosen);
  grid.SetFilter(kGroup, {"gıda"});
  grid.GroupBy({kGroup});
  // Folding does not keep records out of the export, unlike the filter and the hidden column.
  grid.ExpandGroups(false);

  ExportGridToText(grid, folder.filePath("a.txt"));
  // The titles come first, then the group's heading with its sum, its two records and the footer.
  // The sums agree, 1.231,50, because only this group passes the filter.
  EXPECT_EQ(QString(ReadFileBytes(folder.filePath("a.txt"))),
            "Ad\tGrup\tTutar\tTarih\r\nGrup: Gıda\t\t1.231,50\t\r\n=1+1\tGıda\t1.234,50\t10.03.2025\r\n"
            "Çay\tGıda\t-3,00\t21.03.2025\r\n\t\t1.231,50\t\r\n");

  ExportGridToXlsx(grid, folder.filePath("a.xlsx"));
  const QString sheet = WorkbookPart(folder.filePath("a.xlsx"), "xl/worksheets/sheet1.xml");
  // The workbook holds bare values where the text file holds formatted ones; 45726 is Excel's day
  // number for 10.03.2025.
  for (const char* part : {"<t>=1+1</t>", "<v>1234.5</v>", "<v>45726</v>", "<t>Çay</t>", "<v>1231.5</v>"})
    EXPECT_TRUE(sheet.contains(part)) << part;
  EXPECT_FALSE(sheet.contains("<f>") || sheet.contains("Ceviz"));
}

}  // namespace
