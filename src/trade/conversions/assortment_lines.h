#pragma once

#include <QString>

#include "trade/engine/document_kinds.h"

class TGnlFat;
class TXQuery;
struct TGnlKalem;

// What a line-entry screen lends the parcel expansion: flags that tell its own handlers to keep out while the
// engine fills the lines and holds the transaction, its work records (the line being filled and its values
// before), the pointer to the line being filled, and its line dataset.
struct TKarmaKoliEkran {
  bool& FKalemEditeGirme;
  bool& FTranBaslatma;
  TGnlKalem& FGnlKalem;
  TGnlKalem& FEskiKalem;
  TGnlKalem*& FAktifKalem;
  TXQuery* EkrQ = nullptr;
};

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
// The same through a screen's line dataset: each component is written into a row of it, new or located by
// its key, and handed to the screen by the line list's edit-enter event, or without one to the list; a
// stored document's lines are written in one transaction on the dataset's connection. A document in memory
// uses a dataset of its own.
void KarmaKoliIsle(TGnlFat& fat, TGnlKalem& KKKlm, bool YeniKayitMi, TAltFat SipAltFat,
                   TKarmaKoliEkran screen);
// Removes the lines of the assortment group of the line at the index.
void AsortiKalemSil(TGnlFat& fat, int Index);
// Removes the parcel line at the index with its component lines.
void KarmaKoliSil(TGnlFat& fat, int Index);
