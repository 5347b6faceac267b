#include "reporting/viewer/base_report_form.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTemporaryDir>

#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "platform/system/paths.h"
#include "reporting/files/file_signing.h"
#include "reporting/viewer/save_folder_form.h"
#include "reporting/viewer/view_dialogs.h"
#include "tests/controls/grids/workbook_parts.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

using testing::ElementsAre;

namespace {

class ReportWindow : public CompanyTest {
 protected:
  TBasisRaporForm& OpenReport(bool classic) {
    UseFormulaOneReport() = classic;
    form = std::make_unique<TBasisRaporForm>(FormOrigin{.modul = 4, .program = 158});
    form->Show();
    form->RaporBook->SetTextRC(1, 1, "Çivi");
    form->WriteNumber(1, 2, 1234.5, kdstTutar);
    form->RaporBook->SetTextRC(2, 1, "Vida");
    form->RaporBook->SetColWidthAuto(-1, 1, 0, 2);
    form->SetBitti(true);
    return *form;
  }

  void TearDown() override {
    form.reset();
    CompanyTest::TearDown();
  }

  std::unique_ptr<TBasisRaporForm> form;
  QTemporaryDir folder;
};

TEST_F(ReportWindow, EditsAndReplacesCells) {
  ScreenDriver screen(OpenReport(false));
  screen.Focus("RaporBook");
  screen.Press(Qt::Key_Down);
  screen.Press(Qt::Key_Right);
  screen.Type("=B1*2");
  screen.Press(Qt::Key_Return);
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill({{"FindText", "ÇİV"}, {"ReplaceText", "Ked"}});
    dialog.Click("ReplaceAll");
    dialog.Click("CloseBtn");
  });
  form->Command("Replace")->trigger();
  screen.Screenshot("report_window");
  EXPECT_THAT(ShownRows(*form->RaporBook), ElementsAre("Kedi|1.234,50", "Vida|2469"));

  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("Bold", true);
    dialog.Screenshot("report_cell_format");
    dialog.Click("OkBtn");
  });
  form->RaporBook->SetSelection(1, 1, 1, 2);
  form->HucreBicimle();
  EXPECT_TRUE(form->RaporBook->FontRC(1, 2).bold);
  EXPECT_EQ(form->RaporBook->FormattedTextRC(1, 2), "1.234,50");
}

TEST_F(ReportWindow, GoesOnToTheNextFileWhenOneFails) {
  OpenReport(false);
  form->ExcelFileName = folder.filePath("missing/a");
  form->PdfFileName = folder.filePath("a");
  EXPECT_FALSE(form->DigerDosyalariSakla());
  EXPECT_THAT(messages, Showed(10, 1134));
  EXPECT_EQ(PdfText(folder.filePath("a.PDF")), "Çivi 1.234,50\nVida");
}

TEST_F(ReportWindow, SignsEachFileOrSaysThatItCannot) {
  struct Signer : IFileSigner {
    explicit Signer(QStringList& signed_files) : signed_files(signed_files) {}
    void SignFile(const QString& file_name, const QString& first, const QString& second) override {
      signed_files << QFileInfo(file_name).fileName() + first + second;
    }
    QStringList& signed_files;
  };
  OpenReport(false);
  form->SignFiles = true;
  form->ExcelFileName = folder.filePath("a.xlsx");
  form->PdfFileName = folder.filePath("a.pdf");
  EXPECT_THROW(form->DigerDosyalariSakla(), EKavrelWarning);
  EXPECT_FALSE(QFile::exists(form->ExcelFileName));

  QStringList signed_files;
  RegisterLibrary(kSignatureLibrary).Add(kImzaKernel, [&] { return std::make_shared<Signer>(signed_files); });
  EXPECT_TRUE(form->DigerDosyalariSakla());
  UnregisterLibrary(kSignatureLibrary);
  EXPECT_EQ(signed_files, QStringList({"a.xlsx", "a.pdf"}));
}

