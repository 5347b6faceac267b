#pragma once

#include <QString>

class TGnlFat;

// Writes the cash-box row of a settled document: money in for a sale, out for a purchase. A negative
// amount corrects the document: its earlier rows are voided and a voided counter row, dated as the stored
// header, is added. True also when there was nothing to write; false when the box does not exist. A limit
// that the box's policy guards raises the warning; a row that cannot be written is listed and raised.
bool KasaHareketiYaz(TGnlFat& fat, const QString& box, const QString& voucher_number, double amount,
                     bool skip_limit_check = false);
