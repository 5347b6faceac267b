#include "scripting/engine/script_control.h"

#include <QJSEngine>
#include <condition_variable>
#include <mutex>
#include <thread>

// The engine's own compiler, for global code whose property lookups it caches (see GlobalCode below).
#include <private/qjsvalue_p.h>
#include <private/qv4engine_p.h>
#include <private/qv4scopedvalue_p.h>
#include <private/qv4script_p.h>

#include "core/baselib/warning.h"
#include "platform/base/text.h"
#include "scripting/engine/automation_object.h"

namespace {

constexpr int kLanguageNotSupported = -94400;
constexpr int kScriptsRunAsJavaScript = -94401;

// The numbers by which the error object tells the kind of error.
struct ErrorKind {
  const char* name;
  int number;
};
constexpr ErrorKind kErrorKinds[] = {{"SyntaxError", 1002}, {"ReferenceError", 5009}, {"TypeError", 5002},
                                     {"RangeError", 5029},  {"URIError", 5022},       {"EvalError", 5001}};
constexpr int kOtherError = 5000;
constexpr int kTimedOut = 5031;

// Reaches an object's members by name; what the object does not know is undefined.
constexpr char kDynamicProxy[] = R"((function () {
  const handler = {
    get(target, name) {
      if (name === '__KavObject') return target;
      if (typeof name !== 'string' || name in target) return target[name];
      const kind = target.DynKind(name);
      if (kind === 1) return wrap(target.DynGet(name));
      if (kind === 2) return function (...args) { return wrap(target.DynCall(name, args)); };
      return undefined;
    },
    set(target, name, value) {
      if (typeof name !== 'string' || name in target) {
        target[name] = value;
        return true;
      }
      if (target.DynKind(name) !== 1) throw new TypeError("Object doesn't support this property: " + name);
      target.DynSet(name, value);
      return true;
    },
    has(target, name) { return name in target || target.DynKind(name) !== 0; },
  };
  // A dataset that reads its rows ahead: Next, EOF, FieldByName and a field's AsString are answered here
  // while the script only walks; anything else reaches the dataset, which first goes to the script's row.
  // The stand-in has every member of the native object (names), reading and writing it there, and the native
  // object as its prototype; own holds the getters of the members answered here.
  function mirror(native, own, names) {
    const shim = Object.create(native);
    Object.defineProperty(shim, '__KavObject', {value: native});
    const define = (name) => Object.defineProperty(shim, name, {
      get: Object.prototype.hasOwnProperty.call(own, name) ? own[name] : () => native[name],
      set(value) { native[name] = value; },
      enumerable: true,
    });
    for (const name of names) {
      if (name !== 'Next' && name !== 'FieldByName') define(name);
    }
    return shim;
  }
  // What a row costs is the walk's own reads, so its state lives in the closure. The dataset shares s: it
  // counts the generations of the fields handed out (gen) and of the query's opening (fgen), leaves a block's
  // texts (vals, one array a named field) and whether its last step stands past the end (atEnd), and ends
  // the block by settle, which tells the step that the script stands on.
  function walk(target) {
    // Not in a block (0), on one of its rows (1), or past the end (2).
    let stand = 0, view = 0, steps = 0, atEnd = false, cols = [], names = [], size = 16;
    // lastName starts as no text at all, which no script can hand over.
    let byName = new Map(), byObject = new Map(), namesFgen, lastName = byName, lastGen, lastField;
    const s = {gen: 0, fgen: 0, atEnd: false, vals: null,
               settle() { const at = stand === 0 ? 0 : view; stand = 0; view = 0; return at; }};
    if (!target.__KavShim(s)) return target;
    // The field asked for last comes back here; findField, which makes the stand-ins, has the rest.
    function fieldByName(name, more) {
      if (name === lastName && more === undefined && lastGen === s.gen) return lastField;
      return findField(name, more);
    }
    function findField(name, more) {
      if (name === undefined || more !== undefined) {
        return more === undefined ? target.FieldByName() : target.FieldByName(name, more);
      }
      const known = byName.get(name);
      if (known !== undefined && known.gen === s.gen) {
        lastName = name; lastGen = known.gen; lastField = known.proxy;
        return known.proxy;
      }
      const native = target.FieldByName(name);
      if (native === null || typeof native !== 'object') return native;
      if (s.fgen !== namesFgen) { names = []; byObject = new Map(); namesFgen = s.fgen; }
      let proxy = byObject.get(native);
      if (proxy === undefined) {
        // A field of an earlier opening never reads the texts of a later one.
        const mine = names, slot = names.length;
        names.push(String(name));
        proxy = mirror(native, {
          AsString() { return stand !== 0 && mine === names && slot < cols.length ? cols[slot][view - 1] : native.AsString; },
        }, target.__KavMembers(native));
        byObject.set(native, proxy);
      }
      byName.set(name, {gen: s.gen, proxy});
      return proxy;
    }
    function next(more) {
      if (more !== undefined) return target.Next(more);
      if (stand === 2) return undefined;
      if (stand === 1 && view < steps) {
        if (++view === steps && atEnd) stand = 2;
        return undefined;
      }
      if (names.length > 0 && namesFgen === s.fgen) {
        const taken = target.__KavAhead(names, size);
        if (size < 1024) size *= 2;
        if (taken > 0) {
          steps = taken; view = 1; cols = s.vals; atEnd = s.atEnd; s.vals = null;
          stand = steps === 1 && atEnd ? 2 : 1;
          return undefined;
        }
      }
      return target.Next();
    }
    const shim = mirror(target, {EOF() { return stand === 0 ? target.EOF : stand === 2; }},
                        target.__KavMembers(target));
    Object.defineProperty(shim, 'Next', {value: next, enumerable: true});
    Object.defineProperty(shim, 'FieldByName', {value: fieldByName, enumerable: true});
    return shim;
  }
  function wrap(value) {
    if (value === null || typeof value !== 'object') return value;
    if (typeof value.DynKind === 'function') return new Proxy(value, handler);
    return typeof value.__KavAhead === 'function' ? walk(value) : value;
  }
  return wrap;
})())";