// A classic book of several sheets goes to the workbook without its row page breaks, and keeps them.
TEST_F(ReportWindow, ExportsAClassicBookOfSheetsWithoutItsPageBreaks) {
  IRaporBook& book = *OpenReport(true).RaporBook;
  book.AddRowPageBreak(2);
  const auto sheets_with_breaks = [&] {
    EXPECT_TRUE(form->DigerDosyalariSakla());
    return QString(WorkbookPart(form->ExcelFileName, "xl/worksheets/sheet1.xml")).contains("rowBreaks");
  };
  form->ExcelFileName = folder.filePath("one.xlsx");
  EXPECT_TRUE(sheets_with_breaks());

  book.AddSheet();
  book.SetTextRC(1, 1, "Somun");
  book.AddRowPageBreak(1);
  form->ExcelFileName = folder.filePath("two.xlsx");
  EXPECT_FALSE(sheets_with_breaks());
  EXPECT_EQ(book.Sheet(), 2);
  EXPECT_TRUE(book.IsRowPageBreak(1));
  book.SetSheet(1);
  EXPECT_TRUE(book.IsRowPageBreak(2));
}

// A report that hides its zeros hides them in the workbooks that it writes too.
TEST_F(ReportWindow, AWorkbookHidesTheZerosThatTheReportHides) {
  IRaporBook& book = *OpenReport(false).RaporBook;
  book.SetNumberRC(1, 1, 0);
  const auto written = [&](bool show_zeros) {
    book.SetShowZeroValues(show_zeros);
    form->ExcelFileName = folder.filePath("a.xlsx");
    EXPECT_TRUE(form->DigerDosyalariSakla());
    const bool xlsx_hides =
        QString(WorkbookPart(form->ExcelFileName, "xl/worksheets/sheet1.xml")).contains(R"(showZeros="0")");
    form->ExcelFileName = folder.filePath("a.xls");
    EXPECT_TRUE(form->DigerDosyalariSakla());
    // The sheet's window record, whose flag 0x10 shows zeros.
    const bool xls_hides = ReadFileBytes(form->ExcelFileName).contains(QByteArray::fromHex("3e021200a606"));
    return std::pair{xlsx_hides, xls_hides};
  };
  EXPECT_EQ(written(false), std::pair(true, true));
  EXPECT_EQ(written(true), std::pair(false, false));
}

TEST_F(ReportWindow, SetsUpTheClassicBooksPageAndZoom) {
  IRaporBook& book = *OpenReport(true).RaporBook;
  book.PrintHeader = "&LKavrel";
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill({{"LeftM", 1.5}, {"RightM", -0.5}, {"Sat1Bas", true}});
    dialog.Click("ButtonYeni");
    dialog.Click("SayfaNo");
    dialog.Screenshot("report_page_setup");
    dialog.Click("ButtonTamam");
    dialog.Click("OKBtn");
  });
  form->ShowPageSetup();
  EXPECT_EQ(book.PrintLeftMargin, 1.5);
  // A margin below 0 is 0, the closest a printer comes to it.
  EXPECT_EQ(book.PrintRightMargin, 0);
  EXPECT_EQ(book.PrintTitles, "$A$1:$IV$1");
  EXPECT_THAT(book.PrintHeader.toStdString(), testing::StartsWith(" &L  &P&\"Arial\"&10"));

  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill({{"Buyultme", "Özel..."}, {"EditOzel", 250}});
    dialog.Click("ButtonTamam");
  });
  form->ShowZoom();
  EXPECT_EQ(book.ViewScale(), 250);

  // The dialog starts from the titles that the book prints, so a plain OK keeps them; the zoom stays in 20 to
  // 400.
  ExpectDialog([](ScreenDriver& dialog) {
    EXPECT_TRUE(dialog.Checked("Sat1Bas"));
    dialog.Click("OKBtn");
  });
  form->ShowPageSetup();
  EXPECT_EQ(book.PrintTitles, "$A$1:$IV$1");
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill({{"Buyultme", "Özel..."}, {"EditOzel", 500}});
    dialog.Click("ButtonTamam");
  });
  form->ShowZoom();
  EXPECT_EQ(book.ViewScale(), 400);
}

// The editor names the grid that it edits; a new option that replaces the last one of a full list is coded
// from the options before it only.
TEST_F(ReportWindow, ThePageSetUpEditorNamesItsGridAndCodesAReplacingOption) {
  OpenReport(true);
  messages.Yes();
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill("HeaderFooter", GetMessageText(-113));
    dialog.Click("ButtonYeni");
    EXPECT_EQ(dialog.Text("lblNewHeaderFooter"), GetMessageText(-113));
    dialog.Click("ButtonIpt");
    for (int option = 7; option <= 15; ++option) {
      dialog.Click("ButtonYeni");
      dialog.Fill("NewHeaderFooter", option < 15 ? QString("O%1").arg(option) : QString("{O14}"));
      dialog.Click("ButtonTamam");
    }
    dialog.Close();
  });
  form->ShowPageSetup();
  EXPECT_THAT(messages, ShowedText(" {O14} "));
}

