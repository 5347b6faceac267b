#pragma once

#include <QJsonObject>
#include <QStringList>

class TDataSet;
class TXQuery;

// A query's current row as JSON, a member for each field. Dates are texts in the user's format, and a field
// without a date is left out.

// Of these fields, as far as the query has them; of all when none are named.
QJsonObject QueryFieldsToJson(const TDataSet& query, const QStringList& field_names = {});
QString QueryRecordToJsonText(const TDataSet& query);

// Writes the members into the fields of their names. Key fields, nulls and unreadable dates change nothing.
void JsonToQueryFields(TXQuery& query, const QJsonObject& json);

// On one line, with everything beyond ASCII as "\u" escapes.
QString ToAsciiJson(const QJsonObject& json);

// Objects as JSON text. The class supplies `QJsonObject ToJson() const` and `static T FromJson(QJsonObject)`.
struct TJsonUtilGenerics {
  template <typename T>
  static QString Marshal(const T& object) {
    return ToAsciiJson(object.ToJson());
  }

  // Nothing when the text is no JSON object.
  template <typename T>
  static std::optional<T> UnMarshal(const QString& text) {
    const std::optional<QJsonObject> json = Parse(text);
    return json ? std::optional<T>(T::FromJson(*json)) : std::nullopt;
  }

  static std::optional<QJsonObject> Parse(const QString& text);
};
