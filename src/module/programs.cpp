// What each program of the menu opens: one include and one line a program.
//
//   programs.Add<TDepoDefForm>(70);
//   programs.Add<TfrmStokFiy>(280, ftAlis);
//
// A program that has no line here is disabled in the menu.

#include "module/program_table.h"

void WirePrograms([[maybe_unused]] ProgramTable& programs) {
  // Records

  // Operations

  // Reports
}
