#pragma once

#include <QStringList>

// The user's part in the next lookup window; see ExpectDialog for anything else.

// Searches for the text and takes the row with that key, or else the first that was found.
void ChooseInLookup(const QString& key);
// Ticks each of these in a multiple choice.
void TickInLookup(const QStringList& keys);
void CancelLookup();
