/*
 * Answers questions about the codes that a stock card names, through parameterised queries. The
 * finders of names go through FindName and turn away an empty code, or currency 0, before any
 * query; the tests of existence pass on whatever they are given. Cached parameters settle
 * CodesMustBeDefined and can settle MuhDetayKoduVarMi. AddCode is the one function that writes.
 */
#include "stock/cards/card_codes.h"

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "database/driver/database_errors.h"
#include "database/driver/statement_text.h"

namespace {

// A row whose name is blank still gives a value, the empty string; only a missing row gives
// nothing, so callers can tell an unnamed code from an unknown one.
std::optional<QString> FindName(const QString& sql, const SqlParam& code) {
  const TXQuery row(SQLWithNoLock(sql), code);
  return row.Found() ? std::optional(row.Field(0).AsString().trimmed()) : std::nullopt;
}

}  // namespace

std::optional<QString> FindCodeName(const QString& table, const QString& code) {
  if (code.isEmpty()) return std::nullopt;
  return FindName("SELECT GRUP_ISIM FROM " + table + " WHERE GRUP_KOD = $0", code);
}

std::optional<QString> FindAccountName(const QString& account) {
  if (account.isEmpty()) return std::nullopt;
  return FindName("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD = $0", account);
}

std::optional<QString> FindCurrencyName(int currency) {
  if (currency == 0) return std::nullopt;
  return FindName("SELECT ISIM FROM KUR WHERE SIRA = #0", currency);
}

std::optional<QString> UlkeAdiBul(const QString& code) {
  if (code.isEmpty()) return std::nullopt;
  return FindName("SELECT ULKEADI FROM " + KavrelTableName("ULKESABIT") + " WHERE BEYANULKEKODU = $0", code);
}

// An EKavDataBaseError from the first insert, whatever its cause, leads to the second; an error
// there reaches the caller.
void AddCode(const QString& table, const QString& code) {
  try {
    ExecuteSQL("INSERT INTO " + table + " (GRUP_KOD,ISLETME_KODU,SUBE_KODU) VALUES ($0,#1,#2)", code,
               GV().Isletme_Kodu, GV().Kavrel_Sube());
  } catch (const EKavDataBaseError&) {
    // In some companies the table has no branch column.
    ExecuteSQL("INSERT INTO " + table + " (GRUP_KOD,ISLETME_KODU) VALUES ($0,#1)", code, GV().Isletme_Kodu);
  }
}

bool CodesMustBeDefined() { return GetCachedQuery(PRM_STOK).Yes("KODTANIMI_ZORUNLU"); }

bool MuhDetayKoduVarMi(int code) {
  // With LOKAL_MUH set the table is not asked, so that even code 0 passes.
  return GetCachedQuery(PRM_SFATURA).Yes("LOKAL_MUH") ||
         QueryExists("SELECT MUH_DETAYKOD FROM STMUHDETAY WHERE MUH_DETAYKOD = #0", code);
}

bool RiskliMalzemeGrubuVarMi(const QString& code) {
  return QueryExists("SELECT INCKEYNO FROM TBLRISKLIMALZEMEGRUBU WHERE GRUP_KODU = $0", code);
}

bool CostGroupExists(const QString& code) {
  return QueryExists(SQLWithNoLock("SELECT GRUPKOD FROM MALIGRUP WHERE GRUPKOD = $0"), code);
}

bool IsConfigurableStock(const QString& code) {
  return QueryExists(
      SQLWithNoLock("SELECT STOK_KODU FROM ESNYAPSTSABIT WHERE STOK_KODU = $0") + GetWorkPlaceMarker(), code);
}

bool IsVariantOf(const QString& variant, const QString& stock) {
  return QueryExists(
      SQLWithNoLock("SELECT YAPKOD FROM ESNYAPMASEKR WHERE YAPKOD = $0 AND YPLNDRSTOKKOD = $1"), variant,
      stock);
}
