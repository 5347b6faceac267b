#pragma once

#include <QString>

#include "finance/banks/transfers/transfer_posting.h"
#include "platform/base/date_time.h"

class TDataSet;

// What a reverse entry made: the reversal's number and what it posted.
struct TransferReversed {
  QString reference;
  QString side;
  TransferPosted posted;
};

// Answers the transfer with a second row of the opposite sides on `date`, numbered from the transfer's series
// and posted like a new transfer with "TERS/" descriptions; the two rows name each other. One transaction
// under the branch lock: on any failure nothing of it stays and the error is raised.
TransferReversed ReverseTransfer(const TDataSet& transfer, TDateTime date, TransferPosting& posting,
                                 QString& series);

// Removes the transfer, its partner and all that they posted; the answer is the removal's text, and `done`
// tells whether it succeeded.
QString CancelTransfer(const TDataSet& transfer, int mode, const QString& caption, bool& done);
