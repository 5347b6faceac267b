#pragma once

#include <QAnyStringView>
#include <QString>
#include <QVariant>

class TField;
class TXQuery;

// Writes a value into a column of the query's current row only when it differs from what is there, so that
// an unchanged line leaves its row unchanged. A blank text is not written into an empty one-character
// column, which stays NULL.
void ParametreDegerAta(TXQuery& query, QAnyStringView column, const QVariant& value);
// The same, for a field already found.
void ParametreDegerAta(TField& field, const QVariant& value);
