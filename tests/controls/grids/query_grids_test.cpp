#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <thread>

#include "controls/grids/cell_delegate.h"
#include "controls/grids/grid_nodes.h"
#include "controls/grids/grid_texts.h"
#include "controls/grids/query_json.h"
#include "controls/grids/string_grid.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"
#include "platform/ui/form.h"
#include "platform/ui/popup_menu.h"
#include "suite/company/data_folder.h"
#include "suite/tsql/engine.h"
#include "tests/support/company_test.h"

namespace {

using testing::ElementsAre;

// What the window shows now, and what it shows when it is painted whole.
std::pair<QImage, QImage> WindowScreens(QWidget& window) {
  ProcessMessages();
  const auto image = [](const QPixmap& picture) {
    return picture.toImage().convertToFormat(QImage::Format_RGB32);
  };
  return {image(window.screen()->grabWindow(window.winId())), image(window.grab())};
}

class ListForm : public TForm {
 public:
  ListForm() {
    query.SetSQL("SELECT * FROM RAFLAR WHERE KOD < 100");
    query.SetTable("RAFLAR", {"KOD"});
    query.RightChecking = query.DeleteWarning = false;
    query.AfterUpdateOpr = auInsert;
    SetContent(Grid(query, {{"AD", "Ad"}, {"MIKTAR", "Miktar", kdstMiktar}}).Name("Raflar").As(grid));
    query.Open();
    Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    ProcessMessages();
  }

  QString Names() const {
    QStringList names;
    for (const int record : grid->FilteredRecords()) names << grid->CellText(record, 0);
    return names.join(' ');
  }

  TXQuery query{this};
  TKavrelGrid2* grid = nullptr;
};

// A list longer than its window, in the order of its key, with a running total that is filled in as the
// rows come into view.
class RunningTotalForm : public TForm {
 public:
  RunningTotalForm() {
    query.SetSQL("SELECT * FROM RAFLAR WHERE KOD < 100 ORDER BY KOD");
    query.SetTable("RAFLAR", {"KOD"});
    query.RightChecking = query.DeleteWarning = false;
    query.AfterUpdateOpr = auInsert;
    SetContent(Grid(query, {{"AD", "Ad"}, {"MIKTAR", "Miktar", kdstMiktar}, {{}, "Toplam", kdstMiktar}})
                   .Name("Raflar")
                   .As(grid));
    grid->OnWriteData = [this](int record) {
      const double above = record > 0 ? Total(record - 1) : 0;
      grid->SetValue(record, kTotalColumn, above + grid->Value(record, "MIKTAR").toDouble());
    };
    resize(400, 300);
    query.Open();
    Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    ProcessMessages();
  }

  std::pair<QImage, QImage> Screens() { return WindowScreens(*this); }

  static constexpr int kTotalColumn = 2;
  TXQuery query{this};
  TKavrelGrid2* grid = nullptr;

 private:
  double Total(int record) const {
    const QVariant total = grid->Value(record, kTotalColumn);
    return total.isNull() ? (record > 0 ? Total(record - 1) : 0) + grid->Value(record, "MIKTAR").toDouble()
                          : total.toDouble();
  }
};

// A view over a table with an identity, each of its rows one of the table's, with a name looked up in a
// second table, in the order of a date and the identity.
class TableRowsForm : public TForm {
 public:
  explicit TableRowsForm(const QString& sql = kSql) {
    query.SetSQL(sql);
    query.SetTable("KALEMLER", {"NO"});
    query.RightChecking = query.DeleteWarning = false;
    query.AfterUpdateOpr = auInsert;
    SetContent(Grid(query, {{"TARIH", "Tarih"},
                            {"AD", "Ad"},
                            {"CLC_RENK", "Renk"},
                            {.DataField = "NO", .ColVisible = false}})
                   .As(grid));
    grid->RemoveWildCharFromQuery = true;
    grid->RowsOfTable = {.table = "KALEMLER", .order = {"TARIH", "NO"}};
    query.Open();
    Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    ProcessMessages();
  }

