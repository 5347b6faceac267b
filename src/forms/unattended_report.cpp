/*
 * Runs a report draft on a pre-query form with nobody at the screen and writes the result to a
 * file. The order is fixed: load the draft, press the button, find the report form it made, wait
 * for the thread, then write. Both forms are hidden, and messages are processed during the wait.
 */
#include "forms/unattended_report.h"

#include <filesystem>

#include "core/baselib/messages.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/support/module_numbers.h"
#include "forms/base_form.h"
#include "forms/menu/program_dispatch.h"
#include "platform/base/scope_exit.h"
#include "platform/system/paths.h"

namespace {

constexpr int kWaitStepMs = 10;

void KeepOutOfSight(TBasisKavForm& form) {
  form.CanDoSaveFormLayout = false;
  form.hide();
}

// The book is written beside its place and then moved there, so that a failure leaves no partial file.
void WriteBookWhole(IUnattendedReport& report, const QString& path, IUnattendedReport::BookFileType type) {
  const QString target = NativePath(path);
  // The draft lies in the target's own folder, so the move stays within one directory. For
  // "out/r.pdf" it is "out/~", a new GUID and ".pdf".
  const QString draft = ExtractFilePath(target) + "~" + NewGuidStr() + ExtractFileExt(target);
  // Runs on every way out. After a successful move nothing is left under the draft's name; after
  // an exception the partial file is removed.
  const ScopeExit remove_draft([&] { QFile::remove(draft); });
  report.WriteBook(draft, type);
  std::error_code error;
  std::filesystem::rename(QFile::encodeName(draft).toStdString(), QFile::encodeName(target).toStdString(),
                          error);
  if (error) throw Exception(path + ": " + QString::fromStdString(error.message()));
}

bool WriteNavigatorData(IUnattendedReport& report, int draft_id, const QString& path) {
  try {
    const QString data = report.ExportNavigatorData(draft_id);
    if (!data.isEmpty()) WriteFileBytes(path, data.toUtf8());
    return true;
  } catch (const Exception&) {
    // For this kind the empty result is the host's sign of failure.
    return false;
  }
}

}  // namespace

IUnattendedReport::~IUnattendedReport() = default;

QString RaporTaslagiCalistir(IUnattendedReport& report, int draft_id, TRaporTaslakSonucuCiktiTipi kind,
                             const QString& path) {
  // The interface is not a form itself, so the cast finds out whether its implementer is one.
  if (auto* pre_query = dynamic_cast<TBasisKavForm*>(&report)) KeepOutOfSight(*pre_query);
  if (!report.TaslakIDForRaporCalistir(draft_id)) return {};
  // The result is looked at only after the wait, so that a report form that was made is not left
  // with its thread still running.
  const bool started = InvokeEventByName([&] { report.StartReport(); }, "OnClick");
  TBasisKavForm* report_form = report.ActiveRaporForm();
  if (!report_form) RaiseWarning(GetModulMessageText(16830, kStockModule));
  KeepOutOfSight(*report_form);

  // The report's thread fills the book through calls on this thread.
  while (!report.WaitForReport(kWaitStepMs)) ProcessMessages();
  if (!started) return {};

  if (kind == rtsctNavigatorJson) return WriteNavigatorData(report, draft_id, path) ? path : QString();
  WriteBookWhole(report, path, kind == rtsctPdf ? IUnattendedReport::kPdf : IUnattendedReport::kSpreadsheet);
  return path;
}
