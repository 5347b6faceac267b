#pragma once

#include <QString>
#include <QStringList>

// Where the module writes the text files that a user keeps: where asked, or, when the desktop runs in its web
// style, by way of its download folder.
class TStringsControler {
 public:
  static TStringsControler& Instance();

  // The lines, each ended by CR LF, in the system's 8-bit code page (windows-1254), replacing the file. With
  // `force_local` the file goes where asked whatever the desktop's style.
  void SaveListToFile(const QStringList& lines, const QString& file, bool force_local);
};
