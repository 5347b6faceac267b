#pragma once

#include <QDateTime>
#include <QJSValue>
#include <QPointer>

#include "platform/base/date_time.h"
#include "scripting/engine/automation_object.h"

// The library that run-time scripts see as "KavrelCore". It only hands out its members, each a new object
// that runs in the session of the module that made the library.
class KavrelCore : public TSessionAutomationObject {
  Q_OBJECT

 public:
  using TSessionAutomationObject::TSessionAutomationObject;

  Q_INVOKABLE QJSValue KavLibWin32();
  Q_INVOKABLE QJSValue KavLibDB();
  Q_INVOKABLE QJSValue KavLibDate();
  Q_INVOKABLE QJSValue KavLibScript();
  Q_INVOKABLE QJSValue KavLibEMail();
  Q_INVOKABLE QJSValue KavLibSession();
  Q_INVOKABLE QJSValue KavLibRegistry();
  Q_INVOKABLE QJSValue KavLibGraph();
  Q_INVOKABLE QJSValue KavLibLocalizationConvert();
  Q_INVOKABLE QJSValue KavLibSMS(const QString& reference, const QVariant& begin_date,
                                 const QVariant& end_date);
  Q_INVOKABLE QJSValue KavLibBeyanname();

  // Not for scripts: the tax-return form that KavLibBeyanname addresses.
  void SetBeyannameFormInstance(QObject* form) { tax_return_form_ = form; }

 private:
  QPointer<QObject> tax_return_form_;
};

// The one way to make the library.
std::unique_ptr<KavrelCore> GetKavrelCoreObject(IStackGlobal stack_global);

// A date as scripts pass it: a Date, or a day count from 30.12.1899.
TDateTime ScriptDate(const QVariant& value);
QDateTime ToScriptDate(TDateTime value);
