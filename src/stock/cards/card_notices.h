#pragma once

class TDataSet;

// The values are the kinds of process that users subscribe to.
enum class CardEvent { kAdded = 56, kChanged = 57, kDeleted = 58 };

// Tells the subscribers, each by the channels that are set up for them. Call it after the commit.
void AnnounceCard(CardEvent event, const TDataSet& card);
