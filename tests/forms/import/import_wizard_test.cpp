/*
 * Drives the Excel import wizard from its source page through column assignment and preview to the
 * finished rows. The fixture writes real workbooks into a temporary folder, and Line with
 * LineClass describes the fields that their columns are matched to. Given only a file,
 * ShowExcelImport is modal and returns the rows, so the steps are registered with ExpectDialog
 * beforehand. Given a form, it returns with the wizard still open; the test then steers it through
 * OpenForms, and the rows go to the form's ImportData.
 */
#include <QClipboard>
#include <QTemporaryDir>

#include "controls/edits/screen.h"
#include "controls/grids/list_grid.h"
#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "forms/child_form.h"
#include "forms/import/excel_import.h"
#include "forms/import/import_columns.h"
#include "platform/office/xlsx_writer.h"
#include "tests/support/company_test.h"
#include "tests/support/printers.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

// The base is a parameter so that the same three fields serve both the rows handed back to a
// caller, on TBaseExcel, and the rows a form imports, on TFormExcelData.
template <typename Base>
struct Line : Base {
  QString Code;
  double Price = 0;
  TDateTime Day = 0;
};

// The order of the fields counts: tests reach Code, Price and Day as 0, 1 and 2 in the assignment
// list, and one further on in the preview, whose first column is the status. Code is the only
// required field.
template <typename Base>
ImportRowClass LineClass() {
  using Row = Line<Base>;
  return MakeRowClass<Row>(
      "TLine", {{"Code", &Row::Code, {.RefControlName = "KOD", .Title = "Stok Kodu"}},
                {"Price", &Row::Price, {.Optional = true, .RefControlName = "FIYAT", .Title = "Fiyat"}},
                {"Day",
                 &Row::Day,
                 {.Optional = true, .Title = "Tarih", .MatchingName = "Gün"},
                 ImportKind::kDateTime}});
}

// Takes every row but "BAD".
class ImportingForm : public TFormChild {
 public:
  QStringList imported;
  TDataImportPolicyFlags policy;

 private:
  void BeforeDataImportProgress(ImportRows&, const ImportProgress&, TDataImportPolicyFlags flags) override {
    // Kept so that a test can see which options really reached the form, whatever the wizard
    // showed.
    policy = flags;
  }
  void BuildScreen() override { SetContent(Label("")); }
  void ImportData(ImportRows& rows, const ImportProgress& progress) override {
    for (int i = 0; i < std::ssize(rows); ++i) {
      // The cast holds because the tests open the wizard for this form with LineClass of
      // TFormExcelData and nothing else.
      auto& row = static_cast<Line<TFormExcelData>&>(*rows[i]);
      // Rows that cannot be imported keep the status they have. This is also what spares rows from
      // an earlier run when the import is started a second time.
      if (!row.CanImport()) continue;
      if (row.Code != "BAD") imported << row.JsonData();
      row.SetStatus(row.Code == "BAD" ? dsImportFail : dsImportSuccess);
      progress(i);
    }
  }
};

class ImportWizard : public CompanyTest {
 protected:
  // Writes the rows to the first sheet and adds an empty second one for tests that need a sheet
  // without headings. The file name is fixed, so a second call within one test replaces the first
  // workbook.
  QString Workbook(const std::vector<QVariantList>& rows) {
    const QString path = folder.filePath("satırlar.xlsx");
    XlsxWriter book(path);
    book.AddSheet("Fiyatlar");
    for (int row = 0; row < std::ssize(rows); ++row)
      for (int column = 0; column < rows[row].size(); ++column) book.Write(row, column, rows[row][column]);
    book.AddSheet("Boş");
    // The book is closed before its path is handed out, so the wizard finds a finished file.
    book.Close();
    return path;
  }

  static QStringList Statuses(ScreenDriver& wizard) {
    const auto& grid = wizard.Get<TGrid>("grdPreview");
    QStringList texts;
    for (int record = 0; record < grid.RecordCount(); ++record) texts << grid.CellText(record, 0);
    return texts;
  }

  QTemporaryDir folder;
  // Taken from the message texts by number, so the comparison does not hang on the wording.
  const QString ready = GetMessageText(-4756);
  const QString faulty = GetMessageText(-5288);
};

