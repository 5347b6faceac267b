#pragma once

#include <QStandardPaths>
#include <QString>

// Folders, and opening files and addresses: directly, or through the host when the desktop runs in a browser.

// Empty when the system has no such folder.
QString GetSpecialFolderPath(QStandardPaths::StandardLocation folder);
// Both end in a separator; the second is this process's own and is made if need be.
QString GetTempDir();
QString GetWebTempDir(const QString& subfolder = {});

// A file in the suite's folder of type libraries; works without a session too.
QString GetTLBPath(const QString& file_name);

// Opens, or with the operation "print" prints, a file or an address, or starts a program with its
// parameters. A failure is a warning.
bool ShellOpen(const QString& file_name, const QString& operation = "open", const QString& parameters = {},
               const QString& folder = {});
// In a browser desktop, show chooses between showing the address and going to it.
void OpenURL(const QString& address, bool show = false);

// Converts an existing file and returns the PDF's name; throws when the conversion server is absent.
QString XpsToPdfWithPassword(const QString& xps_file, const QString& password);

enum TWebActionType {
  webActionDownload,
  webActionUpload,
  webActionPrint,
  webActionRedirectUrl,
  webActionShowUrl,
  webActionCopyClibBoardData,
};

struct TWebActionData {
  TWebActionType WebActionType = webActionDownload;
  QString LocalFileName;
  QString Url;
  QString Description;
  QString RemoteFileName;
  QString CopyDataText;
};

// Messages to the host's main window. The first has kWebActionId in WParam and a TWebActionData in Data.
inline constexpr int kCopyDataMessage = 74;
inline constexpr int kWebActionId = 1116;
inline constexpr int kWindowStateMessage = 3022;

void SendWebActionToMainForm(const TWebActionData& action);
void NotifyHostWindowState(bool state);
