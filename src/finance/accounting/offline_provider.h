#pragma once

#include <QStringList>
#include <vector>

#include "finance/accounting/velmor_provider.h"

// Stages a document's lines in MUHAGEC under a posting identifier and a sequence number, for the accounting
// module to transfer later. It knows whether the document already reached the vouchers: a re-saved document
// then stages reversing rows of the voucher lines, or a log row, before its new lines.
class TOfflineARProvider : public TVelmorARProvider {
 public:
  TOfflineARProvider(const PackAccountData& settings, bool in_transaction, bool exact_search_for_key,
                     bool with_log, bool from_table, std::unique_ptr<Connect_Rec> connect_info = {});

 protected:
  void DoReverseOld(const QString& integration_key) override;
  void DoDeleteOld(const QString& integration_key) override;
  void DoPostNew(const QString& branch) override;
  void DoProcessLog(const QString& branch, const QString& message) override;

 private:
  QString Where(const QString& key) const;
  // Whether live staged rows of the key exist; queues their supersede at `time`.
  bool QueueSupersede(const QString& key, const QString& time);
  void WriteStagingLine(Enteg_rec row);
  int StagedMaxSequence(const QString& guid);
  void PostLines();

  std::vector<Enteg_rec> old_list_;
  QString log_sql_;
  QStringList old_item_sql_;
  QString temp_branch_;
  QString ar_guid_;
};
