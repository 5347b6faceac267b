#pragma once

#include <QString>
#include <memory>

class TBaseARProvider;
class TGnlFat;
class TXQuery;

// What the posting hands the voucher builder for one side of a document.
struct VoucherRequest {
  QChar direction;  // G incoming, C outgoing
  TXQuery* accounting_detail = nullptr;
  bool old_voucher_found = false;
  QString reference_key;
  bool second_pass = false;
  bool other_branch = false;
  TBaseARProvider* provider = nullptr;
};

// Builds the document's accounting voucher and hands it to the provider. True when it was posted or there was
// nothing to post: without accounting integration, for a side whose invoices are not integrated, for
// requests and offers and for free-of-charge invoices.
bool MuhasebeFisiOlustur(TGnlFat& fat, const VoucherRequest& request);

// The provider that takes the document's voucher and card lines; none where the company keeps no accounting
// integration and the document takes no card settlement, so that nothing is asked of accounting.
std::unique_ptr<TBaseARProvider> VoucherProvider(const TGnlFat& fat);
