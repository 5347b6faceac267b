/*
 * Runs scripts in an engine of its own that has the KavrelCore library added from the start. The
 * constructor sets up the engine and its named objects; after that, callers add objects and code,
 * then evaluate, execute or call by name. Script work goes through InSession, so that it runs in
 * the session given to the constructor. CodeObject gives another engine access to this script's
 * global names. The engine holds plain pointers to added objects, so the order of destruction
 * matters.
 */
#include "scripting/core/core_script.h"

#include <QJSEngine>
#include <QPointer>

#include "core/baselib/messages.h"
#include "core/baselib/siblings.h"
#include "core/baselib/trace.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "scripting/core/core_library.h"

namespace {

// Message numbers, not error codes: the first goes to RaiseWarning, the others to GetMessageText
// for the labels in EvalErrorText.
constexpr int kObjectGone = -94402;
constexpr int kScriptFailed = -2504;
constexpr int kErrorNumber = -2200;
constexpr int kLine = -2064;
constexpr int kColumn = -2065;
constexpr int kSource = -1739;
constexpr int kDescription = -201;

// The error of an evaluation as the user reads it: what failed, and where.
QString EvalErrorText(const EScriptError& error) {
  const TScriptError& e = error.Error();
  return GetMessageText(kScriptFailed) + "\r\n" + error.Message() + "\r\n" + GetMessageText(kErrorNumber) +
         " : " + QString::number(e.Number) + "\r\n" + GetMessageText(kLine) + " " + GetMessageText(kColumn) +
         " : " + QString::number(e.Line) + " " + QString::number(e.Column) + "\r\n" +
         GetMessageText(kSource) + " : " + e.Source + "\r\n" + GetMessageText(kDescription) + " : " +
         e.Description;
}

}  // namespace

KavrelCoreScript::KavrelCoreScript(IStackGlobal stack_global, bool app_global, bool script_control)
    : TSessionAutomationObject(stack_global) {
  // Opened before the rest because Session() is read below. That is also why stack_global is
  // copied to the base class and not moved: it is used twice more here.
  SessionScope session(stack_global);
  core_ = GetKavrelCoreObject(stack_global);
  control_.SetLanguage("JScript");
  Add("KavrelCore", core_.get(), false);
  if (script_control) Add("InternalScriptControlInterface", this, false);
  control_.SetTimeout(-1);
  if (!app_global || !Session().ScriptSystemEnabled) return;
  const auto app_global_object =
      GetDllProc(lkScript, Session().OrtakProgDir() + "KavScript.DLL", kGetAppGlobalCodeObject);
  // A host library without this function is no error; the script simply has no AppGlobal.
  if (!app_global_object) return;
  if (QObject* object = app_global_object()) Add("AppGlobal", object, false);
}

KavrelCoreScript::~KavrelCoreScript() {
  try {
    SessionScope session(StackGlobal());
    // core_ is declared after control_ and so is destroyed before it. Resetting here makes the
    // engine let go of its objects while the library still exists.
    control_.Reset();
  } catch (...) {
    // The engine goes anyway.
  }
}

void KavrelCoreScript::Add(const QString& name, QObject* object, bool add_members) {
  control_.AddObject(name, object, add_members);
  // Noted only after the engine took the object, so a failed add leaves no name behind.
  names_ << name;
}

void KavrelCoreScript::AddObject(const QString& name, QObject* object, bool add_members) {
  InSession([&] { Add(name, object, add_members); });
}

void KavrelCoreScript::AddObject(const QString& name, const QJSValue& object, bool add_members) {
  InSession([&] {
    // ScriptObject gives null for a value with no usable object behind it, such as a number, and
    // the script then gets an error with the name it tried to add.
    QObject* added = ScriptObject(object);
    if (!added) throw Exception("Only objects of the library can be added as " + name);
    Add(name, added, add_members);
  });
}

