#pragma once

#include <QChar>
#include <QString>

#include "platform/system/library.h"

class IDataGlobal;

// The library beside the program that turns a counted quantity into gross and net: it says whether the
// quantity was the gross (B) or the net amount (any other letter) and how far the other one is from it.
inline constexpr char kGrossNetLibrary[] = "BrutNet.DLL";
inline constexpr Export<bool(const IDataGlobal&, QChar& kind, double& difference, double quantity)>
    kBrutNetHesapla{"BrutNetHesapla"};

// False when the library is missing (told to the user), lacks the export, or refuses.
bool BrutNetCagir(QChar& kind, double& difference, double quantity);

struct GrossNet {
  double gross = 0;
  double net = 0;
};
// What the answer makes of the entered quantity.
GrossNet GrossNetOf(QChar kind, double difference, double quantity);
