#pragma once

#include <zip.h>

#include <QFile>
#include <QString>

// One of the XML files inside an xlsx workbook; empty when there is none.
inline QString WorkbookPart(const QString& path, const char* name) {
  const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
      zip_open(QFile::encodeName(path), ZIP_RDONLY, nullptr), zip_discard);
  zip_stat_t entry;
  if (!archive || zip_stat(archive.get(), name, 0, &entry) != 0) return {};
  QByteArray bytes(static_cast<qsizetype>(entry.size), 0);
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive.get(), name, 0),
                                                                zip_fclose);
  zip_fread(file.get(), bytes.data(), entry.size);
  return QString::fromUtf8(bytes);
}
