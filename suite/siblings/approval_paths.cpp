/*
 * Finds the approval path for a user's save with one query over the path tables, and answers an
 * empty string when the session has WorkPlaceVarMi off.
 */
#include "suite/siblings/approval_paths.h"

#include "core/baselib/switches.h"
#include "core/rights/workflow_path.h"
#include "core/session/data_global.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"

QString FindApprovalPath(const IDataGlobal& caller, const WorkflowPathRequest& request) {
  const TBasisClass& session = *caller.GetBasisClass();
  if (!session.WorkPlaceVarMi) return {};
  // The letter E sorts before H, so a path with RISKONAY 'E' comes ahead of one with 'H' before
  // SIRA is compared. #4 puts in a column name, KAYIT or DUZELTME.
  return QueryString(
      "SELECT P.PATHKODU FROM TBLWORKPATHPROGRAM P "
      "INNER JOIN TBLWORKPATHTRA S ON (S.SUBE_KODU = P.SUBE_KODU AND S.PATHKODU = P.PATHKODU) "
      "WHERE P.SUBE_KODU = #0 AND P.MODULNO = #1 AND P.PROGRAMNO = #2 AND S.KULLANICINO = #3 AND P.#4 = 'E' "
      "AND P.RISKONAY IN ('H', $5) ORDER BY P.RISKONAY, S.SIRA, P.PATHKODU",
      session.GetValueState(), request.module, request.program, request.user,
      request.change == WorkflowChange::kInsert ? "KAYIT" : "DUZELTME", YesNoLetter(request.risk_approval));
}
