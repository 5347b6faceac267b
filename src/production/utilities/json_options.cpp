/*
 * Turns dates and JSON objects into text and back, with dates written in UTC and read into local
 * time.
 */
#include "production/utilities/json_options.h"

#include <QDateTime>
#include <QJsonDocument>

#include "platform/base/exception.h"

QString JsonDateText(TDateTime value) { return ToQDateTime(value).toUTC().toString(Qt::ISODateWithMs); }

TDateTime JsonDateOf(const QJsonValue& value) {
  return FromQDateTime(QDateTime::fromString(value.toString(), Qt::ISODateWithMs).toLocalTime());
}

// Malformed text fails here too, since a failed parse leaves a null document, which is no object.
QJsonObject JsonObjectOf(const QString& text) {
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  if (!document.isObject()) throw Exception("The input value is not a valid Object");
  return document.object();
}

QString JsonText(const QJsonObject& json) {
  return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}
