/*
 * Turns texts, lists and the contents of controls into files of CR LF lines, and in web style
 * diverts them to the web folder and announces them for download. The SaveToFile overloads reduce
 * their input to lines and leave target, encoding and writing to SaveListToFile. The style is read
 * once, when the single instance is built.
 */
#include "scripting/files/strings_controller.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"

TStringsControler::TStringsControler() : use_web_folder_(IsDesktopWebStyle()) {}

TStringsControler& TStringsControler::Instance() {
  static TStringsControler instance;
  return instance;
}

QString TStringsControler::ChangeFileFolderToWeb(const QString& file) const {
  if (!use_web_folder_) return file;
  // A name written for the suite's own system may have backslashes between its folders.
  QString name = file;
  // Where the platform does not take a backslash as a separator, fileName() would return all of
  // "out\a.txt"; after the replacement it returns "a.txt".
  name.replace('\\', '/');
  return GetWebTempDir() + QFileInfo(name).fileName();
}

void TStringsControler::DownloadFile(const QString& file) const {
  if (use_web_folder_) SendWebActionToMainForm({.WebActionType = webActionDownload, .LocalFileName = file});
}

void TStringsControler::SaveListToFile(QStringList lines, const QString& file, bool force_local,
                                       const std::function<void(QStringList&)>& fill) {
  // This works on the by-value copy and runs before the file is opened, so a fill that throws
  // leaves an existing file untouched.
  if (fill) fill(lines);
  const QString target = force_local ? file : ChangeFileFolderToWeb(file);
  QByteArray bytes;
  for (const QString& line : lines) bytes += ToCodePage(line, CodePage::kWindows1254) + "\r\n";
  QFile out(target);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
    throw Exception("Cannot write " + target + ": " + out.errorString());
  // Closing flushes the buffered bytes, so it has to come before the desktop is told to fetch the
  // file.
  out.close();
  if (!force_local) DownloadFile(target);
}

void TStringsControler::SaveToFile(const QString& text, const QString& file, bool force_local) {
  // The text is one list entry: line breaks inside it stay as they are and one CR LF follows it,
  // so an empty text still writes a CR LF.
  SaveListToFile({text}, file, force_local);
}

void TStringsControler::SaveToFile(const QWidget& control, const QString& file, bool force_local) {
  QStringList lines;
  if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&control))
    lines = memo->toPlainText().isEmpty() ? QStringList() : SplitLines(memo->toPlainText());
  else if (const auto* rich = qobject_cast<const QTextEdit*>(&control))
    lines = rich->toPlainText().isEmpty() ? QStringList() : SplitLines(rich->toPlainText());
  else if (const auto* list = qobject_cast<const QListWidget*>(&control))
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  SaveListToFile(lines, file, force_local);
}
