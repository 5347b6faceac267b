/*
 * Reaches widgets, grids, a browser and report books from scripts through the wrappers that
 * UpperFormServices creates. The fixture builds a form with a memo, a button and a tree; Add()
 * wraps a widget and gives the wrapper to the script control under a name. The tests then change
 * things from the script and check the widget, or the other way round. Most refusals are checked
 * through ErrorOf(), which turns a script error into its description.
 */
#include "scripting/wrappers/wrappers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/edits/memo.h"
#include "controls/grids/list_grid.h"
#include "controls/grids/sql_grid.h"
#include "controls/grids/string_grid.h"
#include "controls/grids/typed_grid.h"
#include "controls/web/kav_web_browser.h"
#include "core/baselib/warning.h"
#include "forms/form_services.h"
#include "module/start_up.h"
#include "platform/ui/focus.h"
#include "reporting/book/report_book.h"
#include "scripting/engine/script_control.h"
#include "scripting/query/script_query.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

// A form with a memo, a button and a tree, as a script reaches it through the base form's wrappers.
class Wrappers : public CompanyTest {
 protected:
  Wrappers() {
    StartUp();
    memo->setObjectName("Notlar");
    button->setObjectName("Tamam");
    tree->setObjectName("Agac");
    Add("Form", *form);
    Add("Notlar", *memo);
    Add("Tamam", *button);
    Add("Agac", *tree);
  }

  void Add(const QString& name, QObject& object) {
    // The control takes ownership of the wrapper, not of the widget, which still belongs to its
    // parent.
    control.AddObject(
        name, std::unique_ptr<QObject>(UpperFormServices().CreateScriptWrapper(object).value<QObject*>()));
  }
  QVariant Eval(const QString& expression) { return control.Eval(expression); }
  QString ErrorOf(const QString& statement) {
    try {
      control.ExecuteStatement(statement);
      // Empty text means that the statement ran without a script error.
      return {};
    } catch (const EScriptError& error) {
      return error.Error().Description;
    }
  }

  // Owns the widgets below as their Qt parent. It is declared before the control, so the wrappers
  // go before the widgets they wrap.
  std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
  TMemo* memo = new TMemo(form.get());
  QPushButton* button = new QPushButton(form.get());
  QTreeWidget* tree = new QTreeWidget(form.get());
  TScriptControl control;
};

TEST_F(Wrappers, GiveEachControlTheWrapperOfItsNearestClass) {
  EXPECT_EQ(Eval("[Notlar.ObjClassName, String(Notlar instanceof Object)].join()"), "TMemo,true");
  // The list is asked for by a base class and still finds the TMemo.
  EXPECT_EQ(Eval("Form.Get_ComponentList('QPlainTextEdit').Count"), 1);
  EXPECT_EQ(Eval("Form.Get_ComponentList('QPlainTextEdit').Items(0).Name"), "Notlar");
  // A wrapper offers the members that suit its control: the memo has Lines, the button doesn't,
  // and both the button's other methods and the memo's are plain functions to the script.
  EXPECT_EQ(Eval("typeof Notlar.Lines"), "function");
  EXPECT_EQ(Eval("typeof Tamam.Lines + ' ' + typeof Tamam.SetFocus"), "undefined function");
  control.ExecuteStatement("Notlar.Lines().Add('x'); Notlar.Lines().Add('y')");
  EXPECT_EQ(memo->toPlainText(), "x\ny");
  EXPECT_EQ(Eval("typeof Notlar.Get_PropertyValue('Align')"), "number");
  EXPECT_EQ(Eval("Notlar.Get_PropertyValue('Name')"), "Notlar");
  EXPECT_EQ(ErrorOf("Notlar.Get_PropertyValue('Yok')"), "Property Yok does not exist");
  // Three cases: OnClick can be raised even with no handler attached, OnPaint exists as a name but
  // is refused, and an unknown name is reported as a missing property.
  EXPECT_EQ(ErrorOf("Tamam.InvokeEvent('OnClick')"), "");
  EXPECT_NE(ErrorOf("Tamam.InvokeEvent('OnPaint')"), "");
  EXPECT_EQ(ErrorOf("Tamam.InvokeEvent('Yok')"), "Property Yok does not exist");
  control.ExecuteStatement("Tamam.Tag = 7");
  // Components count from 0 in the order of creation, so 1 is the button, reached here through the
  // form instead of its own name.
  EXPECT_EQ(Eval("Form.Components(1).Tag"), 7);
}

