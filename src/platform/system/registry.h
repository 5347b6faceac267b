#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A key of the per-user settings store, such as "Software\Kavrel\9.0". Keys and value names ignore case. A
// key exists once something is written under it. Passwords belong in the secret store instead.
class TRegistry {
 public:
  explicit TRegistry(const QString& key);

  TRegistry SubKey(const QString& name) const;
  bool KeyExists() const;
  bool ValueExists(const QString& name) const;
  // In capitals.
  QStringList ValueNames() const;
  QStringList KeyNames() const;

  QString ReadString(const QString& name, const QString& fallback = {}) const;
  int ReadInteger(const QString& name, int fallback = 0) const;
  bool ReadBool(const QString& name, bool fallback = false) const;
  QByteArray ReadBinary(const QString& name) const;

  // These throw Exception when the store cannot be written.
  void WriteString(const QString& name, const QString& value) const;
  void WriteInteger(const QString& name, int value) const;
  void WriteBool(const QString& name, bool value) const;
  void WriteBinary(const QString& name, const QByteArray& value) const;
  void DeleteValue(const QString& name) const;
  // With everything under it.
  void DeleteKey() const;

 private:
  QString PathOf(const QString& name) const;

  QString key_;
};

// The folder of the settings store and the secret store: "kavrel" in the user's configuration folder,
// unless the host names another at start-up.
QString SettingsFolder();
void SetSettingsFolder(const QString& folder);
