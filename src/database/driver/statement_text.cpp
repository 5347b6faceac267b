#include "database/driver/statement_text.h"

#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"

namespace {

const QString kWorkPlaceMarker = "/* KAVREL_WORKPLACE_SYSTEM */";
const QString kLongLockTimeout = "SET LOCK_TIMEOUT 1000000;\r\n";

}  // namespace

QString GetWorkPlaceMarker() {
  return Session().WorkPlaceVarMi ? "\r\n" + kWorkPlaceMarker + "\r\n" : QString();
}

QString WrapWorkPlaceSQL(bool is_workplace, TDataBaseType type, const QString& sql) {
  if (!is_workplace && !(sql.contains(u'*') && sql.contains(kWorkPlaceMarker))) return sql;
  if (sql.contains(kLongLockTimeout)) return sql;
  if (type == dtMsSQL) return kLongLockTimeout + sql + "\r\nSET LOCK_TIMEOUT -1;\r\n";
  return kWorkPlaceMarker + "\r\n" + sql;
}

QString TranslateStatementChars(const QString& sql) { return TranslateTurkishChars(sql.trimmed()); }

QString PrepareSQLText(bool is_workplace, TDataBaseType type, const QString& sql) {
  const QString wrapped = WrapWorkPlaceSQL(is_workplace, type, sql);
  return type == dtMsSQL ? TranslateStatementChars(wrapped) : wrapped.trimmed();
}

QString UpperOutsideQuotes(const QString& sql) {
  // A dataset that writes many rows sends the same text each time.
  thread_local QString last_sql, last_upper;
  if (sql == last_sql) return last_upper;
  if (sql.contains(u"sp_helpfile")) return sql;
  QString upper = sql;
  bool quoted = false;
  auto* const units = reinterpret_cast<char16_t*>(upper.data());
  for (char16_t *unit = units, *end = units + upper.size(); unit != end; ++unit) {
    if (*unit == u'\'') quoted = !quoted;
    if (!quoted && *unit >= u'a' && *unit <= u'z') *unit -= u'a' - u'A';
  }
  last_sql = sql;
  last_upper = upper;
  return upper;
}
