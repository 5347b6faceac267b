#pragma once

#include <QString>
#include <array>
#include <optional>

// The tables whose codes a stock card names.

// A table of GRUP_KOD and GRUP_ISIM that classifies stocks. The last three members are message numbers.
struct CodeTable {
  const char* field;  // the card's column
  const char* table;
  int program;  // where its codes are defined
  int label;
  int name_title;
  int lookup_caption;
};

inline constexpr std::array<CodeTable, 6> kCodeTables{{
    {"GRUP_KODU", "STGRUP", 22, 521, 828, 495},
    {"KOD_1", "STOKKOD1", 24, 522, 682, 494},
    {"KOD_2", "STOKKOD2", 26, 523, 684, 493},
    {"KOD_3", "STOKKOD3", 328, 1749, 1750, 1934},
    {"KOD_4", "STOKKOD4", 329, 1751, 1752, 1935},
    {"KOD_5", "STOKKOD5", 330, 1753, 1754, 1936},
}};

// Each gives the code's name, and nothing when there is no such code.
std::optional<QString> FindCodeName(const QString& table, const QString& code);
std::optional<QString> FindAccountName(const QString& account);
std::optional<QString> FindCurrencyName(int currency);
// By the country's code on customs declarations.
std::optional<QString> UlkeAdiBul(const QString& code);

// Adds a code without a name to such a table, for the session's unit and branch.
void AddCode(const QString& table, const QString& code);
// Whether a card may only use codes that were defined beforehand.
bool CodesMustBeDefined();

// Any accounting detail code passes in a branch that keeps its accounts locally.
bool MuhDetayKoduVarMi(int code);
bool RiskliMalzemeGrubuVarMi(const QString& code);
bool CostGroupExists(const QString& code);
bool IsConfigurableStock(const QString& code);
bool IsVariantOf(const QString& variant, const QString& stock);
