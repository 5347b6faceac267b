#pragma once

#include <QString>

class TFaturaDocNumber;
class TGnlFat;

// Moves the stored document in the engine to a new number, a new customer, or both: the header and every row
// under its key, the lines' customer columns and agreement numbers, and, for `Islemtipi` 0, its kept
// waybills, order references, work orders and planning rows; `Islemtipi` 0 and 1 also move its document
// links, and 1 checks the new customer's risk. The document is posted again under the new key. The engine
// keeps the old header. False only when `StartTransac` finds no transaction; every other failure raises,
// after the engine's header is put back and the transaction of its own rolled back.
bool KodNumaraDegistir(TGnlFat& fat, TFaturaDocNumber* DN, int Islemtipi, const QString& FatNo,
                       const QString& Carikod, const QString& BagliCariKod, bool BagliCarikodDegissin,
                       bool TeslimCariDegismesin, bool EkalanDegissin, bool StartTransac);
