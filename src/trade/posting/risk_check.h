#pragma once

#include <QString>

#include "trade/engine/document_kinds.h"

class TGnlFat;

// Whether the customer's risk lets the document pass: how far the customer's exposure, with this document,
// would go past the limit kept for it, by the customer's behaviour for the kind. It may stop the document
// with a message, ask for an approval (the engine's risk approval is then set), or give the header extra due
// days. `with_total` counts the document's total; `pre_check` is the check while the document is entered,
// whose messages are shown at once; `type` is the type the document is about to take, ftBos when unchanged.
// Where the risk table cannot be read, the customer card's risk fields decide.
bool MusteriRiskKontrol(TGnlFat& fat, bool with_total, bool pre_check, const QString& customer, TFatTip type,
                        bool skip);
