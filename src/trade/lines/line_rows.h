#pragma once

#include <QStringList>

#include "trade/engine/document_line.h"

class TXQuery;
struct PARAM;

// A document line is stored in up to four rows: its movement row in the line table of its kind, its notes
// (SSATIRAC), its details (KALEMDETAY) and, for orders, its user-defined fields. These read a query's current
// row into a line and write a line into a query's current row; opening, inserting and posting are the
// caller's.

// `temizle` starts from an empty line. A mixed-parcel line is read by the KoliStok that it holds already.
void StHarKalemGetir(TXQuery& query, TGnlKalem& line, bool temizle);
void StHarKalemOku(TXQuery& query, const TGnlKalem& line, const PARAM& prm);

void SatirAcOku(TXQuery& query, TGnlKalemSatirAck& notes, bool temizle = true);
void SatirAcParametreAta(TXQuery& query, const TGnlKalem& line);

// With `diib_oku` the further inward-processing certificate numbers are read too.
void KalemDetayOku(TXQuery& query, TGnlKalemDetay& detail, bool temizle, bool diib_oku);
// The further certificate numbers of the line that the detail names, when asked and kept.
void KalemDetayDiibNoOku(TGnlKalemDetay& detail, bool diib_oku);
// Opens the line's detail row on the query and reads it.
void KalemDetayGetir(TXQuery& query, TGnlKalemDetay& detail, const TGnlKalem& line);
void KalemDetayParametreAta(TXQuery& query, const TGnlKalem& line);

// The named columns of the current row as the line's user-defined fields, when there is more than one name.
void KulTanimSahaOku(TXQuery& query, TGnlKalem& line, const QStringList& names);

// The first discount as stored, and back: a rate or an amount, told apart by its size.
struct StoredDiscount {
  double value = 0;
  TIskTipi kind = itOran;
};
StoredDiscount ReadStoredDiscount(double stored, int company_year);
double StoredDiscountValue(double value, TIskTipi kind, int company_year);
