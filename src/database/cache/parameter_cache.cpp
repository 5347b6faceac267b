#include "database/cache/parameter_cache.h"

#include <map>
#include <mutex>

#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/cache/parameter_queries.h"
#include "database/dataset/xquery.h"

namespace {

using KindAndBranch = std::pair<TKavModulPrm, int>;

struct StatementResult {
  QString sql;
  ParameterRow rows;
};

// What one session has read; its worker threads share it.
struct TKavrelCacheQueryManager {
  std::recursive_mutex mutex;
  std::map<KindAndBranch, ParameterRow> kinds;
  std::map<QString, StatementResult> statements;
};

TKavrelCacheQueryManager& Cache() { return Session().PrgParam.InternalObject<TKavrelCacheQueryManager>(); }

KindAndBranch KeyOf(TKavModulPrm kind, int branch) {
  return {kind, branch == kSessionBranch ? Session().TblWhrFNValue.toInt() : branch};
}

ParameterRow Load(const ParameterQuery& source) {
  if (source.sql.isEmpty()) return {};
  TXQuery query;
  query.ExtraFields = source.extra_fields;
  query.RecSQL(source.sql);
  return ParameterRow(query);
}

ParameterRow DocumentParameters(bool sales) { return GetCachedQuery(sales ? PRM_SFATURA : PRM_AFATURA); }

}  // namespace

ParameterRow GetCachedQuery(TKavModulPrm kind, int branch) {
  auto& cache = Cache();
  const std::lock_guard lock(cache.mutex);
  const KindAndBranch key = KeyOf(kind, branch);
  if (const auto found = cache.kinds.find(key); found != cache.kinds.end()) return found->second;
  return cache.kinds[key] = Load(ParameterQueryOf(kind, branch));
}

void RefreshCachedQuery(TKavModulPrm kind) {
  auto& cache = Cache();
  const std::lock_guard lock(cache.mutex);
  std::erase_if(cache.kinds, [kind](const auto& entry) { return entry.first.first == kind; });
}

ParameterRow SetCachedQuery(TKavModulPrm kind, const QString& sql, int branch) {
  auto& cache = Cache();
  const std::lock_guard lock(cache.mutex);
  return cache.kinds[KeyOf(kind, branch)] = ParameterRow::Read(sql);
}

ParameterRow GetCachedQueryBySQL(const QString& key, const QString& sql, bool refresh) {
  auto& cache = Cache();
  const std::lock_guard lock(cache.mutex);
  const auto found = cache.statements.find(key);
  const bool known = found != cache.statements.end();
  if (known && !refresh) return found->second.rows;

  const QString statement = known && sql.isEmpty() ? found->second.sql : sql;
  if (statement.isEmpty()) return {};
  const ParameterRow rows = ParameterRow::Read(statement);
  cache.statements[key] = {statement, rows};
  return rows;
}

void ClearAllQuery() {
  auto& cache = Cache();
  const std::lock_guard lock(cache.mutex);
  cache.kinds.clear();
  cache.statements.clear();
}

bool IsBarcodeFromFile(bool sales) { return DocumentParameters(sales).Yes("BARKODDOSYADANMI"); }

bool IsBarcodeFromSerial(bool sales) { return DocumentParameters(sales).Yes("BARKODSERIDENMI"); }

bool CanRestoreDeleted(int module, int program) {
  if (!GetCachedQuery(PRM_SILINENBELGELER).Yes("GERI_ALINABILSIN")) return false;
  QString sql = FormatSQL(
      "SELECT #0 PROGRAM_NO FROM SILINENKAYITLARPARAM "
      "LEFT JOIN SILINENKAYITLAR_BELGETIPI ON (MODUL_NO = #1) WHERE AKTIF='E'",
      IsMsSQL() ? "TOP 1" : "", module);
  if (program >= 0) sql += FormatSQL(" AND PROGRAM_NO=#0", program);
  if (IsOracle()) sql += " AND ROWNUM=1";
  return QueryInt(sql) > 0;
}
