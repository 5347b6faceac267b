#include "stock/pricing/older/older_price_listing.h"

#include "platform/ui/guard.h"
#include "platform/ui/messages.h"

TStokFiyatDok::TStokFiyatDok(OlderPriceListingSteps& screen) : screen_(screen) {}

TStokFiyatDok::~TStokFiyatDok() {
  Terminate();
  WaitFor();
}

bool TStokFiyatDok::Step(const std::function<void()>& step) {
  bool done = false;
  Synchronize([&] { done = Guarded(step); });
  return done;
}

void TStokFiyatDok::InternalIPSExecute() {
  bool rows = false;
  // The end step runs in every case, after an empty list, a stop and an error alike.
  if (Step([&] { rows = screen_.BeginListing(); }) && rows) {
    I = 1;  // the grid's title row
    bool more = true;
    while (more) {
      if (Terminated()) break;
      if (!Step([&] { more = screen_.FillListingRow(I); })) break;
      if (Terminated()) break;
      ++I;
      // The grid shows its first rows early, and is not resized for every row.
      if (more && (I == 10 || I % 100 == 0) && !Step([&] { screen_.GrowListing(I); })) break;
      if (!more) Step([&] { screen_.GrowListing(I); });
    }
  }
  Step([&] { screen_.EndListing(); });
}
