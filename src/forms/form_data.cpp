/*
 * Upper-cases each name with AsciiUpper on writing and on reading alike, so the keys that ToJson
 * hands out are in capitals.
 */
#include "forms/form_data.h"

#include "platform/base/exception.h"
#include "platform/base/text.h"

QVariant TKavFormData::GetData(const QString& name) const {
  const auto found = values_.constFind(AsciiUpper(name));
  if (found == values_.constEnd()) throw Exception(name + " value is not in form data list");
  return *found;
}

void TKavFormData::SetData(const QString& name, const QVariant& value) { values_[AsciiUpper(name)] = value; }
