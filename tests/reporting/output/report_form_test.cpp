/*
 * Fills report forms line by line and checks the sheets, files, print jobs and log rows that come
 * out. A test begins with Start, which makes a fresh form, sets its options, writes lines through
 * RaporBas and NewSheetControl, and ends with a RapFormat call or a print. The switch given to
 * Start picks the classic or the modern book. Sheets are compared as text rows with cells parted
 * by a bar. Print jobs go to files in a temporary folder, where their bytes can be compared.
 */
#include "reporting/output/report_form.h"

#include <QAction>
#include <QDesktopServices>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "platform/system/library.h"
#include "platform/system/paths.h"
#include "reporting/archive/result_archive.h"
#include "reporting/columns/column_definition.h"
#include "reporting/data/layout_library.h"
#include "reporting/drafts/draft.h"
#include "reporting/printing/print_log.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/sql_log.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

struct Record {
  BreakValues groups;
  QString code;
  double quantity;
};

// The quantities are powers of two, so each sum tells which records went into it: 7 is S1, S2 and
// S3, and 15 is all four. The second record writes its first key as "A" where its neighbours have
// "a", and it must still fall into the same group.
const std::vector<Record> kRecords = {
    {{{"a", "x", "p"}, "Ağaç"}, "S1", 1},
    {{{"A", "x", "p"}, "Ağaç"}, "S2", 2},
    {{{"a", "y", "p"}, "Ağaç"}, "S3", 4},
    {{{"b", "y", "p"}, "Boya"}, "S4", 8},
};

// The form is held by a QPointer because it can delete itself after printing; the pointer then
// becomes null and deleting it again does nothing.
class ReportForm : public CompanyTest {
 protected:
  ~ReportForm() override { delete form; }

  void Start(bool classic = false) {
    delete form;
    // The choice of book is a global setting and must be made before the form is built.
    UseFormulaOneReport() = classic;
    form = new TRaporForm(FormOrigin{.modul = kStock, .program = 186});
    form->Show();
    // A new form starts with an empty sheet, so the row must go back to the top as well.
    row = 1;
  }

  void Write(const std::vector<Record>& records = kRecords) {
    for (const Record& record : records) {
      const ReportCell cells[] = {{record.code}, {record.quantity, kdstMiktar, 1}};
      // The form moves the row on by itself, and NewSheetControl may then turn to a new sheet. The
      // keys passed along decide where groups begin and end.
      form->RaporBas(cells, row, &record.groups);
      form->NewSheetControl(row);
    }
  }

  // Gives the values without their number format, as "S1|1"; ShownRows gives the text as
  // displayed, as "1,00".
  std::vector<std::string> Rows() const { return BookRows(*form->RaporBook); }

  QByteArray PrintedText() {
    // The job goes to a file instead of a device, so its exact bytes can be read back.
    form->RaporBook->Printer().setOutputFileName(folder.filePath("job.prn"));
    form->YaziciyaGonder();
    return ReadFileBytes(folder.filePath("job.prn"));
  }

  QPointer<TRaporForm> form;
  int row = 1;
  QTemporaryDir folder;
};

}  // namespace

TEST_F(ReportForm, HeadsSumsAndCountsTheGroups) {
  struct Case {
    std::vector<bool> summed;
    bool counts;
    bool cumulative;
    int heading_field;
    std::vector<std::string> rows;
  };
  const auto count = [](int records) { return "Kayıt Sayısı: " + std::to_string(records); };
  // Without a subtotal there are no headings, counts or totals, even with counting on. A
  // cumulative report drops the records and keeps the sums: X is 1 + 2 = 3, Y is 4, and their
  // group is 7. In the last case the middle level has no subtotal, yet its change from x to y
  // closes the inner group P, so P appears twice under A, with 3 and 4. Totals close from the
  // inside out.
  const Case cases[] = {
      {{false}, true, false, -1, {"S1|1", "S2|2", "S3|4", "S4|8"}},
      {{true},
       true,
       false,
       -1,
       {"A", "S1|1", "S2|2", "S3|4", "|7", count(3), "B", "S4|8", "|8", count(1), "|15"}},
      {{true}, true, true, 0, {"Ağaç|7", count(3), "Boya|8", count(1), "|15"}},
      {{true, true}, false, true, -1, {"A", "X|3", "Y|4", "|7", "B", "Y|8", "|8", "|15"}},
      {{true, false, true},
       false,
       false,
       -1,
       {"A", "P", "S1|1", "S2|2", "|3", "P", "S3|4", "|4", "|7", "B", "P", "S4|8", "|8", "|8", "|15"}},
  };
  // Both books must show the same rows.
  for (const bool classic : {false, true}) {
    for (const Case& test : cases) {
      Start(classic);
      // One entry stands for each level; the keys that are compared come from the records.
      for (const bool summed : test.summed) form->Data.order.push_back({.field = 0, .subtotal = summed});
      form->Data.heading_field = test.heading_field;
      form->KirKaySay = test.counts;
      form->Kumule = test.cumulative;
      Write();
      form->RapFormat();
      EXPECT_THAT(Rows(), ElementsAreArray(test.rows));
      // The grand total is kept even in the case that prints none.
      EXPECT_EQ(form->Toplam_Genel(2), 15);
    }
  }
  ScreenDriver(*form).Screenshot("report_form");
}

