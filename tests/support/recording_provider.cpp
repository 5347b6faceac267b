/*
 * Replaces the accounting providers with ones that keep postings in memory. The RecordingProviders
 * object installs a maker, and each provider made writes into that object's `postings`, from which
 * DoProcessOld also answers whether a key was posted before. Providers hold a reference to the
 * object, so none may be used after it is gone.
 */
#include "tests/support/recording_provider.h"

#include <algorithm>

#include "core/baselib/warning.h"
#include "finance/accounting/provider_factory.h"

namespace {

class RecordingProvider : public TBaseARProvider {
 public:
  RecordingProvider(RecordingProviders& owner, const PackAccountData& settings, bool in_transaction,
                    bool exact, bool with_log, bool from_table)
      : TBaseARProvider(settings, in_transaction, exact, with_log, from_table), owner_(owner) {}

 protected:
  void DoProcessOld(const QString& key) override {
    old_key_ = key;
    // As a real provider finds what it posted under the key before.
    old_found_ = std::any_of(owner_.postings.begin(), owner_.postings.end(), [&](const auto& posting) {
      // Log postings and those without lines do not count, and the first line's key stands for the
      // whole posting.
      return posting.log.isEmpty() && !posting.lines.empty() &&
             QString(posting.lines.front().EntegrefKey) == key;
    });
  }
  void DoProcessNew(const QString& branch) override { Record(branch, {}); }
  void DoProcessLog(const QString& branch, const QString& message) override { Record(branch, message); }

 private:
  void Record(const QString& branch, const QString& message) {
    if (!owner_.raise_without_error.isEmpty()) throw Exception(owner_.raise_without_error);
    // A failed posting is not recorded. Outside a transaction only last_error_ tells of it.
    if (!owner_.fail_with.isEmpty()) {
      last_error_ = owner_.fail_with;
      if (InTransaction()) RaiseWarning(last_error_);
      return;
    }
    owner_.postings.push_back({old_key_, branch, message, lines_, InTransaction(), CanDoPrint});
  }

  RecordingProviders& owner_;
  QString old_key_;
};

}  // namespace

RecordingProviders::RecordingProviders() {
  SetProviderMaker([this](const PackAccountData& settings, bool in_transaction, bool exact, bool with_log,
                          bool from_table) -> std::unique_ptr<TBaseARProvider> {
    return std::make_unique<RecordingProvider>(*this, settings, in_transaction, exact, with_log, from_table);
  });
}

// The maker holds `this`, so it must go with the object.
RecordingProviders::~RecordingProviders() { SetProviderMaker({}); }
