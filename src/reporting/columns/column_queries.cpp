/*
 * Runs the user's query against a work table of row keys. OpenDataQuery gives each run a session
 * id of its own, stores the keys under it, opens the query limited to that id, and deletes the
 * keys again. The user's text is extended by the position columns, a WHERE and an ORDER BY.
 */
#include "reporting/columns/column_queries.h"

#include <QRegularExpression>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/rights/program_rights.h"
#include "core/session/session.h"
#include "database/cache/bulk_insert.h"
#include "database/dataset/select_text.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kOnlyReadingAllowed = -90130;
constexpr int kColumnDesignProgram = 92;
constexpr int kKeyLength = 255;

// Without its first word.
QString ResultSql(const QString& user_query, const QString& session_id) {
  // The word is cut off because OpenDataQuery puts its own SELECT in front of the position
  // columns.
  static const QRegularExpression kSelect(R"(^\s*SELECT\b)", QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch select = kSelect.match(user_query);
  if (!select.hasMatch()) RaiseWarning(kOnlyReadingAllowed);
  RequireReadOnlySelect(user_query);
  const QString key = "A." + KeyColumnPrefix();
  const QString position = key + "SHEETNUM," + key + "SATIRNO";
  // The user's text must call the work table A, and must end where a WHERE can follow.
  return position + ", " + user_query.mid(select.capturedEnd()) + kLineBreak + "WHERE " + key +
         "SESSIONID=" + SQLQuotedStr(session_id) + kLineBreak + "ORDER BY " + position;
}

void StoreKeys(const QString& session_id, const RowKeys& keys) {
  QStringList columns{"SESSIONID", "SHEETNUM", "SATIRNO"};
  for (int key = 1; key <= kMostKeyFields; ++key) columns << "ANAHTAR" + QString::number(key);
  TKavSqlBulkInsertEngine bulk("TBLANAHTARSAHALAR");
  // The values of each row must come in this order. The join puts the prefix before every name but
  // the first, which gets it here.
  bulk.DestinationColumnMappings = KeyColumnPrefix() + columns.join(';' + KeyColumnPrefix());
  bulk.RebuildIndex = false;
  for (const auto& [place, values] : keys) {
    QStringList row{session_id, QString::number(place.sheet), QString::number(place.row)};
    for (const QString& value : values) row << value.left(kKeyLength);
    bulk.AddRow(row);
  }
  bulk.BulkInsertFromFile();
}

void DeleteKeys(const QString& session_id) {
  ExecuteSQL("DELETE FROM TBLANAHTARSAHALAR WHERE " + KeyColumnPrefix() + "SESSIONID=$0", session_id);
}

}  // namespace

QString KeyColumnPrefix() { return IsMsSQL() ? "#" : "X"; }

void OpenDataQuery(TXQuery& query, const QString& user_query, const RowKeys& keys) {
  const QString session_id = NewGuidStr();
  const QString sql = ResultSql(user_query, session_id);
  // As a parameter, so that nothing in the user's text is taken for a placeholder.
  const auto open = [&] { query.RecSQL("SELECT #0", {sql}); };
  // Without keys nothing is stored or deleted. The wizard opens a query this way to test it.
  if (keys.empty()) return open();
  StoreKeys(session_id, keys);
  try {
    open();
  } catch (const Exception&) {
    // The keys must go on failure too, before the exception travels on.
    DeleteKeys(session_id);
    throw;
  }
  DeleteKeys(session_id);
}

// The product, the parameter that switches these columns off, and the user's update right must all
// agree.
bool UserColumnsAllowed() {
  return Session().KavrelPrg == npDazid && !GetPrgParamBool("RAPOR", "OZELKOLONKAPAT") &&
         (GetUserProgramRights(ModulNo(nmYardimci), kColumnDesignProgram) & kRightUpdate);
}
