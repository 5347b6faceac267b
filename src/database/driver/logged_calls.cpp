#include "database/driver/logged_calls.h"

#include <array>
#include <cmath>
#include <exception>
#include <utility>

#include "core/baselib/machine.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/trace.h"
#include "database/driver/connection.h"
#include "database/driver/database_errors.h"
#include "platform/base/format.h"
#include "platform/base/string_list.h"
#include "platform/base/variant.h"
#include "platform/database/row_cells.h"

namespace {

// A wider decimal without a scale may be a computed column whose scale the server does not know.
constexpr int kMostIntegerDigits = 10;

qint64 WorkingSetKilobytes() { return GetWorkingSetSize() / 1024; }

TFieldType FieldTypeOf(const DbColumn& column) {
  switch (column.type) {
    case SqlType::Unknown:
    case SqlType::Char:
    case SqlType::VarChar:
      return ftString;
    case SqlType::Memo:
      return ftMemo;
    case SqlType::Blob:
      return ftBlob;
    case SqlType::Bit:
      return ftBoolean;
    case SqlType::TinyInt:
    case SqlType::SmallInt:
      return ftSmallint;
    case SqlType::Int:
      return ftInteger;
    case SqlType::BigInt:
      return ftLargeint;
    case SqlType::Decimal:
      if (column.scale > 0 || column.size < 1 || column.size > kMostIntegerDigits) return ftFloat;
      return column.size == 3 || column.size == 5 ? ftSmallint : ftInteger;
    case SqlType::Float:
      return ftFloat;
    case SqlType::Date:
      return ftDate;
    case SqlType::DateTime:
      return ftDateTime;
  }
  return ftUnknown;
}

SqlType SqlTypeOf(TFieldType type) {
  if (IsStringType(type)) return SqlType::VarChar;
  if (IsMemoType(type)) return SqlType::Memo;
  if (IsIntegerType(type)) return type == ftLargeint ? SqlType::BigInt : SqlType::Int;
  if (IsFloatType(type)) return SqlType::Float;
  if (IsDateType(type)) return SqlType::DateTime;
  if (type == ftBoolean) return SqlType::Bit;
  return type == ftUnknown ? SqlType::Unknown : SqlType::Blob;
}

// How a parameter of a field's type goes to the driver: as it is, or converted to its kind first.
struct DriverType {
  CellKind kind;
  SqlType type;
  bool converted;
};

DriverType DriverTypeOf(TFieldType type) {
  const CellKind kind = CellKindOf(type);
  return {kind, SqlTypeOf(type), kind == CellKind::kDateTime || kind == CellKind::kBytes};
}

// Each parameter asks, so the answers for the types that fields have are made once.
const DriverType& KnownDriverType(TFieldType type) {
  constexpr int kKnownTypes = ftWideMemo + 1;
  static const auto known = [] {
    std::array<DriverType, kKnownTypes> types{};
    for (int each = 0; each < kKnownTypes; ++each) types[each] = DriverTypeOf(TFieldType(each));
    return types;
  }();
  thread_local DriverType other;
  if (type >= 0 && type < kKnownTypes) return known[type];
  return other = DriverTypeOf(type);
}

// The driver's list of a statement's parameters. A thread keeps the lists of its last statements, their
// entries emptied after each, so that a statement of as many parameters as one before it fills entries that
// are there already, where each was made and destroyed again: a row's statements come with the same
// parameters again and again. A statement sent while the kept lists are in use, as by a handler of another
// statement's rows, gets a list of its own.
class DriverParameters {
 public:
  explicit DriverParameters(const TKavrelQueryParams& params) {
    const std::size_t count = params.Size();
    list_ = &own_;
    if (Kept* kept = Free(count)) {
      kept->in_use = true;
      kept_ = kept;
      list_ = &kept->list;
    }
    try {
      list_->resize(count);
      auto each = list_->begin();
      for (const TKavrelQueryParam& param : params) {
        const DriverType& type = KnownDriverType(param.DataType);
        // The parameters outlive the statement, so that their names and the values that go as they are
        // need no copy.
        each->type = type.type;
        each->lent_name = &param.Name;
        if (type.converted)
          each->value = CoerceToKind(param.Held(), type.kind);
        else
          each->lent = &param.Held();
        ++each;
      }
    } catch (...) {
      Release();
      throw;
    }
  }
  ~DriverParameters() { Release(); }
  DriverParameters(const DriverParameters&) = delete;
  DriverParameters& operator=(const DriverParameters&) = delete;

  operator const DbParameters&() const { return *list_; }

 private:
  struct Kept {
    DbParameters list;
    bool in_use = false;
  };
  static constexpr std::size_t kKept = 8;

