/*
 * Supplies the connection strings and the SQL that differ between SQL Server and Oracle. A profile
 * captures the wanted driver name by value and does no work until its functions are called with
 * the settings. The driver is chosen inside connection_string, so the EDriverError for a missing
 * driver comes from that call, not from making the profile. Both profiles join their attributes
 * through OdbcConnectionString, which does the escaping.
 */
#include <QRegularExpression>

#include "platform/odbc/odbc_driver.h"
#include "platform/odbc/odbc_handle.h"

namespace {

QStringList InstalledDrivers() {
  QStringList names;
  SQLWCHAR name[256];
  SQLSMALLINT length = 0;
  const OdbcHandle environment = OdbcHandle::Environment();
  // The first call must ask for the first driver and later calls for the next one; running out of
  // drivers and an error both end the list.
  for (SQLUSMALLINT direction = SQL_FETCH_FIRST; SQL_SUCCEEDED(
           SQLDriversW(environment, direction, name, std::size(name), &length, nullptr, 0, nullptr));
       direction = SQL_FETCH_NEXT)
    names += FromWide(name);
  return names;
}

// The newest installed driver whose name holds the first of the parts that any does.
QString ChooseDriver(const QString& named, const QStringList& name_parts) {
  if (!named.isEmpty()) return named;
  QStringList installed = InstalledDrivers();
  installed.sort();
  // A later part counts only when no name holds an earlier one, so FreeTDS is considered only if
  // nothing matches SQL Server. The match is case-sensitive.
  for (const QString& part : name_parts)
    if (const QStringList fitting = installed.filter(part); !fitting.isEmpty()) return fitting.last();
  throw EDriverError(QString("No ODBC driver for %1 is installed").arg(name_parts.first()), "IM002", 0);
}

QString Quoted(const QString& text) { return u'\'' + QString(text).replace(u'\'', "''") + u'\''; }

}  // namespace

QString OdbcConnectionString(const QList<std::pair<QString, QString>>& attributes) {
  static const QRegularExpression kNeedsBraces(R"([;{}=]|^\s|\s$)");
  QString text;
  for (auto [name, value] : attributes) {
    // An attribute without a value is left out entirely, so no empty UID or PWD reaches the
    // driver.
    if (value.isEmpty()) continue;
    // Inside braces a closing brace is doubled: p;w} becomes {p;w}}}. The loop variable is a copy,
    // so the caller's list is unchanged.
    if (value.contains(kNeedsBraces)) value = u'{' + value.replace(u'}', "}}") + u'}';
    text += name + u'=' + value + u';';
  }
  return text;
}

OdbcProfile SqlServerProfile(const QString& driver) {
  const auto connection_string = [driver](const DbSettings& settings) {
    return OdbcConnectionString({{"DRIVER", ChooseDriver(driver, {"SQL Server", "FreeTDS"})},
                                 {"SERVER", settings.server},
                                 {"DATABASE", settings.database},
                                 {"UID", settings.user},
                                 {"PWD", settings.password},
                                 {"APP", settings.Option("ApplicationName")}});
  };
  // SQL Server reports an error for a rollback with no open transaction, and it may already have
  // ended one itself, hence the @@TRANCOUNT guard.
  return {.connection_string = connection_string,
          .sql_server_signature = true,
          .transaction = {.begin = "BEGIN TRANSACTION",
                          .commit = "COMMIT TRANSACTION",
                          .rollback = "IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION",
                          .depth = "SELECT @@TRANCOUNT"},
          .session_setup =
              [](const DbSettings& settings) {
                bool is_number = false;
                // An unset or non-numeric option gives no statement, while 0 does count as a
                // number. Only the parsed integer enters the SQL, never the option's text.
                const int lock_timeout = settings.Option("SQL Server.LockTimeout").toInt(&is_number);
                return is_number ? QStringList{QString("SET LOCK_TIMEOUT %1").arg(lock_timeout)}
                                 : QStringList();
              },
          .set_savepoint = "SAVE TRANSACTION KAVREL_BULK",
          .back_to_savepoint = "ROLLBACK TRANSACTION KAVREL_BULK"};
}

OdbcProfile OracleProfile(const QString& driver) {
  return {.connection_string =
              [driver](const DbSettings& settings) {
                // Numbers are written and read with a decimal point whatever the client's language.
                return OdbcConnectionString({{"DRIVER", ChooseDriver(driver, {"Oracle"})},
                                             {"DBQ", settings.server},
                                             {"UID", settings.user},
                                             {"PWD", settings.password},
                                             {"NUM", "US"}});
              },
          // Date literals in the statements are written in this format.
          .session_setup =
              [](const DbSettings& settings) {
                // Without a format the session keeps the one it started with.
                const QString format = settings.Option("Oracle.DateFormat");
                return format.isEmpty()
                           ? QStringList()
                           : QStringList{"ALTER SESSION SET NLS_DATE_FORMAT = " + Quoted(format)};
              }};
}