// A group's subtotal of each column is shown in that column's own kind, whatever the kind of the line that
// closed the group.
TEST_F(ReportForm, ShowsEachSubtotalInItsColumnsKind) {
  Start();
  form->Data.order.push_back({.field = 0, .subtotal = true});
  // The line of group b closes group a, whose amounts give 1.5 + 1 = 2,50 with two decimals and
  // whose prices give 2 + 1 = 3,0000 with four.
  const std::vector<std::tuple<QString, double, double>> lines = {{"a", 1.5, 2}, {"a", 1, 1}, {"b", 3, 4}};
  for (const auto& [group, amount, quantity] : lines) {
    const BreakValues groups{{group}};
    const ReportCell cells[] = {{QString("S")}, {amount, kdstTutar, 1}, {quantity, kdstFiyat, 2}};
    form->RaporBas(cells, row, &groups);
    form->NewSheetControl(row);
  }
  form->RapFormat();
  EXPECT_THAT(ShownRows(*form->RaporBook), ElementsAre("A", "S|1,50|2,0000", "S|1,00|1,0000", "|2,50|3,0000",
                                                       "B", "S|3,00|4,0000", "|3,00|4,0000", "|5,50|7,0000"));
}

// A report without records still tells its count, under its headings, and has no grand total.
// The web navigator learns the kind and the column of each field from the report, not from its cells.
TEST_F(ReportForm, DescribesItsFieldsToTheWebNavigator) {
  Start();
  form->Data.fields = {{"Kod", "S.STOK_KODU", ftString},
                       {"Giriş", "S.GIRIS_MIK", ftInteger},
                       {"Tarih", "S.TARIH", ftDateTime}};
  // The heading "Giris" differs from the field's "Giriş", which shows that the name sent is the
  // heading's and the type the field's.
  for (const auto& [col, caption] : {std::pair{1, "Kod"}, {2, "Giris"}, {3, "Tarih"}})
    form->RaporBook->SetTextRC(1, col, caption);
  form->RaporBook->SetTextRC(2, 1, "S1");
  form->RaporBook->SetNumberRC(2, 2, 5);
  // The date is written as text, and the column must still be sent as DateTime.
  form->RaporBook->SetTextRC(2, 3, "05.03.2024");
  EXPECT_THAT(
      form->RaporBook->ExportToWebNavigatorData().toStdString(),
      testing::StartsWith(R"({"columns":[{"name":"Kod","type":"Text"},{"name":"Giris","type":"Integer"},)"
                          R"({"name":"Tarih","type":"DateTime"}])"));
  EXPECT_THAT(form->RaporBook->ExportToWebNavigatorTemplate().toStdString(),
              testing::HasSubstr(R"("FieldName":"S.GIRIS_MIK")"));
}

TEST_F(ReportForm, CountsNoRecordsOfAnEmptyReport) {
  Start();
  form->Data.order = {{.field = 0, .subtotal = true}};
  form->KirKaySay = true;
  const ReportCell headings[] = {{QString("Kod")}, {QString("Miktar")}};
  // Headings are written without group keys, so they do not count as a record.
  form->RaporBas(headings, row);
  form->RapFormat();
  EXPECT_THAT(Rows(), ElementsAre("Kod|Miktar", "", "Kayıt Sayısı: 0"));
}

