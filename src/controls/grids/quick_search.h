#pragma once

#include <QStringList>

#include "platform/data/field_type.h"

class TXQuery;

// The query's key fields, without their directions and the link to its supplementary table.
QStringList KeyFieldsOf(const TXQuery& query);

// Moves a form's query to a row of its table whose text field contains the text, or to the nearest one from
// that number or date on. Tells the user when there is none; a text that cannot be such a value does nothing.
void FindByColumn(TXQuery& query, const QString& field, TFieldType type, const QString& text,
                  const QString& condition);
