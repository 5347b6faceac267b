#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "core/rights/date_locks.h"
#include "database/dataset/sql_param.h"
#include "database/dataset/sql_text.h"
#include "database/driver/kav_set.h"

class TIntSQLQuery;
class TKavrelQueryParams;
struct ColumnValue;
struct ResultSet;
struct TConnParam;
struct WriteStatement;

enum TLockedCheckResultType { lcrtOk, lcrtExit, lcrtAbort, lcrtRaiseExecption };

struct TLockedCheckResult {
  TLockedCheckResultType ResultType = lcrtOk;
  QString ResultMessage;
  TCheckLockedOpr CheckLockedOpr = cloAll;
};

// The codes of OnPluginNotify.
constexpr int kPluginAfterPost = 1004;
constexpr int kPluginAfterDelete = 1005;

// The dataset of every screen, rule and report; docs/database.md shows how it is used.
//
//   TXQuery card("SELECT * FROM STSABIT WHERE STOK_KODU = $0", code);
//   if (card.Found()) name = card["STOK_ADI"].AsString();
//
//   for (auto& row : TXQuery("SELECT * FROM STHAR WHERE DEPO_KODU = #0 AND STHAR_TARIH <= $1", 3,
//   SqlDate(day)))
//     total += row["STHAR_GCMIK"].AsFloat();
//
// A NULL reads as "", as 0 or as kNoDate. A query reads all its rows when it opens, so writing while looping
// is safe. With a TableName and MasterFields it is in table mode instead: it pages through the table by key,
// can FindKey, and holds only the current row (RecordCount is 0 or 1).
class TXQuery : public TXKavSet {
 public:
  // With an owner it is the dataset of a screen: controls may edit it, deleting asks first, writes are
  // logged, and AfterOpenOpr (by default aoInsert) says where it opens. Without one it opens on its first
  // row.
  explicit TXQuery(QObject* owner = nullptr);
  // Opens at once.
  template <typename... Values>
    requires SqlValues<Values...>
  explicit TXQuery(const QString& sql, const Values&... values) : TXQuery(nullptr) {
    RecSQL(sql, SqlParams{SqlParam(values)...});
  }
  ~TXQuery() override;

  // A closed query with the same database, table and write settings, but no text.
  std::unique_ptr<TXQuery> Clone() const;

  // Each closes, sets the text or the parameters from slot 0 on, opens, and tells whether there is a row.
  bool RecSQL(const QString& sql, SqlParams params = {});
  bool RecParam(SqlParams params);
  // The same as a locking read of a table's rows; use them inside a transaction.
  bool RecSQLLocked(const QString& sql, const QString& lock_table, const QString& lock_condition);
  bool RecParamLocked(SqlParams params, const QString& lock_table, const QString& lock_condition);
  // Runs a statement: the given one, or else the query's text.
  void Execute(const QString& sql = {}, SqlParams params = {});
  // Runs a statement, with ":Name" parameters or none, leaving the query's text and rows as they are.
  void ExecStatement(const QString& sql, const TKavrelQueryParams* params = nullptr);
  // Closes, sets the text and the parameters as RecSQL does, and reads the first column of the first row
  // without opening: no fields are made and no more rows are asked for. Invalid for a NULL and without a row.
  QVariant RecValue(const QString& sql, SqlParams params = {});

  // Slots 0 to 65; a new value takes effect at the next open.
  QString GetParams(int index) const;
  void SetParams(int index, const SqlParam& value);
  void ClearKavParams() { params_.clear(); }
  // The text with its placeholders replaced.
  QString SetParamsValues() const;
  // The WHERE clause of that text.
  QString GetFilter() const;
  const QString& LastExecutedSQL() const { return last_executed_; }
  // The rows that the last statement changed.
  qint64 RowsAffected() const { return rows_affected_; }

  // Sets the table, its key fields and, when there is no text yet, "SELECT * FROM table".
  void SetTable(const QString& table, const QStringList& key_fields);
  // A key field may be followed by " DESC"; a line "*FIELD" names the link to the supplementary table.
  const QStringList& MasterFields() const { return master_fields_; }
  void SetMasterFields(const QStringList& lines);
  // The table that is written.
  const QString& IUDTableName() const { return OprTableName.isEmpty() ? TableName : OprTableName; }

