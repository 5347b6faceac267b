#pragma once

#include <QFlags>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/date_time.h"

// A task that a form hands to the host's scheduler, which keeps and runs it. Its JSON is what the two
// exchange; the enumerations travel as their ordinals, so their order is fixed.
//
//   TSchedulerTask task = TSchedulerTask::PreDefined(3, Caption());
//   task.SETTINGS.PARAMS.push_back({.KEY = "Stokmaliyet.DonguSayisi", .VALUE = "1", .ValueType =
//   valinteger}); GenerateSchedulerTask(form, task);

enum TScheduleTaskType {
  sttScript,
  sttPreDefined,
  sttRunApp,
  sttRunReport,
  sttRestCall,
  sttExternalDll,
  sttScriptCSharp,
  sttNotification,
  sttSQL,
};

enum TCodeLanguage {
  VbsScript,
  RestMethod,
  ExternalAssembly,
  CSharpScript,
  JsScript,
  PredefinedScript,
  AppExecute,
  VedavaRiecute,
  NotificationExecute,
  SQLExecute,
  PythonScript,
};

enum TScheduleTaskParamValueType {
  valVariant,
  valstring,
  valinteger,
  valBoolean,
  valdatetime,
  valDate,
  valTime
};

enum TNotificationRecurrenceType {
  rtnone,
  rtsecond,
  rtminute,
  rtHour,
  rtDay,
  rtWeek,
  rtMonth,
  rtyear,
  rtOnLogOn,
  rtOnLogOff,
  rtDaysOfTheWeek,
  rtDaysOfTheMonth,
};

// The choices of a parameter that takes one of a few values: the value and what the user reads for it.
using TaskParamChoices = QList<std::pair<int, QString>>;

struct TLookUpColumn {
  QString Fieldname;
  QString FieldnameAlias;  // the name the lookup reads, when it differs from the field
  QString Caption;

  QString ReadName() const { return FieldnameAlias.isEmpty() ? Fieldname : FieldnameAlias; }
  QJsonObject ToJson() const;
};

// Where the value of a parameter may be chosen from: a table, the columns shown and a condition.
struct TLookUpParam {
  void AddLookUpColumn(const QString& field_name, const QString& caption,
                       const QString& field_name_alias = {});
  // Lets the user choose among the rows that meet the restriction and the given condition too; the first
  // five columns are shown. The chosen key, or empty when the user cancelled.
  QString InvokeAsRehber(const QString& restriction = {}) const;
  QJsonObject ToJson() const;

  QString TableName;
  std::vector<TLookUpColumn> ColumnList;
  QString Restriction;  // an SQL condition
};

struct TScheduleTaskParam {
  QString KEY;    // "Prefix.Name" for a predefined task
  QString VALUE;  // in the user's own formats
  QString VCLControlName;
  QString VCLControlPropName = "Text";
  bool ENABLED = true;
  TScheduleTaskParamValueType ValueType = valVariant;
  QString Description;
  std::shared_ptr<const TaskParamChoices> DefaultValues;
  std::shared_ptr<TLookUpParam> LookupParam;
  // A parameter whose lookup is narrowed by the value of another: that one's key, and the column to match.
  QString FilterParam;
  QString FilterFieldName;

  QJsonObject ToJson() const;
  QString Serialize() const;
  // None for a parameter that the scheduler adds by itself. Throws EConvertError for a date that is set but
  // not in the scheduler's form.
  static std::optional<TScheduleTaskParam> Deserialize(const QString& json);
  static std::optional<TScheduleTaskParam> FromJson(const QJsonObject& json);
};

// Whom the task runs as. The module leaves it empty; the host fills it in.
struct TKavSessionInfo {
  int BRANCHCODE = 0;
  QString COMPANYNAME;
  int DBTYPE = 0;
  QString DBUSERNAME;
  QString DBUSERPASSWORD;
  QString USERNAME;
  QString USERPASSWORD;
  int SSOUSERID = 0;

  QJsonObject ToJson() const;
  QString Serialize() const;
  static TKavSessionInfo Deserialize(const QString& json);
  static TKavSessionInfo FromJson(const QJsonObject& json);
};

// One run of a task, or another thing the scheduler did with it.
struct TSchedulerTaskHistory {
  int ID = 0;
  int TASKID = 0;
  QString DESCRIPTION;
  TDateTime ACTIONDATE = 0;
  int ActionType = 0;  // the scheduler's own codes
  bool ISSUCCESS = false;
  int EXECUTIONTIME = 0;

