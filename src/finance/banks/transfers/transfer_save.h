#pragma once

#include <QString>

#include "finance/banks/transfers/transfer_posting.h"
#include "platform/data/dataset.h"

class TXQuery;

// How one transfer is saved.
struct TransferSave {
  // The screen entered the edited transfer, so that its postings are taken back and made anew.
  bool own_record = false;
  // The record's approval path, when it needs one.
  QString workflow_path;
  // The series of reference numbers that a taken number is replaced from.
  QString series;
};

// What became of the reference number, and what was posted.
struct TransferSaved {
  QString old_reference;
  QString new_reference;
  TransferPosted posted;
};

// Locks the branch's bank parameters for the transaction, so that the savers and reversers of one branch
// number and post one after another.
void LockBranchBankParameters();

// Saves the log row and its postings in one transaction: under the branch lock a reference that another
// user took meanwhile is replaced by the next free one, an edited transfer's earlier postings are removed,
// the row is written and posted. Raises on any failure, and then nothing of it stays.
TransferSaved StoreTransfer(TXQuery& log, TransferPosting& posting, TransferSave& save,
                            const TDataSet::Event& write_row);