  // Table mode only: goes to the first row whose leading key fields hold the values; when there is none, the
  // current row stays. A text is read by its field's type; "#Null#" and an invalid variant stand for NULL.
  bool FindKey(const QVariantList& values);
  // A key field's value as it was read.
  QString FindValues(int index) const;
  // Table mode only: whether a stored row holds the current row's key values with the one at the index
  // replaced by the value; the current row stays.
  bool HasStoredKey(int index, const QString& value) const;
  void BackUpMasterFieldValues();
  // Table mode only: a further condition, and an order in place of the key's ("ASC" or "DESC" for each).
  void SetFilter(const QString& condition);
  void SetOrderFields(const QStringList& field_names, const QStringList& directions);
  // True while a key search is reading its row.
  bool FindKeyState() const { return searching_key_; }

  int MoveBy(int distance) override;
  void GotoRow(int row) override;
  // Reads the current row again, dropping its edits.
  void ReadCurrent() { Fetch(foCurrent); }

  // With a supplementary table fields are named "TABLE.FIELD"; a bare name is looked for in both tables.
  TField* FindField(QAnyStringView name) const override;
  QVariant GetFieldValueX(const QString& name) const { return FieldByName(name).Value(); }
  void SetFieldValueX(const QString& name, const QVariant& value);
  // Whether the field would be written as NULL: an empty text, or no date.
  static bool IsNull(const TField* field);
  // Fields named "CLC_..." are read from the database but never written.
  static bool CalculatedField(const TField& field);
  // Needs ColumnSchemaSupport.
  bool IsAutoInc(const TField& field);

  // Post writes the fields that were written, with the audit columns and, for a new row, the default values;
  // then the query reopens and stands as After...Opr says. Moving drops edits without posting them. Cancel
  // during an insert leaves an empty insert.
  void Edit() override;
  void Insert() override;
  void Append() override { Insert(); }
  void Post() override;
  void Cancel() override;
  void Delete() override;
  bool AnyFieldEdited() const { return Modified(); }
  // False keeps the field out of the next post.
  void SetFieldFlagValue(int field_index, bool edited);
  // Empties the fields without counting them as written.
  void ClearInternalData();
  // While it is on, writing a field is no edit.
  void EnabledInternalEdit() { internal_setting_ = true; }
  void DisableInternalEdit() { internal_setting_ = false; }
  // Whether the query has written anything.
  bool DataHasChanged() const { return data_has_changed_; }
  // Reads LastRecordId, when GetLastRecordId and SequenceName are set.
  void FetchLastRecordId();

  // The query's connection; null until it was first opened.
  TKavrelBaseDbConnection* DataBase() const { return connection_.get(); }
  // The same, joining one when needed.
  std::shared_ptr<TKavrelBaseDbConnection> Connection();
  // A connection of the caller's own with the query's settings; it takes no part in the thread's transaction.
  std::shared_ptr<TKavrelBaseDbConnection> CreateNewBlobConnection(bool open_for_test = false);
  void OpenForTestConnection();

  // Points the query at another company; "KAVREL" is the system database, "" the session's company.
  void SwitchMultiLogin(const QString& company);
  // An empty host stands for the session's.
  void SwitchMultiLogin(TKavrelProgram program, TDataBaseType type, const QString& database,
                        const QString& user, const QString& password, const QString& host = {});
  void SwitchIPS(const QString& company, const QString& session_id);
  void SwitchIPS(TKavrelProgram program, TDataBaseType type, const QString& database, const QString& user,
                 const QString& password, const QString& session_id, const QString& host = {});
  // The branch condition; the query's DefaultDBValues may name another branch than the session's.
  QString WhereXValue() const;

  bool IsItWorkPlace() const { return is_workplace_; }
  // Stays false in a company without workplaces.
  void SetIsItWorkPlace(bool value);
  bool UniDirectional() const { return unidirectional_; }
  void SetUniDirectional(bool value);
  void MakeQueryUniDirect() { SetUniDirectional(true); }
  bool StandAlone() const { return stand_alone_; }

  static TQueryResult QueryParse(const QString& query, TQueryType type, int keyword) {
    return ::QueryParse(query, type, keyword);
  }
  static QString SQLWithNoLock(const QString& sql) { return ::SQLWithNoLock(sql); }

  QString TableName;
  // Written in place of TableName.
  QString OprTableName;
  // A second table whose row is read and posted with the main one, and how many of its columns to take.
  QString SuppTableName;
  int SuppFieldCount = 0;
  static constexpr int kAllSuppFields = 32767;
  // Names of further, empty fields, with ";" between them.
  QString ExtraFields;
  // The date field (or "day;month;year" fields) that must lie in the user's date window.
  QString LockDateFields;
  // "FIELD=value" lines for new rows, applied after the session's; and the fields that both leave alone.
  QStringList DefaultDBValues;
  QString DefDBValExceptions;
  // Rows of a packet in table mode; -1 is 250.
  int PacketSize = -1;

