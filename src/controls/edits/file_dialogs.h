#pragma once

#include <QStringList>

#include "platform/ui/file_chooser.h"

// TSaveDialog dialog({.filter = "Excel|*.xlsx", .path = "stok.xlsx"});
// if (dialog.Execute()) Write(dialog.FileName());
class TFileDialog {
 public:
  // Shows the dialog over the host's window, which is told that a dialog is up. False when cancelled.
  bool Execute();

  QString FileName() const { return files_.value(0); }
  const QStringList& Files() const { return files_; }
  int FilterIndex() const { return request_.filter_index; }

 protected:
  TFileDialog(FileRequest request, FileRequest::Kind kind);

 private:
  FileRequest request_;
  QStringList files_;
};

// Opens one file, unless the request's kind asks for several or for a folder.
class TOpenDialog : public TFileDialog {
 public:
  explicit TOpenDialog(const FileRequest& request = {}) : TFileDialog(request, request.kind) {}
};

class TSaveDialog : public TFileDialog {
 public:
  explicit TSaveDialog(const FileRequest& request = {}) : TFileDialog(request, FileRequest::Kind::kSave) {}
};

using TFileOpenDialog = TOpenDialog;
