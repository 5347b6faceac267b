#pragma once

#include "controls/edits/screen.h"
#include "platform/data/memory_dataset.h"
#include "tests/support/screen_driver.h"

// A form with one control under test, named "X" or after its field, and an edit "Next" to leave it for.
// Amounts have two decimals in it and quantities none.
class EditTestForm : public TForm {
 public:
  ScreenDriver With(const Node& control) {
    SetContent(Column{control, Edit("Next")});
    return ScreenDriver(*this);
  }

  void WndProc(TMessage& message) override {
    if (message.Msg != kFormDecimalsMessage) return;
    if (message.WParam == kQueryFillDecimals) (*std::any_cast<TKDSVal*>(message.Data))[kdstTutar] = 2;
    message.Result = 1;
  }
};