constexpr char kAddMembers[] = R"((function (object, global) {
  for (const name in object) {
    if (name in global) continue;
    Object.defineProperty(global, name, {
      get() { const value = object[name]; return typeof value === 'function' ? value.bind(object) : value; },
      set(value) { object[name] = value; },
      configurable: true,
    });
  }
}))";

// Runs code as global code, as QJSEngine::evaluate does, and with the property lookups cached as they are in
// a function body: evaluate compiles its code as if it could run inside another script's function, where a
// name might not be a global one, and so looks every name and property up again at each step. Called from a
// script that is running, it leaves the code to evaluate.
QJSValue GlobalCode(QJSEngine& engine, const QString& code) {
  QV4::ExecutionEngine* v4 = engine.handle();
  if (v4->currentStackFrame) return engine.evaluate(code);
  QV4::Scope scope(v4);
  QV4::ScopedValue result(scope);
  QV4::Script script(v4->rootContext(), QV4::Compiler::ContextType::Global, code);
  script.strictMode = v4->globalCode && v4->globalCode->isStrict();
  script.inheritContext = false;
  script.parse();
  if (!v4->hasException) result = script.run();
  if (v4->hasException) result = v4->catchException();
  if (v4->isInterrupted.loadRelaxed()) result = v4->newErrorObject(QStringLiteral("Interrupted"));
  return QJSValuePrivate::fromReturnedValue(result->asReturnedValue());
}

bool IsJavaScript(const QString& language) {
  for (const char* name : {"JScript", "JavaScript", "ECMAScript"})
    if (SameText(language, name)) return true;
  return false;
}

// Interrupts the engine when a call runs past its time.
class Watchdog {
 public:
  Watchdog(QJSEngine& engine, int milliseconds) : engine_(engine) {
    if (milliseconds < 0) return;
    thread_ = std::thread([this, milliseconds] {
      std::unique_lock lock(mutex_);
      if (!ended_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return done_; })) {
        fired_ = true;
        engine_.setInterrupted(true);
      }
    });
  }
  ~Watchdog() { Stop(); }

  // True when it had to interrupt.
  bool Stop() {
    if (!thread_.joinable()) return fired_;
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
    thread_.join();
    if (fired_) engine_.setInterrupted(false);
    return fired_;
  }

 private:
  QJSEngine& engine_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  bool fired_ = false;
};

