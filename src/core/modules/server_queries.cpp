#include "core/modules/server_queries.h"

#include <array>

#include "core/baselib/sql_dialect.h"
#include "database/dataset/catalogue.h"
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
  // The server names its generation by the start of its product version: 8 for 2000 up to 17 for 2022.
  static const std::array<QString, 10> kGenerations{"8%",  "9%",  "10.0%", "10.5%", "11%",
                                                    "12%", "13%", "14%",   "15%",   "16%"};
  constexpr int kFirstMajor = 8;
  QStringList lines{"SELECT CASE "};
  for (int major = kFirstMajor; const QString& pattern : kGenerations) {
    lines << "WHEN  CAST(SERVERPROPERTY('productversion') AS varchar(255)) Like " + SQLQuotedStr(pattern) +
                 " THEN " + QString::number(major) + (major < 10 ? " " : "");
    ++major;
  }
  lines << "ELSE 0 END AS MajorVersion ";
  const int major = QueryInt(lines.join("\r\n"));
  const int generation = major - kFirstMajor + 1;
  return generation >= 1 && generation <= int(kGenerations.size()) ? generation : 0;
}

bool HasFatuIrsDovInfo() { return DatabaseObjectExists("FATUIRSDOVINFO"); }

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
