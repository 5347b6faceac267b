/*
 * Turns a label design and a record's values into a sheet of labels and delivers it where the job
 * points. BarkodYaz handles one record and StokSatirBarkodYaz the lines of a document; both build
 * a LabelSheet and normally hand it to Output, which picks a PDF file, the desktop's printer, the
 * text file or a raw port. PDF labels and previews that come through Output share one RunState:
 * while a LabelRun lives they pile up there, and the end of the outermost run writes the files and
 * opens the preview. Document labels asked for as a PDF bypass it and go straight to a temporary
 * file.
 */
#include "stock/labels/label_library.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <deque>
#include <exception>

#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "platform/base/exception.h"
#include "platform/system/registry.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/wait_cursor.h"
#include "reporting/printing/draft_print.h"
#include "stock/labels/label_output.h"
#include "stock/labels/label_values.h"

namespace {

namespace msg {
constexpr int kLibraryError = 2178;
constexpr int kNoDestination = -95404;
constexpr int kNoPrinter = -95405;
constexpr int kFileNotWritten = -95406;
constexpr int kPreview = -56;
}  // namespace msg

constexpr char kLibraryName[] = "BarKdDzn";
constexpr char kTradeKey[] = R"(Software\Kavrel\9.0\Ticari)";
constexpr char kLastDesign[] = "LastBarcodeDesign";
// Under the trade key, the queue or the device of each raw port, the file of the text port, and a PDF file
// that takes the place of the desktop's printer.
constexpr char kPortsKey[] = "Etiket";

// An empty function means that nobody watches, so callers test it before the call; setting an
// empty one removes the observer.
std::function<void(const TBarkodYazParam&)>& Observer() {
  static std::function<void(const TBarkodYazParam&)> observer;
  return observer;
}

QString& LastPdf() {
  static QString path;
  return path;
}

// A name's place in the list is the port number that a design stores, and the raw ports' names are
// also the registry values read under kPortsKey. Changing the order or a spelling sends existing
// designs elsewhere.
const QStringList& PortNames() {
  static const QStringList names{"LPT1", "LPT2", "COM1", "COM2", "TEXT", "WINDOWS"};
  return names;
}

// The texts run parallel to design.fields, with an entry for an empty text too: the painting and
// the printer jobs pair text and field by index.
LabelTexts Texts(const LabelDesign& design, const LabelValues& values) {
  LabelTexts texts;
  for (const LabelField& field : design.fields) texts.push_back(FieldText(field, values));
  return texts;
}

void WritePdf(const std::vector<LabelSheet>& sheets, const QString& path) {
  QPdfWriter writer(path);
  writer.setResolution(300);
  writer.setCreator("Kavrel");
  PaintLabels(writer, sheets);
}

void WritePdf(const LabelSheet& sheet, const QString& path) { WritePdf(std::vector{sheet}, path); }

// The labels of a run that go to one PDF file, in their order; the labels of one design after another are
// one sheet.
struct GatheredPdf {
  QString path;
  // A deque leaves its elements in place when it grows at the end, so what a sheet refers to in an
  // earlier design stays valid as more designs are added.
  std::deque<LabelDesign> designs;
  std::vector<LabelSheet> sheets;

  void Add(const LabelSheet& sheet) {
    // Compares with the last sheet alone, to keep the printing order: labels of designs A, A, B, A
    // become three sheets, A with two labels, then B, then A again.
    if (sheets.empty() || sheets.back().design.code != sheet.design.code) {
      designs.push_back(sheet.design);
      sheets.push_back({designs.back(), {}});
    }
    auto& labels = sheets.back().labels;
    labels.insert(labels.end(), sheet.labels.begin(), sheet.labels.end());
  }
};

struct RunState {
  // The number of LabelRun objects alive. At 0 nothing is gathered, and a PDF or a preview is
  // produced at once.
  int depth = 0;
  std::vector<GatheredPdf> files;
  // The labels for the desktop's printer where the desktop has none.
  GatheredPdf preview;
};

RunState& Run() {
  static RunState run;
  return run;
}

// Into the file at once, or into the run's.
void DeliverPdf(const LabelSheet& sheet, const QString& path) {
  RunState& run = Run();
  if (run.depth == 0) return WritePdf(sheet, path);
  auto file = std::ranges::find(run.files, path, &GatheredPdf::path);
  if (file == run.files.end()) {
    run.files.emplace_back().path = path;
    // Adding an element may move the vector's storage, so the iterator is taken anew.
    file = std::prev(run.files.end());
  }
  file->Add(sheet);
}

QString DesignName(const LabelDesign& design) { return design.name.isEmpty() ? design.code : design.name; }

// Without a printer the clerk sees the labels of the designs, and may still print them to a file from there.
void ShowPreview(const std::vector<LabelSheet>& sheets) {
  QStringList designs;
  for (const LabelSheet& sheet : sheets)
    if (!designs.contains(DesignName(sheet.design))) designs << DesignName(sheet.design);
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(designs.join(", "));
  QPrintPreviewDialog preview(&printer, DialogParent());
  preview.setObjectName("LabelPreview");
  preview.resize(900, 640);
  // The call of arg with several texts fills the places in one pass, so a design name that itself
  // holds "%2" is left as it is. The message serves as a menu caption too, hence the removal of
  // its "&".
  preview.setWindowTitle(QString("%1 – %2 (%3)")
                             .arg(designs.join(", "), GetMessageText(msg::kPreview).remove('&'),
                                  GetMessageText(msg::kNoPrinter)));
  // The dialog asks for painting again whenever its page set-up changes or the clerk prints. The
  // sheets are held by reference, which is enough because exec() does not return before the dialog
  // closes.
  Connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
          [&sheets](QPrinter* target) { PaintLabels(*target, sheets); });
  preview.exec();
}

