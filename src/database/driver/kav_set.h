#pragma once

#include <QPointer>
#include <QStringList>

#include "core/support/module_numbers.h"
#include "database/driver/database_errors.h"
#include "platform/data/dataset.h"
#include "scripting/bridge/bridge_global.h"

class TKavrelBaseDbConnection;

// Where a dataset stands after it was opened, and after each kind of write.
enum TAfterOpenOpr { aoInsert, aoFirst, aoLast };
enum TAfterInsertOpr { aiInsert, aiFirst, aiLast, aiNone };
enum TAfterUpdateOpr { auNext, auFirst, auNone, auLast, auPrior, auInsert };
enum TAfterDeleteOpr { adInsert, adLast, adFirst, adNone, adNext, adPrior };

enum TFetchOperation { foCurrent, foFirst, foNext, foPrior, foLast, foColDesc };
enum TXQOption { xqoNone, xqoExternalDeleteSupport, xqoNoDovizConvert, xqoSelectedFields };

// The comment line that stands for an option in the SQL text.
QString OptionLine(TXQOption option);

// The part of TXQuery that does not depend on how rows are fetched: which database, which text, and the order
// of opening and closing.
class TXKavSet : public TDataSet {
 public:
  // Every change of the text closes the dataset.
  const QString& SQL() const { return sql_; }
  void SetSQL(const QString& sql);
  // Appends a line.
  void AddSQL(const QString& line);
  void ClearSQL() { SetSQL({}); }
  bool GetOptions(TXQOption option) const;
  void SetOptions(TXQOption option, bool value);

  // Does nothing when the dataset is open. A text that is no query is run, and the dataset stays closed.
  void Open() override;
  // First locks the rows of a table that meet the condition, until the caller's transaction ends.
  void Open(const QString& lock_table, const QString& lock_condition);
  void Close() override;
  // Closes and opens again, keeping the fields.
  void ReFresh();
  bool IntRefresh() const { return refreshing_; }
  bool OpenWithLock() const { return !lock_table_.isEmpty(); }

  void First() override { Fetch(foFirst); }
  void Last() override { Fetch(foLast); }
  void Next() override;
  void Prior() override;
  // With true, a move past the end goes back to the last (first) row.
  void Next(bool check_eof);
  void Prior(bool check_bof);
  // Whether the last open, move or key search reached a row.
  bool Found() const { return found_; }
  // The state, but dsBrowse for an edit in which no field has been written yet.
  TDataSetState RecStatus() const;

  // Whether controls may edit the dataset: by default those of a dataset with an owner.
  void SetCanEdit(bool can_edit) { can_edit_ = can_edit; }
  bool CanModify() const override { return can_edit_; }
  static bool IsExtraField(const TField& field);
  bool IsExtraField(const QString& field_name) const;

  // A change of any of these closes the dataset and leaves its connection.
  const QString& DataBaseName() const { return database_name_; }
  void SetDataBaseName(const QString& name);
  TDataBaseType DataBaseType() const { return database_type_; }
  void SetDataBaseType(TDataBaseType type);
  const QString& UserName() const { return user_name_; }
  void SetUserName(const QString& name);
  const QString& PassWord() const { return password_; }
  void SetPassWord(const QString& password);
  TKavrelProgram KavrelProgram() const { return program_; }
  void SetKavrelProgram(TKavrelProgram program);
  // The session's when none was set.
  QString DBHostName() const;
  void SetDBHostName(const QString& host);
  QString IPSSessionId() const;
  void SetIPSSessionId(const QString& id);

  // Whether writes go to the change log. SetLog closes the dataset; SetDirectLog does not, and follows the
  // company's switch.
  bool Log() const { return log_; }
  void SetLog(bool log);
  void SetDirectLog(bool log);

  // The source of a master dataset; one that would close a circle is ignored.
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* source);

  // Records the error in LastErr and raises its translation. An empty statement stands for the dataset's
  // text.
  [[noreturn]] void RaiseDBError(const QString& message, const TKavrelBaseDbConnection* connection = nullptr,
                                 const QString& statement = {});

  TAfterOpenOpr AfterOpenOpr = aoInsert;
  TAfterInsertOpr AfterInsertOpr = aiInsert;
  TAfterUpdateOpr AfterUpdateOpr = auNext;
  TAfterDeleteOpr AfterDeleteOpr = adInsert;
  // Ask before deleting; by default a dataset with an owner does.
  bool DeleteWarning;
  TXLastErr LastErr;

 protected:
  static constexpr int kExtraFieldTag = -1;

  explicit TXKavSet(QObject* owner);

  virtual void ConnectionSettingsChanged() = 0;
  virtual void Fetch(TFetchOperation operation) = 0;
  virtual void DoBeforeOpen();
  virtual void DoAfterOpen() = 0;
  virtual void DoAfterClose() = 0;
  virtual QString GetParamsText() const = 0;
  // Raises EAbort when the user declines.
  void ConfirmDelete() const;

  QString lock_table_;
  QString lock_condition_;
  bool found_ = false;
  bool log_;

 private:
  template <typename Value>
  void ChangeConnectionSetting(Value& setting, const Value& value);
  void OpenCursor();
  void CloseCursor();

  QString sql_;
  QString database_name_;
  TDataBaseType database_type_ = dtMsSQL;
  QString user_name_;
  QString password_;
  TKavrelProgram program_{};
  QString host_name_;
  QString session_id_;
  bool can_edit_;
  bool refreshing_ = false;
  QPointer<QObject> master_source_;
};
