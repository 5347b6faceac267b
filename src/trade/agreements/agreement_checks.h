#pragma once

#include <QString>

#include "platform/base/date_time.h"
#include "trade/engine/document_kinds.h"

class TGnlFat;
struct PARAM;

// Which tables the agreement balance reads: the branch's views, or the tables of every branch.
enum class AgreementTables { kBranch = 0, kAll = 1 };

// What is left of a sales agreement after its deliveries in the direction (C out, G in), its open orders
// when asked, and its returns; negative when it is exceeded. The waybills that `document` converts do not
// count as delivered. A date on or before 1 January 1900 is no limit. Database errors reach the caller.
double BaglantiTeslimTutariVer(QChar direction, int agreement, const TGnlFat* document, bool subtract_orders,
                               AgreementTables tables, TDateTime date);

// Whether the document has no line relations left; with `only_updated`, none marked as updated. A relation
// that cannot be counted is reported, not taken for none.
bool FatKalemIliskisiYokMu(const TGnlFat& document, bool only_updated);

// The group of a document kind: "1" orders, "2" waybills, "3" invoices, "4" requests and offers. A kind of
// no group leaves the text as it is.
void KalemYeriKodu(TAltFat kind, QString& code);

// Whether group conditions apply to the kind under the parameter KOSGRUPUYGULAMAYERI.
bool KosulGrupUygulanirMi(TAltFat kind, const PARAM& parameters);
