/*
 * Looks programs up in two separate maps, one keyed by program number and one by module and
 * program, and answers null when there is no entry. The pointers stay good while the entry exists,
 * since a std::map does not move its nodes.
 */
#include "module/program_table.h"

const ProgramTable::Entry* ProgramTable::Find(int program) const {
  const auto found = entries_.find(program);
  return found == entries_.end() ? nullptr : &found->second;
}

const ProgramTable::Entry* ProgramTable::FindOutsideMenu(int modul, int program) const {
  const auto found = outside_menu_.find({modul, program});
  return found == outside_menu_.end() ? nullptr : &found->second;
}

std::vector<std::pair<int, int>> ProgramTable::OutsideMenu() const {
  std::vector<std::pair<int, int>> numbers;
  for (const auto& [key, entry] : outside_menu_) numbers.push_back(key);
  return numbers;
}

ProgramTable& Programs() {
  // The table is filled as a local and passed along, because WirePrograms must not call Programs()
  // while this static is still being initialized.
  static ProgramTable programs = [] {
    ProgramTable table;
    WirePrograms(table);
    return table;
  }();
  return programs;
}