  // Take the database settings from the session at every open.
  bool DefaultDataBase = true;
  // Check the user's rights in the current program, and the date lock, before writing.
  bool RightChecking = true;
  // The caller began a transaction for this query's write; a failed write rolls it back and clears the flag.
  bool KavTransac = false;
  // Send statements as they are, without the query information.
  bool DDLStatement = false;
  bool ReportQuery = false;
  bool ColumnSchemaSupport = false;
  // Leave message markers and OnFieldExpression out of reading.
  bool FetchFromNativeQuery = false;
  // On Oracle, take a connection of its own at the next join.
  bool UseBlobConnection = false;
  // No reopening and no OnDataChanged after a write.
  bool isDataImporting = false;
  // A grid does the moving (OnNavigateData2), and hears of key searches (OnDataChanged).
  bool FromGrid = false;
  bool FromGridCx = false;

  // With both set, an insert reads the new row's identity (on Oracle the sequence's value) into LastRecordId.
  bool GetLastRecordId = false;
  QString SequenceName;
  int LastRecordId = -1;

  // Each gets the statements of a post or a delete, after BeforePost or BeforeDelete, and runs them inside a
  // Transaction of its own, with whatever else belongs in it. Throwing leaves the row as it is on the screen.
  std::function<void(const Event& write)> AroundPost, AroundDelete;
  std::function<void(TFetchOperation, bool find_key_state)> OnRetrieveData;
  // The row's keys, one a line, and its written fields as "NAME:value" lines, made only when the listener
  // asks for them (a grid takes a new row's values from its read). qtSelect is a key search.
  std::function<void(const QString& keys, const std::function<QString()>& new_values, TQueryType kind)>
      OnDataChanged;
  std::function<void(TFetchOperation)> OnNavigateData2;
  Event OnActivated;
  Event OnMasterFieldValuesChanged;
  std::function<void(int code)> OnPluginNotify;
  std::function<void(TLockedCheckResult&)> OnLockedCheck;
  std::function<void(const TField&, bool is_post, bool& should_be_null)> OnCheckingNullField;
  // May rewrite a value on its way from or to the database.
  std::function<void(const TField&, QVariant& value, bool from_database)> OnFieldExpression;
  std::function<void(QString& info)> OnDoCustomLogQueryInfo;
  std::function<void(QString& sql)> OnGridSQLGenereted;

 protected:
  void ConnectionSettingsChanged() override;
  void Fetch(TFetchOperation operation) override;
  void DoBeforeOpen() override;
  void InternalOpen() override;
  void DoAfterOpen() override;
  void DoAfterClose() override;
  void InternalClose() override;
  QString GetParamsText() const override;
  bool BeginFieldWrite(TField& field) override;
  bool CountsAsEdit() const override { return !internal_setting_; }
  void StepLoop(bool first) override;
  bool FindsBeyondOwnFields() const override { return !supp_fields_.empty(); }

 private:
  enum TOpenFor { ofOpen, ofInsert, ofUpdate, ofDelete };
  enum class Landing { kNone, kInsert, kFirst, kLast, kAtKey, kAfterKey, kBeforeKey };
  using ColumnValues = std::vector<ColumnValue>;

  // The connection, and statements.
  void StoreParams(SqlParams params);
  void ChooseDataBase();
  TConnParam ConnParam() const;
  void JoinLoggedDataBase();
  QString Prepared(const QString& sql) const;
  bool QueryInfoWanted() const;
  QString QueryInfoCall(const QString& statement, bool in_block) const;
  QString WithQueryInfo(const QString& sql) const;
  void ExecCommand(const QString& sql, const TKavrelQueryParams& params);

  // Opening.
  bool HasSuppTable() const { return !SuppTableName.isEmpty() && SuppFieldCount > 0; }
  void ReadDefinition();
  void RunText();
  void OpenText();
  void OpenTable();
  void ReopenTable();
  void DescribeSuppTable();
  void DescribeColumns(const ResultSet& result);
  void KeepColumnsOfFields(const ResultSet& result);
  void SetUpFields();
  Landing LandingAfterOpen() const;