void KavrelCoreScript::Reset() {
  InSession([&] {
    control_.Reset();
    // Empties the list together with the engine, so ObjectNames no longer lists KavrelCore either.
    names_.clear();
  });
}

void KavrelCoreScript::AddCode(const QString& code) {
  InSession([&] { control_.AddCode(code); });
}

QVariant KavrelCoreScript::Eval(const QString& expression) {
  return InSession([&] {
    try {
      return control_.Eval(expression);
    } catch (const EScriptError& error) {
      // Only script errors are rewritten with number, line and source; other exceptions pass
      // through unchanged.
      throw Exception(EvalErrorText(error));
    }
  });
}

void KavrelCoreScript::ExecuteStatement(const QString& statement) {
  InSession([&] {
    // Traced before it runs, so a statement that fails is in the trace as well.
    DebugTrace("KAVSCRIPT", statement);
    control_.ExecuteStatement(statement);
  });
}

QJSValue KavrelCoreScript::Error() {
  return Call([&] {
    QJSEngine* engine = qjsEngine(this);
    // Without an engine that knows this object there is nowhere to create the result, and the
    // caller gets undefined. Otherwise it gets a copy of the values, which later errors do not
    // change.
    if (!engine) return QJSValue();
    const TScriptError& e = control_.Error();
    QJSValue error = engine->newObject();
    error.setProperty("Number", e.Number);
    error.setProperty("Source", e.Source);
    error.setProperty("Description", e.Description);
    error.setProperty("Line", e.Line);
    error.setProperty("Column", e.Column);
    return error;
  });
}

// A script's values live in its own engine: the engine that asked reaches the procedures and variables by
// name, and the object keeps this one alive as long as it is used.
QJSValue KavrelCoreScript::CodeObject() {
  return Call([&] {
    QJSEngine* asking = qjsEngine(this);
    if (!asking) return control_.CodeObject();
    const QPointer<KavrelCoreScript> script(this);
    // This reference keeps the asking engine's garbage collector from removing the script while
    // the code object is in use. The QPointer above covers deletion by C++ code, which the
    // reference cannot prevent.
    const QJSValue keep = asking->newQObject(this);
    const auto global = [script, keep] {
      // RaiseWarning has to throw, as the next line uses script.
      if (!script) RaiseWarning(kObjectGone);
      return script->control_.CodeObject();
    };
    using Kind = TDynamicScriptObject::Kind;
    return ToScript(new TNamedMembersObject({
        .kind =
            [global](const QString& name) {
              const QJSValue value = global().property(name);
              // A global variable that holds undefined cannot be told from a missing name, so both
              // count as absent.
              if (value.isUndefined()) return Kind::kNone;
              return value.isCallable() ? Kind::kMethod : Kind::kValue;
            },
        .read = [global](const QString& name) { return FromScript(global().property(name)); },
        .write =
            [script, global](const QString& name, const QVariant& value) {
              // The value is built for the script's own engine, since a QJSValue must not be used
              // in another one. global() has to throw for a lost script before the pointer is
              // used.
              global().setProperty(name, ToScriptValue(script->control_.Engine(), value));
            },
        .invoke =
            [script, global](const QString& name, const QVariantList& arguments) {
              // Called only for its check that the script still exists; the result is not needed.
              global();
              return script->InSession([&] { return script->control_.Run(name, arguments); });
            },
    }));
  });
}

void KavrelCoreScript::Set_Language(const QString& language) {
  Call([&] { control_.SetLanguage(language); });
}

void KavrelCoreScript::SetKavrelCoreBeyannameFormHandle(QObject* form) {
  // Reaches only the tax-return objects that KavLibBeyanname makes from now on.
  core_->SetBeyannameFormInstance(form);
}

std::unique_ptr<KavrelCoreScript> GetKavrelCoreScriptObject(IStackGlobal stack_global) {
  return std::make_unique<KavrelCoreScript>(std::move(stack_global), false);
}
