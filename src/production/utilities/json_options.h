#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <cstddef>

#include "platform/base/date_time.h"

// The JSON form of the planning engines' options objects: each member under its own name, dates in ISO 8601
// UTC, enumerations by their value's name; a member that the text lacks keeps its value.

template <typename Class, typename T>
struct JsonMember {
  const char* name;
  T Class::* field;
};

QString JsonDateText(TDateTime value);
TDateTime JsonDateOf(const QJsonValue& value);
// The object of a JSON text; refuses a text that is no JSON object.
QJsonObject JsonObjectOf(const QString& text);
QString JsonText(const QJsonObject& json);

// The position of the name among the enumeration's names, or the fallback.
template <size_t N>
int JsonEnumIndex(const char* const (&names)[N], const QString& name, int fallback) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return int(i);
  return fallback;
}

inline void JsonTake(const QJsonValue& value, bool& field) { field = value.toBool(); }
inline void JsonTake(const QJsonValue& value, QString& field) { field = value.toString(); }
inline void JsonTake(const QJsonValue& value, int& field) { field = value.toInt(); }

template <typename Class, typename T, size_t N>
void WriteJsonMembers(QJsonObject& json, const Class& object, const JsonMember<Class, T> (&members)[N]) {
  for (const auto& [name, field] : members) json[name] = object.*field;
}

template <typename Class, typename T, size_t N>
void ReadJsonMembers(const QJsonObject& json, Class& object, const JsonMember<Class, T> (&members)[N]) {
  for (const auto& [name, field] : members)
    if (json.contains(name)) JsonTake(json[name], object.*field);
}

template <typename Class, size_t N>
void WriteJsonDates(QJsonObject& json, const Class& object,
                    const JsonMember<Class, TDateTime> (&members)[N]) {
  for (const auto& [name, field] : members) json[name] = JsonDateText(object.*field);
}

template <typename Class, size_t N>
void ReadJsonDates(const QJsonObject& json, Class& object, const JsonMember<Class, TDateTime> (&members)[N]) {
  for (const auto& [name, field] : members)
    if (json.contains(name)) object.*field = JsonDateOf(json[name]);
}
