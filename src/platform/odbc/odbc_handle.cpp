/*
 * Allocates ODBC handles in a chain from environment to connection to statement, and turns failed
 * calls into EDriverError. A connection passes its choice of error signature on to its statements.
 * Check reads the diagnostics of the handle it is called on, so it must be the one that the failed
 * call used.
 */
#include "platform/odbc/odbc_handle.h"

#include <QRegularExpression>

#include "platform/database/driver.h"

OdbcHandle::OdbcHandle(SQLSMALLINT type, const OdbcHandle* parent, bool sql_server_signature)
    : handle_(nullptr, Free{type}), sql_server_signature_(sql_server_signature) {
  SQLHANDLE handle = SQL_NULL_HANDLE;
  const SQLRETURN result = SQLAllocHandle(type, parent ? SQLHANDLE(*parent) : SQL_NULL_HANDLE, &handle);
  // A failed allocation leaves its diagnostics on the parent. An environment has none, so the next
  // line gives a fixed text.
  if (parent) parent->Check(result);
  if (!SQL_SUCCEEDED(result)) throw EDriverError("The ODBC driver manager cannot be started", "HY001", 0);
  handle_.reset(handle);
}

OdbcHandle OdbcHandle::Environment() {
  OdbcHandle environment(SQL_HANDLE_ENV, nullptr, false);
  // ODBC wants the version declared before a connection is allocated from the environment.
  environment.Check(
      SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
  return environment;
}

OdbcHandle OdbcHandle::NewConnection(bool sql_server_signature) const {
  return {SQL_HANDLE_DBC, this, sql_server_signature};
}

OdbcHandle OdbcHandle::NewStatement() const { return {SQL_HANDLE_STMT, this, sql_server_signature_}; }

bool OdbcHandle::Check(SQLRETURN result) const {
  // Success with information counts too, so warnings are not reported.
  if (SQL_SUCCEEDED(result)) return true;
  if (result == SQL_NO_DATA) return false;

  // The first record is the error; later ones add to its text.
  static const QRegularExpression kComponentNames(R"(^(\[[^\]]*\])+)");
  // Stands when the driver left no record.
  QString first_state = "HY000";
  SQLINTEGER first_number = 0;
  QStringList texts;
  SQLWCHAR state[SQL_SQLSTATE_SIZE + 1], text[4096];
  SQLINTEGER number = 0;
  SQLSMALLINT length = 0;
  // Records count from 1. Leading names in brackets are cut: "[A][B]Login failed" becomes "Login
  // failed".
  for (SQLSMALLINT record = 1; SQL_SUCCEEDED(SQLGetDiagRecW(handle_.get_deleter().type, *this, record, state,
                                                            &number, text, std::size(text), &length));
       ++record) {
    if (record == 1) std::tie(first_state, first_number) = std::pair(FromWide(state), number);
    // A driver that tries several addresses reports the same failure once for each.
    if (const QString line = FromWide(text).remove(kComponentNames); !texts.contains(line)) texts += line;
  }
  const QString message = texts.isEmpty() ? "The ODBC driver failed without a reason" : texts.join(u'\n');
  if (sql_server_signature_) throw EDriverError::SqlServer(first_state, first_number, message);
  throw EDriverError(message, first_state, first_number);
}

// Points into the text's own buffer, so the text must outlive the call.
SQLWCHAR* ToWide(const QString& text) { return const_cast<SQLWCHAR*>(text.utf16()); }

QString FromWide(const SQLWCHAR* text) { return QString::fromUtf16(reinterpret_cast<const char16_t*>(text)); }
