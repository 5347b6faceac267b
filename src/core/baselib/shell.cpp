#include "core/baselib/shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

#include "core/baselib/sibling_exports.h"
#include "core/baselib/siblings.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"
#include "platform/system/registry.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kShellFailed = -1885;

// The system's error number; 0 when all went well.
int AskShell(const QString& target, const QString& operation, const QString& parameters,
             const QString& folder) {
  const QFileInfo file(QDir(NativePath(folder)), NativePath(target));
  const auto result = [](bool started) { return started ? 0 : ENOEXEC; };
  if (SameText(operation, "print"))
    return file.isFile() ? result(QProcess::startDetached("lp", {file.absoluteFilePath()})) : ENOENT;
  if (!parameters.isEmpty())
    return result(QProcess::startDetached(file.exists() ? file.absoluteFilePath() : target,
                                          QProcess::splitCommand(parameters), NativePath(folder)));
  const QUrl url = file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath())
                                 : QUrl(target.startsWith("www.") ? "http://" + target : target);
  // A scheme of one letter is the drive of a path.
  return url.scheme().size() > 1 ? result(QDesktopServices::openUrl(url)) : ENOENT;
}

}  // namespace

QString GetSpecialFolderPath(QStandardPaths::StandardLocation folder) {
  return QStandardPaths::writableLocation(folder);
}

QString GetTempDir() { return IsDesktopWebStyle() ? GetWebTempDir() : PrivateTempFolder() + '/'; }

QString GetWebTempDir(const QString& subfolder) {
  QString folder = Format("%s/Temp/QuroWeb/%d/", GetSpecialFolderPath(QStandardPaths::GenericDataLocation),
                          QCoreApplication::applicationPid());
  if (!subfolder.isEmpty()) folder += subfolder + '/';
  ForceDirectories(folder);
  return folder;
}

QString GetTLBPath(const QString& file_name) {
  const QString root = CurrentBasisClass
                           ? CurrentBasisClass->RootProgDir
                           : IncludeBackslash(TRegistry(kSuiteRegistryKey).ReadString("KokDizin"));
  return root + "KavTLB\\" + file_name;
}

bool ShellOpen(const QString& file_name, const QString& operation, const QString& parameters,
               const QString& folder) {
  if (IsDesktopWebStyle()) {
    if ((operation.isEmpty() || SameText(operation, "open")) && FileExists(file_name))
      SendWebActionToMainForm({.WebActionType = webActionDownload, .LocalFileName = file_name});
  } else if (const int error = AskShell(file_name, operation, parameters, folder)) {
    RaiseWarning(GetMessageText(kShellFailed) + kLineBreak + operation + kLineBreak + qt_error_string(error));
  }
  return true;
}

void OpenURL(const QString& address, bool show) {
  // What an address field holds before anything is typed.
  if (SameText(address, "http://")) return;
  if (IsDesktopWebStyle())
    SendWebActionToMainForm(
        {.WebActionType = show ? webActionShowUrl : webActionRedirectUrl, .Url = address});
  else
    ShellOpen(address);
}

QString XpsToPdfWithPassword(const QString& xps_file, const QString& password) {
  if (!FileExists(xps_file)) return {};
  const auto convert = GuardedExport(LoadDLL(kPdfServerLibrary), kXps2Pdf);
  if (!convert) throw Exception("The PDF conversion server is not installed");
  return convert(xps_file, password);
}

void SendWebActionToMainForm(const TWebActionData& action) {
  SendMessage(Session().MainFormHandle, kCopyDataMessage, kWebActionId, 0, action);
}

void NotifyHostWindowState(bool state) {
  SendMessage(Session().MainFormHandle, kWindowStateMessage, state ? 0 : 1);
}