// Inside a run, the labels of the whole run are shown once at its end.
void Preview(const LabelSheet& sheet) {
  RunState& run = Run();
  if (run.depth == 0) return ShowPreview(std::vector{sheet});
  run.preview.Add(sheet);
}

// The index counts in the system's list of printers as it stands at this moment. An index outside
// the list, such as -1, means the default printer; if there is none either, the labels go to the
// preview.
void PrintOnDesktop(const LabelSheet& sheet, int printer_index) {
  const QStringList names = QPrinterInfo::availablePrinterNames();
  const QPrinterInfo info = printer_index >= 0 && printer_index < names.size()
                                ? QPrinterInfo::printerInfo(names[printer_index])
                                : QPrinterInfo::defaultPrinter();
  if (info.isNull()) return Preview(sheet);
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(DesignName(sheet.design));
  PaintLabels(printer, sheet);
}

QString DefaultTextFile() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath("etiket.txt");
}

// Adds to the end, so the labels of earlier jobs stay in the file. A file that does not open and a
// write that falls short raise the same warning.
void AppendToFile(const QString& path, const QString& text) {
  QFile file(path);
  const QByteArray bytes = text.toUtf8();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size())
    RaiseWarning(msg::kFileNotWritten, path);
}

// A raw port names a print queue, or a device or file by its path.
void SendRaw(const LabelSheet& sheet, const QString& port) {
  const QString destination = TRegistry(kTradeKey).SubKey(kPortsKey).ReadString(port).trimmed();
  if (destination.isEmpty()) RaiseWarning(msg::kNoDestination, port);
  TDraftPrint job;
  // A leading slash marks a path; anything else is taken as the name of a print queue. Init gets
  // one of the two filled and the other empty.
  const bool path = destination.startsWith('/');
  job.Init(path ? QString() : destination, path ? destination : QString(), sheet.design.code);
  job.Write(PrinterJob(sheet));
  job.EndPrint();
}

// The order of the tests is the order of precedence: a sheet without labels produces nothing, a
// PDF path given by the caller wins over the design's port, and after that the port decides. A
// port number outside PortNames() is sent as LPT1.
void Output(const LabelSheet& sheet, int printer_index, const QString& pdf) {
  if (sheet.labels.empty()) return;
  if (!pdf.isEmpty()) return DeliverPdf(sheet, pdf);
  const int port = sheet.design.port;
  const TRegistry ports = TRegistry(kTradeKey).SubKey(kPortsKey);
  if (port == kWindowsPort) {
    // A file in place of the desktop's printer gets the labels as a PDF.
    const QString file = ports.ReadString("WINDOWS").trimmed();
    return file.isEmpty() ? PrintOnDesktop(sheet, printer_index) : DeliverPdf(sheet, file);
  }
  if (port == kTextPort) {
    const QString file = ports.ReadString("TEXT", DefaultTextFile());
    return AppendToFile(file, TextJob(sheet));
  }
  SendRaw(sheet, PortNames().value(port, "LPT1"));
}

}  // namespace

// Must be filled before StokSatirBarkodYaz runs: calling an empty std::function throws
// std::bad_function_call.
std::function<LabelDocument(const TGnlFat&)>& LabelDocumentReader() {
  static std::function<LabelDocument(const TGnlFat&)> reader;
  return reader;
}

void BarkodYaz(const TBarkodYazParam& param) {
  if (Observer()) Observer()(param);
  const LabelDesign design = ReadLabelDesign(param.DizaynKodu);
  const LabelTexts texts = Texts(design, StockLabelValues(param));
  // The record is read once and its texts are repeated for the count. A count of 0 or less gives
  // an empty sheet, which Output drops, though the observer has seen the record by then.
  const LabelSheet sheet{design, std::vector<LabelTexts>(std::max(0, param.EtiketSayisi), texts)};
  Output(sheet, param.printerIndex, param.PdfOutput);
}

