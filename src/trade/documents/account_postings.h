#pragma once

#include <QString>

class TGnlFat;
struct TUstBilgiler;

// What a document's current-account rows are written for.
struct AccountPosting {
  // Ties the rows to the document.
  QString reference_key;
  // The number that the descriptions name.
  QString number_text;
  // The header to post; the engine's own when null.
  const TUstBilgiler* header = nullptr;
  // Takes the header's account's place: the account of a VAT posted apart.
  QString account;
  // Also writes the document's due rows (FATUVADE).
  bool due_rows = false;
  // Of the split by project: the lines count without their VAT, and, with both set, their VAT alone.
  bool without_vat = false;
  bool vat_alone = false;
};

// Writes the rows of the document's current account through KSP_CAHAR_DBOP: one a due date, an instalment,
// a project or the document itself, and the row that closes a settled invoice. True also when there was
// nothing to write. A failing row is listed in the engine's errors and raised again.
bool CariHareketleriYaz(TGnlFat& fat, const AccountPosting& posting);
