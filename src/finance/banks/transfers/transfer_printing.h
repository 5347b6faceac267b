#pragma once

#include <QString>

#include "core/baselib/number_kinds.h"
#include "platform/base/date_time.h"

class TDataSet;

// Prints through the bank's design library: one transfer by its reference number, or a batch of one receipt
// number or one day of the kind. Without a reference, or without a receipt number or day for a batch,
// nothing happens; a missing library is told with message 311 of module 100.
void HavaleEftBasimYap(int mode, const QString& reference, const QString& receipt, TDateTime day, bool batch);

// The transfer instruction letters, from a Word template: the shown transfer, or the batch of one receipt
// number or day on the account in the direction.
struct InstructionBatch {
  int mode = 0;
  QString account;
  bool incoming = true;
  QString receipt;
  TDateTime day = 0;
  QString branch_filter;
};
void TalimatBasimYap(const QString& template_file, const TDataSet* transfer, const InstructionBatch& batch,
                     bool batched, const TKDSVal& decimals);

// Mails the transfer to its counter account's contacts.
void HavaleEftEPostaGonder(const TDataSet& log, int mode, const QString& counter_name,
                           const QString& reference);

// The 52 columns of an instruction letter.
QString InstructionColumns();
