#pragma once

#include <QString>

struct PARAM;
struct TUstBilgiler;

// The stock balance that a document's line shows and checks: of the stock, variant, warehouse and branch,
// up to the document's date when the balance is historic by the caller's wish or by the document
// parameters. `in_transaction` locks it for the rest of the caller's transaction.
double KalemBakiye(const TUstBilgiler& ust, const PARAM& prm, bool in_transaction, const QString& stock,
                   int branch, int warehouse, const QString& variant, bool allocated, bool historic);
