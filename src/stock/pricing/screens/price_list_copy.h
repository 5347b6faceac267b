#pragma once

#include <array>

#include "platform/base/date_time.h"
#include "stock/pricing/screens/quick_change.h"

// The quick change of a price list: the rows of an older list (side, group, start) copied into a new one with
// their prices computed by the change entries; the stocks already in the new list have their rows changed
// instead. Delete-first removes the new list's rows at its date before.
struct PriceListCopyRequest {
  QChar old_side = u'A';
  QString old_group;
  TDateTime old_start = 0;
  bool current = false;  // the row of each stock that holds on the old date
  QChar new_side = u'A';
  QString new_group;
  TDateTime new_start = 0, new_end = 0;  // end 0: none
  bool delete_first = false;
  std::array<QString, 6> mask;  // group code, codes 1 to 5
};

// A quick change over TBLSTOKFIAT with the four prices as change fields and STOKANA as restriction fields.
QuickChange PriceListQuickChange();
// Whether a start or end date of the copy is a date.
bool ValidCopyDate(TDateTime date);
// Runs the copy in one transaction; raises without changing anything when a date is not valid. False, with
// nothing done, when no change entry sets a price.
bool HizliFiyatListesiDegistir(const QuickChange& change, const PriceListCopyRequest& request);
