#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "tests/trials/trial_support.h"

// What an attempt at a write ended with: whether it answered that it was done, where it answers at all, and
// the errors that it listed for its caller to show, beside the messages that the user saw.
struct Outcome {
  std::optional<bool> done;
  QStringList listed;
};

// Called by a write just before its first statement that the trial counts.
using Arm = std::function<void()>;

// A write that the trial makes fail at each of its statements in turn. `prepare` makes the rows once; `act`
// does the write on a copy of them, with whatever the session must hold first, and calls `arm` just before
// the statements that count.
struct Write {
  const char* name;
  std::function<void(Company&)> prepare;
  std::function<Outcome(Company&, const Arm& arm)> act;
  Company::Kind kind = Company::kEmpty;  // what `prepare` starts from
  // What is wrong outside the database after an attempt that ended as `outcome`, with the database holding
  // the whole write (`stored`) or none of it: a server's keys left behind, a page that a run should have
  // written. Empty when all is as it should be.
  std::function<QStringList(const Outcome& outcome, bool stored)> outside = [](const Outcome&, bool) {
    return QStringList();
  };
  // A write that replaces what it wrote before, as a run replaces the last run's results: after a failure
  // that left it stored, it is tried again.
  bool repeatable = false;
};

// Each write is tried with its first statement failing, then its second, and so on, each time on a copy of
// the company as `prepare` left it. Every time it must be stored wholly, or not at all with an error shown
// and no success reported, the books must hold, and an attempt after that must work.
class FailingWrites : public Trial {
 protected:
  FailingWrites();

  void Try(const Write& write);

 private:
  // The company as `prepare` left it, from the copy of its files.
  Company& Restore(Company::Kind kind);
  Outcome Attempt(const Write& write, const Arm& arm);
  // Checks what an attempt left outside the database; `stored` when the database holds the whole write.
  void CheckOutside(const Write& write, const Outcome& outcome, bool stored);
  // The picture of the company that the write must change wholly or not at all.
  QStringList Now() const;
  // The notices shown since the write was armed.
  QStringList Shown() const;

  QTemporaryDir prepared_;
  int armed_at_ = -1;
};
