#pragma once

#include <functional>
#include <memory>

#include "finance/accounting/provider.h"

// The posting settings of the session's integration: control accounts, rounding accounts, the firm's
// currency, branch accounting. Without `for_voucher` the voucher settings (user, head office) stay empty.
PackAccountData EntegrasyonAyarKaydiOlustur(bool for_voucher = false);

// Makes the provider of a posting, from the settings and the four flags of TBaseARProvider.
using TProviderMaker = std::function<std::unique_ptr<TBaseARProvider>(
    const PackAccountData& settings, bool in_transaction, bool exact_search_for_key, bool with_log,
    bool from_table)>;

// Who makes the providers: start-up names the one that chooses between the company's providers, and tests
// name one of their own. Without one a posting stops, saying that this version cannot post.
void SetProviderMaker(TProviderMaker maker);

// The document modules' way to a provider, for the session's database. They pass InTransaction, exact key
// search and logging on, and the view rather than the table.
struct TTicariProviderFactory {
  static std::unique_ptr<TBaseARProvider> createARProvider(bool in_transaction, bool exact_search_for_key,
                                                           bool with_log, bool from_table);
};
