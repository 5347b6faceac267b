/*
 * Loads one group of TBLPRGPRM into a map when the object is made and answers lookups from that
 * map without another query. Saving writes the row first and then the map, and both sides use the
 * same folded form of the key.
 */
#include "scripting/bridge/program_parameters.h"

#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kAllBranches = -1;

// Keys match as the table's key search matches them: SQL Server ignores case and trailing blanks, Oracle
// neither; a leading blank counts on both.
QString Comparable(const QString& key) {
  QStringView kept(key);
  // On SQL Server "A  " and "A" thus become one key; on Oracle they stay two.
  if (!IsOracle())
    while (kept.endsWith(u' ')) kept.chop(1);
  return DBUpperCase(kept.toString());
}

}  // namespace

KavPrgParams::KavPrgParams(PrgIds group) : group_(group) {
  for (const auto& row : TXQuery("SELECT * FROM TBLPRGPRM WHERE " + GroupCondition()))
    values_.emplace(Comparable(row["ANAHTAR"].AsString()), row["DEGER"].AsString());
}

QString KavPrgParams::GroupCondition() const {
  if (group_ == piDev) return FormatSQL("PRGID=#0", int{piDev});
  return FormatSQL("#0=$1 AND PRGID=#2", Session().GetTblWhrFN(), Session().GetValue(), int{piSMS});
}

QString KavPrgParams::GetParam(const QString& key) const {
  const auto found = values_.find(Comparable(key));
  return found == values_.end() ? QString() : found->second;
}

void KavPrgParams::SaveParam(const QString& key, const QString& value) {
  const QString branch_column = Session().GetTblWhrFN();
  TXQuery query;
  query.SetSQL("SELECT * FROM TBLPRGPRM WHERE " + GroupCondition());
  query.SetTable("TBLPRGPRM", {"PRGID", "ANAHTAR", branch_column});
  if (group_ == piDev) query.DefDBValExceptions = branch_column;
  query.SetCanEdit(true);
  query.Open();
  // The branch is left out of the key because the query has already narrowed the rows to it.
  if (!query.FindKey({int{group_}, key})) {
    query.Insert();
    query["PRGID"] = int{group_};
    query[branch_column] = group_ == piDev ? QVariant(kAllBranches) : Session().TblWhrFNValue;
    query["ANAHTAR"] = key;
  }
  query["DEGER"] = value;
  query.Post();
  // Set only after Post, so a save that throws leaves the old value in memory.
  values_[Comparable(key)] = value;
}