// An empty margin or scale is refused, the dialog stays open and nothing of the page changes.
TEST_F(ReportWindow, ThePageSetUpRefusesAnEmptyMarginOrScale) {
  IRaporBook& book = *OpenReport(true).RaporBook;
  book.PrintLeftMargin = 1.25;
  messages.AllowErrors();
  for (const char* edit : {"LeftM", "PrintScale"}) {
    ExpectDialog([edit](ScreenDriver& dialog) {
      dialog.Fill({{"TopM", 2.0}, {edit, ""}});
      dialog.Click("OKBtn");
      EXPECT_TRUE(dialog.IsOpen()) << edit;
      dialog.Close();
    });
    form->ShowPageSetup();
    EXPECT_THAT(messages, ShowedText("is not a valid")) << edit;
    EXPECT_EQ(book.PrintLeftMargin, 1.25) << edit;
    EXPECT_NE(book.PrintTopMargin, 2.0) << edit;
  }
}

// The width goes to the selected columns and no other, on either book.
TEST_F(ReportWindow, SizesTheSelectedColumns) {
  for (const bool classic : {false, true}) {
    IRaporBook& book = *OpenReport(classic).RaporBook;
    const int third = book.ColWidth(3);
    book.SetSelection(1, 1, 2, 2);
    ExpectDialog([](ScreenDriver& dialog) {
      EXPECT_EQ(dialog.Text("Label1"), "Sütun Genişliği : ");
      dialog.Fill("SayiEdit", 90);
      dialog.Screenshot("report_column_width");
      dialog.Click("OKBtn");
    });
    ShowHWDlg(book, false);
    EXPECT_EQ(book.ColWidth(1), 90) << classic;
    EXPECT_EQ(book.ColWidth(2), 90) << classic;
    EXPECT_EQ(book.ColWidth(3), third) << classic;
  }
}

// Ctrl+C, Ctrl+X and Ctrl+V on a report belong to those who may change it.
TEST_F(ReportWindow, CopiesByKeyOnlyWithTheEditRight) {
  company.User("AYSE", 2).Grant(2, 158, kRightView).SignIn("AYSE");
  ScreenDriver screen(OpenReport(false));
  form->ProgNo = 158;
  screen.Focus("RaporBook");
  QApplication::clipboard()->setText("önce");
  screen.Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "önce");
  form.reset();
  company.SignIn("ADMIN");
  ScreenDriver again(OpenReport(false));
  form->ProgNo = 158;
  again.Focus("RaporBook");
  again.Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_THAT(QApplication::clipboard()->text().toStdString(), testing::HasSubstr("Çivi"));
}

// Each heading row is measured against the text that has won so far: 10, then 20, then 30 characters.
TEST_F(ReportWindow, AColumnWidensStepByStepForItsHeadings) {
  IRaporBook& book = *OpenReport(true).RaporBook;
  for (const int col : {4, 5}) {
    book.SetTextRC(1, col, QString(20, 'B'));
    book.SetTextRC(2, col, QString(30, 'B'));
    book.SetTextRC(3, col, QString(10, 'B'));
  }
  form->GenislikAyari(4, false, {1, 2});
  book.SetColWidthAuto(2, 5, 2, 5);
  EXPECT_EQ(book.ColWidth(4), book.ColWidth(5));
}

// Counting the pages instead of printing them tells the count on either book.
TEST_F(ReportWindow, CountsThePagesOnEitherBook) {
  for (const bool classic : {false, true}) {
    OpenReport(classic).YaziciIslemi = yiSayfaGoster;
    messages.Clear();
    form->YaziciyaGonder();
    EXPECT_THAT(messages, Showed(kCommon, 9657)) << classic;
  }
}

// A report of another module names its commands in the same words.
TEST_F(ReportWindow, NamesItsFormatMenuInAnyModule) {
  Session().SetKavrel_Modul(5);
  form = std::make_unique<TBasisRaporForm>(FormOrigin{.modul = 5, .program = 10});
  form->Show();
  auto* format = form->findChild<QMenu*>("mnBicim");
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->title().remove('&'), GetModulMessageText(16831, kStock).remove('&'));
}

