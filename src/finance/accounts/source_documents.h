#pragma once

#include <QStringList>

struct TGridKayit;

// Opens the document that wrote a current-account movement, when one of the suite's programs shows it.
void BelgeDetayAc(const TGridKayit& row);

// Lists the counterparts that a movement was matched with and returns the keys of those that the user chose.
QStringList ChooseClosedCounterparts(const TGridKayit& row, bool currency_account);
