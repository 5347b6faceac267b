#include "platform/system/registry.h"

#include <QSettings>
#include <QStandardPaths>

#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

QString chosen_folder;

class Store : public QSettings {
 public:
  explicit Store(const QString& group = {}) : QSettings(SettingsFolder() + "/settings.ini", IniFormat) {
    if (!group.isEmpty()) beginGroup(group);
  }

  // An invalid value removes the path and all below it.
  void Put(const QString& path, const QVariant& value) {
    if (value.isValid())
      setValue(path, value);
    else
      remove(path);
    sync();
    if (status() == AccessError)
      throw Exception(QString("Cannot write the settings to \"%1\"").arg(fileName()));
  }
};

}  // namespace

QString SettingsFolder() {
  if (!chosen_folder.isEmpty()) return chosen_folder;
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/kavrel";
}

void SetSettingsFolder(const QString& folder) { chosen_folder = folder; }

TRegistry::TRegistry(const QString& key) : key_(AsciiUpper(key).replace(u'\\', u'/')) {}

TRegistry TRegistry::SubKey(const QString& name) const { return TRegistry(key_ + u'/' + name); }

QString TRegistry::PathOf(const QString& name) const { return key_ + u'/' + AsciiUpper(name); }

bool TRegistry::KeyExists() const { return !Store(key_).allKeys().isEmpty(); }

bool TRegistry::ValueExists(const QString& name) const { return Store().contains(PathOf(name)); }

QStringList TRegistry::ValueNames() const { return Store(key_).childKeys(); }

QStringList TRegistry::KeyNames() const { return Store(key_).childGroups(); }

QString TRegistry::ReadString(const QString& name, const QString& fallback) const {
  return Store().value(PathOf(name), fallback).toString();
}

int TRegistry::ReadInteger(const QString& name, int fallback) const {
  return StrToIntDef(ReadString(name), fallback);
}

bool TRegistry::ReadBool(const QString& name, bool fallback) const {
  return ReadInteger(name, fallback) != 0;
}

QByteArray TRegistry::ReadBinary(const QString& name) const {
  return QByteArray::fromBase64(ReadString(name).toLatin1());
}

void TRegistry::WriteString(const QString& name, const QString& value) const {
  Store().Put(PathOf(name), value);
}

void TRegistry::WriteInteger(const QString& name, int value) const {
  WriteString(name, QString::number(value));
}

void TRegistry::WriteBool(const QString& name, bool value) const { WriteInteger(name, value); }

void TRegistry::WriteBinary(const QString& name, const QByteArray& value) const {
  WriteString(name, value.toBase64());
}

void TRegistry::DeleteValue(const QString& name) const { Store().Put(PathOf(name), {}); }

void TRegistry::DeleteKey() const { Store().Put(key_, {}); }
