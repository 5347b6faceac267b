#pragma once

#include <QChar>
#include <QString>

#include "trade/engine/document_kinds.h"

class TXQuery;

// A document number holds at most this many characters; with series its first one is the series letter.
inline constexpr int kDocumentNumberLength = 15;

// The next number: the run of digits at its end raised by one, at least as wide as before, cut to 15
// characters. A number that does not end in a digit stays as it is.
QString BelgeNoArttir(const QString& number);

// The last number stored for the kind and series in the query's branch (TBLFATUNO), or a fresh one; with
// `raise` the next one. A letter counts as a series only when series are in use and it is A to Z.
QString SonFaturaNoOku(TXQuery& query, QChar series, bool series_in_use, TAltFat kind, bool raise);

// Stores the number as the last one on a connection of its own, so that it stays when the document's
// transaction is rolled back. False when it could not be stored.
bool SonFaturaNoKaydet(QChar series, bool series_in_use, TAltFat kind, const QString& number);
// The same on the given query's connection and branch.
bool SonFaturaNoYaz(TXQuery& query, QChar series, bool series_in_use, TAltFat kind, const QString& number);
