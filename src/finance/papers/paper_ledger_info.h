#pragma once

#include <QString>

#include "platform/base/date_time.h"

class TDataSet;

// What the electronic ledger is told of one paper posting.
struct TEDefterBelgeKayit {
  QString OdemeTuru;  // the kind of payment, as "M.Çek" or "Senet Bordrosu"
  QString BelgeNo;
  TDateTime BelgeTarih = 0;
  QString BelgeTipi;  // "Çek" or "Senet"
  QString DovKurBilgisi;
};

// From the posting's key (module, direction letter) and the paper the dataset stands on; `detailed` when the
// accounting lines are one a paper.
TEDefterBelgeKayit CekSenetEDefterBelgeBilgisi(const QString& key, bool detailed, const TDataSet& paper);
