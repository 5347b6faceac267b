/*
 * Sends the finished report to a printer, to files or to the web client. Printing repeats
 * PrintOneCopy and reports problems in one place, while each output file reports its own failure
 * and lets the others go on. Before a classic book is written as a spreadsheet, its row page
 * breaks may be taken out into export_breaks_, and they are put back afterwards.
 */
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QUuid>

#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "database/driver/internal_log.h"
#include "platform/base/scope_exit.h"
#include "reporting/book/page_printer.h"
#include "reporting/data/layout_library.h"
#include "reporting/files/file_signing.h"
#include "reporting/printing/print_log.h"
#include "reporting/viewer/base_report_form.h"

// How the report form's result leaves the program: on paper, as files, or as a download.

namespace {

constexpr int kReportModule = 10;
constexpr int kNoPageCountWindow = 1131;
constexpr int kNothingToPrint = 1132;
constexpr int kPrintFailed = 1133;
constexpr int kFileFailed = 1134;
constexpr int kClassicBookHasNoPdf = -6196;
constexpr char kSignatureTitle[] = "Rapor dosyası";

QString ReportText(int number) { return GetModulMessageText(number, kReportModule); }

}  // namespace

// Draft output and page counting return early, adding to pages instead of using the normal print
// path.
void TBasisRaporForm::PrintOneCopy(int& pages) {
  if (Taslak) return DraftYaz(pages);
  if (KacSayfaGoster()) {
    pages += RaporBook->PageCount();
    return;
  }
  // An index outside the list leaves the printer as it is.
  if (PrinterIndex >= 0 && PrinterIndex < QPrinterInfo::availablePrinterNames().size())
    RaporBook->Printer().setPrinterName(QPrinterInfo::availablePrinterNames().value(PrinterIndex));
  const bool ask = !IsDesktopWebStyle() && !GetPrgParamBool("RAPOR", "YAZICIAYARLARISORULMASIN");
  // A print that doesn't go through leaves by an exception, so it isn't logged and YaziciyaGonder
  // prints no further copies.
  if (!RaporBook->FilePrintEx(ask)) Abort();
  if (IsPrintLogOn())
    BasimLogYaz({}, RaporBook->Printer().printerName(), {}, -1, -1, RaporBook->PageCount(), 1);
}

void TBasisRaporForm::YaziciyaGonder() {
  int pages = 0;
  try {
    for (int copy = 0; copy < KopyaSayisi; ++copy) PrintOneCopy(pages);
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& error) {
    // An empty report is recognised by its message text, not by its exception type.
    const bool nothing = ExceptionText(error) == ENothingToPrint().Message();
    return ShowError(nothing ? ReportText(kNothingToPrint)
                             : ReportText(kPrintFailed) + kLineBreak + ExceptionText(error));
  }
  // Pages are summed over the copies: three copies of a four-page report count as 12 when only
  // counting.
  if (pages > 0) {
    if (const auto show = LayoutLibraryEntry(kShowInformation))
      show(CreateDataGlobal(), *this, pages);
    else
      ShowError(ReportText(kNoPageCountWindow));
  }
  if (Session().Log_Tutulacak && Session().RapLogYazilsin) WriteInternalLog("RAPOR-YAZICI", Caption());
}

// All four files are attempted even if one fails: &= doesn't short-circuit, and the last call
// stands before the &&. The result is true only if none failed.
bool TBasisRaporForm::DigerDosyalariSakla() {
  const auto signer = SignFiles ? CreateImzaKernel(false) : nullptr;
  RaporBook->PdfPassWord = PdfPassWord;
  bool written = WriteOutputFile(ExcelFileName, bftSpreadsheet, signer.get());
  written &= WriteOutputFile(TextFileName, bftText, signer.get());
  written &= WriteOutputFile(HTMLFileName, bftHtml, signer.get());
  return WriteOutputFile(PdfFileName, bftPdf, signer.get()) && written;
}

