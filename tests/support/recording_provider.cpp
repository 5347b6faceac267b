#include "tests/support/recording_provider.h"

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
    old_found_ = false;
  }
  void DoProcessNew(const QString& branch) override { Record(branch, {}); }
  void DoProcessLog(const QString& branch, const QString& message) override { Record(branch, message); }

 private:
  void Record(const QString& branch, const QString& message) {
    if (!owner_.fail_with.isEmpty()) {
      last_error_ = owner_.fail_with;
      if (InTransaction()) RaiseWarning(last_error_);
      return;
    }
    owner_.postings.push_back({old_key_, branch, message, lines_, InTransaction()});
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

RecordingProviders::~RecordingProviders() { SetProviderMaker({}); }
