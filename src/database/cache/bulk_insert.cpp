/*
 * Queues rows of text and loads them into one table in a single bulk call, and builds the PL/SQL
 * blocks that switch triggers and move sequences around a load. AddRow fills the queue,
 * BulkInsertFromFile starts Load, and InsertRows converts the fields by column position, sends
 * them and empties the queue on success. That emptied queue is also how Load learns that the rows
 * went in. Settings changed for the load, the Oracle trigger and SQL Server's IDENTITY_INSERT, are
 * put back through Restoring when the load throws an Exception too.
 */
#include "database/cache/bulk_insert.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/trace.h"
#include "core/baselib/warning.h"
#include "core/modules/server_queries.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/server_context.h"
#include "database/dataset/xquery.h"
#include "database/driver/connection.h"
#include "database/driver/logged_calls.h"
#include "database/driver/statement_text.h"
#include "platform/base/string_list.h"
#include "platform/system/paths.h"

namespace {

// Of GetSQLServerVersion: later servers have the index maintenance procedure.
constexpr int kSqlServer2014 = 6;
// "Row %d has %d fields for the %d columns of %s"
constexpr int kFieldCountDiffers = -97480;

// PL/SQL does not accept DDL as a direct statement, so it is passed as a quoted string: ALTER
// TRIGGER X DISABLE becomes EXECUTE IMMEDIATE 'ALTER TRIGGER X DISABLE';
QString Immediate(const QString& statement) { return "EXECUTE IMMEDIATE " + SQLQuotedStr(statement) + ';'; }

// Runs `restore` after `work`, also when that fails; the first error is the one that is reported.
void Restoring(const std::function<void()>& work, const std::function<void()>& restore) {
  try {
    work();
  } catch (const Exception&) {
    try {
      restore();
    } catch (const Exception& error) {
      // Only traced, so that the rethrow below still carries the error of the work itself.
      DebugTrace("BulkInsert", error.Message());
    }
    throw;
  }
  // Stands outside the try block, so a failing restore after successful work reaches the caller
  // and is not attempted twice.
  restore();
}

}  // namespace

// The new GUID in the file name keeps two engines for the same table from writing to one file.
TKavSqlBulkInsertEngine::TKavSqlBulkInsertEngine(const QString& destination_table,
                                                 bool execute_from_native_query)
    : DestinationTableName(destination_table),
      ExecuteFromNativeQuery(execute_from_native_query),
      FilePath(PrivateTempFolder() + '/' + SafeFileName(destination_table + NewGuidStr() + ".txt")) {}

void TKavSqlBulkInsertEngine::AddRow(const QStringList& fields) {
  rows_.push_back(fields);
  // Holds the width of the latest row only; InsertRows checks each row against the table.
  field_count_ = static_cast<int>(fields.size());
  ++row_count_;
}

bool TKavSqlBulkInsertEngine::BulkInsertFromFile() {
  if (rows_.empty()) return true;
  // In this mode errors go straight to the caller, and the data file, the query info and the index
  // rebuild are all skipped.
  if (ExecuteFromNativeQuery) {
    Load();
    return true;
  }
  try {
    // The file is a by-product for profiling: the load takes its values from rows_ and never reads
    // it.
    if (GetPrgParamBool("GENEL", "KAVPROFILER")) WriteDataFile();
    if (IsMsSQL() && Session().KavrelPrg == npDazid) {
      const QString info = Session().GetExecutedSQLInfo(Session().Log_Tutulacak);
      ExecCommandLogged(*SessionConnection(),
                        TranslateStatementChars(BuildQueryInfoSQL(dtMsSQL, info, {}, false)));
    }
    Load();
    if (IsMsSQL() && RebuildIndex) RebuildIndexes();
  } catch (const Exception& error) {
    RaiseWarning(GetModulMessageText(16834, kStockModule) + kLineBreak + error.Message());
  }
  return true;
}

