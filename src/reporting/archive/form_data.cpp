/*
 * Reads and writes single blob columns of RAPFORDATA rows, found by SIRANO. Both directions ask
 * for a new blob connection under the KAVREL login at each call.
 */
#include "reporting/archive/form_data.h"

#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "database/driver/driver_query.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

std::shared_ptr<TKavrelBaseDbConnection> BlobConnection() {
  TXQuery system;
  system.SwitchMultiLogin("KAVREL");
  return system.CreateNewBlobConnection();
}

}  // namespace

QString GetRapForDataSirket() { return AsciiUpper(GetCurrentCompanyName()); }

QByteArray ReadRapForDataBlob(int sira_no, const QString& column) {
  TKavrelBaseDbQuery row(BlobConnection());
  // Names cannot be bound as parameters, so column and table become part of the SQL text.
  row.SetKavrelSQL(
      Format("SELECT %s FROM %s WHERE SIRANO=%d", column, KavrelTableName("RAPFORDATA"), sira_no));
  row.Open();
  return row.ValueAt(0, 0).toByteArray();
}

void WriteRapForDataBlob(int sira_no, const QByteArray& data, const QString& column, bool clear_ytl4) {
  TKavrelBaseDbQuery update(BlobConnection());
  update.SetKavrelSQL(Format("UPDATE %s SET %s = :BILGI, YTL4=%s WHERE SIRANO=%d",
                             KavrelTableName("RAPFORDATA"), column, clear_ytl4 ? "NULL" : "'E'", sira_no));
  update.Parameters.Set("BILGI", data, ftBlob);
  // An update that touches no row is an error, as nothing here inserts one: the row must exist
  // before its blob is written.
  if (update.ExecSQL() == 0) throw Exception(Format("RAPFORDATA has no row %d", sira_no));
}