  // As Company::Rows gives them.
  QStringList Shown() const {
    QStringList rows;
    for (int record = 0; record < grid->RecordCount(); ++record) {
      QStringList cells;
      for (const char* field : {"NO", "AD", "CLC_RENK"}) {
        const QVariant value = grid->Value(record, field);
        cells << (value.isNull() ? "NULL" : value.toString());
      }
      rows << cells.join('|');
    }
    return rows;
  }

  static constexpr char kSql[] = "SELECT * FROM KALEM_EKR WHERE NO < 1000 ORDER BY TARIH, NO";
  TXQuery query{this};
  TKavrelGrid2* grid = nullptr;
};

class QueryGrid : public CompanyTest {
 protected:
  QueryGrid() {
    company.Execute(
        "CREATE TABLE RAFLAR (KOD INT PRIMARY KEY, AD VARCHAR(20), MIKTAR FLOAT, ACIK CHAR(1), TARIH "
        "DATETIME)");
    company.Execute(
        "INSERT INTO RAFLAR (KOD, AD, MIKTAR, ACIK) VALUES (1, 'Cam', 5, 'e'), (2, 'Ağaç', 20, 'H'), "
        "(3, 'Boya', 10, NULL), (100, 'Gizli', 1, NULL)");
  }

  // The tables and the view that TableRowsForm lists.
  void CreateItems() {
    company.Execute("CREATE TABLE RENKLER (RENK INT PRIMARY KEY, ISIM VARCHAR(20))");
    company.Execute(
        "CREATE TABLE KALEMLER (NO INT IDENTITY PRIMARY KEY, TARIH DATETIME NOT NULL, AD VARCHAR(20), RENK "
        "INT)");
    company.Execute(
        "CREATE VIEW KALEM_EKR AS SELECT K.*, (SELECT R.ISIM FROM RENKLER R WHERE R.RENK = K.RENK) "
        "CLC_RENK FROM KALEMLER K");
    company.Execute("INSERT INTO RENKLER VALUES (1, 'Kırmızı'), (2, 'Mavi')");
    company.Execute(
        "INSERT INTO KALEMLER (TARIH, AD, RENK) VALUES ('20250103 10:00', 'A', 1), ('20250101', 'B', 2), "
        "('20250103 09:00', 'C', NULL), ('20250105', 'D', 1), ('20250103 10:00', 'E', 2)");
  }

