#pragma once

#include "tests/walk/desktop.h"

// Stock movements (18), by keys.
class MovementsDesktop : public Desktop {
 protected:
  // Opens 18 on the stock; the form stands on a new row, at its date.
  void OpenMovements(const QString& stock) {
    Open("18");
    Type(stock);
    Key("Return");
    Settle();
  }

  // From the date: the voucher number and the kind, whose currency the demo asks for.
  void StartRow(const QString& voucher) {
    Key("Tab");
    Type(voucher);
    Key("Tab Tab");
    ASSERT_TRUE(WaitForWindow("Döviz Bilgileri")) << ActiveTitle().toStdString();
    Key("Return");
    ASSERT_TRUE(WaitForWindow(" – Kavrel Stok", true));
    Settle();
  }
};