// A script moves, sizes, colours and aligns a control by the names it reads them by.
TEST_F(Wrappers, APropertyWrittenByNameMovesSizesColoursAndAlignsTheControl) {
  form->resize(300, 200);
  form->show();
  memo->setGeometry(5, 6, 100, 50);
  control.ExecuteStatement(
      "Notlar.Set_PropertyValue('Left', 40); Notlar.Set_PropertyValue('Top', 9);"
      "Notlar.Set_PropertyValue('Width', 80); Notlar.Set_PropertyValue('Height', 30);"
      "Notlar.Set_PropertyValue('Color', 255)");
  EXPECT_EQ(memo->geometry(), QRect(40, 9, 80, 30));
  EXPECT_EQ(Eval("[Notlar.Get_PropertyValue('Left'), Notlar.Get_PropertyValue('Width'), "
                 "Notlar.Get_PropertyValue('Color')].join()"),
            "40,80,255");
  EXPECT_EQ(ErrorOf("Notlar.Set_PropertyValue('Width', 'geniş')"), "Invalid property value for Width");
  // A button along the top, the memo in what is left.
  control.ExecuteStatement("Tamam.Set_PropertyValue('Height', 25); Tamam.Set_PropertyValue('Align', 1)");
  // The button has taken the top 25 of the 200 pixels, so the memo gets the full width and the
  // remaining 175.
  control.ExecuteStatement("Notlar.Set_PropertyValue('Align', 5)");
  EXPECT_EQ(Eval("Notlar.Get_PropertyValue('Align')"), 5);
  EXPECT_EQ(button->geometry(), QRect(0, 0, 300, 25));
  EXPECT_EQ(memo->geometry(), QRect(0, 25, 300, 175));
  // Aligned controls follow the form: 300 less the button's 25 leaves 275 for the memo.
  form->resize(400, 300);
  EXPECT_EQ(memo->geometry(), QRect(0, 25, 400, 275));
  // Taking the alignment off leaves the memo where it was last laid out. Only its width changes
  // here, and the later shrinking of the form passes it by.
  control.ExecuteStatement("Notlar.Set_PropertyValue('Align', 0); Notlar.Set_PropertyValue('Width', 50)");
  form->resize(300, 200);
  EXPECT_EQ(memo->geometry(), QRect(0, 25, 50, 275)) << "no longer aligned";
  EXPECT_EQ(ErrorOf("Notlar.Set_PropertyValue('Align', 9)"), "Invalid property value for Align");
}

TEST_F(Wrappers, ATabOrderWrittenByAScriptMovesTheControlInTheTabOrder) {
  EXPECT_EQ(Eval("[Notlar.TabOrder, Tamam.TabOrder, Agac.TabOrder].join()"), "0,1,2");
  // Moving the tree to the front pushes the other two back by one place.
  control.ExecuteStatement("Agac.TabOrder = 0");
  EXPECT_EQ(Eval("[Agac.TabOrder, Notlar.TabOrder, Tamam.TabOrder].join()"), "0,1,2");
  std::vector<QWidget*> stops = TabStops(*form);
  EXPECT_EQ(stops, (std::vector<QWidget*>{tree, memo, button}));
  // A position past the end means the last one, so 9 puts the memo third.
  control.ExecuteStatement("Notlar.TabOrder = 9");
  stops = TabStops(*form);
  EXPECT_EQ(stops, (std::vector<QWidget*>{tree, button, memo}));
  form->show();
  // Focus needs the form to be shown, and the step to the next control starts from the tree.
  ASSERT_TRUE(SetFocus(tree));
  ASSERT_TRUE(SelectNext(tree));
  EXPECT_EQ(ActiveControlOf(form.get()), button);
}

TEST_F(Wrappers, HoldBackAlignmentScaleWithTheChildrenAndKeepASortedListSorted) {
  auto* panel = new QWidget(form.get());
  auto* child = new QWidget(panel);
  auto* list = new QComboBox(form.get());
  panel->setGeometry(0, 0, 100, 100);
  child->setGeometry(5, 5, 20, 20);
  Add("Panel", *panel);
  Add("Liste", *list);
  control.ExecuteStatement("Panel.DisableAlign()");
  EXPECT_TRUE(panel->updatesEnabled()) << "held back alignment still paints";
  // The arguments form a ratio, here 2 to 1. The panel and the position and size of its child all
  // double: 5 becomes 10 and 20 becomes 40.
  control.ExecuteStatement("Panel.EnableAlign(); Panel.ScaleBy(2, 1)");
  EXPECT_EQ(panel->size(), QSize(200, 200));
  EXPECT_EQ(child->geometry(), QRect(10, 10, 40, 40));
  // Sorting stays on after it is set, so the later A is placed before B and not appended.
  control.ExecuteStatement("Liste.Items().Add('B'); Liste.Sorted = true; Liste.Items().Add('A')");
  EXPECT_EQ(Eval("[Liste.Items().Get_Strings(0), Liste.Items().Get_Strings(1)].join()"), "A,B");
}