TEST_F(ImportWizard, HandsBackTheSoundAndTheCorrectedRows) {
  const TDateTime day = EncodeDate(2025, 1, 31);
  // The headings differ from the fields in order and case, carry the mark of a required field or
  // use the second name. Of the five lines below them one is sound, one has no valid price, one is
  // blank and makes no row, one names 31 February and one lacks its code: hence one ready and
  // three faulty rows.
  const QString path = Workbook({{"FİYAT", "gün", "STOK KODU(*)"},
                                 {12.5, VarFromDateTime(day), 8690000000001.0},
                                 {"pahalı", {}, "B"},
                                 {},
                                 {"1,5", "31.02.2025", "C"},
                                 {3, {}, {}}});
  ExpectDialog([&](ScreenDriver& wizard) {
    wizard.Screenshot("import_source");
    wizard.Click("btnIleri");
    wizard.Screenshot("import_settings");
    // The note on required fields belongs to the page where they are assigned.
    EXPECT_TRUE(wizard.IsVisible("lblRequired"));
    wizard.Click("btnIleri");
    EXPECT_FALSE(wizard.IsVisible("lblRequired"));
    EXPECT_THAT(Statuses(wizard), ElementsAre(ready, faulty, faulty, faulty));
    wizard.Screenshot("import_preview");
    // Record 1 is the row with the unreadable price, and column 2 is the price, as the status
    // takes column 0. With 7 entered the row becomes sound.
    wizard.Get<TGrid>("grdPreview").EnterValue(1, 2, 7);
    wizard.Click("btnIleri");
  });
  const auto rows = ShowExcelImport({.row_class = LineClass<TBaseExcel>(), .file_name = path});

  // The first row and the corrected one come back; the two still faulty are left out.
  ASSERT_TRUE(rows && rows->size() == 2);
  const auto& first = static_cast<Line<TBaseExcel>&>(*rows->front());
  // The code was a number in the sheet and must arrive as its plain digits, with neither a
  // fraction nor an exponent.
  EXPECT_EQ(std::tie(first.Code, first.Price, first.Day), std::tuple("8690000000001", 12.5, day));
  EXPECT_EQ(static_cast<Line<TBaseExcel>&>(*rows->back()).Price, 7);
}

TEST_F(ImportWizard, NeedsAColumnForEachRequiredFieldAndCanBlockOnFaults) {
  const QString path = Workbook({{"Stok Kodu", "Fiyat"}, {"A", 1}, {"B", "x"}});
  ExpectDialog([&](ScreenDriver& wizard) {
    wizard.Click("btnIleri");
    // The empty sheet has no column that could serve the required code, so the wizard reports it
    // and stays on this page.
    wizard.Fill("cbExcelSheets", "Boş");
    wizard.Click("btnIleri");
    EXPECT_THAT(messages, Showed(16, 3932));

    wizard.Fill({{"cbExcelSheets", "Fiyatlar"}, {"cbHataliKayitlar", GetMessageText(-5282)}});
    wizard.Click("btnIleri");
    // Under the policy chosen above a single faulty row, here the price x, holds up the whole
    // import. Deleting that row frees the button again.
    EXPECT_FALSE(wizard.IsEnabled("btnIleri"));
    wizard.Get<TGrid>("grdPreview").FocusRecord(1);
    wizard.Click("btnDelRow");
    EXPECT_TRUE(wizard.IsEnabled("btnIleri"));
    wizard.Close();
  });
  EXPECT_FALSE(ShowExcelImport({.row_class = LineClass<TBaseExcel>(), .file_name = path}));
}

TEST_F(ImportWizard, ReadsTheWorkbookAgainFromItsFirstSheet) {
  const QString path = Workbook({{"Stok Kodu"}, {"A"}});
  ExpectDialog([&](ScreenDriver& wizard) {
    wizard.Click("btnIleri");
    wizard.Fill("cbExcelSheets", "Boş");
    // Changing whether the first line holds headings makes the wizard read the file anew, and the
    // chosen sheet falls back to the first one.
    wizard.Click("chkHeadingRow");
    EXPECT_EQ(wizard.Text("cbExcelSheets"), "Fiyatlar");
    wizard.Close();
  });
  ShowExcelImport({.row_class = LineClass<TBaseExcel>(), .file_name = path});
}

TEST_F(ImportWizard, TheBlankWorkbookIsAskedForAsAnExcelFileInTheUsersLanguage) {
  company.SetLanguage(Language::kEnglish);
  ExpectDialog([&](ScreenDriver& wizard) {
    // The file dialog is answered with no file, since only the filter it was opened with matters
    // here.
    ExpectFileDialog({});
    emit wizard.Get<QLabel>("lblTemplate").linkActivated("blank");
    EXPECT_EQ(LastFileDialogFilter(), "Excel File|*.xls");
    wizard.Close();
  });
  ShowExcelImport({.row_class = LineClass<TBaseExcel>()});
}

