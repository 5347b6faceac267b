/*
 * Makes the objects that scripts reach through KavrelCore and converts dates between scripts and
 * the program. Each KavLib method builds a new member and hands it to the script engine through
 * ToScript, so two calls give two objects that share no state of their own. Members that need the
 * session later get this object's StackGlobal. The date helpers at the end serve the members too.
 */
#include "scripting/core/core_library.h"

#include "platform/base/exception.h"
#include "scripting/bridge/settings_registry.h"
#include "scripting/core/core_members.h"
#include "scripting/core/core_script.h"
#include "scripting/core/core_session.h"
#include "scripting/core/core_sms.h"
#include "scripting/core/registry_object.h"
#include "scripting/wrappers/drawing.h"

QJSValue KavrelCore::KavLibWin32() {
  return Call([&] { return ToScript(new KavrelCoreWin32(StackGlobal())); });
}

QJSValue KavrelCore::KavLibDB() {
  return Call([&] { return ToScript(new KavrelCoreDB(StackGlobal())); });
}

QJSValue KavrelCore::KavLibDate() {
  return Call([&] { return ToScript(new KavrelCoreDate(StackGlobal())); });
}

QJSValue KavrelCore::KavLibScript() {
  // The unique_ptr lets go of the object here, because ToScript takes a plain pointer; without
  // release it would be destroyed when this statement ends.
  return Call([&] { return ToScript(GetKavrelCoreScriptObject(StackGlobal()).release()); });
}

QJSValue KavrelCore::KavLibEMail() {
  return Call([&] { return ToScript(new KavrelCoreEMail(StackGlobal())); });
}

QJSValue KavrelCore::KavLibSession() {
  return Call([&] { return ToScript(new KavrelCoreSession(StackGlobal())); });
}

QJSValue KavrelCore::KavLibRegistry() {
  // Made inside the session, because the registry goes on working in the session in which it was
  // made. False keeps scripts to their own values.
  return InSession([&] { return ToScript(new TKavRegistryObject(std::make_unique<KavrelRegistry>(false))); });
}

QJSValue KavrelCore::KavLibGraph() {
  return InSession([&] { return ToScript(new TKavGraphUtil); });
}

QJSValue KavrelCore::KavLibLocalizationConvert() {
  return Call([&] { return ToScript(new KavrelCoreLocalizationConvert); });
}

QJSValue KavrelCore::KavLibSMS(const QString& reference, const QVariant& begin_date,
                               const QVariant& end_date) {
  return Call([&] {
    return ToScript(
        new KavrelCoreSMS(StackGlobal(), reference, ScriptDate(begin_date), ScriptDate(end_date), false));
  });
}

QJSValue KavrelCore::KavLibBeyanname() {
  // The form is passed as it is now; a form set later does not reach members already handed out.
  return Call([&] { return ToScript(new KavrelCoreBeyanname(StackGlobal(), tax_return_form_)); });
}

std::unique_ptr<KavrelCore> GetKavrelCoreObject(IStackGlobal stack_global) {
  return std::make_unique<KavrelCore>(std::move(stack_global));
}

TDateTime ScriptDate(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::QDateTime:
      return FromQDateTime(value.toDateTime());
    case QMetaType::QDate:
      return FromQDate(value.toDate());
    case QMetaType::QString:
      return StrToDateTime(value.toString());
    default:
      // A missing value counts as day 0, 30.12.1899, and is no error. A number is taken as it
      // stands: 1.5 is 31.12.1899 at 12:00.
      if (!value.isValid() || value.isNull()) return 0;
      bool number = false;
      const double days = value.toDouble(&number);
      if (!number) throw EConvertError("Not a date: " + value.toString());
      return days;
  }
}

QDateTime ToScriptDate(TDateTime value) { return ToQDateTime(value); }
