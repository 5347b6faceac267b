#pragma once

#include <QStringList>

struct TGridKayit;

#include <optional>

#include "forms/links/link_action.h"

// The program that shows the document which wrote a movement, and what it is told; none when no program does.
struct SourceDocument {
  TKavLinkAction action;
  QStringList values;
};
std::optional<SourceDocument> SourceDocumentOf(const TGridKayit& row);

// Opens that document.
void BelgeDetayAc(const TGridKayit& row);

// Lists the counterparts that a movement was matched with and returns the keys of those that the user chose.
QStringList ChooseClosedCounterparts(const TGridKayit& row, bool currency_account);
