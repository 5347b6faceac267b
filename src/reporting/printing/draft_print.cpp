#include "reporting/printing/draft_print.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>

#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/support/module_numbers.h"
#include "platform/base/text.h"

namespace {

constexpr int kNoPrinter = -90603;
constexpr int kPrinterGone = 16840;

// The file may be a printer's device, which cannot be replaced by renaming.
void SendToFile(const QString& path, const QByteArray& job) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(job) != job.size() || !file.flush())
    throw Exception(path + ": " + file.errorString());
}

// The spooler decides whether it knows the queue; only then is its refusal told apart from a vanished
// printer.
void SendToQueue(const QString& queue, const QString& title, const QByteArray& job) {
  QProcess spooler;
  spooler.start("lp", {"-d", queue, "-o", "raw", "-t", title});
  spooler.write(job);
  spooler.closeWriteChannel();
  if (!spooler.waitForFinished()) throw Exception("lp: " + spooler.errorString());
  if (spooler.exitStatus() == QProcess::NormalExit && spooler.exitCode() == 0) return;
  if (QPrinterInfo::printerInfo(queue).isNull()) {
    ShowInfo(GetModulMessageText(kPrinterGone, kStockModule));
    Abort();
  }
  throw Exception("lp: " + QString::fromLocal8Bit(spooler.readAllStandardError()).trimmed());
}

}  // namespace

void TDraftPrint::Init(const QPrinter& printer, const QString& title) {
  Init(printer.printerName(), printer.outputFileName(), title);
}

void TDraftPrint::Init(const QString& queue, const QString& output_file, const QString& title) {
  AbortPrinting();
  title_ = title;
  file_ = output_file;
  queue_ = queue;
  if (file_.isEmpty() && queue_.isEmpty()) RaiseWarning(kNoPrinter);
  open_ = true;
}

bool TDraftPrint::Write(const QString& text) {
  if (!open_ || text.isEmpty()) return false;
  job_ += ToCodePage(text, AutoCharConvert ? CodePage::kDos857 : CodePage::kWindows1254);
  return true;
}

void TDraftPrint::NewPage(bool with_form_feed) {
  if (with_form_feed) Write("\f");
  job_ += job_.mid(page_start_).repeated(page_copies_ - 1);
  page_start_ = job_.size();
}

void TDraftPrint::EndPrint() {
  const QByteArray job = job_;
  AbortPrinting();
  if (job.isEmpty()) return;
  file_.isEmpty() ? SendToQueue(queue_, title_, job) : SendToFile(file_, job);
}

void TDraftPrint::AbortPrinting() {
  open_ = false;
  job_.clear();
  page_start_ = 0;
}

QString TDraftPrint::Spc(int count) { return QString(std::clamp(count, 0, 255), ' '); }

QByteArray TDraftPrint::WinToDos(const QString& text) { return ToCodePage(text, CodePage::kDos857); }

void TDraftPrint::SetCollete(QPrinter& printer, int copies) {
  printer.setCopyCount(copies);
  printer.setCollateCopies(false);
}
