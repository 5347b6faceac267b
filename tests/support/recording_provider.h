#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "finance/accounting/provider.h"

// While it lives, every provider that a posting asks for records what it is given instead of writing it:
//
//   RecordingProviders accounting;
//   ...post a document...
//   EXPECT_EQ(accounting.postings.at(0).lines.size(), 2);
//
// ProcessOldRecord finds a key when an earlier posting's lines carry it.
class RecordingProviders {
 public:
  struct Posting {
    QString old_key;  // what ProcessOldRecord was given
    QString branch;
    QString log;  // the message of ProcessLogRecord
    std::vector<Enteg_rec> lines;
    bool in_transaction = false;
    bool printable = true;  // whether the posting's voucher would be offered for printing
  };

  RecordingProviders();
  ~RecordingProviders();

  std::vector<Posting> postings;
  // A posting fails with this text when it is not empty, as a provider in the caller's transaction fails.
  QString fail_with;
  // A posting raises this text while the provider keeps no error text of its own.
  QString raise_without_error;
};
