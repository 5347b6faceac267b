// TKavComQuery: the properties that scripts reach by name.

#include "platform/base/string_list.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"
#include "scripting/engine/window_handles.h"
#include "scripting/query/common_query.h"

namespace {

// One row of the property table. An empty `set` marks the property as read-only, which SetProperty
// tests before it writes.
struct Property {
  const char* name;
  std::function<QVariant(TKavComQuery&)> get;
  std::function<void(TKavComQuery&, const QVariant&)> set = nullptr;
};

// `last` is an enumeration's last value.
template <typename Type>
Type FromVariant(const QVariant& value, Type last) {
  // An enumeration's number is checked against `last`, so a bad one throws before anything is
  // assigned; the other types ignore `last`. What is neither enumeration, bool nor int is
  // converted as text.
  if constexpr (std::is_enum_v<Type>)
    return CheckedEnum(VarToInt(value), last);
  else if constexpr (std::is_same_v<Type, bool>)
    return value.toBool();
  else if constexpr (std::is_same_v<Type, int>)
    return VarToInt(value);
  else
    return VarToStr(value);
}

template <typename Type>
QVariant ToVariant(const Type& value) {
  // An enumeration is turned into an int so that the script receives a plain number and not a
  // QVariant of a C++ enum type.
  if constexpr (std::is_enum_v<Type>)
    return static_cast<int>(value);
  else
    return value;
}

template <typename Owner>
Owner& OwnerIn(TKavComQuery& object) {
  // Lets one Member template serve both classes: fields of the script object are taken from it
  // directly, those of TXQuery through XQuery(), which throws once the dataset is gone.
  if constexpr (std::is_same_v<Owner, TKavComQuery>)
    return object;
  else
    return object.XQuery();
}

template <typename Getter>
Property ReadOnly(const char* name, Getter getter) {
  // std::invoke accepts a pointer to a member function as well as a lambda that takes the query,
  // and the table uses both.
  return {name, [getter](TKavComQuery& object) { return ToVariant(std::invoke(getter, object.XQuery())); }};
}

// An enumeration must be listed with its last value: the default `last` is 0, so any number above
// 0 would be refused.
template <typename Owner, typename Type>
Property Member(const char* name, Type Owner::* member, Type last = {}) {
  return {name, [member](TKavComQuery& object) { return ToVariant(OwnerIn<Owner>(object).*member); },
          [member, last](TKavComQuery& object, const QVariant& value) {
            OwnerIn<Owner>(object).*member = FromVariant(value, last);
          }};
}

template <typename Getter, typename Setter,
          typename Type = std::decay_t<std::invoke_result_t<Getter, TXQuery&>>>
Property Accessors(const char* name, Getter getter, Setter setter, Type last = {}) {
  // Starts as the read-only row and gains a setter. Without `last`, Type is the getter's result
  // stripped of reference and const, so a getter returning const QString& still converts to
  // QString.
  Property property = ReadOnly(name, getter);
  property.set = [setter, last](TKavComQuery& object, const QVariant& value) {
    std::invoke(setter, object.XQuery(), FromVariant(value, last));
  };
  return property;
}

// Scripts count the states as inactive, browse, edit, insert, which is TDataSetState's order.
const std::vector<Property>& Properties() {
  // Built on the first call and unchanged afterwards, so references that PropertyNamed returns
  // into it stay valid. A row added here is reachable from scripts without further code.
  static const std::vector<Property> properties{
      Accessors("Active", &TXQuery::Active, &TXQuery::SetActive),
      Accessors("SQLText", &TXQuery::SQL, &TXQuery::SetSQL),
      Accessors(
          "MasterFieldText", [](TXQuery& query) { return JoinLines(query.MasterFields()); },
          [](TXQuery& query, const QString& text) { query.SetMasterFields(SplitLines(text)); }),
      Accessors("DatabaseName", &TXQuery::DataBaseName, &TXQuery::SetDataBaseName),
      Accessors("DatabaseType", &TXQuery::DataBaseType, &TXQuery::SetDataBaseType, dtAS400),
      Accessors("UserName", &TXQuery::UserName, &TXQuery::SetUserName),
      Accessors("Password", &TXQuery::PassWord, &TXQuery::SetPassWord),
      Accessors("DBHostName", &TXQuery::DBHostName, &TXQuery::SetDBHostName),
      Accessors("KavrelProgram", &TXQuery::KavrelProgram, &TXQuery::SetKavrelProgram, npKavrel),
      Accessors("IPSSessionId", &TXQuery::IPSSessionId, &TXQuery::SetIPSSessionId),
      Accessors("Log", &TXQuery::Log, &TXQuery::SetLog),
      Accessors("IsItWorkplace", &TXQuery::IsItWorkPlace, &TXQuery::SetIsItWorkPlace),
      Member("TableName", &TXQuery::TableName),
      Member("AfterOpenOpr", &TXQuery::AfterOpenOpr, aoLast),
      Member("AfterInsertOpr", &TXQuery::AfterInsertOpr, aiNone),
      Member("AfterUpdateOpr", &TXQuery::AfterUpdateOpr, auInsert),
      Member("AfterDeleteOpr", &TXQuery::AfterDeleteOpr, adPrior),
      Member("DefaultDatabase", &TXQuery::DefaultDataBase),
      Member("DeleteWarning", &TXQuery::DeleteWarning),
      Member("ReportQuery", &TXQuery::ReportQuery),
      Member("RightChecking", &TXQuery::RightChecking),
      Member("FromGrid", &TXQuery::FromGrid),
      Member("ExtraFields", &TXQuery::ExtraFields),
      Member("LockDateFields", &TXQuery::LockDateFields),
      Member("SuppTableName", &TXQuery::SuppTableName),
      Member("SuppFieldCount", &TXQuery::SuppFieldCount),
      Member("KavTransac", &TXQuery::KavTransac),
      Member("PacketSize", &TXQuery::PacketSize),
      Member("CustomMdlNo", &TKavComQuery::CustomMdlNo),
      Member("CustomPrgNo", &TKavComQuery::CustomPrgNo),
      Member("CustomCaption", &TKavComQuery::CustomCaption),
      ReadOnly("Found", &TXQuery::Found),
      ReadOnly("EOF", &TXQuery::Eof),
      ReadOnly("BOF", &TXQuery::Bof),
      ReadOnly("IsEmpty", &TXQuery::IsEmpty),
      ReadOnly("IsCursonOpen", &TXQuery::Active),
      ReadOnly("FieldCount", &TXQuery::FieldCount),
      ReadOnly("RecStatus", &TXQuery::RecStatus),
      ReadOnly("State", &TXQuery::State),
      // Other objects of the program take the dataset back by this number.
      ReadOnly("IntXqAdr", [](TXQuery& query) { return WindowHandle(&query); }),
  };
  return properties;
}

// Searches in table order without regard to case, so "eof" finds "EOF". An unknown name throws,
// which lets callers use the result without a test.
const Property& PropertyNamed(const QString& name) {
  for (const Property& property : Properties())
    if (SameText(name, property.name)) return property;
  throw Exception("A query has no property " + name);
}

}  // namespace

QVariant TKavComQuery::GetProperty(const QString& name) {
  // Made before the read so that pending list edits arrive first: after a script changes a line of
  // Get_SQL(), "SQLText" already returns the changed text.
  const Call session(*this);
  return PropertyNamed(name).get(*this);
}

void TKavComQuery::SetProperty(const QString& name, const QVariant& value) {
  // Name and writability are checked before the Call is made, so a refused write does not push
  // pending list edits to the dataset.
  const Property& property = PropertyNamed(name);
  if (!property.set) throw Exception("The property " + name + " cannot be written");
  // Pending list edits are pushed first and the new value is set over them; the pull at the end
  // then refreshes the lists. Setting "SQLText" to "select 1" thus leaves that one line in the SQL
  // list, which Set_SQL depends on.
  const Call session(*this);
  property.set(*this, value);
}
