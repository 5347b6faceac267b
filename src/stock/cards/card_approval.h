#pragma once

#include "services/workflow/object_process.h"

class TDataSet;
class TXQuery;

// What saving a card does to its approval, in a company that has approvals.
class CardApproval {
 public:
  CardApproval() = default;
  // Finds the path, which may ask the user, and writes nothing yet.
  explicit CardApproval(TXQuery& card);

  // Both belong in the card's transaction, before and after its row is written. The first starts an
  // approval; the second moves one that is under way to the path that now applies.
  void Start(TDataSet& card) const;
  void Continue() const;

 private:
  QString path_;
  int number_ = 0;
  // Set while an earlier change still waits.
  std::optional<CurrentWorkPath> waiting_;
};

// For a card that is being deleted.
void WithdrawCardApproval(const TDataSet& card);
