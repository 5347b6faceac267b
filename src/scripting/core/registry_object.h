#pragma once

#include <memory>

#include "scripting/bridge/settings_registry.h"
#include "scripting/engine/automation_object.h"

// The settings table as scripts see it; their values are apart from the program's own.
class TKavRegistryObject : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(QString KavrelVersion READ Get_KavrelVersion)

 public:
  explicit TKavRegistryObject(std::unique_ptr<KavrelRegistry> registry);

  Q_INVOKABLE void OpenKey(const QString& key, bool for_user = true) {
    Call([&] { registry_->OpenKey(key, for_user); });
  }
  Q_INVOKABLE void CloseKey() {
    Call([&] { registry_->CloseKey(); });
  }
  Q_INVOKABLE bool ReadBool(const QString& name) {
    return Call([&] { return registry_->ReadBool(name); });
  }
  Q_INVOKABLE double ReadFloat(const QString& name) {
    return Call([&] { return registry_->ReadFloat(name); });
  }
  Q_INVOKABLE int ReadInteger(const QString& name) {
    return Call([&] { return registry_->ReadInteger(name); });
  }
  Q_INVOKABLE QString ReadString(const QString& name) {
    return Call([&] { return registry_->ReadString(name); });
  }
  // The chosen key's full path, also while no key is chosen.
  Q_INVOKABLE QString KeyPath() {
    return Call([&] { return registry_->KeyPath(); });
  }
  Q_INVOKABLE void WriteBool(const QString& name, bool value) {
    Call([&] { registry_->WriteBool(name, value); });
  }
  Q_INVOKABLE void WriteFloat(const QString& name, double value) {
    Call([&] { registry_->WriteFloat(name, value); });
  }
  Q_INVOKABLE void WriteInteger(const QString& name, int value) {
    Call([&] { registry_->WriteInteger(name, value); });
  }
  Q_INVOKABLE void WriteString(const QString& name, const QString& value) {
    Call([&] { registry_->WriteString(name, value); });
  }
  Q_INVOKABLE QString Get_KavrelVersion() const { return registry_->KavrelVersion(); }

 private:
  std::unique_ptr<KavrelRegistry> registry_;
};
