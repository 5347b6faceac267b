/*
 * Names the message numbers that the GEKAP code uses for captions, lookup columns and the texts of
 * enumeration values. A number identifies a text only together with its module: kDate and
 * kMovementDate are both 588 but belong to different modules.
 */
#pragma once

// The texts of the GEKAP programs, of the stock module unless a module is named.
namespace gekap_msg {
constexpr int kStockCode = 506;
constexpr int kStockName = 507;
constexpr int kQuantity = 599;
constexpr int kUnit = 757;
constexpr int kLineNumber = 963;
constexpr int kStockLookup = 498;
constexpr int kWarehouse = 556;
constexpr int kDocumentType = 1128;
constexpr int kDocumentNumber = 640;
constexpr int kAccount = 641;
constexpr int kDate = 588;
constexpr int kAllTypes = 647;
constexpr int kCode = 3260;
constexpr int kGroup = 3261;
constexpr int kMatchingPage = 3262;
constexpr int kDepositCode = 3263;
constexpr int kReportingUnit = 3264;
constexpr int kDefinitionLookup = 3265;
constexpr int kMatchedElsewhere = 3267;
constexpr int kImport = 3270;
constexpr int kPurchase = 3271;
constexpr int kSale = 3272;
constexpr int kGoodsFee = 3273;
constexpr int kPackagingFee = 3274;
constexpr int kDeleteDocument = 3276;
constexpr int kUnitFee = 3279;
constexpr int kState = 3280;
constexpr int kLegalBasis = 3281;
constexpr int kLineType = 3282;
constexpr int kInvoiceLine = 3283;
constexpr int kExtraLine = 3284;
constexpr int kLineKey = 3285;
// GekapDurumMessage maps the states to these three. They are message numbers, not the stored
// values: gdBey is stored as 0 and shown with 3286.
constexpr int kExempt = 3286;
constexpr int kCharged = 3287;
constexpr int kNotSubject = 3288;
constexpr int kLinesPage = 3289;
constexpr int kPackagingPage = 3290;
constexpr int kCurrency = 3291;
// The invoice lookup passes this one without a module, unlike the columns beside it.
constexpr int kOfficialNumber = 3739;
// Of module 1, the invoices.
constexpr int kInvoiceModule = 1;
// Pass these together with kInvoiceModule, as InvoiceLookup does; alone they would select a stock
// module text.
constexpr int kInvoiceNumber = 1047;
constexpr int kInvoiceDate = 503;
constexpr int kInvoiceDescription = 731;
constexpr int kAccountName = 1122;
constexpr int kInvoiceLookup = 4174;
constexpr int kMovementDate = 588;
constexpr int kFormattingReport = 816;
// Of the texts common to all modules.
constexpr int kDeleteRecord = -1398;
}  // namespace gekap_msg
