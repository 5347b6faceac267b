#pragma once

#include <QString>

#include "platform/base/date_time.h"
#include "stock/serials/serial_list.h"

// Lets the user list the serials of one count line: typed, numbered from a prefix, picked from the lookup or
// generated as a range. A line quantity of 0 takes the serials' total.
void SaySeriGirisFormuAcKisa(const QString& stock, const QString& variant, double& quantity, QChar direction,
                             TDateTime date, int line_key, int warehouse, SerialList& serials,
                             const QString& first_serial = {});
