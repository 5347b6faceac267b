#pragma once

#include <QChar>
#include <QString>

class TBaseARProvider;
class TGnlFat;
class TXQuery;

// What the posting hands the voucher for one side of a document.
struct VoucherInput {
  QChar direction;                       // G incoming (purchases), C outgoing (sales)
  TXQuery* accounting_detail = nullptr;  // reads the stock accounting detail codes; one of its own when null
  bool old_voucher_found = false;        // the provider found and removed an earlier voucher of the key
  QString reference_key;                 // copied into every line
  bool second_pass = false;              // the second side of a document stored twice
  bool other_branch = false;             // that side is a branch transfer's receiving branch
  TBaseARProvider* provider = nullptr;
};

// Turns the saved document into one accounting voucher: builds its lines (goods, discounts, extra costs,
// taxes, counter party) and hands them to the provider as one new record. True when it was posted or there
// was nothing to post; false, with message 1542 among the document's errors and a log record at the
// provider, when a line could not be completed or the provider refused. It changes the document only where
// the voucher must: the customer name of a "various customers" card, the VAT slots reconciled with the VAT
// total, the header's non-deductible VAT base, and the voucher's print data.
bool MuhasebeFisOlustur(TGnlFat& fat, const VoucherInput& input);
