#pragma once

#include <QAnyStringView>
#include <QString>
#include <QVariant>

#include "platform/base/date_time.h"

class TField;
class TXQuery;

// Writes a value into a column of the query's current row only when it differs from what is there, so that
// an unchanged line leaves its row unchanged. A blank text is not written into an empty one-character
// column, which stays NULL.
void ParametreDegerAta(TXQuery& query, QAnyStringView column, const QVariant& value);
// The same, for a field already found.
void ParametreDegerAta(TField& field, const QVariant& value);
// The same for the kinds that the lines write most, compared with the field's value without a variant made
// of them first.
void ParametreDegerAta(TField& field, const QString& text);
void ParametreDegerAta(TField& field, double number);
void ParametreDegerAta(TField& field, int number);

// A date, told apart from a number.
struct DateValue {
  TDateTime value;
};
// The same for a date, as its variant (VarFromDateTime) would be written: a date field compares it where it
// is held and takes it without the general conversion.
void ParametreDegerAta(TField& field, DateValue date);
