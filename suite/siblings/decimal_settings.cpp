/*
 * Keeps the rows of TBLONDALIK in memory, keyed by user, module and program, and answers lookups
 * from there without a query. LoadDecimalSettings has to run before DecimalSettingsFor can find
 * anything but the defaults.
 */
#include "suite/siblings/decimal_settings.h"

#include <map>
#include <tuple>

#include "database/dataset/xquery.h"

namespace {

// Stands in a key for any user, module or program.
constexpr int kAny = -1;

// In the order of TKDSType, after kdstNone.
constexpr std::array kColumns{"MIKTAR",      "ORAN",  "TUTAR", "DOVTUTAR",
                              "FIRMADOVTUT", "FIYAT", "KUR",   "DOVFIYAT"};

std::map<std::tuple<int, int, int>, DecimalSettings> by_user_module_program;

}  // namespace

void LoadDecimalSettings() {
  // Rows of a company loaded earlier must not survive.
  by_user_module_program.clear();
  for (auto& row : TXQuery("SELECT * FROM TBLONDALIK")) {
    DecimalSettings& settings = by_user_module_program[{
        row["KULLANICI_NO"].AsInteger(), row["MODUL_NO"].AsInteger(), row["PROGRAM_NO"].AsInteger()}];
    // The index is shifted by one because slot 0 belongs to kdstNone and keeps its default: MIKTAR
    // goes to decimals[1], DOVFIYAT to decimals[8].
    for (size_t i = 0; i < kColumns.size(); ++i) settings.decimals[i + 1] = row[kColumns[i]].AsInteger();
    settings.mode = row["SIFIR_GOSTERME"].AsString() == "E" ? notSifirGosterme : notTamGoster;
  }
}

// For user 7, module 3, program 12 the keys tried are (7,3,12), (7,3,-1), (7,-1,-1), then the same
// three with user -1. The first row found is used whole; nothing is merged.
DecimalSettings DecimalSettingsFor(int user, int module, int program) {
  for (const int who : {user, kAny}) {
    for (const auto& key : {std::tuple(who, module, program), {who, module, kAny}, {who, kAny, kAny}})
      if (const auto found = by_user_module_program.find(key); found != by_user_module_program.end())
        return found->second;
  }
  return {};
}
