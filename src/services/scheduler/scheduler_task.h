#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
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

struct TScheduleTaskParam {
  QString KEY;    // "Prefix.Name" for a predefined task
  QString VALUE;  // in the user's own formats
  QString VCLControlName;
  QString VCLControlPropName = "Text";
  bool ENABLED = true;
  TScheduleTaskParamValueType ValueType = valVariant;
  QString Description;
  std::shared_ptr<const TaskParamChoices> DefaultValues;

  QJsonObject ToJson() const;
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
};

class TSchedulerTask {
 public:
  // Who is told: members 1, 2 and 4, which travel as their sum.
  enum NotificationType { kNotify1 = 1, kNotify2 = 2, kNotify4 = 4 };

  // A built-in job of the given kind, to run once now, for the signed-in user.
  static TSchedulerTask PreDefined(int kind, const QString& description);

  void AddRecipient(int sso_user_id, const QString& email_address = {});

  QJsonObject ToJson() const;
  QString Serialize() const;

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
  int NOTIFICATIONTYPE = kNotify1;
  QString USERNAME;

  // 1 January 1900: a date counts as set only after it.
  static constexpr TDateTime kEmptyDate = 2;
};

// "YYYY-MM-DD HH:MM:SS", as the scheduler reads dates.
QString SchedulerDateText(TDateTime value);
