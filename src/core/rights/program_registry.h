#pragma once

#include <QString>
#include <map>
#include <mutex>
#include <optional>

// The names of the modules and programs of the session's program family, read once each.
class TModulProgManager {
 public:
  static TModulProgManager& Instance();

  // The message number of the module's name; -1 for an unknown module.
  int ModulFindIt(int module);
  // The program's name; empty for an unknown program.
  QString ProgFindIt(int module, int program);

  QString GetModulNameStr(int module);
  // Two lines, for refusals: the module and the program, each with its name and number.
  QString GetModulPrgramNameStr(int module, int program);

 private:
  std::mutex mutex_;
  std::map<int, int> module_names_;
  std::map<std::pair<int, int>, QString> program_names_;
};

// What precedes MODUL and PROGRAM in the names of the session family's tables; none for a family that has no
// such tables.
std::optional<QString> FamilyTablePrefix();
// The user-administration module of the session's family, whose messages hold those names.
int GetKulMdlNo();
// The module number under which the family's user-designed programs stand.
int KWIPaketNo();