void TKavSqlBulkInsertEngine::Load() {
  const ConnectionPtr connection = SessionConnection();
  // Taken before the load, because InsertRows leaves rows_ empty when it succeeds.
  const int count = static_cast<int>(rows_.size());
  if (IsOracle() && KeepIdentity && !TriggerName.isEmpty() && !SequenceName.isEmpty()) {
    ExecuteSQL(BulkTriggerOffBlock(TriggerName));
    // An empty queue means that the rows went in, so the sequence moves on by their count. After a
    // failure the count passed is 0, which leaves the sequence alone but still enables the
    // trigger.
    Restoring([&] { InsertRows(*connection); },
              [&] { ExecuteSQL(BulkTriggerOnBlock(TriggerName, SequenceName, rows_.empty() ? count : 0)); });
  } else {
    InsertRows(*connection);
  }
}

void TKavSqlBulkInsertEngine::InsertRows(TKavrelBaseDbConnection& connection) {
  const QStringList mapped = DestinationColumnMappings.split(u';', Qt::SkipEmptyParts);
  // The condition is never true, so the query returns just the column layout. With mappings given,
  // their order is the order the fields of each row must follow.
  const ResultSet table =
      BaseDbQueryOpen(connection, "SELECT " + (mapped.isEmpty() ? "*" : mapped.join(u',')) + " FROM " +
                                      DestinationTableName + " WHERE 1=2");
  QStringList columns;
  std::vector<int> places;
  for (int place = 0; place < table.rows.ColumnCount(); ++place) {
    // Identity columns are left out when the server numbers the rows, yet each row still needs a
    // field for them. For ID, CODE and NAME with ID as identity, rows have three fields and places
    // is {1, 2}.
    if (!KeepIdentity && std::ranges::count(table.identities, place) > 0) continue;
    columns << table.Fields()[place].Name;
    places.push_back(place);
  }

  // Every value is read before anything is sent, so that a bad one costs no half load.
  std::vector<std::vector<QVariant>> values;
  for (const QStringList& row : rows_) {
    // Values holds the rows already converted, so its size plus one is the number of the failing
    // row, counted from 1.
    if (row.size() != table.rows.ColumnCount())
      throw EKavrelDataBaseException(Format(GetMessageText(kFieldCountDiffers), values.size() + 1, row.size(),
                                            table.rows.ColumnCount(), DestinationTableName));
    std::vector<QVariant>& cells = values.emplace_back();
    // An empty field is sent as a null value, so an empty string cannot be loaded as such.
    for (const int place : places)
      cells.push_back(row[place].isEmpty() ? QVariant() : CoerceToKind(row[place], table.rows.Kind(place)));
  }

  // SQL Server takes explicit identity values only while IDENTITY_INSERT is on, and rejects that
  // setting for a table without an identity column. A session can have it on for one table at a
  // time, hence the switch back afterwards.
  const bool gives_identities = KeepIdentity && !IsOracle() && !table.identities.empty();
  const auto switch_identity_insert = [&](const char* state) {
    if (gives_identities)
      BaseDbQueryExecSQL(connection, "SET IDENTITY_INSERT " + DestinationTableName + state);
  };
  switch_identity_insert(" ON");
  Restoring([&] { BulkInsertLogged(connection, DestinationTableName, columns, std::move(values)); },
            [&] { switch_identity_insert(" OFF"); });
  // Reached only when the load and the switch back both succeeded; after an error the rows stay
  // queued.
  rows_.clear();
}

void TKavSqlBulkInsertEngine::RebuildIndexes() const {
  if (QueryInt("SELECT OBJECT_ID($0)", DestinationTableName) == 0) return;
  const bool has_procedure = GetSQLServerVersion() > kSqlServer2014;
  try {
    ExecuteSQL(has_procedure ? "EXEC  KSP_INDEXMAINTANCE $0, 40" : "DBCC DBREINDEX ($0,'', 70)",
               DestinationTableName);
  } catch (const EKavDataBaseError& error) {
    // The rows are in; the indexes are only less tidy than they could be.
    DebugTrace("BulkInsert", error.Message());
  }
}

void TKavSqlBulkInsertEngine::WriteDataFile() const {
  QStringList lines;
  for (const QStringList& row : rows_) lines << row.join(FieldTerminator);
  WriteFileBytes(FilePath, JoinLines(lines).toUtf8());
}

bool TKavSqlBulkInsertEngine::HasOracleDataAccess() const {
  if (!IsOracle()) return false;
  try {
    // Loads go through the driver of the queries, so a connection is all that they need.
    SessionConnection()->Open();
  } catch (const Exception& error) {
    RaiseWarning(GetModulMessageText(16835, kStockModule) + kLineBreak + error.Message());
  }
  return true;
}

