#include "core/modules/server_queries.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/xquery.h"

namespace {

std::optional<RefProje> ReadRefProje(const QString& sql) {
  const TXQuery row(sql);
  if (!row.Found()) return std::nullopt;
  return RefProje{row["PROJE_KODU"].AsString(), row["REFERANS_KODU"].AsString()};
}

}  // namespace

int GetSQLServerVersion() {
  if (!IsMsSQL()) return 0;
  static const QStringList kGenerations{"8", "9", "10.0", "10.5", "11", "12", "13", "14", "15", "16"};
  const QString version = QueryString("SELECT CAST(SERVERPROPERTY('productversion') AS varchar(255))");
  for (int index = 0; index < kGenerations.size(); ++index)
    if (version.startsWith(kGenerations[index])) return index + 1;
  return 0;
}

bool HasFatuIrsDovInfo() {
  const QString id = QueryString("SELECT OBJECT_ID('FATUIRSDOVINFO')#0", IsOracle() ? " FROM DUAL" : "");
  return !id.isEmpty() && id != "0";
}

std::optional<RefProje> GetRefProje(const QString& stock, const QString& variant, const QString& account) {
  const QString arguments = FormatSQL("$0,$1,$2", stock, variant, account);
  if (!IsOracle()) return ReadRefProje("SELECT * FROM KSF_REFPROJEGETIR(" + arguments + ")");

  // The procedure leaves its answer in a table of the connection.
  const auto connection = SessionConnection();
  ExecuteSQL("BEGIN\n KSP_REFPROJEGETIR (#0);\nEND;", arguments);
  const auto answer =
      ReadRefProje("SELECT STRINGVALUE REFERANS_KODU,STRINGVALUE2 PROJE_KODU FROM TBLTEMPTABLE");
  ExecuteSQL("DELETE FROM TBLTEMPTABLE");
  return answer;
}
