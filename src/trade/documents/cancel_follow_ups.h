#pragma once

#include <QString>

class TGnlFat;
class TXQuery;

// What a cancelled document leaves behind elsewhere. Each raises on a database error, after listing it in
// the engine's errors.

// Frees the shipment-plan lines that the document's lines came from, of the shipments that its ninth extra
// description names: one number, or a list of quoted numbers separated by commas.
void SevkiyatIrsFlagSifirla(TGnlFat& fat, TXQuery& query);
// Gives back, as sales waybills, the waybills that were merged into the export waybill in the engine.
void BirlesikIrsaliyeleriGeriAl(TGnlFat& fat, TXQuery& query);
// Keeps a cancelled invoice or waybill in the deleted-records log, the text as UTF-16; other kinds keep
// nothing.
void SilinenKayitYaz(TGnlFat& fat, const QString& record);
