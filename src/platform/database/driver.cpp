/*
 * Keeps one table of database drivers by provider name, and holds the behaviour that cursors and
 * connections have whichever driver made them. ConnectDatabase takes the driver out under the
 * table's mutex and connects after letting go of it, so a slow login holds up no other lookup. The
 * cursor helpers rest on the virtual cell readers and choose among them by the column's SqlType.
 */
#include "platform/database/driver.h"

#include "platform/base/variant.h"
#include "platform/database/row_cells.h"

namespace {

struct Drivers {
  std::mutex mutex;
  std::map<QString, std::shared_ptr<DbDriver>> by_provider;
};

// Built on the first call, which the language makes safe between threads, so a driver can be
// registered even during static initialisation.
Drivers& RegisteredDrivers() {
  static Drivers drivers;
  return drivers;
}

// The shared_ptr is copied under the lock, so a driver withdrawn meanwhile lives until its user
// lets go. Names must match in case too.
std::shared_ptr<DbDriver> DriverOf(const QString& provider) {
  Drivers& drivers = RegisteredDrivers();
  const std::scoped_lock lock(drivers.mutex);
  const auto found = drivers.by_provider.find(provider);
  return found == drivers.by_provider.end() ? nullptr : found->second;
}

}  // namespace

EDriverError::EDriverError(const QString& message, QString sql_state, int native_error)
    : Exception(message), sql_state_(std::move(sql_state)), native_error_(native_error) {}

EDriverError EDriverError::SqlServer(const QString& sql_state, int native_error, const QString& text) {
  return {"MS-" + sql_state + "," + QString::number(native_error) + ": " + text, sql_state, native_error};
}

bool EDriverError::Cancelled() const { return sql_state_ == "HY008"; }

void DbCursor::ReadRow(RowStore& rows, int row) const { ReadRowCells(*this, Columns(), rows, row); }

QString DbCursor::Text(int column) const { return QString::fromUtf8(Bytes(column)); }

QVariant DbCursor::Value(int column) const {
  // Tested first, since a NULL reads as 0 or empty and would pass for a real value below.
  if (IsNull(column)) return {};
  switch (Columns()[column].type) {
    case SqlType::Blob:
      return Bytes(column).toByteArray();
    case SqlType::Bit:
      return Integer(column) != 0;
    case SqlType::TinyInt:
    case SqlType::SmallInt:
    case SqlType::Int:
      return static_cast<int>(Integer(column));
    case SqlType::BigInt:
      return static_cast<qlonglong>(Integer(column));
    case SqlType::Decimal:
    case SqlType::Float:
      return Real(column);
    case SqlType::Date:
    case SqlType::DateTime:
      return VarFromDateTime(Real(column));
    default:
      return Text(column);
  }
}

int DbCursor::IndexOf(const QString& name) const {
  const std::vector<DbColumn>& columns = Columns();
  // Of several columns with the same name the first is found.
  const auto found = std::ranges::find_if(
      columns, [&](const DbColumn& column) { return column.name.compare(name, Qt::CaseInsensitive) == 0; });
  return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

QVariant DbConnection::Scalar(const QString& sql, const DbParameters& parameters) {
  const auto cursor = Open(sql, parameters);
  return cursor->Next() ? cursor->Value(0) : QVariant();
}

// An error that ends the reads' transaction has ended it; the reads after it take their own.
HeldReads::~HeldReads() {
  // An exception leaving a destructor would end the program, so the failure is only logged.
  try {
    connection_.ReleaseReads();
  } catch (const std::exception& error) {
    qWarning("Ending the reads' transaction failed: %s", error.what());
  }
}

QString DbSettings::Option(const QString& name) const {
  // Read backwards so that the last wins: after "Timeout=5" and "timeout=9", the answer for
  // "Timeout" is "9".
  for (const QString& option : options | std::views::reverse) {
    if (option.startsWith(name + "=", Qt::CaseInsensitive)) return option.mid(name.size() + 1);
  }
  return {};
}

void RegisterDbDriver(const QString& provider, std::shared_ptr<DbDriver> driver) {
  Drivers& drivers = RegisteredDrivers();
  const std::scoped_lock lock(drivers.mutex);
  // The swap leaves the former driver in the parameter, which outlives the lock, so its destructor
  // does not run under the mutex.
  drivers.by_provider[provider].swap(driver);
}

std::unique_ptr<DbConnection> ConnectDatabase(const DbSettings& settings) {
  const auto driver = DriverOf(settings.provider);
  if (!driver)
    throw EDriverError("No database driver is installed for \"" + settings.provider + "\".", "IM002", 0);
  return driver->Connect(settings);
}

std::optional<std::vector<std::int64_t>> DbConnection::RowsWrittenSince(const DbMark&, const DbMark&,
                                                                        const QString&) {
  return std::nullopt;
}
