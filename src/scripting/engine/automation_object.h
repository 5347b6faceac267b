#pragma once

#include <QJSValue>
#include <QObject>
#include <QVariant>
#include <functional>
#include <type_traits>

#include "core/session/stack_global.h"

// The base of every object that scripts reach. Each operation runs inside Call: whatever it throws becomes
// the script's error with the same message, and the object stays usable. A getter and setter pair without
// arguments is also a property of the same name (Q_PROPERTY); with arguments they stay methods.
class TAutomationObject : public QObject {
  Q_OBJECT

 public:
  explicit TAutomationObject(QObject* parent = nullptr);
  ~TAutomationObject() override;

 protected:
  // Called by the module itself rather than by a script, it throws as any function does.
  template <typename Function>
  auto Call(Function&& function) const -> std::invoke_result_t<Function> {
    using Result = std::invoke_result_t<Function>;
    try {
      if constexpr (std::is_void_v<Result>)
        function();
      else
        return function();
    } catch (...) {
      if (!ThrowCurrentToScript()) throw;
    }
    if constexpr (!std::is_void_v<Result>) return Result{};
  }

  // An object as the script should see it: dynamic objects come behind the proxy that reaches their members
  // by name. An object without a parent passes to the script's garbage collector.
  QJSValue ToScript(QObject* object) const;

 private:
  // Hands the exception being caught to the engine that called, as its pending error; false when no script
  // is running.
  bool ThrowCurrentToScript() const noexcept;
};

// Marks the time in which a script control runs a script on this thread.
class [[nodiscard]] ScriptRunning {
 public:
  ScriptRunning();
  ~ScriptRunning();
  ScriptRunning(const ScriptRunning&) = delete;
  ScriptRunning& operator=(const ScriptRunning&) = delete;
  static bool Now();
};

// An object that runs every operation in the session of the module that made it.
class TSessionAutomationObject : public TAutomationObject {
  Q_OBJECT

 public:
  explicit TSessionAutomationObject(IStackGlobal stack_global, QObject* parent = nullptr);

  const IStackGlobal& StackGlobal() const { return stack_global_; }

 protected:
  // Call, between entering and leaving the session block.
  template <typename Function>
  auto InSession(Function&& function) const {
    return Call([&] {
      SessionScope session(stack_global_);
      return function();
    });
  }

 private:
  IStackGlobal stack_global_;
};

// An object whose members are known only by name at run time, such as a dataset's properties. The script
// reaches them through a proxy: a name of kind kValue reads and writes DynGet and DynSet, one of kind kMethod
// is a function that calls DynCall. The object's own members come first.
class TDynamicScriptObject : public TAutomationObject {
  Q_OBJECT

 public:
  enum Kind { kNone, kValue, kMethod };
  using TAutomationObject::TAutomationObject;

  Q_INVOKABLE int DynKind(const QString& name) const;
  Q_INVOKABLE QVariant DynGet(const QString& name);
  Q_INVOKABLE void DynSet(const QString& name, const QVariant& value);
  Q_INVOKABLE QVariant DynCall(const QString& name, const QVariantList& arguments);

 protected:
  virtual Kind KindOf(const QString& name) const = 0;
  virtual QVariant Read(const QString& name) = 0;
  virtual void Write(const QString& name, const QVariant& value) = 0;
  virtual QVariant Invoke(const QString& name, const QVariantList& arguments) = 0;
};

// A dynamic object whose members someone else answers, such as the records of the sales conditions.
class TNamedMembersObject : public TDynamicScriptObject {
  Q_OBJECT

 public:
  struct Members {
    std::function<Kind(const QString& name)> kind;
    std::function<QVariant(const QString& name)> read;
    std::function<void(const QString& name, const QVariant& value)> write;
    std::function<QVariant(const QString& name, const QVariantList& arguments)> invoke;
  };
  explicit TNamedMembersObject(Members members, QObject* parent = nullptr)
      : TDynamicScriptObject(parent), members_(std::move(members)) {}

 protected:
  Kind KindOf(const QString& name) const override { return members_.kind(name); }
  QVariant Read(const QString& name) override { return members_.read(name); }
  void Write(const QString& name, const QVariant& value) override { members_.write(name, value); }
  QVariant Invoke(const QString& name, const QVariantList& arguments) override {
    return members_.invoke(name, arguments);
  }

 private:
  Members members_;
};

// The object that a script passed, also one behind the proxy of a dynamic object; null for any other value.
QObject* ScriptObject(const QJSValue& value);

// Turns the values that cross into scripts into what a script can use: objects stay objects.
QVariant ToScriptVariant(const QVariant& value);
