#include "scripting/engine/automation_object.h"

#include <QJSEngine>

#include "platform/base/exception.h"

TAutomationObject::TAutomationObject(QObject* parent) : QObject(parent) {}

TAutomationObject::~TAutomationObject() = default;

namespace {

thread_local int running_scripts = 0;

}  // namespace

ScriptRunning::ScriptRunning() { ++running_scripts; }
ScriptRunning::~ScriptRunning() { --running_scripts; }
bool ScriptRunning::Now() { return running_scripts > 0; }

bool TAutomationObject::ThrowCurrentToScript() const noexcept {
  QJSEngine* engine = qjsEngine(this);
  if (!engine || !ScriptRunning::Now()) return false;
  QString message;
  try {
    throw;
  } catch (const EAbort& abort) {
    message = abort.Message().isEmpty() ? QStringLiteral("Operation aborted") : abort.Message();
  } catch (const std::exception& error) {
    message = ExceptionText(error);
  } catch (...) {
    message = QStringLiteral("Unknown error");
  }
  engine->throwError(QJSValue::GenericError, message);
  return true;
}

QJSValue TAutomationObject::ToScript(QObject* object) const {
  if (!object) return QJSValue(QJSValue::NullValue);
  QJSEngine* engine = qjsEngine(this);
  if (!engine) return QJSValue(QJSValue::NullValue);
  QJSValue value = engine->newQObject(object);
  if (!qobject_cast<TDynamicScriptObject*>(object)) return value;
  const QJSValue proxy = engine->globalObject().property(QStringLiteral("__KavDynamic"));
  return proxy.isCallable() ? proxy.call({value}) : value;
}

TSessionAutomationObject::TSessionAutomationObject(IStackGlobal stack_global, QObject* parent)
    : TAutomationObject(parent), stack_global_(std::move(stack_global)) {}

int TDynamicScriptObject::DynKind(const QString& name) const {
  return Call([&] { return static_cast<int>(KindOf(name)); });
}

QVariant TDynamicScriptObject::DynGet(const QString& name) {
  return Call([&] { return ToScriptVariant(Read(name)); });
}

void TDynamicScriptObject::DynSet(const QString& name, const QVariant& value) {
  Call([&] { Write(name, value); });
}

QVariant TDynamicScriptObject::DynCall(const QString& name, const QVariantList& arguments) {
  return Call([&] { return ToScriptVariant(Invoke(name, arguments)); });
}

QObject* ScriptObject(const QJSValue& value) {
  if (value.isQObject()) return value.toQObject();
  const QJSValue target = value.isObject() ? value.property(QStringLiteral("__KavObject")) : QJSValue();
  return target.isQObject() ? target.toQObject() : nullptr;
}

QVariant ToScriptVariant(const QVariant& value) {
  // A date crosses as a script Date; a null as null.
  if (value.isNull() && value.metaType().id() != QMetaType::QObjectStar) return {};
  return value;
}
