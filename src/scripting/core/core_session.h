#pragma once

#include "scripting/engine/automation_object.h"

class TBasisClass;

// What a script may read of the session in which it was made: each fact is a property ("SirketAdi") and
// also its getter ("Get_SirketAdi()"). Nothing is written.
class KavrelCoreSession : public TDynamicScriptObject {
  Q_OBJECT

 public:
  explicit KavrelCoreSession(IStackGlobal stack_global);

  Q_INVOKABLE int Get_OnayliSurum(int part);
  // A new data global of the calling thread's session, for the suite's libraries.
  Q_INVOKABLE QVariant GetBasisStackGlobalInterface();

 protected:
  Kind KindOf(const QString& name) const override;
  QVariant Read(const QString& name) override;
  void Write(const QString& name, const QVariant& value) override;
  QVariant Invoke(const QString& name, const QVariantList& arguments) override;

 private:
  IStackGlobal stack_global_;
  TBasisClass* session_;
};
