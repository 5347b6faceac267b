/*
 * Sends a statement to an ODBC driver and turns its results into rows of cells. Run, or Prepare
 * followed by RunPrepared, encodes the values into bindings_ and executes; the driver reads those
 * buffers through raw pointers, so they must stay in place until then. FindResultSet then moves to
 * the first result with columns, Fetch reads its rows by the column types found there, and Finish
 * runs through whatever is left. A false answer from handle_.Check is taken as the end of the
 * data.
 */
#include "platform/odbc/odbc_statement.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/base/text.h"
#include "platform/base/variant.h"

namespace {

// Longer values must be sent as the servers' long types.
constexpr qsizetype kLongestShortText = 2000;
// A column of unlisted type that is wider than this, or that reports size 0, is treated as Memo.
constexpr SQLULEN kLongestVarChar = 8000;
// ODBC keeps the fraction of a second in nanoseconds: 123 ms is sent as 123000000.
constexpr int kNanosecondsPerMillisecond = 1'000'000;

// Copies the value's raw memory, so its type must be exactly the one that the C type beside it in
// Encoded names to the driver.
template <typename Value>
QByteArray BytesOf(const Value& value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

SQL_TIMESTAMP_STRUCT TimestampOf(TDateTime value) {
  const QDate date = ToQDate(value);
  const QTime time = ToQTime(value);
  return {SQLSMALLINT(date.year()),
          SQLUSMALLINT(date.month()),
          SQLUSMALLINT(date.day()),
          SQLUSMALLINT(time.hour()),
          SQLUSMALLINT(time.minute()),
          SQLUSMALLINT(time.second()),
          SQLUINTEGER(time.msec() * kNanosecondsPerMillisecond)};
}

TDateTime DateTimeOf(const SQL_TIMESTAMP_STRUCT& stamp) {
  return FromQDate(
      QDate(stamp.year, stamp.month, stamp.day),
      QTime(stamp.hour, stamp.minute, stamp.second, stamp.fraction / kNanosecondsPerMillisecond));
}

// How a value is sent: by its own type, or by `declared` when it is NULL.
SqlType SentType(const QVariant& value, SqlType declared) {
  // A NULL says nothing of its own type, so the declared one decides which SQL type the driver is
  // told.
  if (VarIsNull(value)) return declared;
  if (VarIsDate(value)) return SqlType::DateTime;
  if (value.typeId() == QMetaType::QByteArray) return SqlType::Blob;
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) return SqlType::Float;
  return VarIsNumeric(value) ? SqlType::BigInt : SqlType::VarChar;
}

struct Encoded {
  SQLSMALLINT c_type;
  SQLSMALLINT sql_type;
  QByteArray bytes;
  SQLULEN size = 0;
  SQLSMALLINT digits = 0;
};

// The comparisons run from the highest type down and rely on the order of SqlType's enumerators; a
// new one in the wrong place would be sent as another kind. For a NULL only the types matter,
// since Bind passes SQL_NULL_DATA as the length.
Encoded Encode(const QVariant& value, SqlType type) {
  if (type == SqlType::Blob) {
    const QByteArray bytes = value.toByteArray();
    // An empty blob still announces size 1, because drivers can refuse a column size of 0.
    return {SQL_C_BINARY, SQL_LONGVARBINARY, bytes, SQLULEN(std::max<qsizetype>(bytes.size(), 1))};
  }
  if (type >= SqlType::Date)
    return {SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, BytesOf(TimestampOf(VarToDateTime(value))), 23, 3};
  if (type >= SqlType::Decimal) return {SQL_C_DOUBLE, SQL_DOUBLE, BytesOf(value.toDouble())};
  if (type >= SqlType::Bit) {
    // Oracle's driver knows no 64-bit integer, so one is sent only when it has to be.
    const qint64 number = value.toLongLong();
    // The cast back shows whether the number fits 32 bits: 2147483647 goes as an integer,
    // 2147483648 as decimal text. The longest qint64 has 19 digits, hence the size below.
    if (number == SQLINTEGER(number)) return {SQL_C_SLONG, SQL_INTEGER, BytesOf(SQLINTEGER(number))};
    return {SQL_C_CHAR, SQL_DECIMAL, QByteArray::number(number), 19};
  }
  const QString text = value.toString();
  const QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * sizeof(SQLWCHAR));
  if (text.size() > kLongestShortText) return {SQL_C_WCHAR, SQL_WLONGVARCHAR, bytes, SQLULEN(text.size())};
  // Short texts all announce 2000 characters whatever their length, so the parameter's type stays
  // the same from one run to the next. A text of 2001 characters already goes as a long type.
  return {SQL_C_WCHAR, SQL_WVARCHAR, bytes, kLongestShortText};
}

