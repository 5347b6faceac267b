/*
 * Carries a row between a dataset and JSON. On the way out the field's data type picks the JSON
 * type; on the way back members are matched by field name, and master fields are passed over. Rows
 * and marshalled objects share ToAsciiJson as their way to text.
 */
#include "controls/grids/query_json.h"

#include <QJsonDocument>
#include <algorithm>

#include "database/dataset/xquery.h"
#include "platform/base/text.h"

namespace {

// Undefined for a field that is left out.
QJsonValue JsonOf(const TField& field) {
  switch (field.DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftBytes:
      return field.AsInteger();
    case ftBoolean:
      return field.AsBoolean();
    case ftFloat:
      return field.AsFloat();
    default:
      if (!IsDateType(field.DataType())) return field.AsString();
      return field.AsDateTime() > 0 ? QJsonValue(DateTimeToStr(field.AsDateTime())) : QJsonValue::Undefined;
  }
}

bool IsMasterField(const TXQuery& query, const TField& field) {
  // The first word of a line is the name, so "ID Desc" matches the field ID.
  return std::ranges::any_of(query.MasterFields(), [&](const QString& line) {
    return SameText(line.trimmed().section(' ', 0, 0), field.FieldName());
  });
}

}  // namespace

QJsonObject QueryFieldsToJson(const TDataSet& query, const QStringList& field_names) {
  std::vector<TField*> fields = field_names.isEmpty() ? query.Fields() : std::vector<TField*>();
  for (const QString& name : field_names)
    if (TField* field = query.FindField(name)) fields.push_back(field);
  QJsonObject json;
  // Inserting an undefined value stores no member, which is how a field without a date drops out.
  for (const TField* field : fields) json.insert(field->FieldName(), JsonOf(*field));
  return json;
}

QString QueryRecordToJsonText(const TDataSet& query) { return ToAsciiJson(QueryFieldsToJson(query)); }

void JsonToQueryFields(TXQuery& query, const QJsonObject& json) {
  for (TField* field : query.Fields()) {
    const QJsonValue value = json[field->FieldName()];
    if (value.isUndefined() || value.isNull() || IsMasterField(query, *field)) continue;
    if (!IsDateType(field->DataType()))
      field->SetValue(value.toVariant());
    else if (const TDateTime date = TryStrToDateTime(value.toString()).value_or(0); date > 0)
      field->SetAsDateTime(date);
  }
}

QString ToAsciiJson(const QJsonObject& json) {
  const QByteArray utf8 = QJsonDocument(json).toJson(QJsonDocument::Compact);
  const auto beyond_ascii = [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; };
  if (std::ranges::none_of(utf8, beyond_ascii)) return QString::fromLatin1(utf8);
  const QString decoded = QString::fromUtf8(utf8);
  QString text;
  // A letter beyond ASCII grows from one character to six. The count is of UTF-8 bytes, never
  // fewer than such letters, so the room suffices: "é" has two bytes and reserves 11 for the 6
  // needed.
  text.reserve(decoded.size() + 5 * std::ranges::count_if(utf8, beyond_ascii));
  for (const QChar letter : decoded) {
    // Goes by UTF-16 units, so a character outside the basic plane becomes two escapes, its
    // surrogate pair, as JSON requires.
    if (letter.unicode() < 0x80)
      text += letter;
    else
      text += QString::asprintf("\\u%04x", letter.unicode());
  }
  return text;
}

std::optional<QJsonObject> TJsonUtilGenerics::Parse(const QString& text) {
  // Malformed text gives a null document, which is no object either.
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  return document.isObject() ? std::optional(document.object()) : std::nullopt;
}
