#pragma once

#include <QStringList>
#include <vector>

class TKavrelBaseDbConnection;
class TXQuery;

// Loads many rows into one table at once, all or none, on the thread's connection. Fields are texts as the
// user writes them (numbers through BulkFormatFloat); an empty one is NULL.
//
//   TKavSqlBulkInsertEngine bulk("TBLSAYIM");
//   bulk.DestinationColumnMappings = "STOK_KODU;MIKTAR";
//   bulk.AddRow({code, BulkFormatFloat(quantity)});
//   bulk.BulkInsertFromFile();
class TKavSqlBulkInsertEngine {
 public:
  // A native load sends no query information, rebuilds no index, and lets database errors out as they are;
  // otherwise a failure is a warning.
  explicit TKavSqlBulkInsertEngine(const QString& destination_table, bool execute_from_native_query = false);

  void AddRow(const QStringList& fields);
  // The same, field by field.
  void AddRowField(const QString& value) { open_row_ << value; }
  void SaveRow() { AddRow(std::exchange(open_row_, {})); }

  // Loads the rows added since the last load. Failures raise.
  bool BulkInsertFromFile();
  // Whether a load can reach the session's Oracle server.
  bool HasOracleDataAccess() const;

  // All rows added so far, and the fields of the last.
  int RowCount() const { return row_count_; }
  int FieldCount() const { return field_count_; }

  QString DestinationTableName;
  // The columns of a row's fields, with ";" between them; empty for all columns in the table's order.
  QString DestinationColumnMappings;
  // Store the given values of the identity column. On Oracle it needs the trigger that fills the column, and
  // its sequence.
  bool KeepIdentity = false;
  QString TriggerName;
  QString SequenceName;
  bool RebuildIndex = true;
  const bool ExecuteFromNativeQuery;
  // Under the switch GENEL / KAVPROFILER each load's rows are also written to this file, for inspection.
  QString FilePath;
  QString FieldTerminator = "\t";

 private:
  void Load();
  void InsertRows(TKavrelBaseDbConnection& connection);
  void RebuildIndexes() const;
  void WriteDataFile() const;

  std::vector<QStringList> rows_;
  QStringList open_row_;
  int row_count_ = 0;
  int field_count_ = 0;
};

// With up to eight decimals, within eighteen digits.
QString BulkFormatFloat(double value);
// 0 for an empty table.
int BulkGetMaxValue(const QString& table, const QString& field);

// For callers that handle Oracle's triggers and sequences themselves.

QStringList BulkGetEnabledTriggers(TXQuery& query, const QString& table);
// Empty when there is nothing to switch.
QString BulkDisableTriggersSQL(const QString& table, bool all, const QStringList& triggers);
// Continues `open_block` when one is given, and closes it.
QString BulkEnableTriggersSQL(const QString& table, bool all, const QStringList& triggers,
                              const QString& open_block = {});
QString BulkTriggerOffBlock(const QString& trigger);
// An open block that moves the sequence past so many keys.
QString BulkSequenceStepBlock(const QString& sequence, int row_count);
QString BulkTriggerOnBlock(const QString& trigger, const QString& sequence, int row_count);