  // Reading.
  void FetchRow(TFetchOperation operation);
  void ShowFetchedRow(TFetchOperation operation);
  int RowAfter(TFetchOperation operation) const;
  bool LoadRow(int row);
  bool LoadTableRow(TFetchOperation operation);
  void LoadFields(const RowStore& rows, int row, int first_field, int count);
  void FinishLoading();
  TField& KeyField(int index) const;
  ColumnValues SavedKeys() const;
  ColumnValue SuppLink() const;
  bool LocateBackedUpKey();

  // Writing.
  bool HasStoredRow() const { return ShownRow() >= 0 || row_posted_; }
  void CheckWriteAllowed(int right);
  bool PassesLockedCheck(TCheckLockedOpr operation);
  bool AnyEdited(int first_field, int count) const;
  ColumnValues EditedValues(int first_field, int count) const;
  ColumnValues KeysOfRowToChange();
  ColumnValues InsertedKeys() const;
  void RunWrite(const WriteStatement& statement);
  void WriteSuppRow(ColumnValues values, bool inserting);
  ColumnValues WriteRow(bool inserting);
  void FinishPost(bool inserted, const ColumnValues& written);
  void ReopenFor(TOpenFor reason);
  void NotifyDataChanged(TQueryType kind, const ColumnValues& keys, const ColumnValues& written);

  QStringList master_fields_;
  std::vector<SqlParam> params_;
  std::shared_ptr<TKavrelBaseDbConnection> connection_;
  QString company_before_system_table_;
  QString last_executed_;
  qint64 rows_affected_ = 0;

  std::unique_ptr<TIntSQLQuery> table_;
  // The key fields with their directions, and their values in the row last read or posted.
  QStringList key_lines_;
  QVariantList key_values_;
  // The fields of those keys among the present fields, each found when it is first asked for.
  mutable std::vector<TField*> key_fields_;
  // The fields are the main ones, then the supplementary ones, then the extra ones.
  int main_field_count_ = 0;
  std::vector<TFieldDef> supp_fields_;
  QString supp_key_name_;
  std::vector<int> identities_;
  // The columns that the fields were last given by, with neither supplementary nor extra fields, and the
  // fields' version then. The driver shares one list among the results of a statement and never changes
  // it: while the list and the version stand, a reading gives the fields as they are.
  std::shared_ptr<const std::vector<TFieldDef>> fields_columns_;
  quint64 fields_columns_version_ = 0;

  TOpenFor open_for_ = ofOpen;
  bool stand_alone_;
  bool is_workplace_ = false;
  bool unidirectional_ = true;
  bool executing_ = false;
  bool table_mode_ = false;
  bool internal_setting_ = false;
  bool searching_key_ = false;
  bool supp_row_exists_ = false;
  // The fields still show a row that was just inserted: it has no place among the rows read.
  bool row_posted_ = false;
  bool data_has_changed_ = false;
};

// One-line queries on the session's company. The readers take the first column of the first row; without a
// row they give "", 0 or kNoDate, as for a NULL. A database error always raises.

template <typename... Values>
  requires SqlValues<Values...>
bool QueryExists(const QString& sql, const Values&... values) {
  return TXQuery(sql, values...).Found();
}

template <typename... Values>
  requires SqlValues<Values...>
QString QueryString(const QString& sql, const Values&... values) {
  return TXQuery(sql, values...).Field(0).AsString();
}

template <typename... Values>
  requires SqlValues<Values...>
int QueryInt(const QString& sql, const Values&... values) {
  return TXQuery(sql, values...).Field(0).AsInteger();
}

template <typename... Values>
  requires SqlValues<Values...>
double QueryFloat(const QString& sql, const Values&... values) {
  return TXQuery(sql, values...).Field(0).AsFloat();
}

template <typename... Values>
  requires SqlValues<Values...>
TDateTime QueryDate(const QString& sql, const Values&... values) {
  return TXQuery(sql, values...).Field(0).AsDateTime();
}

// Invalid for a NULL and without a row.
template <typename... Values>
  requires SqlValues<Values...>
QVariant QueryValue(const QString& sql, const Values&... values) {
  return TXQuery(sql, values...).ValueAt(0, 0);
}

// The first column of every row.
template <typename... Values>
  requires SqlValues<Values...>
QStringList QueryStrings(const QString& sql, const Values&... values) {
  QStringList texts;
  for (const auto& row : TXQuery(sql, values...)) texts.append(row.Field(0).AsString());
  return texts;
}

template <typename... Values>
  requires SqlValues<Values...>
void ExecuteSQL(const QString& sql, const Values&... values) {
  TXQuery().Execute(sql, SqlParams{SqlParam(values)...});
}
