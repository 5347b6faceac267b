#include "tests/support/company_files.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLockFile>

#include "platform/base/exception.h"
#include "suite/company/scripts.h"

namespace {

QDir BuildFolder() {
  QDir folder(QCoreApplication::applicationDirPath());
  if (folder.dirName() == "bin") folder.cdUp();
  return folder;
}

// The engine and the routines decide what the files hold as much as the scripts do, and the module as well
// (it seals the demo's secrets, for one).
QString BuildKey() {
  std::vector<tsql::Script> inputs = CompanySchemaScripts();
  std::ranges::copy(SystemSchemaScripts(), std::back_inserter(inputs));
  QString built;
  for (const char* library : {"libkavrel_suite.so", "libstok.so"})
    built += QFileInfo(BuildFolder(), library).lastModified().toString(Qt::ISODateWithMs);
  inputs.push_back({{}, built + QDate::currentDate().toString()});
  return FingerprintOf(inputs).left(12);
}

// Whoever gets the lock first makes the folder under another name; the others wait and find it there.
void MakeOnce(const QDir& store, const QString& name, const QString& version,
              const std::function<void(const QString&)>& make) {
  store.mkpath(".");
  QLockFile lock(store.filePath(name + ".lock"));
  lock.setStaleLockTime(0);
  if (!lock.lock()) throw Exception("Cannot lock " + store.filePath(name));
  if (store.exists(version)) return;

  for (const QString& old : store.entryList({name + ".*"}, QDir::Dirs))
    QDir(store.filePath(old)).removeRecursively();
  const QString unfinished = store.filePath(name + ".unfinished");
  store.mkpath(unfinished);
  make(unfinished);
  if (!QDir().rename(unfinished, store.filePath(version))) throw Exception("Cannot rename " + unfinished);
}

}  // namespace

void CopyKeptDatabases(const QString& name, const std::function<void(const QString& folder)>& make,
                       const QString& folder) {
  const QDir store(BuildFolder().filePath("companies"));
  // The files are made again when the day changes, and a test that makes them removes those of the day
  // before, which another may be copying just then: that one copies today's.
  for (int attempt = 1;; ++attempt) {
    const QString version = name + '.' + BuildKey();
    if (!store.exists(version)) MakeOnce(store, name, version, make);
    bool copied = true;
    for (const QFileInfo& file : QDir(store.filePath(version)).entryInfoList(QDir::Files)) {
      QFile::remove(folder + '/' + file.fileName());
      if (QFile::copy(file.filePath(), folder + '/' + file.fileName())) continue;
      if (attempt == 2 || store.exists(version)) throw Exception("Cannot copy " + file.filePath());
      copied = false;
      break;
    }
    if (copied) return;
  }
}