TEST_F(ReportForm, ScalesWhatItShowsButNotTheAccumulators) {
  company.ProgramParameter("RAPOR", "YUVARLAMA");
  Start();
  // Amounts are shown in thousands: 2500.004 appears as 2,50. A scale of 0 shows 0 and does not
  // divide by it.
  form->SetKDSOlcek(kdstTutar, 1000);
  form->SetKDSOlcek(kdstFiyat, 0);
  const BreakValues record;
  const ReportCell cells[] = {{2500.004, kdstTutar, 1}, {7.0, kdstFiyat, 21}};
  form->RaporBas(cells, row, &record);

  EXPECT_THAT(ShownRows(*form->RaporBook), ElementsAre(testing::StartsWith("2,50|")));
  EXPECT_EQ(form->RaporBook->NumberRC(1, 2), 0);
  // The accumulator keeps the rounded, unscaled 2500, while the total for display is the unrounded
  // sum divided by 1000.
  EXPECT_EQ(form->Agg_Genel[1][0], 2500);
  EXPECT_DOUBLE_EQ(form->Toplam_Genel(1), 2.500004);
}

TEST_F(ReportForm, CarriesAGroupOverToANewSheet) {
  Start();
  int set_ups = 0;
  form->OnModifyColumns = [&] { ++set_ups; };
  // The heading, S1 and S2 fill the three rows of the first sheet, so S3 falls on the second.
  form->RaporBook->MaxRow = 3;
  form->Data.order = {{.field = 0, .subtotal = true}};
  Write({kRecords.begin(), kRecords.begin() + 3});
  form->SonToplamlariBas();

  EXPECT_EQ(form->RaporBook->Sheet(), 2);
  // Only the current sheet is listed. The group's 7 includes the 1 and 2 left on the first sheet,
  // and the heading is not repeated.
  EXPECT_THAT(Rows(), ElementsAre("S3|4", "|7", "|7"));
  EXPECT_EQ(set_ups, 1);
}

TEST_F(ReportForm, SavesInTheChosenFormat) {
  Start();
  Write();
  form->RapFormat();
  ScreenDriver screen(*form);
  // The name is given without an extension; the chosen format adds .xlsx.
  ExpectFileDialog(folder.filePath("rapor"));
  screen.Click("tbSakla");
  EXPECT_EQ(WorkbookRows(NativePath(folder.filePath("rapor.xlsx"))), Rows());
}

TEST_F(ReportForm, SendsTheBookToTheSpreadsheetProgram) {
  QTextBrowser spreadsheet;
  QUrl opened;
  // The link to the saved file is caught by the browser's signal, so no spreadsheet program
  // starts.
  QDesktopServices::setUrlHandler("file", &spreadsheet, "anchorClicked");
  QObject::connect(&spreadsheet, &QTextBrowser::anchorClicked, [&](const QUrl& url) { opened = url; });
  Start();
  Write();
  form->RapFormat();
  ExpectFileDialog(folder.filePath("gonder.xlsx"));
  ScreenDriver(*form).Click("tbSendToExcel");
  QDesktopServices::unsetUrlHandler("file");
  // File infos are compared because one file can have differently written paths.
  EXPECT_EQ(QFileInfo(opened.toLocalFile()), QFileInfo(folder.filePath("gonder.xlsx")));
  EXPECT_EQ(WorkbookRows(opened.toLocalFile()), Rows());
}

TEST_F(ReportForm, OpensTheRecordOfALinkedCell) {
  AddStock(company, "A", {{"STOK_ADI", "Çivi"}});
  Start();
  const ReportCell cells[] = {{QString("A"), kdstNone, 0, {ActStsabit, "A"}}, {QString("Çivi")}};
  form->RaporBas(cells, row);
  form->RapFormat();
  // The second cell has no link, so a double click on it must open nothing; the report itself is
  // the one open form.
  form->RaporBook->OnRaporBookDblClick(1, 2);
  EXPECT_EQ(OpenForms().size(), 1u);
  form->RaporBook->OnRaporBookDblClick(1, 1);
  ASSERT_EQ(OpenForms().size(), 2u);
  ScreenDriver card(*OpenForms().back());
  EXPECT_EQ(card.Text("STOK_KODUDB"), "A");
  card.Close();
}

