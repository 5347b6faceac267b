/*
 * Drives a filter editor and the condition list behind it against a small table, and checks the
 * SQL, the readable sentence and the stored text that come out. The fixture builds the table,
 * opens a query for its columns and hands both to the editor, which sits in a form. Tests then
 * either call the editor's methods directly or work its grids by keyboard through a screen driver.
 * In both cases the result is read back as text, and in some tests it is also run as a WHERE
 * clause. Storing and loading again must give back the same conditions and the same order.
 */
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include "controls/grids/grid.h"
#include "controls/restrictions/restriction.h"
#include "controls/restrictions/view_kisit.h"
#include "database/dataset/xquery.h"
#include "platform/ui/form.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

class Restrictions : public CompanyTest {
 protected:
  Restrictions() {
    // Text, whole number, fraction and date stand side by side because the form of a literal
    // depends on the type of its column.
    company.Execute("CREATE TABLE MALLAR (KOD VARCHAR(20), ADET INT, FIYAT FLOAT, TARIH DATETIME)");
    // Two rows share the code A'B and differ in ADET, so a test on the code alone cannot pass for
    // one that also limits the number.
    company.Execute(
        "INSERT INTO MALLAR VALUES ('A''B', 15, 1.5, '2025-03-03'), ('A''B', 25, 2, NULL), ('C', 12, 3, "
        "'2025-01-01')");
    // The condition 1=2 brings no rows but still describes the columns, and the columns are what
    // the editor is given to work with.
    fields.RecSQL("SELECT * FROM MALLAR WHERE 1=2");
    form.SetContent(ViewKisit("Kisit").As(editor));
    editor->Activate(fields, kDescriptions, "S");
  }

  static QStringList Rows(const QString& restriction) {
    // The alias S must be the prefix given to Activate, since the conditions name their columns as
    // S.KOD or S.ADET. ADET differs in each row and so tells which rows were found.
    return QueryStrings("SELECT ADET FROM MALLAR S WHERE " + restriction);
  }

  // A description is tied to a column by the name before the equals sign. "Fiyat" has none and
  // goes to the column at its own position, the third.
  const QStringList kDescriptions = {"KOD=Stok Kodu", "ADET=Adet", "Fiyat", "TARIH=Tarih"};
  TXQuery fields;
  TForm form;
  TViewKisit* editor = nullptr;
};

// The fields are offered in the order of their descriptions and names, as their list sorts them.
TEST_F(Restrictions, OfferTheirFieldsInTheOrderOfTheirDescriptions) {
  // The lower-case "adet" comes first, so case does not decide. "Stok Kodu" comes before "Stok",
  // which comparing the descriptions alone would turn round.
  const Restriction restriction(fields, {"KOD=Stok Kodu", "ADET=Stok", "FIYAT=adet", "TARIH=Tarih"}, "S");
  QStringList shown;
  for (const Restriction::Field& field : restriction.Fields()) shown << field.description;
  EXPECT_THAT(shown, ElementsAre("adet", "Stok Kodu", "Stok", "Tarih"));
}

TEST_F(Restrictions, AQuotedValueGivesTheRightRowsAndSurvivesSaving) {
  // The picture beside the sentence changes once there is a sentence.
  const auto picture = [this] { return editor->findChild<QLabel*>("Image")->pixmap().cacheKey(); };
  const qint64 without_sentence = picture();
  // The value is given as the user writes it, with one quote. The quote is doubled only in the SQL
  // and in the sentence.
  editor->AddFilter("Stok Kodu", otEquals, "A'B");
  EXPECT_NE(picture(), without_sentence);
  editor->AddFilter("(");
  editor->AddFilter("Adet", otBetween, "10", "20");
  editor->AddFilter(")");
  const QString sql = "S.KOD = 'A''B' and (S.ADET between 10 and 20)";
  EXPECT_EQ(editor->SQLTxt(), sql);
  EXPECT_EQ(editor->UserSQLTxt(), "Stok Kodu eşit 'A''B' ve (Adet arasında 10 ve 20)");
  const QString stored = editor->FullData();
  // The stored text as a whole serves as the WHERE clause here, so whatever it carries besides the
  // conditions must remain acceptable to the server. Of the two A'B rows, 15 lies between 10 and
  // 20 and 25 does not.
  EXPECT_THAT(Rows(stored), ElementsAre("15"));

  // These descriptions carry no column names, so they go by position and KOD becomes "Code". The
  // stored text must find its columns by something other than the description, or loading it below
  // would lose the conditions.
  editor->Activate(fields, {"Code", "Pieces", "Price", "Date"}, "S");
  editor->SetFullData(stored);
  EXPECT_EQ(editor->SQLTxt(), sql);
  EXPECT_TRUE(editor->UserSQLTxt().startsWith("Code "));
  // A bare condition without the stored structure is not parsed back into rows, and the conditions
  // loaded before it do not linger.
  editor->SetFullData("KOD = 'X'");
  EXPECT_EQ(editor->SQLTxt(), "");
}

