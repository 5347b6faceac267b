#pragma once

#include <QString>

#include "trade/engine/document_kinds.h"

class TGnlFat;

// How a stored document is looked for.
struct DocumentSearch {
  // The mark (Yedek) is part of the search for transfers and warehouse vouchers.
  bool Yedekkontrol = true;
  // The document is loaded for the screen: the tables are read in place of the branch's views.
  bool Ekr = false;
  // The account is read from the single-company view.
  bool CRMCariKontrol = false;
};

// Finds the stored document of the kind, number and account (any account when it is empty) and loads its
// header and extra rows into the engine; the lines are KalemleriGetir's. False when there is none: the
// engine is then a new empty document. A document whose account cannot be read stops with the silent
// abort.
bool BulVeGetir(TGnlFat& fat, TAltFat kind, const QString& number, const QString& account,
                const DocumentSearch& how = {});

// An extra-cost text of a foreign-trade document stored before "fYeni" existed, with that member false.
QString WithOldExtraCostMark(const QString& json);
