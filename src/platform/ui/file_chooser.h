#pragma once

#include <QStringList>
#include <functional>

// Asking the user for a file. Screens use TOpenDialog and TSaveDialog (controls/edits/file_dialogs.h).

struct FileRequest {
  enum class Kind { kOpen, kOpenMany, kSave, kFolder };

  Kind kind = Kind::kOpen;
  QString title = {};
  // Pairs of description and patterns: "Excel|*.xlsx;*.xls|Tümü|*.*".
  QString filter = {};
  // The folder or the file that is offered first.
  QString path = {};
  // Added to a saved name that has no extension, when the chosen filter names none.
  QString default_extension = {};
  // The filter that is offered first, counted from 1; on return, the one that was chosen.
  int filter_index = 1;
};

// The chosen paths; none when the user cancelled.
QStringList ChooseFiles(FileRequest& request);

// Replaces the dialog, as tests and unattended runs do; an empty function brings it back.
using FileChooser = std::function<QStringList(FileRequest&)>;
void SetFileChooser(FileChooser chooser);