// Alignment held back keeps the children where they stand until the last hold is let go.
TEST_F(Wrappers, AlignmentHeldBackLaysTheChildrenOutWhenTheLastHoldGoes) {
  auto* panel = new QWidget(form.get());
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* child = new QWidget;
  layout->addWidget(child);
  panel->setGeometry(0, 0, 100, 100);
  Add("Panel", *panel);
  form->show();
  SettleEvents();
  // The layout has to have filled the panel once before it is held back, or the sizes below would
  // prove nothing.
  ASSERT_EQ(child->size(), QSize(100, 100));
  // Holds are counted: two calls here need two calls of EnableAlign.
  control.ExecuteStatement("Panel.DisableAlign(); Panel.DisableAlign()");
  panel->resize(200, 50);
  SettleEvents();
  EXPECT_EQ(child->size(), QSize(100, 100));
  control.ExecuteStatement("Panel.EnableAlign()");
  SettleEvents();
  EXPECT_EQ(child->size(), QSize(100, 100)) << "still held once";
  control.ExecuteStatement("Panel.EnableAlign()");
  // No events are processed in between, so the last EnableAlign itself lays the child out.
  EXPECT_EQ(child->size(), QSize(200, 50));
}

TEST_F(Wrappers, ShowAPageInTheBrowser) {
  auto* browser = new TKavWebBrowser(form.get());
  Add("Sayfa", *browser);
  control.ExecuteStatement("Sayfa.SetDisplayHTML('<p>Merhaba</p>')");
  EXPECT_THAT(Eval("Sayfa.Get_Document()").toString().toStdString(), testing::HasSubstr("Merhaba"));
  // A button has no document, and asking for one is an error.
  EXPECT_NE(ErrorOf("Tamam.Get_Document()"), "");
}

TEST_F(Wrappers, FillATreeThroughTheHandlesThatItIssued) {
  // Starts from a collapsed tree, so that the expanded state below comes from adding the child.
  tree->collapseAll();
  // The parent handle 0 makes a top-level node; other parents are named by the handle that
  // AddChild returned.
  control.ExecuteStatement(
      "var nodes = Agac.Items(); var h = nodes.AddChild(0, 'A'); var b = nodes.AddChild(h, 'B');");
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
  EXPECT_EQ(Eval("nodes.Count"), 2);
  // Items are numbered from 0, parent before child, and give back the very handles issued earlier.
  EXPECT_EQ(Eval("nodes.Get_Items(1) === b && nodes.Get_Items(0) === h"), true);
  // A number that was never issued as a handle is refused, and the tree keeps its two nodes.
  EXPECT_NE(ErrorOf("nodes.AddChild(987654, 'C')"), "");
  EXPECT_EQ(Eval("nodes.Count"), 2);
  EXPECT_EQ(Eval("Agac.Get_Selected()"), QVariant());
  // The new node can be given a text but hangs nowhere in the tree, so the count stays at 2.
  EXPECT_EQ(Eval("var made = nodes.GetNewTreeNode(); made.Text = 'yeni'; [made.Text, nodes.Count].join()"),
            "yeni,2");
}

TEST_F(Wrappers, AWrapperKeptAfterItsFormClosedRefusesWithAWarning) {
  // Destroys the widgets while the control still holds their wrappers. Properties and methods both
  // have to notice this and answer with the message.
  form.reset();
  EXPECT_EQ(ErrorOf("Notlar.Text"), GetMessageText(-94402));
  EXPECT_EQ(ErrorOf("Notlar.Lines()"), GetMessageText(-94402));
}

