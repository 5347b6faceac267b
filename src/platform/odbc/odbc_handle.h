#pragma once

#include <sql.h>
#include <sqlext.h>

#include <QString>
#include <memory>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "The driver manager must speak UTF-16");

// Owns an environment, connection or statement handle, and turns its diagnostics into EDriverError.
class OdbcHandle {
 public:
  static OdbcHandle Environment();
  OdbcHandle NewConnection(bool sql_server_signature) const;
  OdbcHandle NewStatement() const;

  operator SQLHANDLE() const { return handle_.get(); }

  // Throws when the call on this handle failed. Answers false for "no data".
  bool Check(SQLRETURN result) const;

 private:
  struct Free {
    SQLSMALLINT type;
    void operator()(SQLHANDLE handle) const { SQLFreeHandle(type, handle); }
  };

  OdbcHandle(SQLSMALLINT type, const OdbcHandle* parent, bool sql_server_signature);

  std::unique_ptr<void, Free> handle_;
  bool sql_server_signature_;
};

// ODBC takes its input texts without const.
SQLWCHAR* ToWide(const QString& text);
QString FromWide(const SQLWCHAR* text);