// Limits the result to 18 digits before the decimal point, so 1e20 gives "999999999999999999".
// Smaller values keep up to eight decimals without trailing zeros: 3.0 gives "3".
QString BulkFormatFloat(double value) {
  if (std::abs(value) >= 999999999999999999.0)
    return value > 0 ? "999999999999999999" : "-999999999999999999";
  return FormatFloat("0.########", value);
}

int BulkGetMaxValue(const QString& table, const QString& field) {
  return QueryInt("SELECT MAX(" + field + ") " + field + " FROM " + table);
}

// Oracle stores unquoted names in upper case, so the table name must be passed that way. Listing
// only enabled triggers means that a later enable from this list does not wake those that were
// already off. The owner condition is needed because ALL_TRIGGERS also covers other schemas.
QStringList BulkGetEnabledTriggers(TXQuery& query, const QString& table) {
  query.RecSQL(
      "SELECT DISTINCT TRIGGER_NAME FROM ALL_TRIGGERS WHERE STATUS = 'ENABLED' AND TABLE_NAME = $0"
      " AND OWNER=(SELECT sys_context('USERENV', 'CURRENT_SCHEMA') FROM dual) ",
      {table});
  QStringList triggers;
  for (const auto& row : query) triggers << row.Field(0).AsString();
  return triggers;
}

// With all set the list is ignored. Without it an empty list gives an empty text, as there is
// nothing to run.
QString BulkDisableTriggersSQL(const QString& table, bool all, const QStringList& triggers) {
  if (all) return "BEGIN\r" + Immediate("ALTER TABLE " + table + " DISABLE ALL TRIGGERS") + "END;";
  if (triggers.isEmpty()) return {};
  QString block = "BEGIN\r";
  for (const QString& trigger : triggers) block += Immediate("ALTER TRIGGER " + trigger + " DISABLE") + '\r';
  return block + "END;";
}

// A given open_block replaces the plain BEGIN, so it must already contain its own BEGIN and leave
// the block unclosed; the END is added here. It also forces a block when no triggers are listed.
QString BulkEnableTriggersSQL(const QString& table, bool all, const QStringList& triggers,
                              const QString& open_block) {
  if (open_block.isEmpty() && !all && triggers.isEmpty()) return {};
  QString block = (open_block.isEmpty() ? "BEGIN" : open_block) + '\r';
  if (all) return block + Immediate("ALTER TABLE " + table + " ENABLE ALL TRIGGERS") + "\rEND;";
  for (const QString& trigger : triggers) block += Immediate("ALTER TRIGGER " + trigger + " ENABLE ") + '\r';
  return block + "\rEND;";
}

// The table name is left empty because it is used only when all triggers are switched.
QString BulkTriggerOffBlock(const QString& trigger) { return BulkDisableTriggersSQL({}, false, {trigger}); }

QString BulkSequenceStepBlock(const QString& sequence, int row_count) {
  // Even with nothing to skip the block is opened, since the caller appends its statements and the
  // END.
  if (row_count <= 0) return "BEGIN\r";
  const auto step_by = [&](int step) {
    return Immediate(Format("ALTER SEQUENCE %s INCREMENT BY %d", sequence, step));
  };
  // Moves the sequence past the loaded keys with one NEXTVAL. If it last gave 100 and 50 rows were
  // loaded, the step of 50 brings it to 150, and after the step returns to 1 the next key is 151.
  // The fetched number is not used, but it must fit the ten digits of NUMBERTEST.
  return "DECLARE NUMBERTEST NUMBER(10);\rBEGIN\r" + step_by(row_count) + "\rSELECT " + sequence +
         ".NEXTVAL INTO NUMBERTEST FROM DUAL;\r" + step_by(1) + '\r';
}

// The sequence moves before the trigger is enabled, so the trigger's first new key already lies
// beyond the loaded ones.
QString BulkTriggerOnBlock(const QString& trigger, const QString& sequence, int row_count) {
  return BulkSequenceStepBlock(sequence, row_count) + Immediate("ALTER TRIGGER " + trigger + " ENABLE") +
         "\rEND;\r";
}
