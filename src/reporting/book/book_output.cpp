/*
 * Takes a book out to printer, preview, PDF or file, and reads it back from its archive. Printing,
 * page counting and file writing all go through PageSettings, which derives the effective settings
 * from the stored ones without changing them. The dialogs and print runs share one QPrinter, made
 * on first use and kept, so choices made in one dialog are still there for the next.
 */
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "core/baselib/messages.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "reporting/book/book_texts.h"
#include "reporting/book/page_printer.h"
#include "reporting/book/report_book.h"
#include "reporting/files/book_files.h"

namespace {

// Swaps the last extension for .vts: "a.b.xlsx" loses 5 characters and becomes "a.b.vts", and
// "report" becomes "report.vts".
QString ArchiveName(const QString& file_name) {
  const qsizetype extension = QFileInfo(file_name).suffix().size();
  return file_name.chopped(extension > 0 ? extension + 1 : 0) + ".vts";
}

bool BeginsWithCaptions(const CellStore& store) {
  const BookSheet& sheet = store.sheets.front();
  // One numeric cell in row 1 of the first sheet rules captions out; otherwise at least two filled
  // bold cells are needed, so a lone bold title does not count.
  int captions = 0;
  for (int col = 1; col <= sheet.LastCol(); ++col) {
    if (sheet.At(1, col).IsNumeric()) return false;
    captions += sheet.At(1, col).HasValue() && store.Style(sheet.StyleAt(1, col)).font.bold;
  }
  return captions > 1;
}

}  // namespace

void IRaporBook::ResetPrintSettings() {
  if (IsClassic()) return;
  // One below the largest 32-bit int, so a loop that steps one past the last row does not
  // overflow.
  MaxRow = 2147483646;
  MaxCol = 255;
  // Assigns just the settings part of the book; settings not named here go back to their defaults.
  static_cast<TPrintSettings&>(*this) = {.PrintScaleFitToPage = true};
  SetNumberFormat("#,###,0");
  for (BookSheet& sheet : store_->sheets) sheet.row_breaks.clear();
}

TPrintSettings IRaporBook::PageSettings() const {
  TPrintSettings page = *this;
  if (IsClassic()) {
    page.PrintHeaderLeft = page.PrintHeaderCenter = page.PrintHeaderRight = {};
    return page;
  }
  // The modern book has no page set-up, and makes the best of its pages by itself.
  const TPrintSettings standard;
  page.PrintLeftMargin = page.PrintRightMargin = standard.PrintLeftMargin;
  page.PrintTopMargin = page.PrintBottomMargin = standard.PrintTopMargin;
  page.PrintScale = standard.PrintScale;
  page.PrintScaleFitHPages = page.PrintScaleFitVPages = 0;
  // A footer without a leading code gets one: "Total" becomes "&RTotal", while "&LTotal" stays as
  // it is.
  if (!PrintFooter.isEmpty() && !PrintFooter.startsWith('&')) page.PrintFooter.prepend("&R");
  // Titles that were never set repeat a row of captions; a text that names no range repeats nothing.
  if (page.PrintTitles.isEmpty() && (BaslikBas || BeginsWithCaptions(*store_)))
    page.PrintTitles = kFirstRowAsTitle;
  return page;
}

QPrinter& IRaporBook::Printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setCopyCount(1);
  }
  return *printer_;
}

// Does not create the printer, so pages can be counted on A4 before any printer is set up.
QPageSize IRaporBook::Paper() const {
  return printer_ ? printer_->pageLayout().pageSize() : QPageSize(QPageSize::A4);
}

int IRaporBook::PageCount() { return PagePrinter(*store_, PageSettings(), Paper()).PageCount(); }

void IRaporBook::PrintPages(int sheet) {
  QPrinter& printer = Printer();
  printer.setFullPage(true);
  printer.setDocName(Title);
  // Qt reports 0 for both page limits when no range was chosen.
  PagePrinter(*store_, PageSettings(), Paper(), sheet).Print(printer, printer.fromPage(), printer.toPage());
}