TEST_F(ImportWizard, FastEntryImportsIntoTheFormOnlyOnce) {
  auto& form = OpenForm<ImportingForm>();
  // Adds a field that the row class does not have. It follows the three fields of Line, so it is
  // record 3 in the assignment grid.
  const QString controls = R"({"Controls":[{"Title":"Raf","RefControlName":"RAF","TypeKind":1}]})";
  ShowExcelImport(form, LineClass<TFormExcelData>(), {}, controls);
  ScreenDriver wizard(*OpenForms().back());
  wizard.Fill("rgSelection", GetMessageText(-6303));
  wizard.Click("btnIleri");
  // Gives the added field the fixed value 4, which turns up under raf in the imported row below.
  wizard.Get<TGrid>("grdAssign").EnterValue(3, 3, "4");
  wizard.Screenshot("import_fast_entry");
  wizard.Click("btnIleri");
  // The preview of a fast entry starts without rows, so there is nothing to import yet.
  EXPECT_FALSE(wizard.IsEnabled("btnIleri"));
  wizard.Type("Ş");
  for (int i = 0; i < 3; ++i) wizard.Press(Qt::Key_Return);
  EXPECT_THAT(Statuses(wizard), ElementsAre(ready)) << "Enter in the grid starts no import";
  wizard.Click("btnIleri");

  // A blank line of the clipboard makes no row.
  QGuiApplication::clipboard()->setText("BAD\t1\r\n\r\nB\t2\r\n");
  wizard.Focus("grdPreview");
  wizard.Press(Qt::Key_V, Qt::ControlModifier);
  wizard.Click("btnIleri");
  wizard.Screenshot("import_run");
  // Three rows, though only two were pasted: the typed one is still there with its success. It is
  // not imported again, as the count of two for Ş and B shows.
  EXPECT_THAT(Statuses(wizard),
              ElementsAre(GetMessageText(-6032), GetMessageText(-6040), GetMessageText(-6032)));
  ASSERT_EQ(form.imported.size(), 2);
  // Compared in small letters, so the case of names and escapes does not matter. The price was
  // left empty and does not appear.
  EXPECT_EQ(form.imported[0].toLower(),
            R"({"controls":[{"name":"kod","propname":"","value":"\u015e"},{"name":"raf","value":"4"}]})");

  // The flag outlasts the import itself and is lowered only when the wizard closes.
  EXPECT_TRUE(form.ImportDataFlag());
  wizard.Close();
  EXPECT_FALSE(form.ImportDataFlag());
  form.Close();
}

// A template does not undo what a form's fast entry fixes: the policy for faulty rows, a required field, and
// "only new records" where the program does not offer it.
TEST_F(ImportWizard, ATemplateLeavesWhatTheFastEntryOfAFormFixes) {
  auto& form = OpenForm<ImportingForm>();
  // Opens a new wizard for the same form and takes it to the settings page, where the given steps
  // go on.
  const auto fast_entry = [&](const std::function<void(ScreenDriver&)>& settings) {
    ShowExcelImport(form, LineClass<TFormExcelData>(), {}, {});
    ScreenDriver wizard(*OpenForms().back());
    wizard.Fill("rgSelection", GetMessageText(-6303));
    wizard.Click("btnIleri");
    settings(wizard);
  };
  fast_entry([](ScreenDriver& wizard) {
    ExpectDialog([](ScreenDriver& name) {
      name.Type("Hızlı");
      name.Press(Qt::Key_Return);
    });
    wizard.Click("btnSablonSakla");
    wizard.Close();
  });
  // Alters the stored template directly, setting each of the three things against what the fast
  // entry fixes: fields unselected, only new records on and the other policy for faulty rows.
  company.Execute(
      "UPDATE IMPORTTEMPLATE SET SETTINGS = REPLACE(REPLACE(REPLACE(SETTINGS, '\"SELECTED\":true', "
      "'\"SELECTED\":false'), '\"ONLYNEWRECORDS\":false', '\"ONLYNEWRECORDS\":true'), "
      "'\"INCORRECTRECORDSPOLICY\":1', '\"INCORRECTRECORDSPOLICY\":0')");
  // REPLACE changes nothing when its pattern is not found, so without this check the test could
  // pass with an untouched template.
  ASSERT_THAT(company.Text("SELECT SETTINGS FROM IMPORTTEMPLATE").toStdString(),
              testing::AllOf(testing::HasSubstr(R"("INCORRECTRECORDSPOLICY":0)"),
                             testing::HasSubstr(R"("ONLYNEWRECORDS":true)"),
                             testing::HasSubstr(R"("SELECTED":false)"),
                             testing::Not(testing::HasSubstr(R"("SELECTED":true)"))));

  fast_entry([&](ScreenDriver& wizard) {
    // Read before the template is loaded, as the text to compare with afterwards.
    const QString policy = wizard.Text("cbHataliKayitlar");
    ExpectDialog([](ScreenDriver& lookup) { lookup.Press(Qt::Key_Return); });
    wizard.Click("btnSablonYukle");
    EXPECT_EQ(wizard.Text("cbHataliKayitlar"), policy);
    wizard.Click("btnIleri");
    wizard.Type("Ş");
    wizard.Press(Qt::Key_Return);
    wizard.Click("btnIleri");
    wizard.Close();
  });
  ASSERT_EQ(form.imported.size(), 1);
  // The typed text could reach the code only if the required field was still selected after
  // loading.
  EXPECT_TRUE(form.imported[0].toLower().contains(R"("name":"kod")")) << form.imported[0].toStdString();
  EXPECT_EQ(form.policy, TDataImportPolicyFlags());
  form.Close();
}