SqlType TypeOf(SQLSMALLINT odbc_type, SQLULEN size) {
  switch (odbc_type) {
    case SQL_BIT:
      return SqlType::Bit;
    case SQL_TINYINT:
      return SqlType::TinyInt;
    case SQL_SMALLINT:
      return SqlType::SmallInt;
    case SQL_INTEGER:
      return SqlType::Int;
    case SQL_BIGINT:
      return SqlType::BigInt;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
      return SqlType::Decimal;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return SqlType::Float;
    case SQL_TYPE_DATE:
      return SqlType::Date;
    case SQL_TYPE_TIMESTAMP:
      return SqlType::DateTime;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return SqlType::Blob;
    case SQL_CHAR:
    case SQL_WCHAR:
      return SqlType::Char;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
      return SqlType::Memo;
    default:
      // Variable-length text and type codes not listed above land here and are read as text. A
      // size of 8000 is still VarChar, 8001 is Memo.
      return size == 0 || size > kLongestVarChar ? SqlType::Memo : SqlType::VarChar;
  }
}

}  // namespace

OdbcStatement::OdbcStatement(const OdbcHandle& connection) : handle_(connection.NewStatement()) {}

void OdbcStatement::Run(const QString& sql, const DbParameters& parameters) {
  // Literals, quoted names and comments are matched only to be passed over. A name that is not among the
  // parameters stays too, such as :NEW in an Oracle trigger.
  static const QRegularExpression kToken(R"('[^']*+'|"[^"]*+"|\[[^\]]*+\]|--[^\n]*+|/\*.*?\*/|::|:(\w+))",
                                         QRegularExpression::DotMatchesEverythingOption);
  // Parameters bound by an earlier run would otherwise still count towards this one.
  ClearBindings();
  QString text;
  qsizetype copied = 0;
  // Without parameters the pattern runs over an empty string, so the SQL is sent exactly as
  // written.
  for (const QRegularExpressionMatch& token : kToken.globalMatch(parameters.empty() ? QString() : sql)) {
    const auto named = [&](const DbParameter& parameter) {
      return SameText(parameter.Name(), token.captured(1));
    };
    const auto parameter = std::ranges::find_if(parameters, named);
    // Skipped tokens stay uncopied until the next replacement or the end takes them along: a =
    // ':x' AND b = :x becomes a = ':x' AND b = ?.
    if (parameter == parameters.end()) continue;
    text += sql.mid(copied, token.capturedStart() - copied) + u'?';
    copied = token.capturedEnd();
    // A name used twice is bound twice, since each question mark needs its own parameter, in the
    // order of the text.
    Bind(parameter->Value(), parameter->type);
  }
  text += sql.mid(copied);
  handle_.Check(SQLExecDirectW(handle_, ToWide(text), text.size()));
}

void OdbcStatement::Prepare(const QString& sql) {
  handle_.Check(SQLPrepareW(handle_, ToWide(sql), sql.size()));
}

// The values are matched to the question marks by position. Resetting the parameters leaves the
// prepared statement itself in place.
void OdbcStatement::RunPrepared(const std::vector<QVariant>& values) {
  ClearBindings();
  for (const QVariant& value : values) Bind(value, SqlType::Unknown);
  handle_.Check(SQLExecute(handle_));
}

void OdbcStatement::ClearBindings() {
  // The driver must let go of its pointers before the buffers they point to are freed.
  SQLFreeStmt(handle_, SQL_RESET_PARAMS);
  bindings_.clear();
}

void OdbcStatement::Bind(const QVariant& value, SqlType type) {
  const Encoded encoded = Encode(value, SentType(value, type));
  // The deque keeps earlier bindings at their addresses as it grows, which the driver depends on;
  // a vector would move them.
  Binding& binding =
      bindings_.emplace_back(encoded.bytes, VarIsNull(value) ? SQL_NULL_DATA : encoded.bytes.size());
  handle_.Check(SQLBindParameter(handle_, bindings_.size(), SQL_PARAM_INPUT, encoded.c_type, encoded.sql_type,
                                 encoded.size, encoded.digits, binding.bytes.data(), binding.bytes.size(),
                                 &binding.length));
}

std::vector<DbColumn> OdbcStatement::FindResultSet() {
  SQLSMALLINT count = 0;
  // A statement such as an INSERT gives a result without columns, so those are stepped over until
  // one has columns or the batch ends.
  do {
    handle_.Check(SQLNumResultCols(handle_, &count));
  } while (count == 0 && handle_.Check(SQLMoreResults(handle_)));

  std::vector<DbColumn> columns;
  for (SQLUSMALLINT number = 1; number <= count; ++number) columns.push_back(Describe(number));
  return columns;
}

