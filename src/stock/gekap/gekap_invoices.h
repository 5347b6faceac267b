#pragma once

#include <QString>

#include "controls/lookups/lookup_request.h"
#include "stock/gekap/gekap_items.h"

// The letters of STHAR_FTIRSIP and FATUIRS.FTIRSIP.
inline constexpr char kSalesInvoice = '1';
inline constexpr char kPurchaseInvoice = '2';
// FATUIRS.TIPI of an import.
inline constexpr char kImportInvoice = '6';

// A sale's document stands on a sales invoice, the others on a purchase invoice: an import's on an import, a
// purchase's on any other.
QString InvoiceKind(TBelgeTip type);
// That condition on FATUIRS.TIPI.
QString InvoiceTypeCondition(TBelgeTip type);
// The invoices of the session's branch that a document of the type can stand on.
LookupRequest InvoiceLookup(TBelgeTip type);
