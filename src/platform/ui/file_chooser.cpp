/*
 * Turns a FileRequest into a QFileDialog and returns the chosen paths, unless a replacement
 * function is installed, which then answers instead. The request carries data both ways: its
 * filter and index set up the dialog, and the index is written back as the user changes the
 * filter. For a save, the default suffix follows the filter through the same step.
 */
#include "platform/ui/file_chooser.h"

#include <QFileDialog>

#include "platform/ui/form.h"

namespace {

FileChooser& Replacement() {
  static FileChooser chooser;
  return chooser;
}

// "Excel|*.xlsx;*.xls" becomes "Excel (*.xlsx *.xls)".
QStringList NameFilters(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  // Parts are read in pairs, so a last description without patterns is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = QString(parts[i + 1]).replace("*.*", "*").replace(';', ' ');
    filters.append(parts[i].section('(', 0, 0).trimmed() + " (" + patterns + ")");
  }
  return filters;
}

QString ExtensionFor(const FileRequest& request) {
  // In "Excel|*.xlsx;*.xls|Tümü|*.*" index 1 reads part 1 and gives "xlsx"; index 2 reads part 3,
  // whose "*" is no extension, so default_extension is used.
  const QString pattern = request.filter.split('|').value(request.filter_index * 2 - 1).section(';', 0, 0);
  const QString extension = pattern.section('.', 1).trimmed();
  return extension.isEmpty() || extension.contains('*') ? request.default_extension.section('.', -1)
                                                        : extension;
}

QFileDialog::FileMode ModeOf(FileRequest::Kind kind) {
  switch (kind) {
    case FileRequest::Kind::kOpen:
      return QFileDialog::ExistingFile;
    case FileRequest::Kind::kOpenMany:
      return QFileDialog::ExistingFiles;
    case FileRequest::Kind::kSave:
      return QFileDialog::AnyFile;
    case FileRequest::Kind::kFolder:
      return QFileDialog::Directory;
  }
  Q_UNREACHABLE();
}

}  // namespace

QStringList ChooseFiles(FileRequest& request) {
  if (Replacement()) return Replacement()(request);

  QFileDialog dialog(DialogParent(), request.title, request.path);
  dialog.setFileMode(ModeOf(request.kind));
  const QStringList filters = NameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(request.filter_index - 1));
  }
  const auto choose_filter = [&](const QString& filter) {
    if (filters.contains(filter)) request.filter_index = int(filters.indexOf(filter)) + 1;
    if (request.kind == FileRequest::Kind::kSave) dialog.setDefaultSuffix(ExtensionFor(request));
  };
  // Gives a save dialog its first suffix before the user touches the filter; the index stays as it
  // came.
  choose_filter({});
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, choose_filter);
  if (request.kind == FileRequest::Kind::kSave) dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (request.kind == FileRequest::Kind::kFolder) dialog.setOption(QFileDialog::ShowDirsOnly);

  if (dialog.exec() != QDialog::Accepted) return {};
  choose_filter(dialog.selectedNameFilter());
  return dialog.selectedFiles();
}

void SetFileChooser(FileChooser chooser) { Replacement() = std::move(chooser); }
