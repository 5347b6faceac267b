/*
 * Finds out whether a company plans by plant, loads the branches and warehouses a plant is
 * restricted to, and turns both into SQL text. The two lookups share one PlantCache, held with the
 * session's parameters and guarded by its mutex. The filter and session-name helpers ask
 * IsPlantFilterActive first, so an empty plant or a company without plants gets the unfiltered
 * form.
 */
#include "production/utilities/plants.h"

#include <QHash>
#include <QMutex>
#include <memory>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"

namespace {

constexpr char kDefaultPlant[] = "00000";
// A list item that should be a number is not one (common texts).
constexpr int kNotANumber = -92601;

// Codes are parsed and printed again as integers, so "1" and " 02" under the prefix DEPO_KODU give
// "DEPO_KODU IN ( 1,2 ) ".
QString Joined(const QString& prefix, const QStringList& codes) {
  if (codes.isEmpty()) return {};
  QStringList numbers;
  for (const QString& code : codes) {
    bool number = false;
    const qint64 value = code.trimmed().toLongLong(&number);
    if (!number) RaiseWarning(GetMessageText(kNotANumber, code));
    numbers.append(QString::number(value));
  }
  return prefix + " IN ( " + numbers.join(',') + " ) ";
}

// What the session has read of its company's plants; kept until its parameters are loaded again.
struct PlantCache {
  // One lock covers both maps. It is not recursive, so the two lookups must not call each other
  // while holding it.
  QMutex lock;
  QHash<QString, bool> multi_plant;  // by company database
  QHash<QString, std::shared_ptr<TMRPSubeDepoParams>> plants;
};

PlantCache& Plants() { return Session().PrgParam.InternalObject<PlantCache>(); }

}  // namespace

QString TMRPSubeDepoParams::DepoListSQL(const QString& prefix) const { return Joined(prefix, depots_); }
QString TMRPSubeDepoParams::SubeListSQL(const QString& prefix) const { return Joined(prefix, branches_); }

bool TMRPCacheData::IsMultiPlantMRPActive() {
  PlantCache& cache = Plants();
  const QMutexLocker guard(&cache.lock);
  const QString company = GetCurrentCompanyName();
  if (const auto known = cache.multi_plant.constFind(company); known != cache.multi_plant.cend())
    return *known;
  bool active = false;
  try {
    active = QueryInt("SELECT COUNT(DISTINCT FABRIKA_KODU) FROM URMSUBEDEPO " + NoLockHint() +
                          " WHERE FABRIKA_KODU <> $0",
                      QString(kDefaultPlant)) > 0;
  } catch (const std::exception&) {
    // A company without the table runs without plants.
  }
  // The false left by a failed query is stored as well, so the company is not asked again while
  // this cache lives.
  cache.multi_plant.insert(company, active);
  return active;
}

// The reference stays valid while the cache lives: the map holds shared pointers, so growing it
// moves the pointers and not the objects. A plant without rows is cached with two empty lists.
const TMRPSubeDepoParams& TMRPCacheData::FindIt(const QString& company, const QString& plant) {
  PlantCache& cache = Plants();
  const QMutexLocker guard(&cache.lock);
  const QString database = company.isEmpty() ? GetCurrentCompanyName() : company;
  const QString key = "//" + database + "//" + plant + "//";
  if (const auto known = cache.plants.value(key)) return *known;
  auto params = std::make_shared<TMRPSubeDepoParams>();
  TXQuery rows;
  rows.SwitchMultiLogin(company);
  rows.RecSQL("Select * From URMSUBEDEPO WHERE FABRIKA_KODU = $0", {SqlParam(plant)});
  for (; !rows.Eof(); rows.Next())
    (rows["SUBEDEPO"].AsInteger() != 0 ? params->depots_ : params->branches_)
        .append(rows["SDKOD"].AsString());
  return **cache.plants.insert(key, params);
}

bool IsPlantFilterActive(const QString& plant) {
  return !plant.isEmpty() && TMRPCacheData::IsMultiPlantMRPActive();
}

// Plant "01" with alias "A" and the other defaults gives " WHERE A.FABRIKA_KODU = '01' ".
QString PlantFilterSQL(const QString& plant, const QString& alias, const QString& field, bool as_where) {
  if (!IsPlantFilterActive(plant)) return " ";
  const QString column =
      (alias.isEmpty() ? QString() : alias + ".") + (field.isEmpty() ? "FABRIKA_KODU" : field);
  return (as_where ? " WHERE " : " AND ") + column + " = " + SQLQuotedStr(plant) + " ";
}

QString MrpSessionName(const QString& plant) { return IsPlantFilterActive(plant) ? "MGP/" + plant : "MGP"; }

void PlantRestrictionCountSQL(const QString& plant, TXQuery& query) {
  // SUM over no rows is NULL, so the wrapper turns the counts of an unlisted plant into 0. The
  // placeholder takes 1 for warehouses and 0 for branches.
  const QString sum = SQLIsNullFuncName() + "(SUM(CASE WHEN SUBEDEPO = %1 THEN 1 ELSE 0 END), 0) ";
  query.SetSQL("SELECT " + sum.arg(1) + "KISITDEPOSAYISI, " + sum.arg(0) +
               "KISITSUBESAYISI FROM URMSUBEDEPO" + NoLockHint() +
               " WHERE FABRIKA_KODU = " + SQLQuotedStr(plant));
}
