#pragma once

#include <QString>
#include <optional>

class TDataSet;

// What a stock card must be to be stored or deleted. A card is a row of STSABIT with its row of STSABITEK.

// Where a card is wrong. Without a message the screen only goes to the field.
struct CardFault {
  QString field;
  int message = 0;
  QString value;  // for the message's placeholder
};

void ApplyNewCardDefaults(TDataSet& card);
// Takes over all of another card but what identifies it or belongs to its own history.
void CopyCardValues(TDataSet& card, const TDataSet& source);

// Products and semi-finished goods have a cost group.
bool TakesCostGroup(const TDataSet& card);
QString WithoutLineBreaks(const QString& name);

// Drops what does not apply to this card, and fills the columns that no user enters.
void CompleteCard(TDataSet& card);
// The first thing that keeps the card from being stored: of its own fields up to the accounting code, or from
// the barcodes on, between which the business unit and branch are checked.
enum class CardChecks { kUpToAccountingCode, kFromBarcodes };
std::optional<CardFault> FindCardFault(const TDataSet& card, CardChecks checks);

// A card is changed today, so today must lie in the user's date window.
void CheckTodayIsOpen();
// Refuses a stock that recipes use or that has moved.
void CheckCardCanBeDeleted(const QString& code);

// A value for S_YEDEK3, by which other programs notice that a card has changed.
QString NewChangeStamp();
