#pragma once

#include <memory>

class TBaseARProvider;
class TGnlFat;

// The provider that takes the document's voucher and card lines; none where the company keeps no accounting
// integration and the document takes no card settlement, so that nothing is asked of accounting.
std::unique_ptr<TBaseARProvider> VoucherProvider(const TGnlFat& fat);
