#pragma once

#include "trade/engine/document_kinds.h"

class TFaturaDocNumber;
class TGnlFat;

// What the removals of a cancel are asked with.
struct CancelRun {
  TGnlFat& fat;
  TFaturaDocNumber* DN;
  bool form;         // refusals are shown, and the user may be asked
  bool transaction;  // the cancel's own transaction, which a failure rolls back
  TFaturaIptal kind;
};

// What a cancel removes after the header, in its three stages. The first two raise on failure; the third
// lists its failures and raises too, except in bulk-delete mode, where the failures that stop the whole bulk
// answer false with the transaction left open.
void FreeShipmentLines(const CancelRun& run);
void GiveBackKeptWaybills(const CancelRun& run);
bool RemoveDependentRecords(const CancelRun& run);
