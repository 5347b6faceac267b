#include "suite/tsql/engine.h"

namespace {

// Removes every movement of a branch; the table's triggers take them out of the balances.
void CancelMovements(tsql::Call& call) { call.Execute("DELETE FROM TBLSTHAR WHERE SUBE_KODU = @SUBE_KODU"); }

}  // namespace

void AddMovementCancellationRoutines(tsql::Engine& engine) {
  engine.Add(tsql::Procedure{"KSP_STHAR_IPTAL", "@SUBE_KODU SMALLINT", CancelMovements});
}
