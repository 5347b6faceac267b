/*
 * Builds the SQL conditions that tie a document type to its invoices, and the invoice lookup that
 * joins them with the session's branch condition.
 */
#include "stock/gekap/gekap_invoices.h"

#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "stock/gekap/gekap_messages.h"

QString InvoiceKind(TBelgeTip type) {
  return QString(QLatin1Char(type == btSatis ? kSalesInvoice : kPurchaseInvoice));
}

// In SQL a NULL TIPI is neither equal nor unequal to a value, so without the IS NULL test those
// invoices would drop out. The parentheses keep the OR together when the lookup adds further
// conditions with and.
QString InvoiceTypeCondition(TBelgeTip type) {
  const QString import{QLatin1Char(kImportInvoice)};
  return type == btIthalat ? FormatSQL("TIPI = $0", import)
                           : FormatSQL("(TIPI IS NULL OR TIPI <> $0)", import);
}

LookupRequest InvoiceLookup(TBelgeTip type) {
  return {"FATREHBER",
          {{"FATIRS_NO", {gekap_msg::kInvoiceModule, gekap_msg::kInvoiceNumber}},
           {"CARI_KODU", {gekap_msg::kInvoiceModule, 943}},
           {"Cari_Isim", {gekap_msg::kInvoiceModule, gekap_msg::kAccountName}},
           {"TARIH", {gekap_msg::kInvoiceModule, gekap_msg::kInvoiceDate}},
           {"ACIKLAMA", {gekap_msg::kInvoiceModule, gekap_msg::kInvoiceDescription}},
           {"GIB_FATIRS_NO", gekap_msg::kOfficialNumber}},
          {gekap_msg::kInvoiceModule, gekap_msg::kInvoiceLookup},
          FormatSQL(" FTIRSIP = $0", InvoiceKind(type)) + " and " + InvoiceTypeCondition(type) + " and " +
              Session().WhereXValue()};
}