bool IRaporBook::AskPrinter(QDialog&& dialog) {
  // The orientation goes to the printer before the dialog opens and comes back only on acceptance,
  // so cancelling leaves PrintLandscape unchanged.
  Printer().setPageOrientation(PrintLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (dialog.exec() != QDialog::Accepted) return false;
  PrintLandscape = Printer().pageLayout().orientation() == QPageLayout::Landscape;
  return true;
}

bool IRaporBook::FilePrintEx(bool show_dialog, bool whole_book) {
  if (std::ranges::all_of(store_->sheets, [](const BookSheet& sheet) { return sheet.LastRow() == 0; }))
    throw ENothingToPrint();
  if (show_dialog && !AskPrinter(QPrintDialog(&Printer(), DialogParent()))) return false;
  // Checked after the dialog, which may have picked the printer. An output file will do in place
  // of a printer name.
  if (!Printer().isValid() || (Printer().printerName().isEmpty() && Printer().outputFileName().isEmpty()))
    throw Exception(GetMessageText(book_text::kNoPrinter));
  // Sheet 0 stands for the whole book; the classic book otherwise prints its current sheet.
  PrintPages(whole_book || !IsClassic() ? 0 : sheet_);
  return true;
}

void IRaporBook::FilePrintPreview() {
  QPrintPreviewDialog preview(&Printer(), DialogParent());
  preview.setWindowTitle(GetMessageText(book_text::kPreview).remove('&'));
  // The preview asks again whenever its page set-up changes, so the pages are laid out anew on
  // every request.
  Connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [this] { PrintPages(0); });
  preview.exec();
}

void IRaporBook::FilePrintSetupDlg() { AskPrinter(QPageSetupDialog(&Printer(), DialogParent())); }

void IRaporBook::ExportToPDF(const QString& file_name) {
  if (IsClassic()) return;
  FileRequest request{.kind = FileRequest::Kind::kSave, .filter = "Pdf Document (*.Pdf)|*.pdf"};
  // A cancelled chooser gives no files, value(0) then yields an empty path, and nothing is
  // written.
  const QString path = file_name.isEmpty() ? ChooseFiles(request).value(0) : file_name;
  if (!path.isEmpty()) Write(path, bftPdf);
}

void IRaporBook::Write(const QString& path, int file_type) {
  // Used only when the extension of the path is not recognised: a known extension wins over
  // file_type.
  const BookFormat usual = file_type == bftPdf    ? BookFormat::kPdf
                           : file_type == bftHtml ? BookFormat::kHtml
                           : file_type == bftText ? BookFormat::kText
                                                  : BookFormat::kXlsx;
  WriteBookFile({*store_, CurrentSheet(), PageSettings(), Paper(), PdfPassWord},
                FormatOfExtension(path).value_or(usual), path);
}

void IRaporBook::SaveToFile(const QString& file_name) { Write(ArchiveName(file_name), bftBook); }

void IRaporBook::LoadFromFile(const QString& file_name) {
  // Cells and settings are read into copies, so an exception while reading leaves the book as it
  // was. Replacing store_ ends the life of the old sheets, and references to them with it.
  auto loaded = std::make_unique<CellStore>();
  TPrintSettings settings = *this;
  ReadArchive(ArchiveName(file_name), *loaded, settings);
  static_cast<TPrintSettings&>(*this) = settings;
  store_ = std::move(loaded);
  sheet_ = 1;
  SetSelection(1, 1, 1, 1);
  Refresh();
}

QString IRaporBook::GetSaveDialogFilter() const {
  if (IsClassic()) return {};
  return "Excel (*.xlsx)|*.xlsx|Excel Template (*.xltx)|*.xltx|Excel 97-2003 (*.xls)|*.xls|"
         "Excel 97-2003 Template (*.xlt)|*.xlt|CSV (*.csv)|*.csv|Text (*.txt)|*.txt|HTML (*.htm)|*.htm|"
         "HTML (*.html)|*.html|XML (*.xml)|*.xml|Pdf Document (*.Pdf)|*.Pdf|";
}
