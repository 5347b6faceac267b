#pragma once

#include <optional>

#include "suite/tsql/session.h"

namespace tsql {

// Runs the statements of one batch.
class Interpreter {
 public:
  // The frame holds the values of the batch's slots.
  Interpreter(Session& session, std::shared_ptr<Frame> frame) : session_(session), frame_(std::move(frame)) {}

  void Run(const Batch& batch, Variables variables, Outcome& outcome);
  // Compiles every statement and runs none.
  void Check(const Batch& batch);

  // Finds or makes the statement's plan, and takes the locks that it needs.
  Execution Start(const Statement& statement);

 private:
  void Declare(const Batch& batch, Variables variables);
  void Perform(const Statement& statement);
  void CheckStatement(const Statement& statement);
  // What a run would refuse of a procedure call before it runs: an unknown procedure or parameter, too many
  // arguments, or a parameter without a default that none is given for.
  void CheckCall(const Statement& statement);
  bool IsCurrent(const Plan& plan);
  std::vector<TypedValue> Values(const Statement& statement);
  // Where in the frame the statement's inputs are, its slots moved on as far as the repetition that runs it.
  std::vector<int> InputsOf(const Statement& statement) const;
  void Assign(int variable, const TypedValue& value);

  void Select(const Statement& statement);
  void SelectIntoVariables(const Statement& statement);
  void Write(const Statement& statement);
  void Execute(const Statement& statement);
  void SetOption(const Statement& statement);
  void RaiseError(const Statement& statement);

  Session& session_;
  std::shared_ptr<Frame> frame_;
  Outcome* outcome_ = nullptr;
  bool returned_ = false;
  // Of the batch's repetition being run: the frame's values of slots before its variables, and how far on
  // the repetition's slots are from those of the statement that it repeats.
  int slot_count_ = 0;
  int slot_shift_ = 0;
  // RAISERROR lets the batch go on, so that it can roll back; the client gets the error at its end.
  std::optional<EDriverError> raised_;
};

}  // namespace tsql