  static void Search(const QString& text) {
    for (const QChar letter : text) QTest::keyClicks(QApplication::focusWidget(), letter);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
};

TEST_F(QueryGrid, MovesTheFormInTheOrderThatItShows) {
  ListForm form;
  form.grid->SortBy({{0}});
  QTest::mouseDClick(form.grid->Table().viewport(), Qt::LeftButton, {}, form.grid->CellRect(2, 0).center());
  EXPECT_EQ(form.query["AD"].AsString(), "Boya");

  form.query.Next();
  EXPECT_EQ(form.query["AD"].AsString(), "Cam");
  form.query.First();
  form.query.Prior();
  EXPECT_EQ(form.query["AD"].AsString(), "Ağaç");
  EXPECT_EQ(form.grid->FocusedRow(), 0);

  form.query.FindKey({1});
  EXPECT_EQ(form.grid->FocusedRow(), 2);
}

TEST_F(QueryGrid, MirrorsWritesAndReloadsOnlyForAnInsert) {
  ListForm form;
  int loads = 0;
  company.ObserveSql(
      [&](const QString& sql) { loads += sql.trimmed().endsWith("FROM RAFLAR WHERE KOD < 100"); });

  form.query.FindKey({2});
  form.query["AD"] = "Alçı";
  form.query["MIKTAR"] = 1234.5;
  form.query.Post();
  form.query.FindKey({1});
  form.query.Delete();
  EXPECT_EQ(form.Names(), "Alçı Boya");
  EXPECT_EQ(form.grid->Value(0, "MIKTAR"), 1234.5);
  EXPECT_EQ(loads, 0);

  form.query.Insert();
  form.query["KOD"] = 4;
  form.query["AD"] = "Demir";
  form.query.Post();
  EXPECT_EQ(form.Names(), "Alçı Boya Demir");
  EXPECT_EQ(form.grid->FocusedRecord(), 2);
  EXPECT_EQ(loads, 1);
  company.ObserveSql({});
}

// Without a focused row the form's moves leave the grid where it is. A change mirrored from the form takes a
// value from the form's query, which is exact, before the notice's text; and a search for a figure goes to
// the nearest one at or above it.
TEST_F(QueryGrid, FollowsTheFormFromItsFocusedRowWithTheQuerysOwnValues) {
  ListForm form;
  form.query.FindKey({3});
  form.grid->Table().setCurrentIndex({});
  ASSERT_EQ(form.grid->FocusedRecord(), -1);
  form.query.Next();
  EXPECT_EQ(form.query["AD"].AsString(), "Boya");

  form.query.FindKey({2});
  form.query.OnDataChanged("2\r\n", [] { return QString("MIKTAR:2\r\nKOD:2\r\n"); }, qtUpdate);
  EXPECT_EQ(form.grid->Value(form.grid->FocusedRecord(), "MIKTAR"), 20);

  SetFocus(form.grid);
  form.grid->FocusColumn(1);
  Search("6");
  EXPECT_EQ(form.query["KOD"].AsInteger(), 3);
}

// Read again after each write, the list repaints only the rows that changed or moved.
TEST_F(QueryGrid, AListReadAgainShowsWhatPaintingItWholeShows) {
  for (int key = 10; key < 90; key += 2)
    company.Execute(FormatSQL("INSERT INTO RAFLAR (KOD, AD, MIKTAR) VALUES (#0, $1, #2)", key,
                              "Raf " + QString::number(key), key % 7));
  RunningTotalForm form;
  SetFocus(form.grid);
  form.query.Last();
  const auto insert = [&](int key, double quantity) {
    form.query.Insert();
    form.query["KOD"] = key;
    form.query["AD"] = "Yeni " + QString::number(key);
    form.query["MIKTAR"] = quantity;
    form.query.Post();
  };
  const auto expect_whole = [&](const char* step) {
    const auto [shown, whole] = form.Screens();
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown == whole) << step;
    if (shown != whole) shown.save(QString("build/screenshots/%1-shown.png").arg(step));
  };

  insert(95, 3);
  expect_whole("appended");
  EXPECT_EQ(form.grid->FocusedRecord(), form.grid->RecordCount() - 1);
  EXPECT_EQ(form.grid->Value(form.grid->FocusedRecord(), RunningTotalForm::kTotalColumn), 157.0);

  form.grid->FocusRow(form.grid->ViewRowCount() - 6);
  insert(81, 0);
  expect_whole("inserted above");
  EXPECT_EQ(form.grid->Value(form.grid->RecordCount() - 1, RunningTotalForm::kTotalColumn), 157.0);

  company.Execute("DELETE FROM RAFLAR WHERE KOD IN (70, 86)");
  form.grid->Refresh();
  expect_whole("deleted elsewhere");
  EXPECT_EQ(form.grid->RecordCount(), 43);
  EXPECT_EQ(form.grid->Value(form.grid->RecordCount() - 1, RunningTotalForm::kTotalColumn), 155.0);

  company.Execute("UPDATE RAFLAR SET AD = 'Değişti' WHERE KOD = 88");
  form.grid->Refresh();
  expect_whole("changed elsewhere");
  EXPECT_EQ(form.grid->CellText(form.grid->RecordCount() - 2, 0), "Değişti");

  // The bar's slider, which shortens with each row, is copied from its picture once it is known to look so.
  for (const int key : {96, 97, 98}) {
    insert(key, 0);
    expect_whole("appended again");
  }

