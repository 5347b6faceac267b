#pragma once

#include <QString>
#include <vector>

struct ComponentSerial {
  QString stock;
  QString serial;
  double quantity = 0;
  QString second_serial;
};

// The serials that went into a produced one, down to those that were not produced themselves. The stock may
// be empty.
std::vector<ComponentSerial> UretimSeriCoz(const QString& stock, const QString& serial);

// Shows them.
void UretimSeriRehberiAc(const QString& stock, const QString& serial);
