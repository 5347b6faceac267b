#include "suite/tsql/engine.h"

namespace {

// Notes who is sending the statements of this connection, and runs the statement that came with the note.
void SetQueryInfo(tsql::Call& call) {
  call.SetSessionContextToArgument("KAVREL_QUERY_INFO", 0);
  const QString statement = call.Argument(1).toString();
  if (!statement.isEmpty()) call.Execute(statement);
}

}  // namespace

void AddQueryInfoRoutines(tsql::Engine& engine) {
  engine.Add(tsql::Procedure{"KSP_SETQUERYINFO", "@INFO VARCHAR(MAX), @STATEMENT VARCHAR(MAX) = NULL",
                             SetQueryInfo});
}
