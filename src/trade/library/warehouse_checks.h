#pragma once

#include <QString>

#include "trade/engine/document_kinds.h"

struct TGnlKalem;

// Whether serial numbers are not checked in the warehouse: with `skip`, for an unknown warehouse, and for one
// that is not marked for serials. (The other warehouse tests are DepoSeriFaturadaMi, DepoLokasyonTakipListesi
// and DepoEksiBakiyeBilgisi of stock/balance.)
bool DepoSeriTakibiVarmi(int warehouse, bool skip);
// Whether the warehouse allows a negative balance; true where stock is not kept by warehouse.
bool DepoEksiBakiyeIzinli(int warehouse, int branch);
// The warehouse's name, or empty.
QString TekDegerSorgula(int warehouse);
// Whether the document must carry its serial numbers itself, rather than the quality control.
bool KKSeriParametreKontrol(TAltFat kind, TFatTip type);
// Whether a received line may be accepted: quality control does not apply to it, or it has passed.
bool KaliteKontrolOnayKontrol(const TGnlKalem& line, TFatTip type, bool look_up_key);
