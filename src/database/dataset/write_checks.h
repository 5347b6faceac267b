#pragma once

#include <QString>

#include "platform/base/date_time.h"

class TDataSet;

// Why the user may not do this in the current program; empty when he may. `right` is a ProgramRight.
QString MissingRightText(int right);
// Refuses with that text, for a statement that writes without Post.
void RequireRight(int right);

// Why the user may not work with this date in the current program; empty when he may.
QString DateLockText(TDateTime date);

// Raises EDatabaseError when the row's date lies outside the user's window. The date is one field, or
// "day;month;year" fields. With `old_values` the row is taken as it was before the edit.
void CheckLockDateFields(const TDataSet& row, const QString& date_fields, bool old_values);