  // A free list of `count` entries, else the free one whose turn it is to be taken for another count.
  static Kept* Free(std::size_t count) {
    for (Kept& each : kept_lists_)
      if (!each.in_use && each.list.size() == count) return &each;
    for (std::size_t tried = 0; tried < kKept; ++tried) {
      Kept& each = kept_lists_[next_kept_++ % kKept];
      if (!each.in_use) return &each;
    }
    return nullptr;
  }

  // A kept list's entries hold nothing between statements: no value and nothing lent.
  void Release() {
    if (!kept_) return;
    for (DbParameter& each : *list_) {
      if (!each.lent) each.value = QVariant();
      each.lent = nullptr;
      each.lent_name = nullptr;
    }
    kept_->in_use = false;
  }

  static thread_local std::array<Kept, kKept> kept_lists_;
  static thread_local std::size_t next_kept_;
  Kept* kept_ = nullptr;
  DbParameters own_;
  DbParameters* list_;
};

thread_local std::array<DriverParameters::Kept, DriverParameters::kKept> DriverParameters::kept_lists_;
thread_local std::size_t DriverParameters::next_kept_ = 0;

QString ParameterText(const TKavrelQueryParams& params, bool quoted) {
  QStringList lines;
  for (const TKavrelQueryParam& param : params) {
    const QVariant& value = param.Held();
    const bool has_text = value.isValid() && value.typeId() != QMetaType::QByteArray;
    const QString text = has_text ? VarToStr(value) : quoted ? "NULL" : "";
    lines << (quoted ? SQLQuotedStr(text) : text);
  }
  return JoinLines(lines);
}

// What a result's columns become in its ResultSet.
struct Description {
  std::shared_ptr<const std::vector<TFieldDef>> fields;
  std::vector<int> identities;
  std::vector<CellKind> kinds;
};

std::shared_ptr<const Description> Describe(const std::vector<DbColumn>& columns) {
  auto description = std::make_shared<Description>();
  std::vector<TFieldDef> fields;
  fields.reserve(columns.size());
  description->kinds.reserve(columns.size());
  for (const DbColumn& column : columns) {
    const TFieldType type = FieldTypeOf(column);
    const int index = static_cast<int>(description->kinds.size());
    const bool is_unnamed = column.name.isEmpty() || column.name.startsWith(u'(');
    fields.push_back({is_unnamed ? "COLUMN" + QString::number(index + 1) : column.name, type,
                      type == ftString ? std::max(column.size, 0) : 0});
    if (column.identity) description->identities.push_back(index);
    description->kinds.push_back(CellKindOf(type));
  }
  description->fields = std::make_shared<const std::vector<TFieldDef>>(std::move(fields));
  return description;
}

// A statement read again gives the same columns, as a wide row's key search does for each row that it looks
// for: the descriptions of the last few lists that the driver shares are kept with the lists themselves,
// which cannot change, nor be freed and another made in their place while they are held.
std::shared_ptr<const Description> DescriptionOf(const DbCursor& cursor) {
  std::shared_ptr<const std::vector<DbColumn>> columns = cursor.SharedColumns();
  if (!columns || columns->empty()) return Describe(cursor.Columns());
  constexpr std::size_t kKept = 8;
  struct Kept {
    std::shared_ptr<const std::vector<DbColumn>> columns;
    std::shared_ptr<const Description> description;
  };
  thread_local std::array<Kept, kKept> kept;
  thread_local std::size_t next = 0;
  for (const Kept& each : kept)
    if (each.columns == columns) return each.description;
  Kept& place = kept[next++ % kKept];
  place.description = Describe(*columns);
  place.columns = std::move(columns);
  return place.description;
}

// A cell as a dataset's rows give it once ReadCell has put it there.
QVariant CellValue(const DbCursor& cursor, const DbColumn& column, int index) {
  if (cursor.IsNull(index)) return {};
  const auto integer = [&] {
    return column.type == SqlType::Decimal ? std::llround(cursor.Real(index)) : cursor.Integer(index);
  };
  switch (CellKindOf(FieldTypeOf(column))) {
    case CellKind::kText: {
      QByteArrayView text = cursor.Bytes(index);
      while (column.type == SqlType::Char && text.endsWith(' ')) text.chop(1);
      return QString::fromUtf8(text);
    }
    case CellKind::kInteger: {
      const qint64 number = integer();
      return std::in_range<int>(number) ? QVariant(static_cast<int>(number)) : QVariant(number);
    }
    case CellKind::kBoolean:
      return integer() != 0;
    case CellKind::kFloat:
      return cursor.Real(index);
    case CellKind::kDateTime:
      return VarFromDateTime(cursor.Real(index));
    case CellKind::kBytes:
      return cursor.Bytes(index).toByteArray();
  }
  return {};
}

ResultSet ReadAll(DbCursor& cursor) {
  const std::shared_ptr<const Description> description = DescriptionOf(cursor);
  ResultSet result{description->fields, description->identities, RowStore(description->kinds)};
  const auto count = description->kinds.size();
  result.tables_read = cursor.TablesRead();
  while (count > 0 && cursor.Next()) cursor.ReadRow(result.rows, result.rows.AppendRow());
  return result;
}

template <typename Call>
auto CallDriver(TKavrelBaseDbConnection& connection, Call call) {
  try {
    return call(connection.Driver());
  } catch (const Exception& error) {
    // The next statement connects anew.
    if (IsDBErrorKind(error, DBErrorKind::kLinkFailure)) connection.Close();
    RaiseADOLayerError(error);
  }
}

}  // namespace