TEST_F(Restrictions, ValuesEnterSqlOnlyAsLiteralsOfTheirFields) {
  // The last entry is the expected SQL, or nullptr where the value must be refused. A decimal
  // comma becomes a point, so 1,75 gives 1.75. A list is split only at commas outside quotes:
  // 'A,''B' , 'C' has two members. For "is null" the value x is ignored.
  const std::tuple<const char*, TOperatorType, const char*, const char*> cases[] = {
      {"FIYAT", otLess, "1,75", "FIYAT < 1.75"}, {"TARIH", otGreaterEqual, "", "TARIH >= ''"},
      {"TARIH", otNull, "x", "TARIH is null"},   {"KOD", otIn, "'A,''B' , 'C'", "KOD in ('A,''B','C')"},
      {"ADET", otIn, "1, -2", "ADET in (1,-2)"}, {"KOD", otLike, "<?xml\n--", "KOD like '<?xml\n--'"},
      {"ADET", otEquals, "1 or 1=1", nullptr},   {"FIYAT", otEquals, "1;", nullptr},
      {"TARIH", otEquals, "'", nullptr},         {"KOD", otIn, "'A') or ('1'='1'", nullptr},
      {"ADET", otIn, "1) or (1=1", nullptr},
  };
  for (const auto& [field, op, value, sql] : cases) {
    Restriction restriction(fields, {}, {});
    // The second, empty condition stands for an unfilled row and must add nothing to the SQL, not
    // even a joining word.
    restriction.conditions = {{.field = restriction.FindField(field), .op = op, .value1 = value}, {}};
    if (!sql) {
      EXPECT_THROW(restriction.SQLTxt(), EConvertError) << value;
      continue;
    }
    // Passing through the stored form before comparing shows that a value such as <?xml with a
    // line break and two dashes comes back unchanged.
    restriction.SetFullData(restriction.FullData());
    EXPECT_EQ(restriction.SQLTxt(), sql);
  }
  editor->AddFilter("Tarih", otGreater, "01.02.2025");
  // Row 25 has no date, and a comparison with NULL is not true, so it drops out. Row 12 is dated 1
  // January, which leaves only row 15.
  EXPECT_THAT(Rows(editor->SQLTxt()), ElementsAre("15"));

  // Fixed texts, decimals, counters and Booleans take the literals of their kind.
  company.Execute("CREATE TABLE KINDS (C CHAR(2), D DECIMAL(9, 2), N INT IDENTITY, B BIT)");
  TXQuery kinds;
  kinds.RecSQL("SELECT * FROM KINDS WHERE 1=2");
  // The table has the same meaning as the one above: nullptr marks a value that must raise
  // EConvertError. A BIT takes 1 but not x, and an identity column is treated as a whole number.
  const std::tuple<const char*, const char*, const char*> typed[] = {
      {"C", "A", "C = 'A'"}, {"D", "1,5", "D = 1.5"}, {"N", "7", "N = 7"},
      {"B", "1", "B = 1"},   {"B", "x", nullptr},     {"N", "1 or 1=1", nullptr},
  };
  for (const auto& [field, value, sql] : typed) {
    Restriction restriction(kinds, {}, {});
    restriction.conditions = {{.field = restriction.FindField(field), .op = otEquals, .value1 = value}, {}};
    if (sql)
      EXPECT_EQ(restriction.SQLTxt(), sql) << field;
    else
      EXPECT_THROW(restriction.SQLTxt(), EConvertError) << value;
  }
}

