#pragma once

#include <QString>

// Whether the company logs the printing of reports.
bool IsPrintLogOn();

// Adds a row to the print log; an empty error means success. Reports pass -1 for the design.
void BasimLogYaz(const QString& key, const QString& printer, const QString& error, int design_type,
                 int design_number, int pages, int copies);

// The value, trimmed and in capitals, as the element of that number (0 to 13) in a log key.
QString XmlElemanYaz(int element, const QString& value);
