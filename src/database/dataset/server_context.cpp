#include "database/dataset/server_context.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/trace.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/driver/connection.h"
#include "database/driver/database_errors.h"
#include "database/driver/logged_calls.h"
#include "database/driver/statement_text.h"
#include "platform/base/text.h"

namespace {

// SQL Server's "Could not find stored procedure".
constexpr int kProcedureMissing = 2812;

// Whether the condition begins with the word WHERE, in any case, after blanks; the word may also stand
// further on, in a subquery or in a literal. A locking read is made at every post that checks a balance: this
// tells what a regular expression over the condition in capitals told, without making either.
bool StartsWithWhere(const QString& condition) {
  const QStringView text(condition);
  qsizetype at = 0;
  while (at < text.size() && text[at].isSpace()) ++at;
  for (const char letter : {'W', 'H', 'E', 'R', 'E'}) {
    if (at == text.size() || (text[at].unicode() & ~0x20) != letter) return false;
    ++at;
  }
  if (at == text.size()) return true;
  const QChar next = text[at];
  return !(next.isLetterOrNumber() || next.isMark() || next == u'_');
}

void SetContextForRLS(TKavrelBaseDbConnection& connection, const TKavrelQueryParams& params) {
  const TBasisClass& session = Session();
  const QString sql = FormatSQL(
      "BEGIN exec sp_set_session_context 'KAVREL_USER_ID', $0 exec sp_set_session_context 'KAVREL_GROUP_ID', "
      "$1"
      " exec sp_set_session_context 'KAVREL_BRANCH_ID', $2 END;",
      session.Kavrel_User, session.Kavrel_UserGrp, session.GetValue());
  try {
    ExecCommandLogged(connection, sql, params);
  } catch (const EKavrelADOLayerException& error) {
    DebugTrace("SetContextForRLS", error.Message());
    // A server too old for the procedure has no row-level security either.
    if (error.ErrCode != kProcedureMissing) throw;
  }
}

}  // namespace

void ConnectionAfterConnect(TKavrelBaseDbConnection& connection, TDataBaseType type,
                            const QString& session_id) {
  const TBasisClass& session = Session();
  QString statements;
  try {
    QVariantMap values;
    const QString package = session.GetSessInitPckInstructionSet(values);
    statements = GetSessInitInstructions(type, session_id, package, session.KavrelPrg);
    TKavrelQueryParams params;
    for (const auto& [name, value] : values.asKeyValueRange()) params.Add(name, value);

    if (!statements.trimmed().isEmpty()) ExecCommandLogged(connection, statements, params);
    if (!session.AdminMi && session.SatBazGuvenlik() && IsMsSQL() && session.KavrelPrg != npPersonel)
      SetContextForRLS(connection, params);
  } catch (const Exception& error) {
    RaiseWarning("OnAfterConnect:\r\n" + error.Message() + "\r\n" + statements);
  }
}

QString BuildQueryInfoSQL(TDataBaseType type, const QString& info, const QString& statement, bool in_block) {
  if (type != dtMsSQL && type != dtOracle) return info + statement;
  const QString text = statement.trimmed();
  const QString argument =
      text.isEmpty() ? "NULL " : SQLQuotedStr(type == dtMsSQL ? UpperOutsideQuotes(text) : text);
  const QString arguments = SQLQuotedStr(info) + ',' + argument;
  if (type == dtMsSQL) return "EXEC KSP_SETQUERYINFO " + arguments + " \r\n";
  const QString call = "KSP_SETQUERYINFO(" + arguments + ')';
  return in_block ? "\r\n" + call + " \r\n" : WrapInBlock({call}, type);
}

QString LockReadSQL(TDataBaseType type, const QString& table, const QString& condition) {
  QString where;
  if (!condition.isEmpty()) where = (StartsWithWhere(condition) ? " " : " WHERE ") + condition;
  if (type == dtMsSQL) return "Select Count(*) From " + table + " (UPDLOCK)" + where;
  return type == dtOracle ? "Select * From " + table + where + " For Update " : QString();
}
