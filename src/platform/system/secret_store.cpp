#include "platform/system/secret_store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <chrono>

#include "platform/base/exception.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"
#include "platform/system/registry.h"

namespace {

QString StorePath() { return SettingsFolder() + "/secrets.json"; }

QJsonObject ReadAll() {
  return FileExists(StorePath()) ? QJsonDocument::fromJson(ReadFileBytes(StorePath())).object()
                                 : QJsonObject();
}

[[noreturn]] void FailToWrite() {
  throw Exception(QString("Cannot write the secrets to \"%1\"").arg(StorePath()));
}

}  // namespace

QString ReadSecret(const QString& name) { return ReadAll().value(AsciiUpper(name)).toString(); }

void WriteSecret(const QString& name, const QString& value) {
  ForceDirectories(SettingsFolder());
  QLockFile lock(StorePath() + ".lock");
  if (!lock.tryLock(std::chrono::seconds(5))) FailToWrite();

  QJsonObject secrets = ReadAll();
  if (value.isEmpty())
    secrets.remove(AsciiUpper(name));
  else
    secrets[AsciiUpper(name)] = value;

  // The rights are narrowed before the first byte is written.
  QSaveFile file(StorePath());
  if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
    FailToWrite();
  file.write(QJsonDocument(secrets).toJson());
  if (!file.commit()) FailToWrite();
}