QString ErrorMessage(const TScriptError& error) {
  QString text = error.Description;
  if (error.Syntax) text += "\r\n" + GetMessageText(kScriptsRunAsJavaScript);
  return text;
}

}  // namespace

EScriptError::EScriptError(const TScriptError& error) : Exception(ErrorMessage(error)), error_(error) {}

TScriptControl::TScriptControl() { MakeEngine(); }

TScriptControl::~TScriptControl() {
  engine_.reset();
  owned_.clear();
}

void TScriptControl::MakeEngine() {
  engine_ = std::make_unique<QJSEngine>();
  engine_->globalObject().setProperty("__KavDynamic", GlobalCode(*engine_, kDynamicProxy));
  state_ = 0;
}

void TScriptControl::SetLanguage(const QString& language) {
  if (!IsJavaScript(language)) RaiseWarning(kLanguageNotSupported, language);
  language_ = language;
}

void TScriptControl::AddObject(const QString& name, QObject* object, bool add_members) {
  if (!object) throw Exception("No object to add as " + name);
  QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
  QJSValue value = engine_->newQObject(object);
  const QJSValue proxy = engine_->globalObject().property("__KavDynamic");
  value = proxy.call({value});
  engine_->globalObject().setProperty(name, value);
  if (add_members) Checked(GlobalCode(*engine_, kAddMembers).call({value, engine_->globalObject()}));
}

void TScriptControl::AddObject(const QString& name, std::unique_ptr<QObject> object, bool add_members) {
  AddObject(name, object.get(), add_members);
  owned_.push_back(std::move(object));
}

void TScriptControl::AddCode(const QString& code) { Evaluate(code); }

void TScriptControl::ExecuteStatement(const QString& statement) { Evaluate(statement); }

QVariant TScriptControl::Eval(const QString& expression) { return FromScript(Evaluate(expression)); }

QVariant TScriptControl::Run(const QString& procedure, const QVariantList& parameters) {
  const QJSValue function = engine_->globalObject().property(procedure);
  if (!function.isCallable()) {
    error_ = {
        kErrorKinds[1].number, "JavaScript ReferenceError", procedure + " is not a function", 0, 0, false};
    throw EScriptError(error_);
  }
  QJSValueList arguments;
  for (const QVariant& parameter : parameters) arguments << ToScriptValue(*engine_, parameter);
  Watchdog watchdog(*engine_, timeout_);
  const ScriptRunning running;
  QJSValue result = function.call(arguments);
  if (watchdog.Stop()) TimedOut();
  return FromScript(Checked(result));
}

QJSValue TScriptControl::CodeObject() const { return engine_->globalObject(); }

void TScriptControl::Reset() {
  engine_.reset();
  owned_.clear();
  error_ = {};
  MakeEngine();
}

QJSValue TScriptControl::Evaluate(const QString& code) {
  Watchdog watchdog(*engine_, timeout_);
  QJSValue result;
  {
    const ScriptRunning running;
    result = GlobalCode(*engine_, code);
  }
  if (watchdog.Stop()) TimedOut();
  state_ = 1;
  return Checked(result);
}

void TScriptControl::TimedOut() {
  error_ = {kTimedOut, "JavaScript", QString("The script ran longer than %1 ms").arg(timeout_), 0, 0, false};
  throw EScriptError(error_);
}

QJSValue TScriptControl::Checked(const QJSValue& value) {
  if (!value.isError()) {
    error_ = {};
    return value;
  }
  const QString name = value.property("name").toString();
  int number = kOtherError;
  for (const ErrorKind& kind : kErrorKinds)
    if (name == kind.name) number = kind.number;
  error_ = {number,
            "JavaScript " + name,
            value.property("message").toString(),
            value.property("lineNumber").toInt(),
            0,
            name == "SyntaxError"};
  throw EScriptError(error_);
}

QVariant FromScript(const QJSValue& value) {
  if (value.isUndefined() || value.isNull()) return {};
  if (value.isQObject()) return QVariant::fromValue(value.toQObject());
  return value.toVariant();
}

QJSValue ToScriptValue(QJSEngine& engine, const QVariant& value) { return engine.toScriptValue(value); }
