#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "platform/base/exception.h"

class KavRegistryException : public Exception {
 public:
  using Exception::Exception;
};

// Named values under a key, in the table KAVRELREGISTRY of the system database: grid layouts, panel
// and script settings. It has its own connection, so what it writes outlives a rollback.
//
//   KavrelRegistry registry;
//   registry.OpenKey("GridLayout");
//   registry.WriteString(name, layout);
class KavrelRegistry {
 public:
  // Scripts (false) and the program itself never see each other's values. The object keeps working in
  // the session in which it was made.
  explicit KavrelRegistry(bool internal_using = true);
  ~KavrelRegistry();

  // A key belongs to the user in this company and branch, or else to everybody.
  void OpenKey(const QString& key, bool for_user = true);
  void CloseKey();
  // The current key as REGKEY holds it.
  QString KeyPath() const;

  // A missing value reads as false, 0 or empty.
  bool ReadBool(const QString& name);
  double ReadFloat(const QString& name);
  int ReadInteger(const QString& name);
  QString ReadString(const QString& name);

  void WriteBool(const QString& name, bool value);
  void WriteFloat(const QString& name, double value);
  void WriteInteger(const QString& name, int value);
  void WriteString(const QString& name, const QString& value);

  // The version of the module that wrote the value last read or written.
  const QString& KavrelVersion() const { return version_; }

 private:
  class Table;

  QString CheckedPath(const QString& name) const;
  void Write(const QString& name, const QVariant& number, const QVariant& bytes);

  std::unique_ptr<Table> table_;
  bool internal_using_;
  bool for_user_ = true;
  QString key_;
  QString version_;
};