// A size that is no whole number is refused: the dialog stays open and no column changes.
TEST_F(ReportWindow, RefusesAnEmptySize) {
  for (const bool classic : {false, true}) {
    IRaporBook& book = *OpenReport(classic).RaporBook;
    const int first = book.ColWidth(1);
    book.SetSelection(1, 1, 1, 1);
    messages.AllowErrors();
    ExpectDialog([](ScreenDriver& dialog) {
      dialog.Fill("SayiEdit", "");
      dialog.Click("OKBtn");
      EXPECT_TRUE(dialog.IsOpen());
      dialog.Close();
    });
    ShowHWDlg(book, false);
    EXPECT_THAT(messages, ShowedText("is not a valid integer value")) << classic;
    EXPECT_EQ(book.ColWidth(1), first) << classic;
  }
}

// The pictures show where the print stands on the page and in which order the pages are numbered.
TEST_F(ReportWindow, ThePageSetUpPicturesThePlacementAndThePageOrder) {
  OpenReport(true);
  ExpectDialog([](ScreenDriver& dialog) {
    const auto shown = [&](std::initializer_list<const char*> names) {
      std::vector<std::string> pictures;
      for (const char* name : names)
        if (dialog.IsVisible(name)) pictures.push_back(name);
      return pictures;
    };
    const std::initializer_list<const char*> placements = {"NotYatNotDus", "YatNotDus", "NotYatDus",
                                                           "YatDus"};
    EXPECT_THAT(shown(placements), ElementsAre("NotYatNotDus"));
    dialog.Click("YatayOrt");
    EXPECT_THAT(shown(placements), ElementsAre("YatNotDus"));
    dialog.Click("DuseyOrt");
    EXPECT_THAT(shown(placements), ElementsAre("YatDus"));
    dialog.Screenshot("report_page_margins");
    EXPECT_THAT(shown({"AsgSol", "SagAsg"}), ElementsAre("AsgSol"));
    dialog.Fill("SayfaSiraGB", 1);
    EXPECT_THAT(shown({"AsgSol", "SagAsg"}), ElementsAre("SagAsg"));
    dialog.Screenshot("report_page_order");
    dialog.Close();
  });
  form->ShowPageSetup();
}

// In a browser a free report prints only its sheet, and offers neither a preview nor the printer set-up.
TEST_F(ReportWindow, InABrowserOffersNeitherPreviewNorPrinterSetUp) {
  company.ProgramParameter("INTERNAL_DESKTOP", "DESKTOP_WEB_STYLE");
  OpenReport(false);
  for (const char* name : {"mnPrintPrev", "mnPrintSetting"}) {
    EXPECT_FALSE(form->Command(name)->isVisible()) << name;
    EXPECT_FALSE(form->Command(name)->isEnabled()) << name;
  }
  EXPECT_TRUE(form->Command("mnprint")->isVisible());
}

TEST_F(ReportWindow, KeepsOnlyAFolderThatExists) {
  TRapSaveForm folders;
  folders.Show();
  ScreenDriver screen(folders);
  screen.Fill(
      {{"KulNo", 1}, {"Sirket", QueryString("SELECT SIRKET FROM SIRKETLER30")}, {"Dizin", "/missing"}});
  screen.Click("OkBtn");
  EXPECT_EQ(screen.Focused(), "Dizin");
  screen.Fill("Dizin", folder.path());
  screen.Click("OkBtn");
  screen.Screenshot("report_folders");
  EXPECT_EQ(QueryString("SELECT DIZIN FROM RAPSVDIR"), folder.path());

  EXPECT_EQ(screen.Get<QWidget>("KullReh").toolTip(), "Kullanıcı Rehberi");
  EXPECT_EQ(screen.Get<QWidget>("SirketRehBtn").toolTip(), "Şirket Rehberi");
  const auto& rows = screen.Get<TGrid>("RapSvDir_Grid");
  std::vector<int> widths;
  for (const char* field : {"KULL_NO", "SIRKET", "DIZIN"})
    widths.push_back(rows.ColumnWidth(rows.ColumnIndex(field)));
  // A title wider than its column, as "Kullanıcı No" with its marks, widens it.
  EXPECT_THAT(widths, testing::ElementsAre(testing::Ge(108), 184, 272));
}

}  // namespace
