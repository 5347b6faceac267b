#include "database/driver/database_errors.h"

#include <QRegularExpression>
#include <array>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "platform/database/driver.h"

namespace {

constexpr int kValidationFailed = -1598;
constexpr int kDuplicateRecord = -5490;
constexpr int kRowSecurityRefused = -5964;
constexpr int kNumberTooLargeFor = -97374;
constexpr int kNumberTooLarge = -97375;

struct Signatures {
  QLatin1String sql_server;
  QLatin1String oracle;

  constexpr Signatures(const char* on_sql_server, const char* on_oracle)
      : sql_server(on_sql_server), oracle(on_oracle) {}
};

// In the order of DBErrorKind.
constexpr auto kSignatures = std::to_array<Signatures>({
    {"MS-23000,547", "ORA-02292"},
    {"MS-23000,547", "ORA-02291"},
    {"MS-42000,1801", ""},
    {"MS-42S02,208", "ORA-00942:"},
    {"MS-42000,15025", ""},
    {"", "ORA-01543:"},
    {"MS-42S01,2714", "ORA-00955:"},
    {"MS-42S11,1913", "ORA-00955:"},
    {"MS-42S11,1779", "ORA-02260:"},
    {"MS-42S01,2714", "ORA-00955:"},
    {"", "ORA-01920:"},
    {"MS-42000,33504", "ORA-28115"},
    {"MSSQLVALIDATION", "ORA-20000"},
    {"MS-23000,2601", "ORA-00001"},
    {"MS-42S01,3701", "ORA-00942"},
    {"MS-42S01,3701", "ORA-04080"},
    {"MS-42S12,3703", "ORA-01418"},
    {"MS-42S02,3701", "ORA-04043"},
    {"MS-42S21,2705", "ORA-01430"},
    {"MS-42000,2111", ""},
    {"MS-23000,2627", "ORA-00001"},
    {"", "ORA-04081"},
    {"MS-42S12,3728", ""},
    {"", "ORA-01408"},
    {"", "ORA-02275"},
    {"", "ORA-02443"},
    {"", "ORA-01442"},
    {"MS-08S01", ""},
    {"MS-22003,8115", "ORA-01438"},
});
static_assert(kSignatures.size() == static_cast<size_t>(DBErrorKind::kNumericOverflow) + 1);

const Signatures& SignaturesOf(DBErrorKind kind) { return kSignatures[static_cast<size_t>(kind)]; }

void RaiseSqlServerRefusal(TXLastErr& error) {
  if (error.ErrMes.contains(SignaturesOf(DBErrorKind::kRowSecurityRefusal).sql_server))
    throw EANSDBError(GetMessageText(kRowSecurityRefused));
  const QLatin1String marker = SignaturesOf(DBErrorKind::kServerValidation).sql_server;
  if (const qsizetype start = error.ErrMes.indexOf(marker); start >= 0) {
    error.ErrMes = GetMessageText(kValidationFailed) + kLineBreak + error.ErrMes.mid(start).trimmed();
    throw EANSDBError(QString(error.ErrMes).remove(marker));
  }
}

void RaiseOracleRefusal(const QString& message) {
  if (message.contains(SignaturesOf(DBErrorKind::kRowSecurityRefusal).oracle))
    throw EANSDBError(GetMessageText(kRowSecurityRefused));
  // "ORA-20000: the text", then the stack from "ORA-06512:" on.
  const QLatin1String marker = SignaturesOf(DBErrorKind::kServerValidation).oracle;
  if (const qsizetype start = message.indexOf(marker); start >= 0)
    throw EANSDBError(message.mid(start + marker.size() + 1).section("ORA-06512:", 0, 0).trimmed());
}

}  // namespace

namespace {

// The column that a numeric overflow names, or empty.
QString OverflowColumn(const QString& message) {
  static const QRegularExpression kColumn("column '([^']+)'");
  return kColumn.match(message).captured(1);
}

}  // namespace

QString NumberTooLargeFor(const QString& name) { return GetMessageText(kNumberTooLargeFor, name); }

// A number that its column cannot hold is said in the user's words, naming the column where the server does.
QString UserWordsForDBError(const QString& message) {
  if (!MatchesDBErrorKind(DBErrorKind::kNumericOverflow, message)) return {};
  const QString column = OverflowColumn(message);
  return !column.isEmpty() ? NumberTooLargeFor(column) : GetMessageText(kNumberTooLarge);
}

bool MatchesDBErrorKind(DBErrorKind kind, const QString& text) {
  if (static_cast<size_t>(kind) >= kSignatures.size()) return false;
  const auto occurs = [&](QLatin1String signature) {
    return !signature.isEmpty() && text.contains(signature);
  };
  return occurs(SignaturesOf(kind).sql_server) || occurs(SignaturesOf(kind).oracle);
}

bool IsDBErrorKind(const std::exception& error, DBErrorKind kind) {
  return MatchesDBErrorKind(kind, ExceptionText(error));
}

void RaiseADOLayerError(const std::exception& error) {
  EKavrelADOLayerException translated(ExceptionText(error));
  if (const auto* from_driver = dynamic_cast<const EDriverError*>(&error))
    translated.ErrCode = from_driver->NativeError();
  throw translated;
}

namespace {

// A fault of the database itself, such as a file that is read-only, damaged or on a full disk, rather than of
// the statement that met it.
bool IsDatabaseFault(const QString& message) {
  static const QRegularExpression kFault(
      R"(MS-[0-9A-Z]{5},(823|824|1105|3906):|ORA-(01114|01578|01653|16000):)");
  return kFault.match(message).hasMatch();
}

}  // namespace

void TranslateDBError(const QString& dataset_name, TXLastErr& error) {
  if (IsOracle()) RaiseOracleRefusal(error.ErrMes);
  if (IsMsSQL()) RaiseSqlServerRefusal(error);

  // Lines that would be empty are left out, so that the first line of the message always says something.
  QStringList origin;
  if (!dataset_name.isEmpty()) origin << "DBQuery : " + dataset_name;
  if (!error.ErrSQL.isEmpty()) origin << "SQL : " + error.ErrSQL;
  if (const QString words = UserWordsForDBError(error.ErrMes); !words.isEmpty())
    throw ENumberTooLargeError(words, OverflowColumn(error.ErrMes));
  if (MatchesDBErrorKind(DBErrorKind::kDuplicateKey, error.ErrMes))
    throw EDuplicateKeyError(GetMessageText(kDuplicateRecord) + kLineBreak + kLineBreak +
                             origin.join(kLineBreak));
  // Where the database itself is at fault, that comes first: the statement only shows where it was met.
  if (IsDatabaseFault(error.ErrMes))
    throw EKavDataBaseError((QStringList{error.ErrMes.trimmed()} << origin).join(kLineBreak));
  // The driver's text says why, also for a reference that is missing or still in use: without it the
  // statement alone would read as the fault.
  throw EKavDataBaseError((origin << error.ErrMes.trimmed()).join(kLineBreak));
}