void StokSatirBarkodYaz(TGnlFat& document, int per_line, int group, const QString& design_code,
                        const TBarkodYazParam* param, bool pdf) {
  Q_UNUSED(group);
  const LabelDesign design = ReadLabelDesign(design_code);
  LabelSheet sheet{design, {}};
  const LabelDocument read = LabelDocumentReader()(document);
  for (const LabelDocumentLine& line : read.lines) {
    // Starts from the caller's record, so its price choices and texts hold for the line, and then
    // replaces the stock, the variant and the count with those of the line.
    TBarkodYazParam record = param ? *param : TBarkodYazParam{};
    record.Kod = line.stock;
    record.YapilandirmaKodu = line.variant;
    // A negative per_line takes the quantity, rounded with halves away from zero: 2.5 gives 3
    // labels and 0.4 gives none. A per_line of 0 stays 0 and prints nothing for the line.
    record.EtiketSayisi = per_line >= 0 ? per_line : static_cast<int>(std::lround(line.quantity));
    if (Observer()) Observer()(record);
    LabelValues values = StockLabelValues(record);
    // Comes after the stock's values, so where both know a field the document's value wins.
    for (const auto& [field, value] : line.fields) values[field] = value;
    const LabelTexts texts = Texts(design, values);
    sheet.labels.insert(sheet.labels.end(), std::max(0, record.EtiketSayisi), texts);
  }
  if (!pdf) return Output(sheet, param ? param->printerIndex : -1, {});
  // The folder is static because the caller fetches the path later through GetBarkodPdfOutput;
  // QTemporaryDir deletes it with its files when the program ends.
  static QTemporaryDir folder;
  LastPdf() = folder.filePath(design_code + "-" + read.number + ".pdf");
  WritePdf(sheet, LastPdf());
}

void GetBarkodPdfOutput(QString& output) { output = LastPdf(); }

// Errors end here as a message, so the caller does not learn from this call that nothing was
// printed. EAbort has its own handler in front and travels on without a message.
void TBarkodYazParam::BarkodYazdir() const {
  WaitCursor wait;
  try {
    BarkodYaz(*this);
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& error) {
    ShowError(GetMessageText(msg::kLibraryError, QString(kLibraryName)) + kLineBreak + ExceptionText(error));
  }
}

void StokSatirBarkodYazdir(TGnlFat& document, int per_line, const QString& design,
                           const TBarkodYazParam* param, bool pdf) {
  WaitCursor wait;
  try {
    StokSatirBarkodYaz(document, per_line, 22, design, param, pdf);
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& error) {
    // Unlike BarkodYazdir this shows nothing: the caller gets a new Exception with the layer's
    // name before the text, and the type of the first error is lost.
    throw Exception(QString(kLibraryName) + ": " + ExceptionText(error));
  }
}

LabelRun::LabelRun() { ++Run().depth; }

LabelRun::~LabelRun() {
  // An inner run just steps out; what it gathered stays in the shared state for the outermost run.
  if (Run().depth > 1) {
    --Run().depth;
    return;
  }
  // A destructor must not let an exception out, as that would end the program. Depth is still 1
  // during Finish and falls to 0 only afterwards, whether or not the writing succeeded, so the
  // next run starts empty.
  try {
    Finish();
  } catch (const std::exception& error) {
    // While an error passes through, the labels are written as far as they can be and the error goes on.
    if (std::uncaught_exceptions() == 0)
      ShowError(GetMessageText(msg::kLibraryError, QString(kLibraryName)) + kLineBreak +
                ExceptionText(error));
  }
  Run().depth = 0;
  Run().files.clear();
  Run().preview = {};
}

void LabelRun::Finish() {
  RunState& run = Run();
  if (run.depth > 1) return;
  // The gathered labels are moved out before anything is written, so a file that fails cannot
  // leave them behind to be written a second time.
  std::vector<GatheredPdf> files = std::move(run.files);
  run.files.clear();
  const GatheredPdf preview = std::move(run.preview);
  run.preview = {};
  for (const GatheredPdf& file : files) WritePdf(file.sheets, file.path);
  // No dialog is opened while another exception unwinds the stack; the files above are still
  // written in that case.
  if (!preview.sheets.empty() && std::uncaught_exceptions() == 0) ShowPreview(preview.sheets);
}

void LastBarcodeDesignYaz(const QString& design) { TRegistry(kTradeKey).WriteString(kLastDesign, design); }

QString LastBarcodeDesignOku() { return TRegistry(kTradeKey).ReadString(kLastDesign); }

void SetLabelJobObserver(std::function<void(const TBarkodYazParam&)> observer) {
  Observer() = std::move(observer);
}