TEST_F(ImportWizard, ASavedTemplateBringsTheAssignmentsBack) {
  // Neither heading names a field. Left alone, the required code would take the first column by
  // its position and read wrong.
  const QString path = Workbook({{"X", "Ürün"}, {"wrong", "right"}});
  ExpectDialog([&](ScreenDriver& wizard) {
    wizard.Click("btnIleri");
    // Assigns field 0 to the sheet's second column, counted from 0.
    wizard.Get<TGrid>("grdAssign").EnterValue(0, 1, 1);
    ExpectDialog([](ScreenDriver& name) {
      name.Type("Aylık");
      name.Press(Qt::Key_Return);
    });
    wizard.Click("btnSablonSakla");
    // The assignment is cleared after saving, so that only the template can bring it back.
    wizard.Click("miClearAssignments");

    ExpectDialog([](ScreenDriver& lookup) { lookup.Press(Qt::Key_Return); });
    wizard.Click("btnSablonYukle");
    wizard.Click("btnIleri");
    wizard.Click("btnIleri");
  });
  const auto rows = ShowExcelImport({.row_class = LineClass<TBaseExcel>(), .file_name = path});
  EXPECT_EQ(company.Text("SELECT TITLE FROM IMPORTTEMPLATE"), "Aylık");
  ASSERT_TRUE(rows && rows->size() == 1);
  EXPECT_EQ(static_cast<Line<TBaseExcel>&>(*rows->front()).Code, "right");
}

// Under the desktop web style the host hands over a copy of the user's file, which goes when the wizard
// closes.
TEST_F(ImportWizard, RemovesOnlyTheCopyThatTheHostMade) {
  company.ProgramParameter("INTERNAL_DESKTOP", "DESKTOP_WEB_STYLE", "E");
  const QString own = Workbook({{"Stok Kodu"}, {"A"}});
  // The copy differs from the user's file in its folder, the web desktop's temporary one. Both are
  // opened and closed in the same way, so the place must decide which is removed.
  const QString copy = GetWebTempDir() + "kopya.xlsx";
  ASSERT_TRUE(QFile::copy(own, copy));
  for (const QString& path : {own, copy}) {
    ExpectDialog([](ScreenDriver& wizard) { wizard.Close(); });
    ShowExcelImport({.row_class = LineClass<TBaseExcel>(), .file_name = path});
  }
  EXPECT_TRUE(QFile::exists(own));
  EXPECT_FALSE(QFile::exists(copy));
}

// A second name is given to an optional field beside its title, not in its place; a required field without
// a heading of its own takes the column at its position, an optional one none.
TEST_F(ImportWizard, AnOptionalFieldIsFoundByItsTitleAndByItsSecondName) {
  // In the last two cases Kod is not the title of the code field, yet as a required field it takes
  // column 0 by its position. The optional price finds no heading and stays at -1, although column
  // 1 was there to take.
  for (const auto& [headings, day_column] : std::vector<std::pair<QStringList, int>>{
           {{"STOK KODU(*)", "TARİH"}, 1}, {{"Kod", "gün"}, 1}, {{"Kod", "Renk"}, -1}}) {
    ImportColumns columns = OfferedColumns(LineClass<TBaseExcel>(), {});
    MatchExcelFields(columns, headings);
    EXPECT_EQ(columns[0].sheet_column, 0) << headings.join(',').toStdString();
    EXPECT_EQ(columns[1].sheet_column, -1) << headings.join(',').toStdString();
    EXPECT_EQ(columns[2].sheet_column, day_column) << headings.join(',').toStdString();
  }
}

}  // namespace