TEST_F(Wrappers, DriveTheGridsWithOneVocabulary) {
  auto* cells = new TStrGrid2(form.get());
  auto* classic = new TStrGrid(form.get());
  auto* list = new TKavrelCxGrid(form.get());
  Add("Yeni", *cells);
  Add("Klasik", *classic);
  Add("Liste", *list);

  // The column count of this grid only grows here: asking for 1 after 3 leaves three columns.
  control.ExecuteStatement("Yeni.ColCount = 3; Yeni.ColCount = 1; Yeni.Set_Cells(1, 0, 'a')");
  // Columns are fetched from 1, while their default titles count from 0.
  EXPECT_EQ(Eval("[1, 2, 3].map(function (i) { return Yeni.Get_StrColumn(i).Title }).join()"),
            "Column0,Column1,Column2");
  // A column past the last one comes back empty and raises no error, and the grid answers -1 for
  // the fixed columns and the top row.
  EXPECT_EQ(
      Eval(
          "[Yeni.ColCount, Yeni.FixedCols, Yeni.TopRow, Yeni.Get_StrColumn(4), Yeni.Get_Cells(1, 0)].join()"),
      "3,-1,-1,,a");
  // The rows follow the data; the classic grid's one fixed row is its title row.
  EXPECT_EQ(Eval("Yeni.RowCount = 5; Klasik.FixedRows = 2; [Yeni.RowCount, Klasik.FixedRows].join()"), "1,1");
  // The two grids number their columns differently: the first column is 1 in Yeni and 0 in Klasik.
  // Only the classic grid keeps the gradient setting.
  control.ExecuteStatement(
      "Yeni.Get_StrColumn(1).DrawGradient = true; Klasik.ColCount = 3;"
      "Klasik.Get_StrColumn(0).DrawGradient = true; Klasik.Set_Cells(1, 1, 'b')");
  EXPECT_EQ(Eval("[Yeni.Get_StrColumn(1).DrawGradient, Klasik.Get_StrColumn(0).DrawGradient].join()"),
            "false,true");
  EXPECT_EQ(classic->GetKavCells(1, 1), "b");

  auto* bound = new TKavrelGrid2(form.get());
  Add("Bagli", *bound);
  control.AddObject(
      "Sorgu", std::make_unique<TKavComQueryObject>(std::make_shared<TKavComQuery>(CreateStackGlobal())));
  // Without a source query the script gets an empty value.
  EXPECT_EQ(Eval("Bagli.Get_SourceCQuery()"), QVariant());
  control.ExecuteStatement("Bagli.Set_SourceCQuery(Sorgu)");
  EXPECT_TRUE(bound->SourceCQuery());
  // An object that is not a query is refused as a source.
  EXPECT_NE(ErrorOf("Bagli.Set_SourceCQuery(Liste)"), "");

  // The column comes first and both indexes count from 0, so writing to row 2 makes the list three
  // rows long.
  control.ExecuteStatement("Liste.ColCount = 2; Liste.Set_Cells(1, 2, 'c')");
  EXPECT_EQ(
      Eval("[Liste.ColCount, Liste.RowCount, Liste.Get_Cells(1, 2), Liste.Get_StrColumn(1).Width].join()"),
      "2,3,c,64");
}

TEST_F(Wrappers, ScrollTheClassicGridWithoutMovingItsFocus) {
  auto* classic = new TStrGrid(form.get());
  classic->resize(240, 160);
  Add("Klasik", *classic);
  form->show();
  // Forty rows of 30 pixels and eight columns of 90 are far more than 240 by 160 can show, which
  // leaves room to scroll both ways.
  control.ExecuteStatement(
      "Klasik.ColCount = 9; Klasik.RowCount = 40; Klasik.DefaultRowHeight = 30;"
      "for (var i = 0; i < 8; i++) Klasik.Get_StrColumn(i).Width = 90");
  QCoreApplication::processEvents();
  // Kept for comparison, since scrolling must leave the focused cell as it was.
  const QVariant focus = Eval("[Klasik.Row, Klasik.Col].join()");
  EXPECT_EQ(Eval("[Klasik.TopRow, Klasik.LeftCol, Klasik.DefaultRowHeight].join()"), "1,1,30");
  control.ExecuteStatement("Klasik.TopRow = 12; Klasik.LeftCol = 4");
  EXPECT_EQ(Eval("[Klasik.TopRow, Klasik.LeftCol].join()"), "12,4");
  EXPECT_EQ(Eval("[Klasik.Row, Klasik.Col].join()"), focus);
  EXPECT_EQ(classic->Table().rowHeight(5), 30);
}

