/*
 * Drives a report book through IRaporBook: writing it in each export format, printing to PDF,
 * archiving, moving formulas, describing columns to the navigator and styling cells. Fill lays out
 * a small report, and Write saves it under a name whose extension picks the format.
 * CreateRaporBook's second argument chooses the modern book (false) or the classic one (true); the
 * fixture starts with the modern one, and tests of the other replace it.
 */
#include "reporting/book/report_book.h"

#include <QTemporaryDir>

#include "reporting/book/page_printer.h"
#include "reporting/book/report_structure.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class ReportBook : public CompanyTest {
 protected:
  // Captions go to row 1 and the data starts in row 2, so Fill(0) gives captions alone. The amount
  // is 1233.5 plus the row's number: K1 has 1234.5 and K60 has 1293.5.
  void Fill(int rows) {
    for (int col = 1; const char* caption : {"Stok Kodu", "Stok Adı", "Tutar"})
      book->SetTextRC(1, col++, caption);
    // The bold applies to the selection, so the caption row has to be selected first.
    book->SetSelection(1, 1, 1, 3);
    book->SetFontBold(true);
    for (int row = 1; row <= rows; ++row) {
      book->SetTextRC(row + 1, 1, "K" + QString::number(row));
      // A semicolon, quotes, angle brackets and Turkish letters, so that each export has something
      // to quote, escape or encode.
      book->SetTextRC(row + 1, 2, "Çığ; \"şiş\" <İ>");
      book->SetNumberRC(row + 1, 3, 1233.5 + row, "#,##0.00");
    }
    book->SetColWidthAuto(-1, 1, 0, 3);
  }

  QString Write(const QString& name) {
    book->Write(folder.filePath(name));
    return folder.filePath(name);
  }

  // Writes the book before it reads the bytes back, so a test needs no Write of its own.
  std::string Content(const QString& name) {
    QFile file(Write(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
  }

  QTemporaryDir folder;
  std::unique_ptr<IRaporBook> book = CreateRaporBook(nullptr, false);
};

TEST_F(ReportBook, WritesTheFormatThatTheExtensionNames) {
  Fill(1);
  for (const char* name : {"a.xlsx", "a.XLTX", "a.xls", "a.xlt"})
    EXPECT_THAT(WorkbookRows(Write(name)),
                ElementsAre("Stok Kodu|Stok Adı|Tutar", "K1|Çığ; \"şiş\" <İ>|1234,5"))
        << name;
  // These two bytes begin an OLE compound file, so the .xls is a real binary workbook and not text
  // under that name.
  EXPECT_THAT(Content("a.xls"), testing::StartsWith("\xD0\xCF"));
  // The semicolon separates the fields, so a text that holds one is quoted and its own quotes are
  // doubled. CSV gets the plain number 1234,5, while the tabbed text below gets it as formatted,
  // 1.234,50.
  EXPECT_THAT(Content("a.csv"), HasSubstr("K1;\"Çığ; \"\"şiş\"\" <İ>\";1234,5\r\n"));
  EXPECT_THAT(Content("a.txt"), HasSubstr("<İ>\t1.234,50\r\n"));
  EXPECT_THAT(Content("a.htm"), HasSubstr("&lt;İ&gt;</td>"));
  EXPECT_THAT(Content("a.xml"), HasSubstr("\"Number\">1234.5<"));
  EXPECT_THAT(Content("a.json"), HasSubstr("<İ>\",1234.5]"));
  EXPECT_THROW(Write("missing/a.csv"), Exception);
}

TEST_F(ReportBook, GoesOnInAFurtherSheetWhereTheFormatEnds) {
  Fill(0);
  // An .xls sheet ends at row 65,536, so row 65,537 has to open a second one. Each text is
  // different and 60 characters long, so the strings cannot be stored as one shared text.
  for (int row = 2; row <= 65'537; ++row)
    book->SetTextRC(row, 1, QString::number(row).rightJustified(60, u'ş'));
  book->SetTextRC(65'537, 1, "son");
  // The further sheet begins with the captions again, followed by the one row that did not fit.
  EXPECT_THAT(WorkbookRows(Write("a.xls"), 2), ElementsAre("Stok Kodu|Stok Adı|Tutar", "son"));

  book->ClearRange({});
  Fill(0);
  // An .xlsx sheet ends at row 1,048,576, so this is the first row past it.
  book->SetNumberRC(1'048'577, 1, 7);
  EXPECT_THAT(WorkbookRows(Write("a.xlsx"), 2), ElementsAre("Stok Kodu|Stok Adı|Tutar", "7"));
}

TEST_F(ReportBook, PrintsTitlesAndNumbersOnEveryPageBehindItsPassword) {
  // A book without content throws and must not leave an empty file behind.
  EXPECT_THROW(Write("empty.pdf"), ENothingToPrint);
  EXPECT_FALSE(QFile::exists(folder.filePath("empty.pdf")));

  Fill(60);
  book->PrintHeaderLeft = "Örnek Ticaret A.Ş.";
  book->PrintHeaderCenter = "Stok Dökümü";
  // &R puts what follows on the right and &P is the page number, which is why the text of the last
  // page ends with 2.
  book->PrintFooter = "&R&P";
  book->PdfPassWord = "gizli";
  const QString path = Write("a.pdf");
  EXPECT_EQ(book->PageCount(), 2);
  // Without the password no text can be read from the file.
  EXPECT_EQ(PdfText(path), "");
  const QString text = QString::fromStdString(PdfText(path, "gizli"));
  EXPECT_EQ(text.count("Stok Kodu Stok Adı Tutar"), 2);
  EXPECT_EQ(text.count("Stok Dökümü"), 2);
  EXPECT_THAT(text.toStdString(), testing::EndsWith("K60 Çığ; \"şiş\" <İ> 1.293,50\n2"));

  // A report whose blocks have headings of their own names no titles, and its pages repeat none.
  book->PdfPassWord.clear();
  book->PrintTitles = "\" \"";
  EXPECT_EQ(QString::fromStdString(PdfText(Write("b.pdf"))).count("Stok Kodu Stok Adı Tutar"), 1);
}

TEST_F(ReportBook, ComesBackFromTheArchiveWithItsLook) {
  Fill(1);
  // A text made of digits has to come back as text; read as a number it would show 7.
  book->SetTextRC(4, 2, "007");
  // The characters ]]> end a CDATA section in XML, so a header that holds them shows whether the
  // archive keeps such text whole.
  book->PrintHeaderCenter = "a]]>b";
  // The archive gets the extension .vts whatever name is given, so a.xls is loaded below as a.vts.
  book->SaveToFile(folder.filePath("a.xls"));

  const auto loaded = CreateRaporBook(nullptr, false);
  loaded->LoadFromFile(folder.filePath("a.vts"));
  EXPECT_EQ(ShownRows(*loaded), ShownRows(*book));
  EXPECT_TRUE(loaded->FontRC(1, 2).bold);
  EXPECT_EQ(loaded->ColWidth(2), book->ColWidth(2));
  EXPECT_EQ(loaded->PrintHeaderCenter, "a]]>b");
}

TEST_F(ReportBook, KeepsFormulasRightWhileRowsMove) {
  Fill(2);
  book->SetFormulaRC(4, 3, "sum(C2:C3)*2");
  // A refused formula leaves the cell's earlier one in place: (1234.5 + 1235.5) * 2 is still 4940.
  EXPECT_THROW(book->SetFormulaRC(4, 3, "1+"), Exception);
  EXPECT_EQ(book->NumberRC(4, 3), 4940);

  // The new row 3 moves K2 to row 4 and the formula to row 5, where its range must grow to C2:C4.
  // Deleting row 2 takes K1 away and brings the formula back to row 4 over C2:C3, now 0.5 and
  // 1235.5, so (0.5 + 1235.5) * 2 = 2472.
  book->SetActiveCell(3, 1);
  book->InsertRow();
  book->EnterValue(3, 3, "0,5");
  book->SetActiveCell(2, 1);
  book->DeleteRows();
  EXPECT_EQ(book->FormulaRC(4, 3), "=sum(C2:C3)*2");
  EXPECT_EQ(book->NumberRC(4, 3), 2472);
}

TEST_F(ReportBook, ExportsEverySheetOfTheClassicBookToTheNavigator) {
  book = CreateRaporBook(nullptr, true);
  book->SetTextRC(1, 1, "Fiş");
  // The added sheet becomes the current one, so the next text goes there. The export takes its
  // column names from the first sheet and shows this sheet's only row as data.
  book->AddSheet();
  book->SetTextRC(1, 1, "b");
  EXPECT_EQ(book->ExportToWebNavigatorData(),
            "{\"columns\":[{\"name\":\"Fi\\u015F\",\"type\":\"Text\"}],\"data\":[{\"Fi\\u015F\":\"b\"}]}");
  book->SetSheet(1);
  EXPECT_THAT(book->ExportToWebNavigatorTemplate().toStdString(), HasSubstr("\"Caption\":\"Fiş\""));
}

// The caption row says each column's kind: a figure there is a number column, a text or a formula a text one.
TEST_F(ReportBook, DescribesItsColumnsToTheNavigatorByTheCaptionRow) {
  book->SetTextRC(1, 1, "Kod");
  book->SetNumberRC(1, 2, 2026, "0");
  // The formula's result, 2, becomes the column's name, but the column stays a text one.
  book->SetFormulaRC(1, 3, "=1+1");
  book->SetTextRC(2, 1, "A");
  EXPECT_THAT(book->ExportToWebNavigatorData().toStdString(),
              HasSubstr("\"columns\":[{\"name\":\"Kod\",\"type\":\"Text\"},{\"name\":\"2026\",\"type\":"
                        "\"Double\"},{\"name\":\"2\",\"type\":\"Text\"}]"));
  const std::string columns = book->ExportToWebNavigatorTemplate().toStdString();
  EXPECT_THAT(columns,
              HasSubstr("\"Caption\":\"2026\",\"FieldName\":\"2026\",\"FieldType\":\"System.Double\""));
  EXPECT_THAT(columns, HasSubstr("\"Caption\":\"2\",\"FieldName\":\"2\",\"FieldType\":\"System.String\""));
}

// The classic book freezes panes and keeps column formats as the other does, so its report menu does not
// fail.
TEST_F(ReportBook, TheClassicBookFreezesAndKeepsColumnFormats) {
  book = CreateRaporBook(nullptr, true);
  // The panes freeze above and to the left of the active cell: row 3 and column 2 leave 2 fixed
  // rows and 1 fixed column.
  book->SetActiveCell(3, 2);
  book->FreezePanel(true);
  EXPECT_EQ(book->CurrentSheet().fixed_rows, 2);
  EXPECT_EQ(book->CurrentSheet().fixed_cols, 1);
  book->SetColNumberFormat(2, "0.00");
  EXPECT_EQ(book->ColNumberFormat(2), "0.00");
}

TEST_F(ReportBook, SetsLinesOffWithTheStructuresFonts) {
  Fill(2);
  TRaporYapisi fonts;
  RaporYapisiVarsayilanRenkleri(fonts);
  RaporAraligiFontUygula(*book, 2, 2, 1, 3, 1, 2, fonts);
  EXPECT_EQ(book->FontRC(2, 3), (BookFont{.name = "ARIAL", .bold = true, .color = 255}));
  // The new font must leave the cell's number format as it was.
  EXPECT_EQ(book->FormattedTextRC(2, 3), "1.234,50");
  EXPECT_FALSE(book->FontRC(3, 3).bold);
}

// A style change on the modern book changes that one thing in each cell of the selection, and its borders,
// clearing, page breaks and row heights work as on the classic book.
TEST_F(ReportBook, TheModernBookChangesWhatItIsAskedAndNothingElse) {
  book->SetTextRC(1, 1, "a");
  book->SetTextRC(1, 2, "b");
  book->SetActiveCell(1, 1);
  book->SetFont({.name = "Arial", .size = 14, .color = 255});
  book->SetSelection(1, 1, 1, 2);
  book->SetFontBold(true);
  EXPECT_EQ(book->FontRC(1, 1), (BookFont{.name = "Arial", .size = 14, .bold = true, .color = 255}));
  // The second cell never got the 14 point font, so it keeps the default size and colour and only
  // turns bold.
  EXPECT_EQ(book->FontRC(1, 2).size, 10);
  EXPECT_EQ(book->FontRC(1, 2).color, 0);

  // Acts on the selection made above, so the right edge of its last cell gets a line.
  book->SetBorder(1);
  EXPECT_EQ(book->Store().Style(book->CurrentSheet().StyleAt(1, 2)).lines[BookStyle::kRight], 1);
  book->AddRowPageBreak(2);
  book->RemoveRowPageBreak(2);
  EXPECT_FALSE(book->IsRowPageBreak(2));
  book->SetRowHeight(1, 1, 100);
  EXPECT_EQ(book->CurrentSheet().row_heights[1], 100);

  // The last column of a row is the last cell that the row holds now.
  book->SetTextRC(3, 7, "x");
  // Written after column 7 but to the left of it, so the last column is not simply the cell
  // written last.
  book->SetNumberRC(3, 4, 1);
  EXPECT_EQ(book->LastColOfRow(3), 7);
  book->SetSelection(3, 5, 3, 7);
  book->EditClear(ctAll);
  EXPECT_EQ(book->LastColOfRow(3), 4);
  book->SetFormulaRC(3, 9, "=1+1");
  EXPECT_EQ(book->LastColOfRow(3), 9);

  // A new book shows its zeros, and says so.
  EXPECT_TRUE(CreateRaporBook(nullptr, false)->ShowZeroValues());
}

TEST_F(ReportBook, TheModernBooksPrintSettingsComeBackWithItsLimits) {
  book->MaxRow = 10;
  book->MaxCol = 3;
  book->ResetPrintSettings();
  // One below the largest 32-bit signed integer, so adding 1 to it does not overflow.
  EXPECT_EQ(book->MaxRow, 2147483646);
  EXPECT_EQ(book->MaxCol, 255);
}

}  // namespace
