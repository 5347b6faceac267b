#pragma once

#include <QJSValue>
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/base/exception.h"

class QJSEngine;
class QObject;

// What went wrong in the last call of a script control, as its error object tells it.
struct TScriptError {
  int Number = 0;
  QString Source;
  QString Description;
  int Line = 0;
  int Column = 0;
  // The code did not parse; a stored script in another language fails so.
  bool Syntax = false;
};

// A script's syntax or run-time error, or its time running out.
class EScriptError : public Exception {
 public:
  explicit EScriptError(const TScriptError& error);
  const TScriptError& Error() const { return error_; }

 private:
  TScriptError error_;
};

// The engine in which run-time scripts run: JavaScript, in one global scope that objects, code and statements
// are added to. No window of its own. Every failing call throws EScriptError and leaves Error() telling why.
class TScriptControl {
 public:
  TScriptControl();
  ~TScriptControl();
  TScriptControl(const TScriptControl&) = delete;
  TScriptControl& operator=(const TScriptControl&) = delete;

  // "JScript", "JavaScript" or "ECMAScript"; any other name is refused with a warning.
  QString Language() const { return language_; }
  void SetLanguage(const QString& language);
  // Milliseconds a call may run; -1 is no limit.
  int Timeout() const { return timeout_; }
  void SetTimeout(int milliseconds) { timeout_ = milliseconds; }
  // Whether scripts may show message boxes of their own.
  bool AllowUI() const { return allow_ui_; }
  void SetAllowUI(bool allow) { allow_ui_ = allow; }
  bool UseSafeSubset() const { return safe_subset_; }
  void SetUseSafeSubset(bool safe) { safe_subset_ = safe; }
  // 0 while objects and code are added, 1 once code has run.
  int State() const { return state_; }

  // Makes the object reachable as the global `name`; with `add_members` its members are globals too. The
  // caller keeps the object and must outlive the scripts that use it, or call Reset first.
  void AddObject(const QString& name, QObject* object, bool add_members = false);
  // The same for an object that the control keeps until Reset.
  void AddObject(const QString& name, std::unique_ptr<QObject> object, bool add_members = false);
  void AddCode(const QString& code);
  void ExecuteStatement(const QString& statement);
  QVariant Eval(const QString& expression);
  QVariant Run(const QString& procedure, const QVariantList& parameters = {});
  // The global object, through which the script's functions and variables are reached.
  QJSValue CodeObject() const;
  // Forgets every object and all code.
  void Reset();

  const TScriptError& Error() const { return error_; }
  QJSEngine& Engine() const { return *engine_; }

 private:
  QJSValue Evaluate(const QString& code);
  [[noreturn]] void TimedOut();
  QJSValue Checked(const QJSValue& value);
  void MakeEngine();

  std::unique_ptr<QJSEngine> engine_;
  std::vector<std::unique_ptr<QObject>> owned_;
  QString language_ = "JScript";
  int timeout_ = -1;
  bool allow_ui_ = true;
  bool safe_subset_ = false;
  int state_ = 0;
  TScriptError error_;
};

// The script value as a QVariant: texts, numbers, booleans, dates, arrays, and objects as QObject*.
QVariant FromScript(const QJSValue& value);
QJSValue ToScriptValue(QJSEngine& engine, const QVariant& value);
