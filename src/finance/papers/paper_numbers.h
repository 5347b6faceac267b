#pragma once

#include <QString>

// The next paper, entry-bordro and exit-bordro numbers of a kind, as its number table holds them.
struct PaperNumbers {
  QString paper;
  QString entry_bordro;
  QString exit_bordro;
};

// Shows that the kind has no number series and cancels silently when its table is empty.
PaperNumbers CekSenNoBilgiOku(int kind);
// The kind's series letter; the same refusal.
QString CekSenSeriOku(int kind);
// Reads the kind's number table under lock; a number is drawn only after this, inside the same transaction.
void CekSenNoKilitle(int kind);
// The current paper or entry-bordro number, the next one being stored; the same refusal for a table without
// a series or a number.
QString CekSenSiraNoAl(int kind);
QString CekSenAlbNoAl(int kind);
// The number after the given one in the series.
QString NextPaperNumber(const QString& series, const QString& current);
