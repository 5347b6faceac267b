#pragma once

#include "finance/accounting/provider.h"

// Stages a document's lines in MUHAGEC, for the accounting module to turn into vouchers later. A new posting
// of a document supersedes its earlier live rows (KAYITTIPI 3). Without the caller's transaction the
// supersede and the new rows are one transaction: a posting that fails leaves the earlier rows live.
class TLegacyProvider : public TBaseARProvider {
 public:
  TLegacyProvider(const PackAccountData& settings, bool in_transaction, bool exact_search_for_key,
                  bool with_log, bool from_table, std::unique_ptr<Connect_Rec> connect_info = {});

 protected:
  void DoProcessOld(const QString& integration_key) override;
  void DoProcessNew(const QString& branch) override;
  void DoProcessLog(const QString& branch, const QString& message) override;

 private:
  QString StagingTable() const { return FromTable() ? "TBLMUHAGEC" : "MUHAGEC"; }
  void Supersede();
  // Writes the lines in order, in the provider's own transaction unless the caller holds one.
  void Stage(const std::vector<Enteg_rec>& lines, const QString& branch, bool log_rows = false);
  void PrepareLine(Enteg_rec& line, const QString& branch) const;

  QString pending_supersede_;  // the update that retires the earlier rows, waiting for the new ones
};
