/*
 * Builds the query for the rights rows that apply to the session's user, and decodes such a row.
 */
#include "core/rights/rights_queries.h"

#include "core/session/session.h"
#include "database/dataset/xquery.h"

namespace {

// The condition is appended as it stands, so it must be empty or begin with AND. The sort on
// KULLANICI_NO puts the group's row first, because groups have negative numbers; callers that take
// the last row rely on this.
QString RowsSQL(const QString& columns, const QString& condition) {
  return FormatSQL(
      "SELECT #0 FROM TBLKULLANPROGP #1 WHERE #2 AND (KULLANICI_NO = #3 OR KULLANICI_NO IN "
      "(SELECT GRUPKODU FROM TBLKULLANP #1 WHERE #2 AND KULLANICI_NO = #3)) #4 "
      "ORDER BY KULLANICI_NO, MODUL_NO, PROGRAM_NO",
      columns, NoLockHint(), Session().WhereXValue(), Session().Kavrel_User, condition);
}

}  // namespace

QString UserProgramRowsSQL(const QString& columns) { return RowsSQL(columns, {}); }

QString UserProgramRowsSQL(const QString& columns, int module, int program) {
  return RowsSQL(columns, FormatSQL("AND MODUL_NO = #0 AND PROGRAM_NO = #1", module, program));
}

DateWindow ProgramWindowOf(const TDataSet& row) {
  return DateWindow::Of(row["YEDEK5"].AsDateTime(), row["YEDEK6"].AsDateTime());
}

// Yes in SORGU and DUZELTME alone gives 1 | 4 = 5.
int RightsOf(const TDataSet& row) {
  return (row["SORGU"].IsYes() ? kRightView : 0) | (row["KAYIT"].IsYes() ? kRightInsert : 0) |
         (row["DUZELTME"].IsYes() ? kRightUpdate : 0) | (row["SILME"].IsYes() ? kRightDelete : 0);
}