  // Shorter than its window, the list leaves bare the background below its rows, and needs no bar until it
  // is longer again.
  const QScrollBar& bar = *form.grid->Table().verticalScrollBar();
  EXPECT_TRUE(bar.isVisible());
  company.Execute("DELETE FROM RAFLAR WHERE KOD BETWEEN 20 AND 90");
  form.grid->Refresh();
  expect_whole("shorter than the window");
  EXPECT_FALSE(bar.isVisible());
  insert(99, 1);
  expect_whole("appended to a short list");
  for (int key = 80; key < 90 && !bar.isVisible(); ++key) {
    insert(key, 1);
    ProcessMessages();
  }
  EXPECT_TRUE(bar.isVisible());
  expect_whole("longer than the window again");
}

// A list whose running total follows from the rows above fills in again, after it is read again, only the
// records from the first change down, and shows the totals that a reading of it whole shows.
TEST_F(QueryGrid, ARunningTotalIsFilledInAgainFromTheFirstChangedRowDown) {
  for (int key = 10; key < 90; key += 2)
    company.Execute(FormatSQL("INSERT INTO RAFLAR (KOD, AD, MIKTAR) VALUES (#0, $1, #2)", key,
                              "Raf " + QString::number(key), key % 7));
  RunningTotalForm form;
  form.grid->FillsFromRowsAbove = true;
  QList<int> filled;
  form.grid->OnWriteData = [&filled, fill = form.grid->OnWriteData](int record) {
    filled << record;
    fill(record);
  };
  SetFocus(form.grid);
  form.query.Last();
  ProcessMessages();
  const auto insert = [&](int key, double quantity) {
    filled.clear();
    form.query.Insert();
    form.query["KOD"] = key;
    form.query["AD"] = "Yeni " + QString::number(key);
    form.query["MIKTAR"] = quantity;
    form.query.Post();
    ProcessMessages();
  };
  // Each total that the list holds is the sum of the quantities down to its row, and those in view are known.
  const auto expect_sums = [&](const char* step) {
    double sum = 0;
    for (int record = 0; record < form.grid->RecordCount(); ++record) {
      sum += form.grid->Value(record, "MIKTAR").toDouble();
      const QVariant total = form.grid->Value(record, RunningTotalForm::kTotalColumn);
      if (!total.isNull()) EXPECT_EQ(total.toDouble(), sum) << step << " " << record;
    }
    for (const int record : form.grid->RecordsInView())
      EXPECT_FALSE(form.grid->Value(record, RunningTotalForm::kTotalColumn).isNull())
          << step << " " << record;
  };

  insert(95, 3);
  const int last = form.grid->RecordCount() - 1;
  EXPECT_THAT(filled, ElementsAre(last));
  EXPECT_EQ(form.grid->Value(last, RunningTotalForm::kTotalColumn), 157.0);
  expect_sums("appended");

  insert(81, 2);
  const int added = form.grid->FindRecordByKey("81");
  ASSERT_GE(added, 0);
  EXPECT_FALSE(filled.isEmpty());
  EXPECT_TRUE(std::ranges::all_of(filled, [&](int record) { return record >= added; })) << filled.size();
  EXPECT_EQ(form.grid->Value(form.grid->RecordCount() - 1, RunningTotalForm::kTotalColumn), 159.0);
  expect_sums("inserted above");

  company.Execute("UPDATE RAFLAR SET MIKTAR = 10 WHERE KOD = 80");
  form.grid->Refresh();
  ProcessMessages();
  EXPECT_EQ(form.grid->Value(form.grid->RecordCount() - 1, RunningTotalForm::kTotalColumn), 166.0);
  expect_sums("changed elsewhere");
}

// A row drawn anew copies the cells that show what a cell showed before, in the same column and look: after
// rows that repeat their neighbours' texts come and the selection moves, the window shows what the table
// shows when it draws every cell itself.
TEST_F(QueryGrid, CellsCopiedFromPicturesShowWhatTheTableDraws) {
  for (int key = 10; key < 60; key += 2)
    company.Execute(FormatSQL("INSERT INTO RAFLAR (KOD, AD, MIKTAR) VALUES (#0, $1, #2)", key,
                              key % 3 ? "Raf" : "Kutu", key % 2));
  RunningTotalForm form;
  SetFocus(form.grid);
  form.query.Last();
  const auto insert = [&](int from, int to) {
    for (int key = from; key < to; ++key) {
      form.query.Insert();
      form.query["KOD"] = key;
      form.query["AD"] = key % 2 ? "Raf" : "Kutu";
      form.query["MIKTAR"] = 1;
      form.query.Post();
      ProcessMessages();
    }
    form.grid->FocusRow(form.grid->ViewRowCount() - 4);
    ProcessMessages();
    form.grid->FocusRow(form.grid->ViewRowCount() - 2);
  };
  const auto expect_drawn = [&](const char* step) {
    const QImage shown = form.Screens().first;
    // A handler that draws cells keeps the table from using pictures.
    form.grid->OnCustomDrawCell = [](QPainter&, const QRect&, int, int) {};
    const QImage drawn = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    form.grid->OnCustomDrawCell = nullptr;
    EXPECT_TRUE(shown == drawn) << step;
    if (shown != drawn) shown.save(QString("build/screenshots/cells-from-pictures-%1.png").arg(step));
  };
  insert(61, 67);
  expect_drawn("whole");

  // Longer than its pictures keep and moved between its ends, the list lets rows' pictures go, which leave
  // their pixels to the rows drawn next.
  for (int key = 74; key < 100; ++key)
    company.Execute(
        FormatSQL("INSERT INTO RAFLAR (KOD, AD, MIKTAR) VALUES (#0, $1, #2)", key, "Raf", key % 3));
  form.grid->Refresh();
  ProcessMessages();
  for (const int row : {0, form.grid->ViewRowCount() - 1, 0, form.grid->ViewRowCount() - 3}) {
    form.grid->FocusRow(row);
    ProcessMessages();
  }
  expect_drawn("moved between the ends");

  // Scrolled by its bar, the list keeps its current row where it is, and the indicator's mark moves with it.
  QScrollBar& bar = *form.grid->Table().verticalScrollBar();
  for (const int rows : {-1, -3, 2, -20}) {
    bar.setValue(bar.value() + rows);
    ProcessMessages();
  }
  expect_drawn("scrolled by the bar");

  // A window too narrow for the columns cuts the last one that it shows, whose cells are copied too.
  const int wide = form.width();
  form.resize(150, form.height());
  ProcessMessages();
  const QList<QScrollBar*> bars = form.grid->findChildren<QScrollBar*>();
  ASSERT_TRUE(std::ranges::any_of(bars, [](const QScrollBar* bar) {
    return bar->orientation() == Qt::Horizontal && bar->maximum() > 0;
  }));
  insert(67, 73);
  expect_drawn("cut");

  // A cell whose colour lets what lies under it show is drawn over the row's background, not over the cell
  // of the row that a row's picture starts from: here the row two above, which shares the wide name.
  QTableView& table = form.grid->Table();
  table.horizontalHeader()->setStretchLastSection(false);
  table.setColumnWidth(2, 80);
  table.setColumnWidth(0, 4 * (table.columnWidth(1) + table.columnWidth(2)));
  form.resize(wide + table.columnWidth(0), form.height());
  form.grid->OnGetContentStyle = [](int, int column, CellStyle& style) {
    if (column == RunningTotalForm::kTotalColumn) style.background = QColor(200, 0, 0, 90);
  };
  table.viewport()->update();
  expect_drawn("see-through");
  insert(73, 74);
  expect_drawn("see-through, appended");
}

// The indicator copies the looks of its rows from pictures: they show what drawing each row in its place
// shows, the current row's mark as well.
TEST_F(QueryGrid, TheIndicatorsRowsShowWhatDrawingThemInPlaceShows) {
  RunningTotalForm form;
  SetFocus(form.grid);
  form.query.Last();
  const QImage shown = form.Screens().first;
  QImage drawn = shown;
  const QHeaderView& indicator = *form.grid->Table().verticalHeader();
  const QPalette& palette = indicator.palette();
  ASSERT_GT(form.grid->FocusedRow(), 0);
  {
    QPainter painter(&drawn);
    for (const int row : {0, form.grid->FocusedRow()}) {
      const QRect place(indicator.viewport()->mapTo(&form, QPoint(0, indicator.sectionViewportPosition(row))),
                        QSize(indicator.viewport()->width(), indicator.sectionSize(row)));
      PaintHeading(painter, place, palette);
      if (row == form.grid->FocusedRow())
        PaintArrow(painter, place, Qt::RightArrow, palette.color(QPalette::ButtonText));
    }
  }
  EXPECT_TRUE(drawn == shown);
}

// Read again, a list of a table's rows reads only the rows that were written, as long as nothing else that
// it shows has changed, and shows what reading it whole shows.
TEST_F(QueryGrid, AListOfATablesRowsReadsAgainOnlyWhatWasWritten) {
  CreateItems();
  TableRowsForm form;
  int whole = 0;
  int written = 0;
  company.ObserveSql([&](const QString& sql) {
    whole += sql.simplified().startsWith("SELECT TARIH,AD,CLC_RENK,NO FROM KALEM_EKR");
    written += sql.contains(" K WHERE K.NO IN (");
  });
  const auto expect_as_read = [&](const char* step, int whole_readings) {
    ProcessMessages();
    EXPECT_EQ(form.Shown(), company.Rows("SELECT NO, AD, CLC_RENK FROM KALEM_EKR WHERE NO < 1000 "
                                         "ORDER BY TARIH, NO"))
        << step;
    EXPECT_EQ(whole, whole_readings) << step;
    const auto [shown, painted_whole] = WindowScreens(form);
    EXPECT_TRUE(shown == painted_whole) << step;
  };

  form.query.Insert();
  form.query["TARIH"] = VarFromDateTime(EncodeDate(2025, 1, 3) + EncodeTime(9, 30));
  form.query["AD"] = "Yeni";
  form.query["RENK"] = 2;
  form.query.Post();
  expect_as_read("inserted", 0);
  EXPECT_EQ(written, 1);

  company.Execute("UPDATE KALEMLER SET TARIH = '20250110' WHERE AD = 'B'");
  company.Execute("DELETE FROM KALEMLER WHERE AD = 'C'");
  company.Execute("INSERT INTO KALEMLER (TARIH, AD) VALUES ('20241231', 'F')");
  form.grid->Refresh();
  expect_as_read("written elsewhere", 0);
  form.grid->Refresh();
  expect_as_read("nothing written", 0);
  EXPECT_EQ(written, 2);

  company.Execute("UPDATE RENKLER SET ISIM = 'Yeşil' WHERE RENK = 2");
  form.grid->Refresh();
  expect_as_read("a name changed", 1);

  company.Database().Begin();
  company.Database().Execute("UPDATE KALEMLER SET AD = 'Geçici' WHERE AD = 'D'");
  form.grid->Refresh();
  expect_as_read("changed in a transaction", 1);
  company.Database().Rollback();
  form.grid->Refresh();
  expect_as_read("rolled back", 2);

  // A commit of another connection just after one of this connection's own.
  company.Execute("UPDATE KALEMLER SET AD = 'D' WHERE AD = 'D'");
  std::thread([&] {
    company.Folder()
        .Engine()
        ->Open(company.Name())
        ->Execute("UPDATE KALEMLER SET AD = 'Öteki' WHERE AD = 'A'");
  }).join();
  form.grid->Refresh();
  expect_as_read("committed by another connection", 3);
  company.ObserveSql({});
}

// A row that a write adds may push one out of a list of the first rows: such a list is read whole again,
// however its statement is spaced.
TEST_F(QueryGrid, AListOfTheFirstRowsIsReadWholeAgain) {
  CreateItems();
  for (const char* select : {"SELECT  TOP 3 ", "SELECT\n\tTOP 3 "}) {
    TableRowsForm form(select + QString("TARIH, AD, CLC_RENK, NO FROM KALEM_EKR ORDER BY TARIH, NO"));
    form.query.Insert();
    form.query["TARIH"] = VarFromDateTime(EncodeDate(2024, 12, 1));
    form.query["AD"] = "Yeni";
    form.query.Post();
    ProcessMessages();
    EXPECT_EQ(form.Shown(), company.Rows("SELECT TOP 3 NO, AD, CLC_RENK FROM KALEM_EKR ORDER BY TARIH, NO"))
        << select;
    company.Execute("DELETE FROM KALEMLER WHERE AD = 'Yeni'");
  }
}

// The new row is found by its whole key, never by an identity that the insert did not give.
TEST_F(QueryGrid, AnInsertGoesToTheNewRowByItsWholeKey) {
  for (const bool last_record : {false, true}) {
    ListForm form;
    form.grid->ShowLastRecord = last_record;
    form.query.LastRecordId = 2;
    form.grid->FocusRow(0);
    form.query.Insert();
    form.query["KOD"] = 4;
    form.query["AD"] = "Demir";
    form.query.Post();
    ProcessMessages();
    EXPECT_EQ(form.grid->CellText(form.grid->FocusedRecord(), 0), "Demir") << last_record;
    company.Execute("DELETE FROM RAFLAR WHERE KOD = 4");
  }
}

TEST_F(QueryGrid, ANullKeyCellMatchesOnlyTheKeysThatMeanNull) {
  ListForm form;
  form.grid->SetValue(1, form.grid->ColumnIndex("KOD"), {});
  for (const char* key : {"", "#Null#", "-1"}) EXPECT_EQ(form.grid->FindRecordByKey(key), 1) << key;
  for (const char* key : {"A", "2"}) EXPECT_EQ(form.grid->FindRecordByKey(key), -1) << key;
  EXPECT_EQ(form.grid->FindRecordByKey("3"), 2);
}

TEST_F(QueryGrid, SelectsOnlyItsColumnsAndFillsEachShownRecordOnce) {
  ListForm form;
  QStringList statements;
  company.ObserveSql([&](const QString& sql) { statements << sql.simplified(); });
  QList<int> written;
  form.grid->OnWriteData = [&](int record) { written << record; };
  form.grid->RemoveWildCharFromQuery = true;
  form.grid->SetActive(false);
  form.grid->SetActive(true);
  company.ObserveSql({});

  ASSERT_FALSE(statements.isEmpty());
  EXPECT_TRUE(statements.last().startsWith("SELECT AD,MIKTAR,KOD FROM RAFLAR"))
      << statements.last().toStdString();
  form.grid->SortBy({{0}});
  ProcessMessages();
  EXPECT_THAT(written, testing::UnorderedElementsAre(0, 1, 2));
}

TEST_F(QueryGrid, TypingSearchesTheFormsRows) {
  ListForm form;
  SetFocus(form.grid);
  Search("oy");
  EXPECT_EQ(form.query["KOD"].AsInteger(), 3);
  form.grid->FocusColumn(1);
  Search("11");
  EXPECT_EQ(form.query["KOD"].AsInteger(), 2);
  Search("1 OR 1=1");
  EXPECT_THAT(messages, ShowedNothing());

  form.grid->FocusColumn(0);
  Search("Gizli' OR '");
  EXPECT_THAT(messages, Showed(kCommon, 1429));
  EXPECT_EQ(form.query["KOD"].AsInteger(), 2);
}

TEST_F(QueryGrid, AMovedColumnSurvivesSavingUntilTheStandardViewIsChosen) {
  const auto reopened = [](const char* command) {
    ListForm form;
    const std::vector<int> columns = form.grid->VisibleColumns();
    form.grid->MoveColumn(1, 0);
    FindComponent<QAction>(form, command)->trigger();
    return columns;
  };
  EXPECT_THAT(reopened("mnInternalSaveLayOut"), ElementsAre(0, 1));
  EXPECT_THAT(reopened("mnInternaldeleteLayOut"), ElementsAre(1, 0));
  EXPECT_THAT(reopened("mnAutosizeColumns"), ElementsAre(0, 1));
}

TEST_F(QueryGrid, ALayoutBelongsToItsUserBranchAndProgram) {
  company.Branch(2).User("AYSE", 2);
  const auto saved_first = [](bool save) {
    ListForm form;
    const bool first = form.grid->VisibleColumns().front() == 1;
    form.grid->MoveColumn(1, 0);
    if (save) form.grid->SaveLayoutGrid();
    return first;
  };
  Session().SetKavrel_Program(16);
  EXPECT_FALSE(saved_first(true));
  EXPECT_TRUE(saved_first(false));

  Session().SetKavrel_Program(17);
  EXPECT_FALSE(saved_first(false));
  Session().SetKavrel_Program(16);
  company.SignIn("ADMIN", 2);
  Session().SetKavrel_Program(16);
  EXPECT_FALSE(saved_first(false));
  company.SignIn("AYSE");
  Session().SetKavrel_Program(16);
  EXPECT_FALSE(saved_first(false));
}

TEST_F(QueryGrid, EveryExportNeedsTheRight) {
  company.User("DEPOCU", 5).SignIn("DEPOCU");
  TStrGrid grid;
  bool exported = false;
  grid.OnBeforeExport = [&] { exported = true; };
  for (const char* item : {"mnInternalExcel", "mnInternalChart", "MiSendDevX"}) {
    messages.Clear();
    FindComponent<QAction>(grid.PopupMenu(), item)->trigger();
    EXPECT_THAT(messages, Showed(kCommon, 7032)) << item;
  }
  EXPECT_FALSE(exported);
}

TEST_F(QueryGrid, ACopyOfAQuerysRecordsHasLettersForChecksAndDefaultsForGaps) {
  TXQuery query("SELECT * FROM RAFLAR ORDER BY KOD");
  TKavrelCxGrid grid;
  grid.SetColumns({{.DataField = "Acik", .GridColumnType = CtypeBoolean},
                   {.GridColumnType = CtypeInt, .Name = "Yok"},
                   {"TARIH"}});
  grid.BindToQuery(query);

  EXPECT_THAT(grid.CheckedRecords(0), ElementsAre(0));
  EXPECT_EQ(grid.CellText(0, 1), "0");
  EXPECT_EQ(grid.CellText(0, 2), "01.01.1900");
  grid.SetCells(0, 0, false);
  EXPECT_EQ(grid.GetItem(0)->GetValueDef("ACIK"), "H");
}

TEST_F(QueryGrid, ARecordGoesToJsonAndBackWithoutItsKey) {
  ListForm form;
  form.query.FindKey({2});
  EXPECT_EQ(QueryRecordToJsonText(form.query), R"({"ACIK":"H","AD":"A\u011fa\u00e7","KOD":2,"MIKTAR":20})");

  JsonToQueryFields(form.query,
                    {{"KOD", 9}, {"AD", QJsonValue::Null}, {"MIKTAR", 2.5}, {"TARIH", "03.03.2025"}});
  form.query.Post();
  EXPECT_THAT(company.Rows("SELECT * FROM RAFLAR WHERE KOD = 2"), ElementsAre("2|Ağaç|2.5|H|2025-03-03"));
}

}  // namespace

// A string grid adds its send item after a separator to the menu that the form gives it, unless the menu
// already has an item of that caption.
TEST_F(QueryGrid, AStringGridSendsFromTheFormsMenuOnce) {
  const auto names = [](const TPopupMenu& menu) {
    QStringList names;
    for (const QAction* item : menu.actions()) names << (item->isSeparator() ? "|" : item->objectName());
    return names;
  };
  TStrGrid grid, other;
  TPopupMenu own(nullptr), plain(nullptr);
  own.Add("mnOwnSend", MenuCaption(-1466), {});
  grid.SetPopupMenu(own);
  EXPECT_THAT(names(own), ElementsAre("mnOwnSend"));
  plain.Add("mnOwn", "Başka", {});
  other.SetPopupMenu(plain);
  EXPECT_THAT(names(plain), ElementsAre("mnOwn", "|", "mnInternalGonderItem"));
}
