/*
 * Runs functions that live in sibling libraries. A library is loaded here, or asked of the host
 * window by message, GuardedExport takes a function from it, and that function is called only if
 * one was found, with CreateDataGlobal() as its first argument. Failures end differently: the form
 * bridge only traces an exception, the report raises a warning, and the package run shows an error
 * and returns kPackageNotRun.
 */
#include "core/baselib/suite_programs.h"

#include "core/baselib/sibling_exports.h"
#include "core/baselib/siblings.h"
#include "core/baselib/trace.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "platform/ui/messages.h"
#include "platform/ui/wait_cursor.h"

namespace {

constexpr int kNoReportLibrary = -1482;
constexpr int kAskPrintVoucher = 2486;   // of the accounting module
constexpr int kNoVoucherDesigns = 1086;  // of the advice-note module
constexpr int kVoucherDesignKind = 31;

// The code by which the host knows the family's report library.
int ReportLibraryCode(TKavrelProgram family) {
  switch (family) {
    case npDazid:
      return 12;
    case npDemirbas:
      return 33;
    case npPersonel:
      return 46;
    case npIsletme:
      return 58;
    case npKWI:
      return 66;
    default:
      return 0;
  }
}

}  // namespace

void CallFormBridge(int module, int program, const QString& link_json) {
  try {
    const auto open =
        GuardedExport(LoadDLL(Session().OrtakProgDir() + kFormBridgeLibrary), kDoExecuteKavrelForm);
    if (open) open(CreateDataGlobal(), module, program, link_json);
  } catch (const Exception& error) {
    DebugTrace("CallFormBridge", error.Message());
  }
}

void ExecuteSerbestReport(int draft_number, const QJsonObject& filters) {
  TMessage request{.Msg = kReportLibraryMessage, .WParam = ReportLibraryCode(Session().KavrelPrg)};
  // The host answers by putting a shared pointer to the library into request.Data, so Data can be
  // read only after this call. The pointer form of any_cast gives null, not an exception, when
  // Data is empty or holds another type.
  SendMessage(Session().MainFormHandle, request);
  const auto* library = std::any_cast<std::shared_ptr<const Library>>(&request.Data);
  if (!library || !*library) RaiseWarning(kNoReportLibrary);
  if (const auto run = GuardedExport(*library, kExecuteKavrelSerbestReport))
    run(CreateDataGlobal(), draft_number, filters);
}

int RunPackage(const QString& movement_kind) {
  const QString path = Session().Prog_Dir + kPackageLibrary;
  bool loaded = false;
  {
    // Loading and releasing the library take their time too.
    const WaitCursor cursor(ShowsWaitCursor());
    // Declared after the cursor and so destroyed before it: the release still happens under the
    // wait cursor.
    const auto library = LoadDLL(path);
    if (const auto run = GuardedExport(library, kPaketRunAc)) return run(CreateDataGlobal(), movement_kind);
    // Kept outside the block because the library is gone when the message is chosen: a loaded
    // library lacked the function, otherwise the load itself failed.
    loaded = library != nullptr;
  }
  ShowError(loaded ? "PacketRunAc Methodu  bulunamadı" : path + "\r\n" + LibraryLoadError(path));
  return kPackageNotRun;
}

void PrintFisByDLL(const QString& voucher, int month, int year) {
  if (!AskYesNo(GetModulMessageText(kAskPrintVoucher, ModulNo(nmMuhasebe)))) return;
  const auto library = OpenLibrary(Session().Prog_Dir + kVoucherDesignLibrary);
  if (!library) ShowError(GetModulMessageText(kNoVoucherDesigns, ModulNo(nmDekont)));
  if (const auto print = GuardedExport(library, kFisBasim))
    print(CreateDataGlobal(), kVoucherDesignKind, voucher, month, year);
}
