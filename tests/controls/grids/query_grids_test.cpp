#include <QScreen>
#include <QTableView>
#include <QTest>

#include "controls/grids/grid_nodes.h"
#include "controls/grids/query_json.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"
#include "platform/ui/form.h"
#include "platform/ui/popup_menu.h"
#include "tests/support/company_test.h"

namespace {

using testing::ElementsAre;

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

  // What the window shows now, and what it shows when it is painted whole.
  std::pair<QImage, QImage> Screens() {
    ProcessMessages();
    const auto image = [](const QPixmap& picture) {
      return picture.toImage().convertToFormat(QImage::Format_RGB32);
    };
    return {image(screen()->grabWindow(winId())), image(grab())};
  }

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
