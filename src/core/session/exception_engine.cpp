#include "core/session/exception_engine.h"

#include "core/baselib/host_library.h"
#include "core/baselib/rights_request.h"
#include "core/baselib/siblings.h"
#include "core/baselib/switches.h"
#include "core/baselib/trace.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/stored_procedure.h"
#include "database/driver/database_errors.h"
#include "platform/base/scope_exit.h"
#include "platform/base/string_list.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"

namespace {

constexpr int kServerUnreachable = -6834;
constexpr int kAskToRequestRight = -6726;
constexpr int kNoProgram = -1;

// An error's text, and the library that it came from.
struct ErrorSource {
  QString text;
  QString file_name;
  QString version;
};

QString ClassOf(const std::exception& error) {
  const auto* own = dynamic_cast<const Exception*>(&error);
  return own ? own->ClassName() : QString();
}

QString LibraryName(const QString& path) { return AsciiUpper(ExtractFileName(path)); }

// Empty for a file that has none.
QString GetFileVersionText(const QString& path) {
  if (path.trimmed().isEmpty()) return {};
  const QString version = GetFileVersionStr(path);
  return version == "0.0.0.0" ? QString() : version;
}

QString MessageOf(const std::exception& error) {
  const bool from_network = ClassOf(error) == "EIdHostRequired" || ClassOf(error) == "EIdSocketError";
  return from_network && CurrentBasisClass ? GetMessageText(kServerUnreachable) : ExceptionText(error);
}

ErrorSource SourceOf(const std::exception& error, const QString& message) {
  QStringList lines = SplitLines(message);
  QString path = GetModuleFileNameStr();
  if (const int line = IndexOfName(lines, kDllNameKey);
      line >= 0 && dynamic_cast<const ESiblingError*>(&error))
    path = ValueOfLine(lines.takeAt(line));
  return {lines.join(kLineBreak).trimmed(), LibraryName(path), GetFileVersionText(path)};
}

// The path and the version lines go with the program's own path and version, which it knows of itself.
QString Amended(const ErrorSource& source) {
  QString message = source.text + "\r\n\r\nFile Name=" + source.file_name;
  if (const QString path = GetModuleFileNameStr().trimmed(); !path.isEmpty())
    message += "\r\n\r\nFile Path=" + path;
  if (!GetFileVersionText(GetModuleFileNameStr()).isEmpty()) message += "\r\nFile Ver=" + source.version;
  return message;
}

bool IsSilentAbort(const std::exception& error) {
  return dynamic_cast<const EAbort*>(&error) && !IsProfilerSwitchOn();
}

// The report library's failed casts are of no concern to the user.
bool IsIgnored(const std::exception& error) {
  return ClassOf(error) == "EInvalidCast" && LibraryName(GetModuleFileNameStr()) == "RAPOR.DLL";
}

// A number too large for its column names the field as the window shows it, where it shows one.
QString InTheWindowsWords(const std::exception& error, const QString& message) {
  const auto* overflow = dynamic_cast<const ENumberTooLargeError*>(&error);
  const QWidget* window = ActiveForm();
  if (!overflow || !window) return message;
  const QString caption = CaptionOfField(*window, overflow->Column);
  return caption.isEmpty() ? message : NumberTooLargeFor(caption);
}

void SendToProfiler(const QString& message) {
  TKavrelProfilerData record;
  record.ProfileType = ptException;
  record.ProfileTypeDesc = "Exception";
  record.ProfileText = message;
  record.SendToProfiler();
}

// True when the refusal has been put to the user as a question and needs no further showing.
bool OfferRightsRequest(const QString& refusal) {
  if (!IsYetkiTalepActive()) return false;
  // Read before the question, whose window may change the running program.
  const int module = Session().Kavrel_Modul;
  const int program = Session().Kavrel_Program;
  if (module == kNoProgram || program == kNoProgram) return false;
  if (AskYesNo(refusal + kLineBreak + kLineBreak + GetMessageText(kAskToRequestRight)))
    RequestProgramRight(module, program, {.ask = false});
  return true;
}

}  // namespace

void TKavExpEngine::Install() {
  SetUiErrorHandler([](const std::exception& error) { CatchException(nullptr, error); });
}

void TKavExpEngine::CatchException(QObject* sender, const std::exception& error) {
  // An error while this one is being reported must not come back here.
  const UiErrorHandler handler = SetUiErrorHandler(nullptr);
  const ScopeExit restore([&] { SetUiErrorHandler(handler); });

  const QString raised = InTheWindowsWords(error, MessageOf(error));
  const ErrorSource source = SourceOf(error, raised);
  if (!IsIgnored(error)) WriteExceptionLog(source.file_name, source.version, raised);
  if (IsSilentAbort(error)) return;

  QString message = Amended(source);
  if (IsProfilerSwitchOn()) SendToProfiler(message);
  if (const qsizetype mark = message.indexOf(kMissingRightMark); mark >= 0) {
    message.remove(mark, qstrlen(kMissingRightMark));
    if (OfferRightsRequest(message)) return;
  }
  if (IsIgnored(error)) return;
  // The host draws a refusal differently from a fault.
  if (dynamic_cast<const EKavrelWarning*>(&error))
    OrvelShowKavrelException(ActiveForm(), sender, EKavrelWarning(message));
  else
    OrvelShowKavrelException(ActiveForm(), sender, Exception(message));
}

void TKavExpEngine::WriteExceptionLog(const QString& file_name, const QString& file_version,
                                      const QString& message) {
  const TBasisClass* session = CurrentBasisClass;
  if (!session || session->KavrelPrg != npDazid) return;
  try {
    TKSPCall call("KSP_EXCEPTIONLOG ");
    call.XQuery().SetLog(false);
    call.XQuery().SetIPSSessionId("ExceptionLogQ");
    call.Add(session->GetValue())
        .Add(session->Kavrel_Modul)
        .Add(session->Kavrel_Program)
        .Add(session->Kavrel_User);
    call.Add(session->LoginName).Add(session->ClientName).Add(file_name).Add(file_version).Add(message).Run();
  } catch (const std::exception& failure) {
    DebugTrace("ExceptionLog", ExceptionText(failure));
  }
}

QString TKavExpEngine::CurrentModulVersion() { return GetFileVersionStr(); }
