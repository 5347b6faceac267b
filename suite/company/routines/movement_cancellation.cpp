#include "suite/tsql/engine.h"

namespace {

// Removes every movement of a branch with its serials; the table's triggers take them out of the balances.
void CancelMovements(tsql::Call& call) {
  call.Atomically([&] {
    call.Execute(
        "DELETE FROM TBLSERITRA WHERE (SUBE_KODU = @SUBE_KODU AND STRA_INC IS NULL) "
        "OR STRA_INC IN (SELECT INCKEYNO FROM TBLSTHAR WHERE SUBE_KODU = @SUBE_KODU)");
    call.Execute("DELETE FROM TBLSTHAR WHERE SUBE_KODU = @SUBE_KODU");
  });
}

}  // namespace

void AddMovementCancellationRoutines(tsql::Engine& engine) {
  engine.Add(tsql::Procedure{"KSP_STHAR_IPTAL", "@SUBE_KODU SMALLINT", CancelMovements});
}
