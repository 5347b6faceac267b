/*
 * Keeps a process-wide table of in-process libraries, filled by their suppliers and searched by
 * callers, under one lock and keyed by file name without its folder or case.
 */
#include "platform/system/library.h"

#include <mutex>

#include "platform/base/exception.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"

namespace {

// Guards the table only, not the exports inside a Library.
std::mutex libraries_lock;

QHash<QString, std::shared_ptr<Library>>& Libraries() {
  static QHash<QString, std::shared_ptr<Library>> libraries;
  return libraries;
}

QString KeyOf(const QString& path) { return AsciiUpper(ExtractFileName(path)); }

}  // namespace

Library::Library(QString file_name) : file_name_(std::move(file_name)) {}

const std::any* Library::FindChecked(const char* name, const std::type_info& type) const {
  const auto found = exports_.constFind(name);
  if (found == exports_.cend()) return nullptr;
  // Comparing the types first gives a readable error, and means that the any_cast in Find cannot
  // fail.
  if (found->type() != type)
    throw Exception(
        QString("%1 exports %2 with another signature than its caller expects").arg(file_name_, name));
  return &*found;
}

Library& RegisterLibrary(const QString& file_name) {
  const std::lock_guard lock(libraries_lock);
  std::shared_ptr<Library>& library = Libraries()[KeyOf(file_name)];
  if (!library) library = std::make_shared<Library>(file_name);
  return *library;
}

void UnregisterLibrary(const QString& file_name) {
  const std::lock_guard lock(libraries_lock);
  // Only the table's share goes; whoever got the library from OpenLibrary keeps it alive.
  Libraries().remove(KeyOf(file_name));
}

void UnregisterAllLibraries() {
  const std::lock_guard lock(libraries_lock);
  Libraries().clear();
}

std::shared_ptr<const Library> OpenLibrary(const QString& path) {
  const std::lock_guard lock(libraries_lock);
  return Libraries().value(KeyOf(path));
}
