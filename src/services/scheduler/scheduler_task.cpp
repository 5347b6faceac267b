#include "services/scheduler/scheduler_task.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "core/baselib/servers.h"

namespace {

bool IsSet(TDateTime value) { return value > TSchedulerTask::kEmptyDate; }

void PutDate(QJsonObject& json, const char* key, TDateTime value) {
  if (IsSet(value)) json[key] = SchedulerDateText(value);
}

bool HoldsDate(TScheduleTaskParamValueType type) { return type == valdatetime || type == valDate; }

}  // namespace

QString SchedulerDateText(TDateTime value) { return FormatDateTime("yyyy-mm-dd hh:nn:ss", value); }

QJsonObject TScheduleTaskParam::ToJson() const {
  QJsonObject json{{"KEY", KEY},
                   {"VCLCONTROLNAME", VCLControlName},
                   {"VALUETYPE", ValueType},
                   {"DESCRIPTION", Description},
                   {"VCLCONTROLPROPNAME", VCLControlPropName},
                   {"ENABLED", ENABLED}};
  if (!HoldsDate(ValueType)) {
    json["VALUE"] = VALUE;
  } else if (const auto date = TryStrToDateTime(VALUE); date && IsSet(*date)) {
    json["VALUE"] = SchedulerDateText(*date);
  }
  if (DefaultValues) {
    QJsonArray choices;
    for (const auto& [value, description] : *DefaultValues)
      choices.append(QJsonObject{{"VALUE", QString::number(value)}, {"DESCRIPTION", description}});
    json["DEFFAULTVALUELIST"] = choices;
  }
  return json;
}

QJsonObject TKavSessionInfo::ToJson() const {
  return {{"BRANCHCODE", BRANCHCODE},
          {"COMPANYNAME", COMPANYNAME},
          {"DBTYPE", DBTYPE},
          {"DBUSERNAME", DBUSERNAME},
          {"DBUSERPASSWORD", DBUSERPASSWORD},
          {"USERPASSWORD", USERPASSWORD},
          {"USERNAME", USERNAME},
          {"SSOUSERID", SSOUSERID}};
}

QJsonObject TScheduleTaskSettings::ToJson() const {
  QJsonArray params;
  for (const TScheduleTaskParam& param : PARAMS) params.append(param.ToJson());
  return {{"CODE", CODE},
          {"LANGUAGE", LANGUAGE},
          {"ASSEMBLYNAME", ASSEMBLYNAME},
          {"FILENAME", FILENAME},
          {"ARGUMENT", ARGUMENT},
          {"DYNAMICDATE", DYNAMICDATE},
          {"PREDEFINEDTASKTYPE", PredefinedTaskType},
          {"TIMEOUT", TIMEOUT},
          {"SQLRECCOUNT", SQLRECCOUNT},
          {"KAVRELSESSION", KAVRELSESSION.ToJson()},
          {"SYSTEMTASK", SYSTEMTASK},
          {"DAYS", DAYS},
          {"PARAMS", params}};
}

TSchedulerTask TSchedulerTask::PreDefined(int kind, const QString& description) {
  TSchedulerTask task;
  task.TASKTYPE = sttPreDefined;
  task.SETTINGS.LANGUAGE = PredefinedScript;
  task.SETTINGS.PredefinedTaskType = kind;
  task.STARTTIME = task.ENDTIME = Now();
  task.DESCRIPTION = description;
  task.SSOUSERID = GetSSOUserId();
  task.AddRecipient(task.SSOUSERID);
  return task;
}

void TSchedulerTask::AddRecipient(int sso_user_id, const QString& email_address) {
  if (!email_address.isEmpty())
    OUTERRECIPIENTS += email_address;
  else
    RECIPENTS += sso_user_id;
}

QJsonObject TSchedulerTask::ToJson() const {
  QJsonObject json{{"ID", ID},
                   {"TITLE", TITLE},
                   {"MESSAGE", MESSAGE},
                   {"SSOUSERID", SSOUSERID},
                   {"RECURRENCE", RECURRENCE},
                   {"RECURRENCETYPE", RECURRENCETYPE},
                   {"COMPLETED", COMPLETED},
                   {"ACTIVE", ACTIVE},
                   {"COMPANYNAME", COMPANYNAME},
                   {"BRANCHCODE", BRANCHCODE},
                   {"BEFORETASKID", BEFORETASKID},
                   {"AFTERTASKID", AFTERTASKID},
                   {"TASKSETTINGS", SETTINGS.ToJson()},
                   {"DESCRIPTION", DESCRIPTION},
                   {"TASKTYPE", TASKTYPE},
                   {"NOTIFICATIONTYPE", NOTIFICATIONTYPE & (kNotify1 | kNotify2 | kNotify4)}};
  PutDate(json, "STARTTIME", STARTTIME);
  PutDate(json, "ENDTIME", ENDTIME);
  PutDate(json, "RECORDDATE", RECORDDATE);
  QJsonArray recipients;
  for (const int user : RECIPENTS)
    recipients.append(QJsonObject{{"SCHEDULETASKID", ID}, {"SSOUSERID", user}, {"EMAILADD", ""}});
  for (const QString& address : OUTERRECIPIENTS)
    recipients.append(QJsonObject{{"SCHEDULETASKID", ID}, {"SSOUSERID", -1}, {"EMAILADD", address}});
  json["RECIPENTS"] = recipients;
  return json;
}

QString TSchedulerTask::Serialize() const {
  return QString::fromUtf8(QJsonDocument(ToJson()).toJson(QJsonDocument::Compact));
}