TEST_F(Wrappers, TheListGridShowsTheRecordsOfItsStatementAndTellsItsFilters) {
  company.Account("120.001", {{"CARI_ISIM", "Güneş Market"}}).Account("120.002", {{"CARI_ISIM", "Deniz"}});
  auto* list = new TKavrelCxGrid(form.get());
  Add("Liste", *list);
  // Assigning the statement already loads the records; no separate call to open or refresh
  // follows.
  control.ExecuteStatement(
      "Liste.SQLText = \"SELECT CARI_KOD, CARI_ISIM FROM TBLCASABIT WHERE CARI_KOD LIKE '120.%' ORDER BY "
      "CARI_KOD\"");
  // Counted from 0, cell (1, 1) is the name in the second record.
  EXPECT_EQ(Eval("[Liste.RowCount, Liste.ColCount, Liste.Get_Cells(1, 1), Liste.SQLText.length > 0].join()"),
            "2,2,Deniz,true");
  EXPECT_EQ(Eval("Liste.FilterText"), "");
  list->SetFilter(1, {.typed = "Deniz"});
  EXPECT_EQ(Eval("Liste.FilterText"), list->FilterText());
  EXPECT_NE(list->FilterText(), "");

  company.Account("120.003", {{"CARI_ISIM", "Yeni"}});
  // With the filter on Deniz still set, the new account named Yeni would not match it; clearing it
  // first lets all three rows count.
  list->ClearFilter();
  control.ExecuteStatement("Liste.RefreshData()");
  EXPECT_EQ(Eval("Liste.RowCount"), 3);
  // An empty statement empties the grid.
  control.ExecuteStatement("Liste.SQLText = ''");
  EXPECT_EQ(Eval("Liste.RowCount"), 0);
}

TEST_F(Wrappers, FillAndFormatTheReportBookThroughItsSheets) {
  const auto book = CreateRaporBook(form.get(), false);
  const auto other = CreateRaporBook(form.get(), false);
  Add("Kitap", *book->Control());
  Add("Diger", *other->Control());
  // Choosing sheet 3 brings the book to three sheets. The bold format is then read from the first
  // cell of sheet 1 and applied to a block starting at row 2, column 1.
  control.ExecuteStatement(
      "Kitap.Set_TextRC(1, 1, 'Stok'); Kitap.Set_NumberRC(2, 1, 5); Kitap.Sheet = 3;"
      "Kitap.Sheet = 1; Kitap.SetSelection(1, 1, 1, 1); Kitap.FontBold = true; var bold = "
      "Kitap.GetCellFormat();"
      "Kitap.SetSelection(2, 1, 5, 3); Kitap.SetCellFormat(bold); Kitap.DefaultFontSize = 12;");
  EXPECT_EQ(Eval("[Kitap.Get_TextRC(1, 1), Kitap.Get_TextRC(2, 1), Kitap.Get_NumberRC(2, 1), Kitap.NumSheet,"
                 " Kitap.DefaultFontSize, bold.ObjClassName, Kitap.LastRow].join()"),
            "Stok,5,0,3,12,TCellFormat,2");
  EXPECT_TRUE(book->FontRC(2, 1).bold);
  // A cell format belongs to the book it was taken from. Another book refuses it and its cell
  // keeps its font.
  EXPECT_NE(ErrorOf("Diger.SetSelection(1, 1, 1, 1); Diger.SetCellFormat(bold)"), "");
  EXPECT_FALSE(other->FontRC(1, 1).bold);
  EXPECT_EQ(ErrorOf("Kitap.Set_FormulaRC(1, 2, '=SUM(')"), "Invalid Formulas");
  // The older name of a formula writes through the book's own.
  control.ExecuteStatement("Kitap.Set_FormulaLocalRC(3, 2, '1+1')");
  // The formula was given without an equals sign and reads back with one.
  EXPECT_EQ(book->FormulaRC(3, 2), "=1+1");
  // A book has one selected sheet, the active one, which stays until another is chosen.
  control.ExecuteStatement("Kitap.Set_SheetSelected(2, true); Kitap.Set_SheetSelected(2, false)");
  EXPECT_EQ(Eval("[Kitap.Sheet, Kitap.Get_SheetSelected(2)].join()"), "2,true");
}

// A script sizes the columns of a book before it fills them, as the book itself does.
TEST_F(Wrappers, TheReportBookTakesColumnWidthsBeforeItsCells) {
  const auto book = CreateRaporBook(form.get(), false);
  Add("Kitap", *book->Control());
  // The book is still empty here, and the width is kept all the same.
  control.ExecuteStatement("Kitap.Set_ColWidth(3, 120)");
  EXPECT_EQ(Eval("Kitap.Get_ColWidth(3)"), 120);
  EXPECT_EQ(book->ColWidth(3), 120);
  control.ExecuteStatement(
      "Kitap.Set_TextRC(1, 1, 'x'); Kitap.Set_ColWidth(1, 90); Kitap.Set_ColWidth(4, 70)");
  // Column 4 has no cell and still keeps its width. Columns count from 1, so 0 names none and
  // answers 0.
  EXPECT_EQ(Eval("[Kitap.Get_ColWidth(1), Kitap.Get_ColWidth(4), Kitap.Get_ColWidth(0)].join()"), "90,70,0");
}

}  // namespace
