/*
 * Builds the list of programs that a selection dialog shows and keeps the ticks set on it. The
 * constructor passes its filter to FillList, which reads the modules and then each module's
 * programs into List, replacing what was there. The Select methods set flags in those rows, and
 * CheckControl reads them back.
 */
#include "core/rights/program_list.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/baselib/messages.h"
#include "database/dataset/xquery.h"

namespace {

// Maps a column name to the flag it stands for, so that one loop can set a whole row and one
// lookup a whole column. CheckControl names the four flags itself, so a new right has to be added
// there as well.
const std::map<QString, bool TWidgetRights::*> kColumns{{"Kayit", &TWidgetRights::Kayit},
                                                        {"Silme", &TWidgetRights::Silme},
                                                        {"Duzeltme", &TWidgetRights::Duzeltme},
                                                        {"Operasyon", &TWidgetRights::Operasyon}};

// The name fields hold message numbers, not text; the caption comes from the messages of the
// user-administration module.
QString Caption(const TField& name_number) {
  return GetModulMessageText(name_number.AsInteger(), ModulNo(nmKullanici));
}

void Select(TWidgetRights& row, bool selected) {
  for (const auto& [name, flag] : kColumns) row.*flag = selected;
}

}  // namespace

QString TWidgetRights::GetModInfo() const { return QString::number(ModNo) + "-" + ModName; }

TModuleEngine::Filter TModuleEngine::LoggedPrograms() {
  std::set<std::pair<int, int>> logged;
  for (const auto& row : TXQuery("SELECT DISTINCT MODUL_NO,PROGRAM_NO FROM KAVRELLOG_MAPPING"))
    logged.emplace(row["MODUL_NO"].AsInteger(), row["PROGRAM_NO"].AsInteger());
  // The set is captured by value, so the filter stays usable after this function returns, with the
  // logged programs as they were when it was made.
  return [logged](int module, int program) { return logged.contains({module, program}); };
}

TModuleEngine::TModuleEngine(const Filter& filter) { FillList(filter); }

void TModuleEngine::FillList(const Filter& filter) {
  ClearList();
  for (const auto& module : TXQuery("SELECT MODUL.MODUL_NO,MODUL.MODUL_AD FROM MODUL ORDER BY MODUL_NO")) {
    const int module_number = module["MODUL_NO"].AsInteger();
    const QString module_name = Caption(module["MODUL_AD"]);
    for (const auto& program :
         TXQuery("SELECT * FROM PROGRAM WHERE MODUL_NO=#0 ORDER BY PROGRAM_NO", module_number)) {
      const int program_number = program["PROGRAM_NO"].AsInteger();
      // An empty std::function throws when called, so a missing filter is tested first and keeps
      // every program.
      if (!filter || filter(module_number, program_number))
        List.push_back({module_number, module_name, program_number, Caption(program["PROGRAM_AD"])});
    }
  }
}

void TModuleEngine::ClearList() { List.clear(); }

QString TModuleEngine::ProgramName(int module, int program) const {
  for (const TWidgetRights& row : List)
    if (row.ModNo == module && row.ProgNo == program) return row.ProgName;
  return {};
}

void TModuleEngine::SelectAll(bool selected) {
  for (TWidgetRights& row : List) Select(row, selected);
}

// The index is a position in List; at() throws std::out_of_range for one outside it.
void TModuleEngine::SelectRow(bool selected, int index) { Select(List.at(index), selected); }

void TModuleEngine::SelectCol(bool selected, const QString& column) {
  const auto found = kColumns.find(column);
  // An unknown column name changes nothing. The lookup is case-sensitive, so "silme" does not find
  // "Silme".
  if (found == kColumns.end()) return;
  for (TWidgetRights& row : List) row.*found->second = selected;
}

bool TModuleEngine::CheckControl() const {
  return std::ranges::any_of(
      List, [](const TWidgetRights& row) { return row.Kayit || row.Silme || row.Duzeltme || row.Operasyon; });
}
