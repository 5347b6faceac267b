#pragma once

#include <QString>
#include <vector>

#include "stock/serials/serial_list.h"

// One movement that processing a count writes, or would write: what was counted, what the book said, and
// the movement with its serial numbers.
struct TSayimIslemePreview {
  QString StokKodu;
  QString StokAdi;
  QString YapKod;
  int DepoKodu = 0;
  QString HucreKodu;  // empty for a stock count
  QString ProjeKodu;
  double SayimMiktari = 0;
  double MevcutBakiye = 0;
  QChar HareketTuru;  // G a receipt, C an issue
  double HareketMiktari = 0;
  SerialList SeriList;

  // "[A1,A2]"; empty without serials.
  QString SerilerEkr() const;
};

using SayimPreviewList = std::vector<TSayimIslemePreview>;
