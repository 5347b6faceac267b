#pragma once

#include <QStringList>

struct TGridKayit;
class CurrencyNames;

#include <optional>
#include <vector>

#include "forms/links/link_action.h"

// The program that shows the document which wrote a movement, and what it is told; none when no program does.
struct SourceDocument {
  TKavLinkAction action;
  QStringList values;
};
std::optional<SourceDocument> SourceDocumentOf(const TGridKayit& row);

// Opens that document.
void BelgeDetayAc(const TGridKayit& row);

// The counterparts that a movement was matched with, a row of texts each in the order of the list's columns:
// kinds by their names, currencies as the form shows them.
std::vector<QStringList> ClosedCounterparts(const TGridKayit& row, bool currency_account,
                                            const CurrencyNames& currencies);

// Lists those counterparts and returns the keys of those that the user chose.
QStringList ChooseClosedCounterparts(const TGridKayit& row, bool currency_account,
                                     const CurrencyNames& currencies);
