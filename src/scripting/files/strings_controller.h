#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Where the module writes the text files that a user keeps: where asked, or, when the desktop runs in its web
// style, into the process's web folder, from which the desktop downloads them for the user.
class TStringsControler {
 public:
  // The desktop's style is taken when this is first asked for, and holds for the process.
  static TStringsControler& Instance();

  // In web style the web folder and the name's file part; otherwise the name itself.
  QString ChangeFileFolderToWeb(const QString& file) const;
  // In web style hands the file to the desktop for its download; otherwise does nothing.
  void DownloadFile(const QString& file) const;

  // The lines, each ended by CR LF, in the system's 8-bit code page (windows-1254), replacing the file. With
  // `force_local` the file goes where asked whatever the desktop's style. `fill`, when given, fills the
  // lines at the last moment.
  void SaveListToFile(QStringList lines, const QString& file, bool force_local,
                      const std::function<void(QStringList&)>& fill = {});
  void SaveToFile(const QString& text, const QString& file, bool force_local);
  // The lines of a memo or the items of a list box; any other control gives an empty file.
  void SaveToFile(const QWidget& control, const QString& file, bool force_local);

 private:
  TStringsControler();

  bool use_web_folder_;
};
