#include "core/business/company_queries.h"

#include "core/baselib/periods.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "database/driver/query_params.h"

namespace {

constexpr int kMonthsInYear = 12;

void WriteBlob(const QString& select, const QString& field, const QByteArray& data) {
  const QString condition = QueryParse(select, qtSelect, kWhereClause).Query.trimmed();
  QString update =
      "UPDATE " + QueryParse(select, qtSelect, kFromClause).Query.trimmed() + " SET " + field + " = :Data";
  if (!condition.isEmpty()) update += " WHERE " + condition;
  TKavrelQueryParams params;
  params.Set("Data", data, ftBlob);
  TXQuery().ExecStatement(update, &params);
}

}  // namespace

bool IsVuvOroervationActive() {
  return IsVersionAtLeast(5, 0, 12) &&
         QueryString("SELECT MRP_REZERVASYON_SISTEMI FROM MRP2PARAM").startsWith('E');
}

void DeleteLockedData(int module, int program, const QString& key) {
  ExecuteSQL("DELETE FROM LOCKEDDATAMAS WHERE MODUL_NO=#0 AND PROGRAM_NO=#1 AND KEYDATA=$2", module, program,
             key);
}

bool FindDevirsizLog(QString& company, TDateTime date) {
  const TDateTime start =
      GetFiscalYearStart(GetCachedQuery(PRM_MUHASEBE).Integer("BASAY"), std::max(date, 0.0));
  // The log's end is this year's end moved back a year, which in a leap year is a day short of the true one.
  const TDateTime end = IncMonth(start, kMonthsInYear) - 1;
  if (QueryExists("SELECT INCKEYNO FROM TBLDEVIRSIZLOG DLOG WHERE DLOG.BASTAR = $0 AND DLOG.BITTAR = $1",
                  SqlDate(IncMonth(start, -kMonthsInYear)), SqlDate(IncMonth(end, -kMonthsInYear))))
    return true;
  const TXQuery previous("SELECT SIRKET FROM " + KavrelTableName("SIRKETLER30") + " WHERE DEVSIRKET = $0",
                         GetCurrentCompanyName());
  if (previous.Found()) company = previous["SIRKET"].AsString();
  return false;
}

bool BlobFieldStream(const QString& sql, const QString& field, QByteArray& data, BlobMode mode) {
  if (sql.isEmpty() || field.isEmpty()) return false;
  const TXQuery rows(sql);
  if (!rows.Found()) return false;
  if (mode == BlobMode::kRead) {
    data = rows[field].AsBytes();
  } else {
    if (rows.RecordCount() > 1)
      throw EDatabaseError("A blob is written to one row, but several were selected");
    WriteBlob(sql, rows[field].FieldName(), data);
  }
  return true;
}

QString SQLIsNullDefault(const QString& expression, const QString& default_text) {
  return (IsOracle() ? " NVL(" : " ISNULL(") + expression + ',' + SQLQuotedStr(default_text) + ") ";
}
