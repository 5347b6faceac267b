/*
 * Turns trade documents and count lists into HTML and delivers them as text, as a PDF file or on
 * paper. Page is the one source of a document's markup, so mail, PDF and print show the same
 * content. The entries that pass a design, printer or scale setting only add a line to
 * InvoiceDesignCalls and do not affect later prints.
 */
#include "suite/siblings/invoice_designs.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

#include "core/baselib/texts.h"
#include "platform/system/paths.h"
#include "stock/counts/entry/count_print.h"
#include "trade/engine/document.h"
#include "trade/library/invoice_print.h"

namespace {

QString Page(const TGnlFat& document) { return FaturaEPostaHtml(document.Ust.FatIrs_No, document); }

// The page as a PDF file of a name of its own in the folder.
QString WritePdf(const TGnlFat& document, const QString& folder) {
  ForceDirectories(folder);
  const QString path = IncludeBackslash(folder) + NewGuidStr() + ".pdf";
  QPdfWriter pdf(NativePath(path));
  pdf.setCreator("Kavrel");
  pdf.setTitle(document.Ust.FatIrs_No);
  QTextDocument page;
  page.setHtml(Page(document));
  page.print(&pdf);
  return path;
}

void Note(const QString& call) { InvoiceDesignCalls() << call; }

}  // namespace

// One list for the whole process, created on first use. It is handed out by reference, so callers
// may clear it between prints.
QStringList& InvoiceDesignCalls() {
  static QStringList calls;
  return calls;
}

// The unnamed int parameters are part of the signatures that callers use, but their values are
// ignored: one document gives one page, whichever design is asked for.
void RegisterInvoiceDesignLibrary() {
  RegisterLibrary(kInvoiceDesignLibrary)
      .Add(kFaturaEPostaBasim, [](const IDataGlobal&, int, const TGnlFat& document, int,
                                  QString& html) { html = Page(document); })
      .Add(kDizaynBasimWithStream,
           [](const IDataGlobal&, int, const TGnlFat& document, QString& html) { html = Page(document); })
      .Add(kFaturaEPostaBasimWithPDF,
           [](const IDataGlobal&, int, const TGnlFat& document, int, const QString& folder, QString& file) {
             file = WritePdf(document, folder);
           })
      .Add(kDizaynBasimWithStreamPDF,
           [](const IDataGlobal&, int, const TGnlFat& document, const QString& folder, QString& file) {
             file = WritePdf(document, folder);
           })
      .Add(kDizaynBasim,
           [](const IDataGlobal&, int module, const TGnlFat& document) {
             // The note is taken before the printer is checked, so the call is on record even when
             // nothing is printed.
             Note(QString("DizaynBasim %1 %2").arg(module).arg(document.Ust.FatIrs_No));
             QPrinter printer;
             // Without a usable default printer the print ends quietly, with no message to the
             // user.
             if (!printer.isValid() || printer.printerName().isEmpty()) return;
             QTextDocument page;
             page.setHtml(Page(document));
             page.print(&printer);
           })
      .Add(kGlobalDizaynNumarasiAktar,
           [](int design) { Note(QString("GlobalDizaynNumarasiAktar %1").arg(design)); })
      .Add(kGlobalPrinterIndexAktar,
           [](int printer) { Note(QString("GlobalPrinterIndexAktar %1").arg(printer)); })
      .Add(kKantarAyarla,
           [](int scale, const QString& plate) { Note(QString("KantarAyarla %1 %2").arg(scale).arg(plate)); })
      .Add(kTopluBasimYapiliyor, [] { Note("TopluBasimYapiliyor"); })
      .Add(kSayimListesiBasim, [](const IDataGlobal&, int design_kind, const QString& count_code) {
        Note(QString("SayimListesiBasim %1 %2").arg(design_kind).arg(count_code));
        QPrinter printer;
        if (!printer.isValid() || printer.printerName().isEmpty()) return;
        QTextDocument page;
        // The page depends on the count code alone; design_kind goes no further than the note.
        page.setHtml(CountListHtml(count_code));
        page.print(&printer);
      });
}