TEST_F(ReportForm, KeepsTheNewestResultsAndSaysWhenItCannot) {
  company.Set("TBLPARAM", {{"RAPORSONUCLARI", "E"}, {"RAPORSAYISI", 2}, {"RAPORKAYITYOLU", folder.path()}});
  const auto run = [this](const QString& description) {
    Start();
    form->DosyaAck = description;
    Write();
    form->RapFormat();
  };
  // Two results may be kept, so the third run removes the row and the file of the first.
  for (const char* description : {"1", "2", "3"}) run(description);
  EXPECT_THAT(company.Rows("SELECT PROGRAM_NO, RAPOR_ACIKLAMA FROM RAPORSONUC"),
              ElementsAre("186|2", "186|3"));
  EXPECT_EQ(QDir(folder.path()).entryList({"*.vts"}).size(), 2);

  const auto reloaded = CreateRaporBook(nullptr, false);
  reloaded->LoadFromFile(TRaporSonucEng::FileOf(TRaporSonucEng(nullptr, -1).RaporList.at(1)));
  // The form still shows the run "3", which is also the newest stored result.
  EXPECT_EQ(BookRows(*reloaded), Rows());

  // A result whose file cannot go keeps its row too, so that the list never names a result without its file.
  TRaporSonucEng archive(nullptr, -1);
  const QString stuck = TRaporSonucEng::FileOf(archive.RaporList.front());
  // A folder that is not empty takes the file's place, so the attempt to remove the file must
  // fail.
  ASSERT_TRUE(QFile::remove(stuck) && QDir().mkpath(stuck + "/dolu"));
  EXPECT_FALSE(archive.RemoveRapor(archive.RaporList.front().RAPOR_GUID));
  EXPECT_EQ(company.Count("RAPORSONUC"), 2);
  ASSERT_TRUE(QDir(stuck).removeRecursively());

  company.Set("TBLPARAM", {{"RAPORKAYITYOLU", folder.filePath("yok")}});
  run("5");
  EXPECT_THAT(messages, Showed(kCommon, 90604));
  // The folder "yok" does not exist, so run "5" is reported and adds no row.
  EXPECT_EQ(company.Count("RAPORSONUC"), 2);

  company.Set("TBLPARAM", {{"RAPORKAYITYOLU", folder.path()}});
  company.FailSql("INSERT INTO RAPORSONUC");
  run("4");
  EXPECT_THAT(messages, Showed(kCommon, 6606));
  // The file written for run "4" is removed when its row cannot be inserted. Of the two older
  // files one was replaced by the folder above, so one is left.
  EXPECT_EQ(QDir(folder.path()).entryList({"*.vts"}).size(), 1);
}

TEST_F(ReportForm, KeepsMoreResultsThanAByteCounts) {
  // Cut down to one byte, 257 would become 1 and the second run would remove the first.
  company.Set("TBLPARAM", {{"RAPORSONUCLARI", "E"}, {"RAPORSAYISI", 257}, {"RAPORKAYITYOLU", folder.path()}});
  for (const char* description : {"1", "2"}) {
    Start();
    form->DosyaAck = description;
    Write();
    form->RapFormat();
  }
  EXPECT_EQ(QDir(folder.path()).entryList({"*.vts"}).size(), 2);
}

TEST_F(ReportForm, PreviewsThePagesAsTheyArePrintedAndLogsThem) {
  company.Set("TBLLOGPARAM", {{"BASIMLOG", "E"}});
  Start();
  // Thirty rounds of four records give 120 lines, enough for the three pages that the log expects.
  for (int copy = 0; copy < 30; ++copy) Write();
  form->RapFormat();
  form->RaporBook->PrintHeaderCenter = "Önizleme";
  ExpectDialog([&](ScreenDriver& preview) {
    const auto* pages = preview.Form().findChild<QPrintPreviewWidget*>();
    ASSERT_TRUE(pages);
    // The preview must break its pages where the book does.
    EXPECT_EQ(pages->pageCount(), form->RaporBook->PageCount());
    EXPECT_GT(pages->pageCount(), 1);
    preview.Screenshot("report_preview");
    preview.Close();
  });
  form->Command("mnOnIzle")->trigger();
  EXPECT_THAT(company.Rows("SELECT YAZICIADI, DIZAYNTIPI, SAYFA_SAYISI, NUSHA_SAYISI FROM DZNBASIMLOG"),
              ElementsAre("RAPOR-YAZICI|-1|3|1"));
}

