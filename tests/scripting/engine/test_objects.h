#pragma once

#include "platform/base/exception.h"
#include "scripting/engine/automation_object.h"

// A count that refuses to go below zero.
class Counter : public TAutomationObject {
  Q_OBJECT
  Q_PROPERTY(int Count READ Get_Count WRITE Set_Count)

 public:
  Q_INVOKABLE int Get_Count() const { return count_; }
  Q_INVOKABLE void Set_Count(int value) {
    Call([&] {
      if (value < 0) throw Exception("No count below zero");
      count_ = value;
    });
  }
  Q_INVOKABLE int Add(int step) { return count_ += step; }

 private:
  int count_ = 0;
};

// Its members are named at run time: "Twice" is a value, "Times" a method.
class Named : public TDynamicScriptObject {
  Q_OBJECT

 protected:
  Kind KindOf(const QString& name) const override {
    return name == "Twice" ? kValue : name == "Times" ? kMethod : kNone;
  }
  QVariant Read(const QString&) override { return value_ * 2; }
  void Write(const QString&, const QVariant& value) override { value_ = value.toInt(); }
  QVariant Invoke(const QString&, const QVariantList& arguments) override {
    return value_ * arguments.value(0).toInt();
  }

 private:
  int value_ = 1;
};