const std::vector<TFieldDef>& ResultSet::Fields() const {
  static const std::vector<TFieldDef> kNone;
  return shared_fields ? *shared_fields : kNone;
}

TimingLine::TimingLine(const char* tag, QString statement, std::function<QString()> parameter_text)
    : tag_(tag), statement_(std::move(statement)), parameter_text_(std::move(parameter_text)) {
  if (!IsTraceOn()) return;
  kilobytes_at_start_ = WorkingSetKilobytes();
  timer_.start();
}

TimingLine::~TimingLine() {
  if (!timer_.isValid()) return;
  const QString line = "[Mem-KB]" + QString::number(WorkingSetKilobytes() - kilobytes_at_start_) +
                       " [Dur-s]" + FloatToStr(timer_.elapsed() / 1000.0) + "\r\n" + tag_ + statement_;
  DebugTrace("KSQL", line, parameter_text_());
}

ResultSet BaseDbQueryOpen(TKavrelBaseDbConnection& connection, const QString& sql,
                          const TKavrelQueryParams& params) {
  const TimingLine timing("[SQL]", sql, [&] { return ParameterText(params, false); });
  return CallDriver(
      connection, [&](DbConnection& driver) { return ReadAll(*driver.Open(sql, DriverParameters(params))); });
}

std::shared_ptr<const DbMark> MarkWrites(TKavrelBaseDbConnection& connection) {
  return CallDriver(connection, [](DbConnection& driver) { return driver.MarkWrites(); });
}

std::optional<std::vector<std::int64_t>> RowsWrittenSince(TKavrelBaseDbConnection& connection,
                                                          const DbMark& moment, const DbMark& tables_read,
                                                          const QString& table) {
  return CallDriver(
      connection, [&](DbConnection& driver) { return driver.RowsWrittenSince(moment, tables_read, table); });
}

QVariant BaseDbQueryValue(TKavrelBaseDbConnection& connection, const QString& sql) {
  const TimingLine timing("[SQL]", sql, [] { return QString(); });
  return CallDriver(connection, [&](DbConnection& driver) {
    const std::unique_ptr<DbCursor> cursor = driver.Open(sql);
    if (cursor->Columns().empty() || !cursor->Next()) return QVariant();
    return CellValue(*cursor, cursor->Columns()[0], 0);
  });
}

void BaseDbQueryEach(TKavrelBaseDbConnection& connection, const QString& sql,
                     const TKavrelQueryParams& params, const std::function<void(const DbCursor& row)>& row) {
  const TimingLine timing("[SQL]", sql, [&] { return ParameterText(params, false); });
  // What the caller throws is its own, and no database error.
  std::exception_ptr failed;
  CallDriver(connection, [&](DbConnection& driver) {
    const std::unique_ptr<DbCursor> cursor = driver.Open(sql, DriverParameters(params));
    while (!failed && cursor->Next()) {
      try {
        row(*cursor);
      } catch (...) {
        failed = std::current_exception();
      }
    }
  });
  if (failed) std::rethrow_exception(failed);
}

qint64 BaseDbQueryExecSQL(TKavrelBaseDbConnection& connection, const QString& sql,
                          const TKavrelQueryParams& params) {
  const TimingLine timing("[Exec]", sql, [&] { return ParameterText(params, false); });
  return CallDriver(connection,
                    [&](DbConnection& driver) { return driver.Execute(sql, DriverParameters(params)); });
}

qint64 ExecCommandLogged(TKavrelBaseDbConnection& connection, const QString& sql,
                         const TKavrelQueryParams& params) {
  const TimingLine timing("[SQL]", sql, [&] { return ParameterText(params, true); });
  return CallDriver(connection,
                    [&](DbConnection& driver) { return driver.Execute(sql, DriverParameters(params)); });
}

void BulkInsertLogged(TKavrelBaseDbConnection& connection, const QString& table, const QStringList& columns,
                      std::vector<std::vector<QVariant>> rows) {
  const TimingLine timing("[Exec]", "INSERT INTO " + table + '(' + columns.join(u',') + ')',
                          [] { return QString(); });
  auto next = rows.begin();
  const auto supply = [&](std::vector<QVariant>& row) {
    if (next == rows.end()) return false;
    row = std::move(*next++);
    return true;
  };
  CallDriver(connection, [&](DbConnection& driver) { return driver.BulkInsert(table, columns, supply); });
}