// The pages and copies of a long print are logged whole, as the printed-pages figures add them up.
TEST_F(ReportForm, LogsTheWholeCountOfALongPrint) {
  // Both numbers exceed 255; in a byte they would be stored as 44 and 4.
  BasimLogYaz("", "RAPOR-YAZICI", "", -1, -1, 300, 260);
  EXPECT_THAT(company.Rows("SELECT SAYFA_SAYISI, NUSHA_SAYISI FROM DZNBASIMLOG"), ElementsAre("300|260"));
}

// A query that the database cannot open adds nothing, and says nothing.
TEST_F(ReportForm, AddsTheColumnsOfItsDraftOrNothing) {
  // It names what the company lacks on purpose.
  const ToySchema toy;
  TRaporTaslakBilgi draft;
  draft.RapForDataRapno = draft.RapForDataAciklama = "R";
  draft.SaveToDB();
  const auto run = [&](const QString& value) {
    const ColumnDefinition columns{"SELECT " + value + " AS X FROM TBLANAHTARSAHALAR A", {{1}}, {{"X", "X"}}};
    draft.SaveCustomColumns(columns.Serialize(true).toLatin1());
    Start();
    // The wizard needs a draft, so its command is closed until the form has one and the report is
    // formatted.
    EXPECT_FALSE(form->mnCustomColWizard->isEnabled());
    form->SetRapForDataSiraNo(draft.RapForDataSirano);
    Write({kRecords[0]});
    form->RapFormat();
    EXPECT_TRUE(form->mnCustomColWizard->isEnabled());
  };
  run("A.#ANAHTAR1 + '$0'");
  // The key is the code in column 1, so the added cell is S1 followed by the literal $0, which
  // must come through as written.
  EXPECT_THAT(Rows(), ElementsAre("S1|1|S1$0"));
  run("A.MISSING");
  EXPECT_THAT(Rows(), ElementsAre("S1|1"));
  // Message 7209 is the one that the wizard shows for a refused query; a report that merely runs
  // stays silent.
  EXPECT_THAT(messages, testing::Not(Showed(kCommon, 7209)));
}

// The modern book fits every column to its contents, the exceptional ones too, whatever width they had, and a
// restricted layout leaves the widths of the columns that it does not fill as they were.
TEST_F(ReportForm, FitsEveryColumnOfTheModernBookToItsContents) {
  const auto widths = [this](bool exceptional) {
    Start();
    for (const int col : {1, 2}) form->SetExceptionalColumns(col, exceptional);
    const ReportCell wide[] = {{QString(40, 'k')}, {1.0, kdstMiktar, 1}};
    form->RaporBas(wide, row);
    form->NewSheetControl(row);
    Write({kRecords[0]});
    // The width is set just before formatting, to show that the fit replaces it.
    form->RaporBook->SetColWidth(1, 500);
    form->RapFormat();
    return std::pair(form->RaporBook->ColWidth(1), form->RaporBook->ColWidth(2));
  };
  const auto [fitted, figures] = widths(false);
  EXPECT_GT(fitted, figures);
  // An exceptional column must get the same width as an ordinary one.
  EXPECT_EQ(widths(true), std::pair(fitted, figures));

  Start();
  Write({kRecords[0]});
  const int before = form->RaporBook->ColWidth(4);
  form->RapFormat_Kisitli(1, 1, 4, 1);
  EXPECT_EQ(form->RaporBook->ColWidth(4), before);
}

