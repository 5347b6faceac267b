#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "database/driver/query_params.h"
#include "platform/data/field.h"
#include "platform/data/row_store.h"
#include "platform/database/driver.h"

class DbCursor;
class TKavrelBaseDbConnection;

// All that a query returned.
struct ResultSet {
  // The results of a statement that the driver describes once share their fields, which never change.
  std::shared_ptr<const std::vector<TFieldDef>> shared_fields;
  // The indexes of the identity columns.
  std::vector<int> identities;
  RowStore rows;
  // What the driver can tell of the tables that the statement read; null where it cannot.
  std::shared_ptr<const DbMark> tables_read;

  // Empty before a read.
  const std::vector<TFieldDef>& Fields() const;
};

// The three ways in which a prepared text reaches the driver. Each writes a timing line when tracing is on,
// and raises EKavrelADOLayerException. The last two return the number of rows changed.
ResultSet BaseDbQueryOpen(TKavrelBaseDbConnection& connection, const QString& sql,
                          const TKavrelQueryParams& params = {});
// This moment, and the identity values of the rows of `table` written since it, as the driver can tell them
// (DbConnection::MarkWrites and RowsWrittenSince).
std::shared_ptr<const DbMark> MarkWrites(TKavrelBaseDbConnection& connection);
std::optional<std::vector<std::int64_t>> RowsWrittenSince(TKavrelBaseDbConnection& connection,
                                                          const DbMark& moment, const DbMark& tables_read,
                                                          const QString& table);
// The first column of the first row, as BaseDbQueryOpen would give it; an empty value when there is none.
QVariant BaseDbQueryValue(TKavrelBaseDbConnection& connection, const QString& sql);
// Hands each row to `row` as the driver reads it, and keeps none: for results too large to hold.
void BaseDbQueryEach(TKavrelBaseDbConnection& connection, const QString& sql,
                     const TKavrelQueryParams& params, const std::function<void(const DbCursor& row)>& row);
qint64 BaseDbQueryExecSQL(TKavrelBaseDbConnection& connection, const QString& sql,
                          const TKavrelQueryParams& params = {});
qint64 ExecCommandLogged(TKavrelBaseDbConnection& connection, const QString& sql,
                         const TKavrelQueryParams& params = {});

// Inserts all the rows or none, with the same tracing and errors.
void BulkInsertLogged(TKavrelBaseDbConnection& connection, const QString& table, const QStringList& columns,
                      std::vector<std::vector<QVariant>> rows);

// Traces the duration and the memory growth of its scope, however that ends.
class [[nodiscard]] TimingLine {
 public:
  // The parameter text is asked for only when a line is written.
  TimingLine(const char* tag, QString statement, std::function<QString()> parameter_text);
  TimingLine(const TimingLine&) = delete;
  ~TimingLine();

 private:
  const char* tag_;
  QString statement_;
  std::function<QString()> parameter_text_;
  QElapsedTimer timer_;
  qint64 kilobytes_at_start_ = 0;
};
