#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "finance/cards/card_object.h"

class TGnlFat;

// A refund of a purchase return's line to a company card: the line (from 1), its stock, the refund invoice
// and the card object that carries the refund's items. One card object serves every entry.
struct TIadeKrediKart {
  int SiraNo = 0;
  QString StokKodu;
  QString IadeFatNo;
  int Adet = 1;
  std::shared_ptr<TKKObject> KKObject;
};

// The company-card refunds matched with the document's lines; `input` is the engine's card input record.
std::vector<TIadeKrediKart> IadeKrediKartListesi(TGnlFat& engine, const TKrediObjInputRec& input);
