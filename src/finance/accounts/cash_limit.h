#pragma once

#include <QString>

#include "platform/base/date_time.h"

// What a cash movement would do to its box's limits. Empty when it crosses none.
struct TKasaBakKont {
  QString UyariStr;
  QString KasaKontPol;  // the box's policy, for the caller to act on
  bool BakSonuc = false;
};

// The cash movement's directions.
inline constexpr char kCashReceipt[] = "G";
inline constexpr char kCashPayment[] = "C";

// Whether a receipt would lift the box above its upper limit, or a payment take it below its lower one,
// counting its movements up to that day and the balance carried over. Writes nothing.
TKasaBakKont KasaLimitKontrol(const QString& box, const QString& direction, TDateTime date, double amount,
                              double foreign_amount);
