#pragma once

#include <QJSValue>
#include <memory>

#include "platform/system/library.h"
#include "scripting/engine/automation_object.h"
#include "scripting/engine/script_control.h"

class KavrelCore;

// A script engine with the library already added as "KavrelCore". The module runs its own scripts in one
// (the sales conditions, the numbering definitions), and scripts get another through KavLibScript.
class KavrelCoreScript : public TSessionAutomationObject {
  Q_OBJECT
  Q_PROPERTY(QString Language READ Get_Language WRITE Set_Language)
  Q_PROPERTY(int TimeOut READ Get_TimeOut WRITE Set_TimeOut)
  Q_PROPERTY(bool AllowUI READ Get_AllowUI WRITE Set_AllowUI)

 public:
  // With `app_global` the host's application-global object is added as "AppGlobal" when the script system
  // is on; with `script_control` the engine itself as "InternalScriptControlInterface".
  KavrelCoreScript(IStackGlobal stack_global, bool app_global, bool script_control = false);
  ~KavrelCoreScript() override;

  // The caller keeps the object.
  Q_INVOKABLE void AddObject(const QString& name, const QJSValue& object, bool add_members = false);
  void AddObject(const QString& name, QObject* object, bool add_members = false);
  Q_INVOKABLE void Reset();
  Q_INVOKABLE void AddCode(const QString& code);
  // An error comes back with the error object's number, line, source and description.
  Q_INVOKABLE QVariant Eval(const QString& expression);
  Q_INVOKABLE void ExecuteStatement(const QString& statement);
  Q_INVOKABLE QJSValue Error();
  Q_INVOKABLE QJSValue CodeObject();
  Q_INVOKABLE QString Get_Language() const { return control_.Language(); }
  Q_INVOKABLE void Set_Language(const QString& language);
  Q_INVOKABLE int Get_TimeOut() const { return control_.Timeout(); }
  Q_INVOKABLE void Set_TimeOut(int milliseconds) { control_.SetTimeout(milliseconds); }
  Q_INVOKABLE bool Get_AllowUI() const { return control_.AllowUI(); }
  Q_INVOKABLE void Set_AllowUI(bool allow) { control_.SetAllowUI(allow); }

  // Not for scripts.
  void SetKavrelCoreBeyannameFormHandle(QObject* form);
  TScriptControl& Control() { return control_; }
  // The names of the objects added so far.
  QStringList ObjectNames() const { return names_; }

 private:
  void Add(const QString& name, QObject* object, bool add_members);

  TScriptControl control_;
  std::unique_ptr<KavrelCore> core_;
  QStringList names_;
};

// With neither the application-global object nor the engine itself.
std::unique_ptr<KavrelCoreScript> GetKavrelCoreScriptObject(IStackGlobal stack_global);

// The host's application-global script object, in KavScript.DLL.
inline constexpr Export<QObject*()> kGetAppGlobalCodeObject{"GetAppGlobalCodeObject"};
