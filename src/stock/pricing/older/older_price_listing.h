#pragma once

#include "core/session/core_thread.h"

// What the listing asks of the screen, each step on the user-interface thread.
class OlderPriceListingSteps {
 public:
  virtual ~OlderPriceListingSteps() = default;
  // Shows that it is busy and opens the list; false when the list is empty.
  virtual bool BeginListing() = 0;
  // Fills the rows from `row` on, each from the list's current record, until the grid's next growth at
  // `limit` or the list's end, and leaves `row` on the next one; false after the last record.
  virtual bool FillListingRows(int& row, int limit) = 0;
  virtual void GrowListing(int row_count) = 0;
  virtual void EndListing() = 0;
};

// Fills the price grid in the background, so that the screen answers while thousands of cards are listed.
// The thread only paces the work: every step runs on the user-interface thread, and a stop request is seen
// between two steps. A step fills the rows up to the grid's next growth, at row 10 and every hundredth, so
// that the screen is not handed back and forth for every row.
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