// A row without a field yet, like the empty first one, shows nothing in its field cell.
TEST_F(Restrictions, ARowWithoutAFieldShowsNone) {
  ScreenDriver screen(form);
  EXPECT_EQ(screen.Get<TGrid>("ncGrid").CellText(0, 2), "");
}

TEST_F(Restrictions, IsBuiltByKeyboard) {
  ScreenDriver screen(form);
  // The letter picks an entry in the cell's drop-down list. Return goes straight to the view of
  // that list, and the events must settle before the next key is sent to the grid.
  const auto choose = [&](const QString& letter) {
    screen.Type(letter);
    QTest::keyClick(screen.Get<TGrid>("ncGrid").findChild<QComboBox*>()->view(), Qt::Key_Return);
    SettleEvents();
  };
  // Every condition has an operator, the first of them "eşit"; the values are 90 wide.
  const TGrid& grid = screen.Get<TGrid>("ncGrid");
  EXPECT_EQ(grid.ColumnAt(3).Items.front().value, otEquals);
  EXPECT_EQ(grid.ColumnAt(2).Items.front().text, "Adet");
  EXPECT_EQ(grid.ColumnAt(4).Width, 90);
  screen.Focus("ncGrid");
  choose("a");
  choose("b");
  screen.Type("12");
  screen.Press(Qt::Key_Return);
  screen.Press(Qt::Key_Insert);
  // Only the opening bracket is chosen. The closing one in the expected sentence comes with it,
  // and the row inserted next ends up between the two.
  choose("(");
  screen.Press(Qt::Key_Down);
  screen.Click("mnInsRow");
  choose("s");
  // The list opens on its first operator.
  screen.Press(Qt::Key_F2);
  QTest::keyClick(screen.Get<TGrid>("ncGrid").findChild<QComboBox*>()->view(), Qt::Key_Return);
  SettleEvents();
  screen.Type("C");
  EXPECT_EQ(editor->SQLTxt(), "S.ADET > 12 and (S.KOD = 'C')");
  // A bracket's row has no operator to fill in, which its grey text says.
  CellStyle inactive;
  // The handler is called as painting would call it, for the row of the opening bracket and the
  // operator column.
  screen.Get<TGrid>("ncGrid").OnGetContentStyle(1, 3, inactive);
  EXPECT_EQ(inactive.text, QColor(0x80, 0x80, 0x80));
  EXPECT_TRUE(editor->DataChanged());
  screen.Screenshot("view_restriction");

  screen.Focus("ncGrid");
  screen.Get<TGrid>("ncGrid").FocusRecord(0);
  // A deleted row changes the restriction as an edited cell does, and its owner hears of it.
  int changes = 0;
  // Set only now, so that the edits above do not count.
  editor->OnChangeData = [&] { ++changes; };
  screen.Press(Qt::Key_Delete);
  // The joining word belonged to the second condition. With the first row gone nothing stands
  // before the bracket, so it is left out.
  EXPECT_EQ(screen.Text("LBL_SQL"), "(Stok Kodu eşit 'C')");
  EXPECT_EQ(changes, 1);
  // So do an added row and a moved one.
  editor->SetFullData(editor->FullData());
  EXPECT_FALSE(editor->DataChanged());
  screen.Press(Qt::Key_Insert);
  EXPECT_TRUE(editor->DataChanged());
  EXPECT_EQ(changes, 2);
  screen.Press(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(screen.Get<TGrid>("ncGrid").FocusedRecord(), 2);
}

TEST_F(Restrictions, AValueIsLookedUpForItsFieldButNotForAList) {
  QStringList asked;
  // The handler receives the current value by reference and writes the chosen one into it,
  // unquoted. The editor does the quoting.
  editor->OnNeedGuide = [&](const Restriction::Field& field, QString& value) {
    asked << field.name + ":" + value;
    value = "A'B";
  };
  editor->AddFilter("Stok Kodu", otEquals, "C");
  editor->AddFilter("Adet", otIn, "1");
  ScreenDriver screen(form);
  auto& grid = screen.Get<TGrid>("ncGrid");
  screen.Focus("ncGrid");
  // Record 0 compares with one value and is looked up. Record 1 holds a list, so the same keys
  // must neither ask nor replace its 1.
  for (const int record : {0, 1}) {
    grid.FocusRecord(record);
    grid.FocusColumn(Restriction::kValue1);
    screen.Press(Qt::Key_Return, Qt::ControlModifier);
  }
  EXPECT_THAT(asked, ElementsAre("KOD:C"));
  EXPECT_EQ(editor->SQLTxt(), "S.KOD = 'A''B' and S.ADET in (1)");
}

TEST_F(Restrictions, AFixedFieldsRowStaysAndCountsOnlyWithAnOperator) {
  // Rows are dragged while no field is fixed, and moved by the buttons once one is.
  EXPECT_TRUE(editor->findChild<QWidget*>("BTN_MoveUp")->isHidden());
  editor->SetFixFldList({"KOD"});
  EXPECT_FALSE(editor->findChild<QWidget*>("BTN_MoveDown")->isHidden());
  // Without an operator the row is kept but adds no condition, so the SQL below starts with
  // S.ADET.
  editor->AddFilter("Stok Kodu");
  editor->AddFilter("Adet", otLess, "20");
  EXPECT_EQ(editor->SQLTxt(), "S.ADET < 20");

  ScreenDriver screen(form);
  auto& grid = screen.Get<TGrid>("ncGrid");
  screen.Focus("ncGrid");
  // Neither key may remove the fixed row, and moving the second row up may not put it above the
  // fixed one. UsedFldNames lists the fields in row order, which shows both at once.
  screen.Press(Qt::Key_Delete);
  screen.Press(Qt::Key_Backspace);
  grid.FocusRecord(1);
  screen.Press(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(editor->UsedFldNames(), "S.KOD\r\nS.ADET");
  EXPECT_FALSE(grid.CanEdit(0, Restriction::kField));
  EXPECT_EQ(grid.RowLabel(1), "2");
}

TEST_F(Restrictions, TheOrderIsTickedMovedAndRestored) {
  editor->SetShowOrderTab(false);
  editor->SetShowWhereTab(false);
  ScreenDriver screen(form);
  screen.Focus("ncOrder");
  // The rows start as Adet, Fiyat, Stok Kodu, Tarih. Adet and then Fiyat are ticked, and Fiyat is
  // moved above Adet. Adet is now record 1, where the value 1 in column 2 makes it descending.
  screen.Press(Qt::Key_Space);
  screen.Press(Qt::Key_Down);
  screen.Press(Qt::Key_Space);
  screen.Press(Qt::Key_Up, Qt::ControlModifier);
  screen.Get<TGrid>("ncOrder").EnterValue(1, 2, 1);
  EXPECT_EQ(editor->OrderTxt(), "S.FIYAT , S.ADET DESC");

  const QString stored = editor->FullData();
  // This tick is made after the text was stored, so loading must take it away again.
  screen.Get<TGrid>("ncOrder").EnterValue(3, 0, true);
  editor->SetFullData(stored);
  EXPECT_EQ(editor->UserOrderTxt(), "Fiyat , Adet (Azalan)");
  EXPECT_FALSE(editor->DataChanged());

  // A stored text without its XML unticks the order, which still offers every field to tick.
  editor->SetFullData("S.ADET = 1");
  EXPECT_EQ(editor->OrderTxt(), "");
  EXPECT_EQ(screen.Get<TGrid>("ncOrder").RecordCount(), 4);
  screen.Focus("ncOrder");
  screen.Press(Qt::Key_Space);
  // The first row is Adet again, so the arrangement made above went together with the ticks.
  EXPECT_EQ(editor->OrderTxt(), "S.ADET");
}

}  // namespace
