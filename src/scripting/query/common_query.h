#pragma once

#include <QPointer>
#include <memory>

#include "core/session/stack_global.h"
#include "database/dataset/common_query.h"
#include "database/dataset/xquery.h"
#include "database/driver/kav_strings.h"
#include "scripting/query/script_fields.h"

// The value of an enumeration from the number that a script gave.
template <typename Enum>
Enum CheckedEnum(int number, Enum last) {
  if (number < 0 || number > last) throw EConvertError(QString("%1 is out of range").arg(number));
  return static_cast<Enum>(number);
}

class IKavCommonQueryEvents {
 public:
  virtual ~IKavCommonQueryEvents();
  virtual void OnRetrieveData(TFetchOperation operation, bool from_key_search) = 0;
};

// A TXQuery as scripts see it. Every operation runs in the session of the module that made the object.
class TKavComQuery : public IKavCommonQuery {
 public:
  // Over someone else's dataset, such as a form's; once that has gone, operations throw.
  TKavComQuery(TXQuery& query, IStackGlobal stack_global);
  TKavComQuery(std::unique_ptr<TXQuery> query, IStackGlobal stack_global);
  // Over a new, editable dataset.
  explicit TKavComQuery(IStackGlobal stack_global);
  TKavComQuery(const TKavComQuery&) = delete;
  ~TKavComQuery() override;

  TXQuery& XQuery() const override;
  // With the same settings, but closed and without a text.
  std::unique_ptr<TKavComQuery> Clone();

  // The properties by their names in scripts ("TableName", "EOF", "AfterOpenOpr"...), in any case.
  // Enumerations travel as their numbers. An unknown name, or writing a read-only one, throws.
  QVariant GetProperty(const QString& name);
  void SetProperty(const QString& name, const QVariant& value);

  // Changes to these two lists reach the dataset with the next operation.
  TKavStrings& Get_SQL();
  TKavStrings& Get_MasterFields();
  void Set_SQL(const TKavStrings& lines) { SetProperty("SQLText", lines.Get_Text()); }
  void Set_MasterFields(const TKavStrings& lines) { SetProperty("MasterFieldText", lines.Get_Text()); }
  QString Get_Params(int index);
  void Set_Params(int index, const QString& value);
  QString Get_FindValues(int index);
  QString Get_WhereValues(int) const { return {}; }
  TKavField Get_Fields(int index);
  TKavField FieldByName(const QString& name);
  TKavFieldDefs Get_FieldDefs();
  const std::shared_ptr<IKavCommonQueryEvents>& Get_CQEvents() const { return events_; }
  void Set_CQEvents(std::shared_ptr<IKavCommonQueryEvents> events);

  void Open();
  void Close();
  bool RecSQL(const QString& sql);
  void Execute(const QString& sql);
  QString GetFilter();
  void MakeQueryUniDirect();

  void First();
  void Last();
  void Next() { NextEOFCheck(false); }
  void Prior() { PriorBOFCheck(false); }
  void NextEOFCheck(bool check_eof);
  void PriorBOFCheck(bool check_bof);
  void MoveBy(int distance);
  // An entry whose object value is 1 stands for NULL.
  bool FindKey(const TKavStrings& key_values);

  void Insert();
  // Does nothing unless the dataset is open on a table with key fields.
  void Edit();
  void Post();
  void Cancel();
  void Delete();

  void SwitchMultiLogin(int program, int type, const QString& host, const QString& database,
                        const QString& user, const QString& password);
  void SwitchIPS(int program, int type, const QString& database, const QString& user, const QString& password,
                 int session_id);
  void OpenForTest();
  // Never false: a failure raises.
  bool ConnectionTest();

  QString DateTimeToDB(TDateTime value);
  QString FloatToDB(double value);

  // Approval, in a company with workplaces. The first of the pair begins a transaction that the second
  // commits.
  void DoWorkPlaceBeforePost(const QString& description, int module, int program);
  void DoWorkPlaceAfterPost();
  void AddWorkplacePolicy(const QString& table);
  void DropWorkplacePolicy(const QString& table);

  // From module 5000 on, statements are tagged in the database as those of a user-designed program.
  int CustomMdlNo = -1;
  int CustomPrgNo = -1;
  QString CustomCaption;

 private:
  class Call;

  void Attach();
  void PushLists();
  void PullLists();

  IStackGlobal stack_global_;
  std::unique_ptr<TXQuery> own_query_;
  QPointer<QObject> query_;
  std::shared_ptr<IKavCommonQueryEvents> events_;
  // The lines that scripts see, and what they were when the dataset last agreed with them.
  QStringList sql_lines_, agreed_sql_lines_;
  QString agreed_sql_;
  QStringList key_lines_, agreed_key_lines_;
  TKavStrings sql_{&sql_lines_};
  TKavStrings master_fields_{&key_lines_};
};

// One operation: the creator's session is installed, and the dataset and the lists agree before and after it.
class [[nodiscard]] TKavComQuery::Call {
 public:
  explicit Call(TKavComQuery& object);
  ~Call();
  TXQuery* operator->() const { return &object_.XQuery(); }
  TXQuery& operator*() const { return object_.XQuery(); }

 private:
  TKavComQuery& object_;
  SessionScope session_;
};
