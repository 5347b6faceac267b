// The condition script: the records of a line's condition as the script's objects, and its running.

#include "core/baselib/messages.h"
#include "platform/base/date_time.h"
#include "platform/base/text.h"
#include "sales_conditions/condition_engine.h"
#include "sales_conditions/condition_script_objects.h"
#include "scripting/core/core_script.h"
#include "scripting/query/script_query.h"

namespace {

constexpr int kNoScript = 2834;
constexpr int kGeneralModule = 1;

using Kind = TDynamicScriptObject::Kind;

// "Get_IskOranlari" and "Set_IskOranlari" are the sides of the indexed "IskOranlari".
QString BaseName(const QString& name, bool* setter = nullptr) {
  // Either prefix is four characters long, so one cut serves both: "Set_IskOranlari" gives
  // "IskOranlari" with setter true, "Get_IskOranlari" the same with setter false. A name without a
  // prefix comes back whole.
  const bool set = name.startsWith("Set_", Qt::CaseInsensitive);
  if (setter) *setter = set;
  return set || name.startsWith("Get_", Qt::CaseInsensitive) ? name.mid(4) : name;
}

QVariant FromScript(const QVariant& value) {
  // Only a date-time is converted, to the engine's own date form; other values pass unchanged.
  return value.metaType().id() == QMetaType::QDateTime ? QVariant(FromQDateTime(value.toDateTime())) : value;
}

// Wraps a record as an object with named members. The lambdas hold the shared pointer, so the
// record lives as long as they do; the wrapper itself belongs to parent.
QObject* ScriptObjectOf(std::shared_ptr<TKosulScriptObject> object, QObject* parent) {
  const auto kind_of = [object](const QString& name) {
    const bool prefixed = BaseName(name) != name;
    switch (object->KindOf(BaseName(name))) {
      case TKosulMemberKind::kValue:
      case TKosulMemberKind::kObject:
        // Only indexed members accept a prefix; Get_ or Set_ before a plain value or object names
        // nothing.
        return prefixed ? Kind::kNone : Kind::kValue;
      case TKosulMemberKind::kIndexed:
      case TKosulMemberKind::kIndexedObject:
        return Kind::kMethod;
      default:
        return Kind::kNone;
    }
  };
  // Objects that the script reaches live as long as the first ones.
  const auto child = [object, parent](const QString& name, int index) {
    // Each access makes a new wrapper under the same parent, which frees them together when it is
    // destroyed.
    return QVariant::fromValue(ScriptObjectOf(object->Object(name, index), parent));
  };
  return new TNamedMembersObject(
      {.kind = kind_of,
       .read =
           [object, child](const QString& name) {
             return object->KindOf(name) == TKosulMemberKind::kObject ? child(name, 0) : object->Get(name, 0);
           },
       .write = [object](const QString& name,
                         const QVariant& value) { object->Set(name, FromScript(value), 0); },
       .invoke = [object, child](const QString& name, const QVariantList& arguments) -> QVariant {
         bool setter = false;
         const QString base = BaseName(name, &setter);
         // An absent argument counts as index 0. Set_IskOranlari(2, 5) writes 5 at index 2, while
         // IskOranlari(2), with or without Get_, falls through to the read below.
         const int index = arguments.value(0).toInt();
         if (setter) {
           object->Set(base, FromScript(arguments.value(1)), index);
           return {};
         }
         if (object->KindOf(base) == TKosulMemberKind::kIndexedObject) return child(base, index);
         return object->Get(base, index);
       }},
      parent);
}

}  // namespace

void TKosul::KosulScriptCalistir(const TGnlKalem* line, TKosulDetay& result, std::vector<TKosulDetay>& list) {
  if (FKosulPolitikaVBCode.isEmpty()) throw KosulException(GetModulMessageText(kNoScript, kGeneralModule));
  const auto engine = GetKavrelCoreScriptObject(CreateStackGlobal());
  // Parent of the wrappers made during the run; they go when the function returns or throws.
  QObject objects;
  TKavIntXQuery database;
  engine->Set_AllowUI(true);
  engine->AddObject("KosulDetaylar",
                    ScriptObjectOf(std::make_shared<TKDetaylarCOM>(line, *this, result, list), &objects));
  engine->AddObject("SonucDetay",
                    ScriptObjectOf(std::make_shared<TKDetayCOM>(line, *this, result, false), &objects));
  engine->AddObject("KavDB", &database);
  engine->ExecuteStatement(FKosulPolitikaVBCode);
}