// The wizard changes the draft's columns only when it saves: a query that the server refuses is said in the
// server's words, and the draft keeps the columns that it had.
TEST_F(ReportForm, ChangesTheColumnsOfItsDraftOnlyWhenTheWizardSaves) {
  // It names what the company lacks on purpose.
  const ToySchema toy;
  TRaporTaslakBilgi draft;
  draft.RapForDataRapno = draft.RapForDataAciklama = "R";
  draft.SaveToDB();
  const QString query = "SELECT A.#ANAHTAR1 AS X FROM TBLANAHTARSAHALAR A";
  draft.SaveCustomColumns(ColumnDefinition{query, {{1}}, {{"X", "X"}}}.Serialize(true).toLatin1());
  Start();
  form->SetRapForDataSiraNo(draft.RapForDataSirano);
  Write({kRecords[0]});
  form->RapFormat();

  ExpectDialog([](ScreenDriver& wizard) {
    wizard.Click("btnNext");
    wizard.Fill("MemoSQL", "SELECT A.YOKSAHA AS X FROM TBLANAHTARSAHALAR A");
    wizard.Click("btnNext");
    wizard.Click("btnNext");
    // The refused query keeps the wizard open, and only closing it by hand ends the dialog.
    EXPECT_TRUE(wizard.IsOpen());
    wizard.Close();
  });
  form->Command("mnCustomColWizard")->trigger();
  EXPECT_THAT(messages, Showed(kCommon, 7209));
  EXPECT_THAT(messages, ShowedText("YOKSAHA"));
  ExpectDialog([&](ScreenDriver& wizard) {
    // The second visit starts from the stored query, not from the refused one.
    EXPECT_EQ(wizard.Text("MemoSQL"), query);
    wizard.Close();
  });
  form->Command("mnCustomColWizard")->trigger();

  // Clearing the definition on the first page removes the draft's columns.
  ExpectDialog([&](ScreenDriver& wizard) {
    // The answer to the question must be waiting before the click that raises it.
    messages.Yes();
    wizard.Click("btnBack");
    wizard.Close();
  });
  form->Command("mnCustomColWizard")->trigger();
  EXPECT_THAT(company.Rows("SELECT COUNT(*) FROM RAPORTASLAK WHERE INCKEYNO=" +
                           QString::number(draft.Inckeyno) + " AND CUSTOMCOLUMN IS NULL"),
              ElementsAre("1"));
}

TEST_F(ReportForm, PrintsPagesOfPlainText) {
  Start(true);
  form->Taslak = form->AltSatSifirla = true;
  // A full page then takes seven lines: header, blank line, titles, two records, blank line and
  // page number. The third record therefore starts a second page.
  form->Perfore = 7;
  form->RaporBook->PrintHeader = "&CŞube";
  form->RaporBook->PrintFooter = "&P";
  // Row 1 is repeated at the top of each page, so it appears in both expected pages.
  form->RaporBook->PrintTitles = "A1:IV1";
  const ReportCell titles[] = {{QString("Kod")}, {QString("Miktar")}};
  form->RaporBas(titles, row);
  form->NewSheetControl(row);
  Write({kRecords.begin(), kRecords.begin() + 3});
  form->RapFormat();

  QByteArray text = PrintedText();
  // The job must open and close with these codes; they are checked before the control codes are
  // removed for the comparison of the text.
  EXPECT_TRUE(text.startsWith("\033C\007") && text.endsWith("\033CB"));
  for (const char* code : {"\033C\007", "\033CB", "\033G", "\033H", "\022"}) text.replace(code, "");
  // The letter Ş goes out as the single byte \236, not as UTF-8.
  const QByteArray header = "   \236ube\r\n\r\nKod Miktar \r\n";
  EXPECT_EQ(text, header + "S1    1,00\r\nS2    2,00\r\n\r\n         1 \r\n\f" +  //
                      header + "S3    4,00\r\n\r\n         2 \r\n\f");

  // The folder does not exist, so the job cannot be written and the user gets a message.
  form->RaporBook->Printer().setOutputFileName(folder.filePath("missing/job.prn"));
  form->YaziciyaGonder();
  EXPECT_THAT(messages, Showed(10, 1130));
}

// Without the layout library a stored layout cannot print: the clerk is told, rather than left waiting for a
// page that never comes.
TEST_F(ReportForm, SaysThatAStoredLayoutCannotBePrintedWithoutItsLibrary) {
  Start(true);
  UnregisterLibrary(kLayoutLibrary);
  form->Taslak = form->SaklanmisTaslak = true;
  Write({kRecords.begin(), kRecords.begin() + 1});
  form->RaporBook->Printer().setOutputFileName(folder.filePath("job.prn"));
  form->YaziciyaGonder();
  EXPECT_THAT(messages, ShowedText("Taslak basımı yapılamadı.\r\nVedavaRi.DLL"));
  // No file may be left behind that could pass for a printed page.
  EXPECT_FALSE(QFile::exists(folder.filePath("job.prn")));
}

