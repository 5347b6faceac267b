#pragma once

#include "trade/engine/document_kinds.h"

class TFaturaDocNumber;
class TGnlFat;

// Cancels the stored document in the engine: refuses while later documents, cards, e-documents, locks or
// rights forbid it, asks the user when `FormGoster`, keeps the document in the deleted-records log where the
// program allows restoring, and removes it with everything it wrote or changed. With `Transaction` that is
// one transaction of its own, committed only when all went through and else rolled back; without it the
// caller's, which the caller must roll back on false. `KontrolYap` runs the lock and state checks. True only
// when the document is gone.
bool Iptal(TGnlFat& fat, TFaturaDocNumber* DN, bool KontrolYap, bool FormGoster, bool Transaction,
           TFaturaIptal IptalTip);
