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
      // The grid shows its first rows early, and is not resized for every row.
      const int limit = I < 10 ? 10 : (I / 100 + 1) * 100;
      if (!Step([&] { more = screen_.FillListingRows(I, limit); })) break;
      if (Terminated()) break;
      if (!Step([&] { screen_.GrowListing(I); })) break;
    }
  }
  Step([&] { screen_.EndListing(); });
}
