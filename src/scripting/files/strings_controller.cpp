#include "scripting/files/strings_controller.h"

#include <QFile>

#include "core/baselib/not_available.h"
#include "core/baselib/switches.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"

TStringsControler& TStringsControler::Instance() {
  static TStringsControler instance;
  return instance;
}

void TStringsControler::SaveListToFile(const QStringList& lines, const QString& file, bool force_local) {
  // The web style hands the file to the desktop for its download, which this version lacks.
  if (!force_local && IsDesktopWebStyle()) NotAvailable("TStringsControler.DownloadFile");
  QByteArray bytes;
  for (const QString& line : lines) bytes += ToCodePage(line, CodePage::kWindows1254) + "\r\n";
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
    throw Exception("Cannot write " + file + ": " + out.errorString());
}
