#pragma once

#include <QString>

class TGnlFat;
struct TUstBilgiler;

// Puts a document through its approval path where the company works with approvals: a new document, or a
// stored one whose approval ended, starts an approval and takes its number and state ("I" new, "U" changed);
// one still in approval only has its description renewed when its total changed. `branch_return` 0 is the
// posting's; it only decides whether a transfer's tables name the current account. A refusal aborts.
void WFIslem(TGnlFat& fat, TUstBilgiler& ust, bool yeni, int branch_return);

// The module and program under which a document of the kind is approved.
struct ApprovalProgram {
  int module = 0;
  int program = 0;
};
ApprovalProgram IsAkisModulProgramBul(const TUstBilgiler& ust);
// The tables that a document touches, as the approval lists them.
QString WorkflowTables(const TGnlFat& fat, const TUstBilgiler& ust, int branch_return);