bool TBasisRaporForm::WriteOutputFile(QString name, TBookFileType type, IFileSigner* signer) {
  name = name.trimmed();
  // An empty name means that this file isn't wanted, which counts as success.
  if (name.isEmpty()) return true;
  if (type == bftPdf && RaporBook->IsClassic()) {
    ShowError(kClassicBookHasNoPdf);
    return false;
  }
  try {
    if (type == bftText) return !txtKaydet(name, signer).isEmpty();
    // The extension is added only to a name without one: "rapor" becomes "rapor.XLS", while
    // "rapor.abc" stays.
    if (QFileInfo(name).suffix().isEmpty())
      name += type == bftPdf ? ".PDF" : type == bftHtml ? ".HTM" : ".XLS";
    RemoveExportPageBreaks(type);
    // Restores the breaks however the block is left, also when writing or signing throws.
    const ScopeExit restore([this, type] { RestoreExportPageBreaks(type); });
    RaporBook->Write(name, type);
    SignReportFile(signer, kSignatureTitle, name);
    return true;
  } catch (const std::exception& error) {
    ShowError(ReportText(kFileFailed) + kLineBreak + name + kLineBreak + ExceptionText(error));
    return false;
  }
}

// Writes one file per sheet. With two sheets, "rapor" gives "rapor_1.txt" and "rapor_2.txt"; a
// single sheet uses the name unchanged. The last sheet stays selected.
QStringList TBasisRaporForm::txtKaydet(const QString& file_name, IFileSigner* signer) {
  const int sheets = RaporBook->NumSheets();
  QStringList names;
  for (int sheet = 1; sheet <= sheets; ++sheet) {
    names << (sheets == 1 ? file_name : file_name + '_' + QString::number(sheet) + ".txt");
    RaporBook->SetSheet(sheet);
    RaporBook->Write(names.last(), bftText);
    SignReportFile(signer, kSignatureTitle, names.last());
  }
  return names;
}

void TBasisRaporForm::DownloadReportFile(bool preview) {
  static const QRegularExpression kForbidden(R"([\\/:*?"<>|\x00-\x1F])");
  // Slashes and other characters that file names can't hold become underscores, so "A/B" gives
  // "A_B". An empty name is replaced by a new UUID below.
  DownloadReportFileName.replace(kForbidden, "_");
  // Only a preview of a book that isn't classic goes out as PDF to be printed; everything else is
  // a download.
  const bool as_pdf = preview && !RaporBook->IsClassic();
  const QString name =
      DownloadReportFileName.isEmpty() ? QUuid::createUuid().toString() : DownloadReportFileName;
  const QString path = GetWebTempDir() + name + (as_pdf ? ".pdf" : RaporBook->IsClassic() ? ".xls" : ".xlsx");
  RaporBook->Write(path);
  SendWebActionToMainForm(
      {.WebActionType = as_pdf ? webActionPrint : webActionDownload, .LocalFileName = path});
}

// Returns true when a classic book needs nothing removed, and false when it isn't classic or has
// breaks to remove. With remove false it only answers and leaves the breaks in place.
bool TBasisRaporForm::RemoveExportPageBreaks(TBookFileType type, bool remove) {
  IRaporBook& book = *RaporBook;
  if (!book.IsClassic()) return false;
  if (type != bftBook && type != bftSpreadsheet) return true;
  export_breaks_.clear();
  if (book.NextRowPageBreak(0) == 0 || book.NumSheets() < 2) return true;
  if (!remove) return false;
  for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
    book.SetSheet(sheet);
    std::vector<int>& breaks = export_breaks_[sheet];
    // The breaks are collected before any is removed, so the walk sees an unchanged list. A break
    // at or past GetMaxRow() stays in the book.
    for (int row = book.NextRowPageBreak(0); row > 0 && row < GetMaxRow(); row = book.NextRowPageBreak(row))
      breaks.push_back(row);
    for (const int row : breaks) book.RemoveRowPageBreak(row);
  }
  return false;
}

void TBasisRaporForm::RestoreExportPageBreaks(TBookFileType type) {
  IRaporBook& book = *RaporBook;
  if (!book.IsClassic() || (type != bftBook && type != bftSpreadsheet) || export_breaks_.empty()) return;
  // Taking the list out leaves it empty, so a second call adds nothing twice.
  for (const auto& [sheet, breaks] : std::exchange(export_breaks_, {})) {
    book.SetSheet(sheet);
    for (const int row : breaks) book.AddRowPageBreak(row);
  }
  // The last sheet ends up selected, whichever was selected before.
  book.SetSheet(book.NumSheets());
}

QString TBasisRaporForm::GetExportFolder() {
  // In the web-style desktop there is no default folder and the result is empty.
  return IsDesktopWebStyle() ? QString() : GetSpecialFolderPath(QStandardPaths::DocumentsLocation);
}
