#pragma once

#include <QString>
#include <functional>
#include <vector>

// A program in a selection dialog, with the four rights that can be ticked.
struct TWidgetRights {
  int ModNo = 0;
  QString ModName;
  int ProgNo = 0;
  QString ProgName;
  bool Kayit = false;
  bool Silme = false;
  bool Duzeltme = false;
  bool Operasyon = false;

  // "4-Stok"
  QString GetModInfo() const;
};

// The suite's programs, in the order of their module and program numbers.
class TModuleEngine {
 public:
  using Filter = std::function<bool(int module, int program)>;

  // Keeps the programs that have a change log.
  static Filter LoggedPrograms();

  // All programs, or those that the filter keeps.
  explicit TModuleEngine(const Filter& filter = {});

  void FillList(const Filter& filter = {});
  void ClearList();
  // Empty for a program that is not listed.
  QString ProgramName(int module, int program) const;

  void SelectAll(bool selected);
  void SelectRow(bool selected, int index);
  // The column is "Kayit", "Silme", "Duzeltme" or "Operasyon".
  void SelectCol(bool selected, const QString& column);
  // Whether anything is ticked.
  bool CheckControl() const;

  std::vector<TWidgetRights> List;
};