DbColumn OdbcStatement::Describe(SQLUSMALLINT number) const {
  SQLWCHAR name[256] = {};
  SQLSMALLINT length = 0, type = 0, scale = 0, nullable = 0;
  SQLULEN size = 0;
  handle_.Check(
      SQLDescribeColW(handle_, number, name, std::size(name), &length, &type, &size, &scale, &nullable));

  // Not every driver knows these; one that does not leaves them empty.
  const auto text_attribute = [&](SQLUSMALLINT field) {
    SQLWCHAR text[256] = {};
    // This call takes the buffer's size in bytes, whereas SQLDescribeColW above takes it in
    // characters.
    SQLColAttributeW(handle_, number, field, text, sizeof text, &length, nullptr);
    return FromWide(text);
  };
  // The result of the next call is not checked, so a driver that lacks the attribute leaves the
  // column as no identity.
  SQLLEN identity = SQL_FALSE;
  SQLColAttributeW(handle_, number, SQL_DESC_AUTO_UNIQUE_VALUE, nullptr, 0, nullptr, &identity);

  // A size above 8000 is given as 0, which also keeps the cast to int in range.
  return {.name = FromWide(name),
          .type = TypeOf(type, size),
          .size = size > kLongestVarChar ? 0 : int(size),
          .scale = scale,
          .nullable = nullable != SQL_NO_NULLS,
          .identity = identity == SQL_TRUE,
          .base_table = text_attribute(SQL_DESC_BASE_TABLE_NAME),
          .base_column = text_attribute(SQL_DESC_BASE_COLUMN_NAME)};
}

bool OdbcStatement::Fetch(const std::vector<DbColumn>& columns, OdbcRow& row) {
  if (!handle_.Check(SQLFetch(handle_))) return false;
  row.assign(columns.size(), {});
  // Columns are read from left to right because many drivers let SQLGetData go only forward. ODBC
  // numbers them from 1.
  for (size_t i = 0; i < columns.size(); ++i) Read(i + 1, columns[i].type, row[i]);
  return true;
}

// Uses the same order of SqlType as Encode. A NULL leaves the fixed-size value untouched, so the
// cell keeps its zero.
void OdbcStatement::Read(SQLUSMALLINT number, SqlType type, OdbcCell& cell) const {
  const auto read_fixed = [&](SQLSMALLINT c_type, auto& value) {
    SQLLEN length = 0;
    handle_.Check(SQLGetData(handle_, number, c_type, &value, sizeof value, &length));
    cell.null = length == SQL_NULL_DATA;
  };
  if (type >= SqlType::Date) {
    SQL_TIMESTAMP_STRUCT stamp{};
    read_fixed(SQL_C_TYPE_TIMESTAMP, stamp);
    // The stamp of a NULL is all zeros, which is no date, so it is not converted.
    if (!cell.null) cell.real = DateTimeOf(stamp);
  } else if (type >= SqlType::Decimal) {
    read_fixed(SQL_C_DOUBLE, cell.real);
  } else if (type >= SqlType::Bit) {
    read_fixed(SQL_C_SBIGINT, cell.integer);
    cell.real = double(cell.integer);
  } else if (type == SqlType::Blob) {
    cell.null = !ReadLong(number, SQL_C_BINARY, cell.bytes);
  } else {
    QByteArray wide;
    cell.null = !ReadLong(number, SQL_C_WCHAR, wide);
    cell.bytes = QStringView(reinterpret_cast<const char16_t*>(wide.constData()), wide.size() / 2).toUtf8();
  }
}

// Reads a value of any length piece by piece; false for NULL.
bool OdbcStatement::ReadLong(SQLUSMALLINT number, SQLSMALLINT c_type, QByteArray& bytes) const {
  alignas(SQLWCHAR) char piece[16384];
  // The driver ends each piece of text with a null character, which takes room but is not part of
  // the value.
  const SQLLEN room = sizeof piece - (c_type == SQL_C_WCHAR ? sizeof(SQLWCHAR) : 0);
  SQLLEN left = 0;
  while (handle_.Check(SQLGetData(handle_, number, c_type, piece, sizeof piece, &left))) {
    if (left == SQL_NULL_DATA) return false;
    // The driver reports what was left before this call. A text of 40000 bytes gives 40000, 23618
    // and 7236, and only the last fits the 16382 bytes of room. An unknown total means that the
    // piece is full and more follows.
    const bool last = left != SQL_NO_TOTAL && left <= room;
    bytes.append(piece, last ? left : room);
    if (last) break;
  }
  return true;
}

std::int64_t OdbcStatement::Finish() {
  std::int64_t changed = 0;
  do {
    SQLSMALLINT columns = 0;
    // A count of -1 means that the driver has none to give, so an earlier count is kept. Results
    // with columns are passed over.
    SQLLEN count = -1;
    SQLNumResultCols(handle_, &columns);
    if (columns == 0 && SQL_SUCCEEDED(SQLRowCount(handle_, &count)) && count >= 0) changed = count;
  } while (handle_.Check(SQLMoreResults(handle_)));
  return changed;
}
