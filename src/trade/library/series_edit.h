#pragma once

#include <QChar>

#include "trade/engine/document_kinds.h"

class TCustomEdit;
class TXQuery;

// When series are in use (mark 'E') and the edit holds one letter, puts the next number of that series in its
// place and selects the digits behind the letter.
void SeriHarfindenNumaraGetir(TCustomEdit& edit, QChar mark, TXQuery& query, TAltFat kind);
