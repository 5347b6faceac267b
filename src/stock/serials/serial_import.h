#pragma once

#include <QVariantList>
#include <functional>

#include "forms/base_form.h"

class SerialEntry;

// Lets the user pick a workbook and opens the import wizard on it beside the entry's window, which takes the
// rows by its ImportData.
void ImportSerials(TBasisKavForm& owner, const SerialEntry& entry);

// The body of the entry window's ImportData. While the owner's import flag stays set, each row that may be
// imported is marked as importing, handed to `enter` with its values in the order of the grid's columns
// (serial, second, third and fourth serial, quantity, second quantity, descriptions 1 to 4, expiry, barcode;
// quantities rounded to the entry's decimals, an empty expiry as an empty value), and marked as imported. An
// EDataImportException from `enter` fails its row and ends the import. The flag is cleared at the end.
void ImportSerialRows(TBasisKavForm& owner, const SerialEntry& entry, ImportRows& rows,
                      const ImportProgress& progress, const std::function<void(const QVariantList&)>& enter);
