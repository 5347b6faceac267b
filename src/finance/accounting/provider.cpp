#include "finance/accounting/provider.h"

TBaseARProvider::TBaseARProvider(const PackAccountData& settings, bool in_transaction,
                                 bool exact_search_for_key, bool with_log, bool from_table,
                                 std::unique_ptr<Connect_Rec> connect_info)
    : settings_(settings),
      connect_info_(std::move(connect_info)),
      in_transaction_(in_transaction),
      exact_search_(exact_search_for_key),
      with_log_(with_log),
      from_table_(from_table) {}

TBaseARProvider::~TBaseARProvider() = default;

void TBaseARProvider::AddToAccList(const Enteg_rec& line) { lines_.push_back(line); }

void TBaseARProvider::ProcessOldRecord(const QString& integration_key) { DoProcessOld(integration_key); }

void TBaseARProvider::ProcessNewRecord(const QString& branch) {
  struct Emptied {
    std::vector<Enteg_rec>& lines;
    ~Emptied() { lines.clear(); }
  } emptied{lines_};
  DoProcessNew(branch);
}

void TBaseARProvider::ProcessLogRecord(const QString& branch, const QString& message) {
  struct Emptied {
    std::vector<Enteg_rec>& lines;
    ~Emptied() { lines.clear(); }
  } emptied{lines_};
  DoProcessLog(branch, message);
}
