#include "module/program_table.h"

const ProgramTable::Entry* ProgramTable::Find(int program) const {
  const auto found = entries_.find(program);
  return found == entries_.end() ? nullptr : &found->second;
}

ProgramTable& Programs() {
  static ProgramTable programs = [] {
    ProgramTable table;
    WirePrograms(table);
    return table;
  }();
  return programs;
}
