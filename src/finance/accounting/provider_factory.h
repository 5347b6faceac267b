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

// Tests name a maker of their own; without one the factory below chooses.
void SetProviderMaker(TProviderMaker maker);

// The four flags of a provider, by name.
struct ProviderOptions {
  bool in_transaction = true;
  bool exact_search_for_key = true;
  bool with_log = true;
  bool from_table = false;
};

// Which provider the company's switches and the user's letter choose: without integration the staging one;
// otherwise the online switch sets the default and the user's transfer letter reverses it ("H" refuses the
// online default, "E" asks for it where staging is the default).
enum class TProviderChoice { kLegacy, kOffline, kOnline };
TProviderChoice ChooseProvider();

struct TARProviderFactory {
  static std::unique_ptr<TBaseARProvider> createARProvider(const PackAccountData& settings,
                                                           const ProviderOptions& options,
                                                           std::unique_ptr<Connect_Rec> connect = {});
};

// The document modules' way to a provider, for the session's database. They pass InTransaction, exact key
// search and logging on, and the view rather than the table.
struct TTicariProviderFactory {
  static std::unique_ptr<TBaseARProvider> createARProvider(bool in_transaction, bool exact_search_for_key,
                                                           bool with_log, bool from_table);
};
