#pragma once

#include <QHash>
#include <QString>

#include "stock/serials/serial_list.h"

class TGnlFat;
struct TGnlKalem;
struct TGnlKalemDetay;
struct TUstBilgiler;

// Deletes the side records of a cancelled foreign-trade document: with `export_file` its export file, else
// the extra costs of an import.
void IhracatDosyaKayitlariSil(const QString& number, const QString& customer, const QString& kind_letter,
                              bool export_file);

// Carries the export file of the source document over to the new one: the file header moves to the new kind,
// and each detail table's rows are copied unless the new document already has rows there. True when done.
bool IhracatDosyasiAktar(const TGnlFat& source, TUstBilgiler target);

// Links the serials of an invoice line that takes part of a waybill's line to the waybill's serial rows, and
// takes the quantity from them. `consumed` holds what other lines took already, by serial number; with
// `relink` the serial rows of the invoice line point at their waybill rows again. When the waybill is gone,
// its serial rows of that kind are emptied and those never passed on deleted.
void ParcaliFaturaSeriBagla(SerialList& serials, const QHash<QString, double>* consumed, bool relink,
                            int fallback_line_key, const TGnlKalem& line, int source_line_key = 0);

// Copies the customs and text details of a line over to another line's.
void KalemDetayKopyala(TGnlKalemDetay& target, const TGnlKalemDetay& source);
