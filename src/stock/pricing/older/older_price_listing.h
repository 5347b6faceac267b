#pragma once

#include "core/session/core_thread.h"

// What the listing asks of the screen, each step on the user-interface thread.
class OlderPriceListingSteps {
 public:
  virtual ~OlderPriceListingSteps() = default;
  // Shows that it is busy and opens the list; false when the list is empty.
  virtual bool BeginListing() = 0;
  // Fills the row from the list's current record and moves on; false after the last one.
  virtual bool FillListingRow(int row) = 0;
  virtual void GrowListing(int row_count) = 0;
  virtual void EndListing() = 0;
};

// Fills the price grid in the background, so that the screen answers while thousands of cards are listed.
// The thread only paces the work: every step runs on the user-interface thread, and a stop request is seen
// between two rows.
class TStokFiyatDok : public TCoreThread {
 public:
  explicit TStokFiyatDok(OlderPriceListingSteps& screen);
  ~TStokFiyatDok() override;

 private:
  void InternalIPSExecute() override;
  // False when the step failed; the error has been shown.
  bool Step(const std::function<void()>& step);

  OlderPriceListingSteps& screen_;
  int I = 0;
};
