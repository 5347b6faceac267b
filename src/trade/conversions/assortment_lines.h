#pragma once

#include <QString>

#include "trade/engine/document_kinds.h"

class TGnlFat;
struct TGnlKalem;

// Lines that stand for several stock lines.

// Turns an assortment line into one line per variant of the assortment's values (one value only, unless
// `AozdegerKod` is empty), quantities times the sets; the first variant takes the given line. A price below
// 0 is looked up per variant. Raises when the stock has no such assortment.
void AsortiKalemIsle(TGnlFat& fat, TGnlKalem* fklm, const QString& AsortiKod, const QString& AozdegerKod,
                     int SetMiktar, double Fiyat);
// Adds (or, for a stored parcel, updates) one line per component row of the parcel line's stock, with
// quantities, prices, discounts, VAT, order links and conditions derived from the parcel, each tied to it by
// Koli_Inc. A missing component stops it with the silent abort, and the lines it added go again.
void KarmaKoliIsle(TGnlFat& fat, TGnlKalem& KKKlm, bool YeniKayitMi, TAltFat SipAltFat);
// Removes the lines of the assortment group of the line at the index.
void AsortiKalemSil(TGnlFat& fat, int Index);
// Removes the parcel line at the index with its component lines.
void KarmaKoliSil(TGnlFat& fat, int Index);