  QJsonObject ToJson() const;
  QString Serialize() const;
  static TSchedulerTaskHistory Deserialize(const QString& json);
  static TSchedulerTaskHistory FromJson(const QJsonObject& json);
};

struct TScheduleTaskSettings {
  QString CODE;  // plain here; a reader takes it as Base64
  TCodeLanguage LANGUAGE = VbsScript;
  QString FILENAME;
  QString ARGUMENT;
  QString ASSEMBLYNAME;
  int DYNAMICDATE = 0;
  TKavSessionInfo KAVRELSESSION;
  std::vector<TScheduleTaskParam> PARAMS;
  int PredefinedTaskType = 0;  // which of the suite's built-in jobs
  int TIMEOUT = 0;
  bool SYSTEMTASK = false;
  int SQLRECCOUNT = 0;
  QString DAYS;

  QJsonObject ToJson() const;
  QString Serialize() const;
  // Takes "CODE" as Base64, which the writer leaves to whoever hands the task on.
  static TScheduleTaskSettings Deserialize(const QString& json);
  static TScheduleTaskSettings FromJson(const QJsonObject& json);
  // Appends the parameters that the built-in job of the kind takes, with their defaults, labels, choices and
  // lookups, and whether the user may change them now. A kind without parameters appends none.
  static void SetDefaultParams(int kind, std::vector<TScheduleTaskParam>& target);
};

// Whom the scheduler tells, and how: its business. The set travels as the sum of its members.
enum TScheduleTaskNotificationType { sntNotify1 = 1, sntNotify2 = 2, sntNotify4 = 4 };
using TScheduleTaskNotificationTypes = QFlags<TScheduleTaskNotificationType>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TScheduleTaskNotificationTypes)

class TSchedulerTask {
 public:
  // A built-in job of the given kind, to run once now, for the signed-in user.
  static TSchedulerTask PreDefined(int kind, const QString& description);
  // A report to run once now from a stored draft of the current program.
  static TSchedulerTask RunReport(int draft_number, const QString& description);

  void AddRecipient(int sso_user_id, const QString& email_address = {});
  void AddHistory(TSchedulerTaskHistory entry);

  QJsonObject ToJson() const;
  QString Serialize() const;
  // Reads what a writer or the scheduler wrote. Throws EConvertError as a parameter's reader does.
  static TSchedulerTask Deserialize(const QString& json);
  // A new task to the same effect: not yet stored, not run, active.
  TSchedulerTask Clone() const;

  QString RECURRENCETYPEDESC() const;
  QString STATUSDESC() const;

  int AFTERTASKID = 0;
  int BEFORETASKID = 0;
  int BRANCHCODE = 0;
  QString COMPANYNAME;
  bool COMPLETED = false;
  bool ACTIVE = true;
  TDateTime ENDTIME = kEmptyDate;
  int ID = -1;  // until the scheduler gives one
  QString MESSAGE;
  int RECURRENCE = 1;
  TNotificationRecurrenceType RECURRENCETYPE = rtnone;
  TScheduleTaskSettings SETTINGS;
  int SSOUSERID = 0;
  TDateTime STARTTIME = kEmptyDate;
  QString TITLE;
  TDateTime RECORDDATE = Now();
  QList<int> RECIPENTS;
  QList<QString> OUTERRECIPIENTS;
  QString DESCRIPTION;
  TScheduleTaskType TASKTYPE = sttScript;
  TScheduleTaskNotificationTypes NOTIFICATIONTYPE = sntNotify1;
  QString USERNAME;

  // Filled by the scheduler, and read back.
  int STATUS = 0;  // -1 to 4
  TDateTime NEXTTIME = 0;
  TDateTime LASTEXECUTIONDATE = 0;
  int LASTEXECUTENDURATION = 0;
  QString LASTERROR;
  QJsonObject TASKRESULTDATA;
  std::vector<TSchedulerTaskHistory> HISTORY;
  QList<TDateTime> TIMESCHEDULE;

  // 1 January 1900: a date counts as set only after it.
  static constexpr TDateTime kEmptyDate = 2;
};

// "YYYY-MM-DD HH:MM:SS", as the scheduler reads dates.
QString SchedulerDateText(TDateTime value);
