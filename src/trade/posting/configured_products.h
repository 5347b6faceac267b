#pragma once

#include "trade/engine/document_kinds.h"

// Whether configured products are in use for the documents of a kind: sales orders, sales requests and sales
// offers, each by its own switch of the configuration parameters.
bool BelgedeKonfigurasyonVarmi(TAltFat kind);
