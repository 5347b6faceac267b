#pragma once

#include <QString>

// What kind of item an order-balancing line is.
enum TMRPSipDataType { msdtNone, msdtMamul, msdtYariMamul, msdtOtorec, msdtHammadde, msdtStokIhtiyac };

// The part of an order-balancing line that the recipe and balance engines read.
struct TMRPSipProcessData {
  QString FStokKodu;
  QString FYapKod;
  TMRPSipDataType FMRPSipDataType = msdtNone;
  int FAltRecNo = 0;
};