// In a book that hides zeros a figure of zero prints empty but a text "0" prints; the columns are as wide as
// their widest cell on any sheet.
TEST_F(ReportForm, PrintsTextZerosInColumnsMeasuredOverAllSheets) {
  Start(true);
  form->Taslak = true;
  const ReportCell titles[] = {{QString("Kod")}, {QString("Miktar")}};
  form->RaporBas(titles, row);
  form->NewSheetControl(row);
  const ReportCell first[] = {{QString("0")}, {0.0, kdstMiktar, 1}};
  form->RaporBas(first, row);
  form->NewSheetControl(row);
  const ReportCell wide[] = {{QString(12, 'k')}, {1234567.0, kdstMiktar, 1}};
  form->RaporBas(wide, row);
  form->NewSheetControl(row);
  form->RaporBook->AddSheet();
  // The added sheet is empty, so writing starts at its top row.
  row = 1;
  const ReportCell other[] = {{QString("s")}, {5.0, kdstMiktar, 1}};
  form->RaporBas(other, row);
  form->RapFormat();
  form->RaporBook->SetShowZeroValues(false);
  QByteArray text = PrintedText();
  for (const char* code : {"\033C\007", "\033CB", "\033G", "\033H", "\022", "\f"}) text.replace(code, "");
  // Both columns are 12 characters wide, after the twelve k and 1.234.567,00, with one blank
  // between them. The line from the second sheet follows the same widths: its 5,00 ends at
  // character 25. The zero quantity leaves nothing after the text "0".
  EXPECT_EQ(text,
            "Kod          Miktar\r\n"
            "0\r\n"
            "kkkkkkkkkkkk 1.234.567,00\r\n"
            "s                    5,00\r\n");
}

// A report that lays out its own columns is measured when it prints; a figure in a column set narrower than
// it prints whole.
TEST_F(ReportForm, MeasuresAReportForTextAsItPrintsAndCutsNoFigure) {
  const auto printed = [this] {
    QByteArray text = PrintedText();
    for (const char* code : {"\033C\007", "\033CB", "\033G", "\033H", "\022", "\f"}) text.replace(code, "");
    return text;
  };
  Start(true);
  form->Taslak = true;
  Write({kRecords.begin(), kRecords.begin() + 2});
  form->RapFormat_Duzenlemesiz();
  // Nothing has been measured yet at this point; the widths are found during printing.
  EXPECT_EQ(form->CharCount, 0);
  EXPECT_EQ(printed(), "S1 1,00\r\nS2 2,00\r\n");

  Start(true);
  form->Taslak = true;
  form->SetExceptionalColumns(2, true);
  Write({kRecords.begin(), kRecords.begin() + 3});
  const ReportCell wide[] = {{QString("S9")}, {1234567.0, kdstMiktar, 1}};
  form->RaporBas(wide, row);
  form->RapFormat();
  EXPECT_LT(form->GetColWidthArr(1), 12);
  // The figure of 12 characters comes out whole, while the lines above it keep the narrow column
  // and are not padded to its length.
  EXPECT_EQ(printed(), "S1 1,00\r\nS2 2,00\r\nS3 4,00\r\nS9 1.234.567,00\r\n");
}

TEST_F(ReportForm, CondensesAWideTextReportAndClosesAfterPrinting) {
  Start(true);
  form->Taslak = true;
  const ReportCell wide{QString(50, 'x')};
  // Three cells of 50 characters are too wide for a normal line, so the job turns to landscape and
  // condensed type.
  form->RaporBas(std::vector(3, wide), row);
  form->RaporBook->Printer().setOutputFileName(folder.filePath("job.prn"));
  // With this setting RapFormat itself prints and then closes the form, so the output file must be
  // set beforehand.
  form->YaziciIslemi = yiYaz;
  form->RapFormat();

  EXPECT_TRUE(form->RaporBook->PrintLandscape);
  EXPECT_TRUE(ReadFileBytes(folder.filePath("job.prn")).contains("\017\033Hxxx"));
  // The form is deleted through the event loop, so the book has to be checked before the events
  // are settled.
  SettleEvents();
  EXPECT_TRUE(form.isNull());
}
