#pragma once

#include <QString>

#include "platform/base/date_time.h"

// What the pages of the price list screen (price_list_form*.cpp) share.
namespace price_list_form {

// The footer of a check column counts its rows.
QString CountFooter();

// A field left with a value that its table does not hold keeps the focus, and says nothing.
void RequireRow(const QString& sql, const QString& value);

// The date that the grids show for an empty one: the lists keep an open end date as it.
constexpr TDateTime kGridEmptyDate = 2.0;

}  // namespace price_list_form
