#pragma once

#include <QString>

// Tells the users of a price-list event (process kinds 62 added, 63 changed, 64 deleted) by notice, SMS and
// mail. Empty values are left out.
struct PriceListNotice {
  int event = 0;  // 0 added, 1 changed, 2 deleted
  QString code, description, start, end, side, group;
  int mail_title = 2928;
};

void SendPriceListNotice(const PriceListNotice& notice);
