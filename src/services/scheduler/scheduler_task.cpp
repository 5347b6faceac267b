#include "services/scheduler/scheduler_task.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "core/baselib/periods.h"
#include "core/baselib/program_names.h"
#include "core/baselib/servers.h"
#include "core/baselib/texts.h"
#include "core/session/session.h"
#include "platform/base/exception.h"

namespace {

bool IsSet(TDateTime value) { return value > TSchedulerTask::kEmptyDate; }

void PutDate(QJsonObject& json, const char* key, TDateTime value) {
  if (IsSet(value)) json[key] = SchedulerDateText(value);
}

TDateTime ReadDate(const QJsonObject& json, const char* key) {
  return VarToDateDef(json[key].toString(), TSchedulerTask::kEmptyDate);
}

int ReadInt(const QJsonObject& json, const char* key) { return json[key].toInt(); }

bool HoldsDate(TScheduleTaskParamValueType type) { return type == valdatetime || type == valDate; }

QJsonObject Parse(const QString& text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

QString Compact(const QJsonObject& json) {
  return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

// A date parameter's value as the scheduler writes it, in the user's own format. An empty one stays empty,
// as the writer leaves it out.
QString LocalDateText(const QJsonValue& value) {
  const QString text = value.toString();
  if (text.isEmpty()) return {};
  const QDateTime date = QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss");
  if (!date.isValid()) throw EConvertError(QString("'%1' is not a valid date and time").arg(text));
  return DateTimeToStr(FromQDateTime(date));
}

constexpr int kNotificationMembers = sntNotify1 | sntNotify2 | sntNotify4;

TScheduleTaskNotificationTypes NotificationTypesOf(int sum) {
  if (sum < 2 || sum > kNotificationMembers) return sntNotify1;
  return TScheduleTaskNotificationTypes::fromInt(sum);
}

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

QString TScheduleTaskParam::Serialize() const { return Compact(ToJson()); }

std::optional<TScheduleTaskParam> TScheduleTaskParam::Deserialize(const QString& json) {
  return FromJson(Parse(json));
}

std::optional<TScheduleTaskParam> TScheduleTaskParam::FromJson(const QJsonObject& json) {
  if (json["IsDefaultParam"].toBool()) return std::nullopt;
  TScheduleTaskParam param;
  param.KEY = json["KEY"].toString();
  param.VCLControlName = json["VCLCONTROLNAME"].toString();
  param.ValueType = static_cast<TScheduleTaskParamValueType>(ReadInt(json, "VALUETYPE"));
  param.Description = json["DESCRIPTION"].toString();
  param.VALUE = HoldsDate(param.ValueType) ? LocalDateText(json["VALUE"]) : json["VALUE"].toString();
  param.VCLControlPropName = json["VCLCONTROLPROPNAME"].toString();
  param.ENABLED = json["ENABLED"].toBool();
  if (json.contains("DEFFAULTVALUELIST")) {
    auto choices = std::make_shared<TaskParamChoices>();
    for (const QJsonValue choice : json["DEFFAULTVALUELIST"].toArray())
      choices->append({choice["VALUE"].toString().toInt(), choice["DESCRIPTION"].toString()});
    param.DefaultValues = choices;
  }
  return param;
}

QJsonObject TLookUpColumn::ToJson() const {
  return {{"Fieldname", Fieldname}, {"FieldnameAlias", FieldnameAlias}, {"Caption", Caption}};
}

void TLookUpParam::AddLookUpColumn(const QString& field_name, const QString& caption,
                                   const QString& field_name_alias) {
  ColumnList.push_back({.Fieldname = field_name, .FieldnameAlias = field_name_alias, .Caption = caption});
}

QString TLookUpParam::InvokeAsRehber(const QString& restriction) const {
  constexpr size_t kShownColumns = 5;
  LookupRequest request{.table = TableName, .restriction = Restriction};
  for (size_t i = 0; i < std::min(ColumnList.size(), kShownColumns); ++i)
    request.columns.push_back(
        {.field = ColumnList[i].ReadName(), .caption = ColumnList[i].Caption, .type = ftString});
  // The condition holds for this call only, so that calls with different values do not add up.
  if (!restriction.isEmpty())
    request.restriction =
        request.restriction.isEmpty() ? restriction : request.restriction + " AND " + restriction;
  LastLookupValue().clear();
  OpenLookup(request);
  return LastLookupValue();
}

QJsonObject TLookUpParam::ToJson() const {
  QJsonArray columns;
  for (const TLookUpColumn& column : ColumnList) columns.append(column.ToJson());
  return {{"TableName", TableName}, {"ColumnList", columns}, {"Restriction", Restriction}};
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

QString TKavSessionInfo::Serialize() const { return Compact(ToJson()); }

TKavSessionInfo TKavSessionInfo::Deserialize(const QString& json) { return FromJson(Parse(json)); }

TKavSessionInfo TKavSessionInfo::FromJson(const QJsonObject& json) {
  return {.BRANCHCODE = ReadInt(json, "BRANCHCODE"),
          .COMPANYNAME = json["COMPANYNAME"].toString(),
          .DBTYPE = ReadInt(json, "DBTYPE"),
          .DBUSERNAME = json["DBUSERNAME"].toString(),
          .DBUSERPASSWORD = json["DBUSERPASSWORD"].toString(),
          .USERNAME = json["USERNAME"].toString(),
          .USERPASSWORD = json["USERPASSWORD"].toString(),
          .SSOUSERID = ReadInt(json, "SSOUSERID")};
}

QJsonObject TSchedulerTaskHistory::ToJson() const {
  QJsonObject json{{"ID", ID},
                   {"KAVSCHEDULERTASK_ID", TASKID},
                   {"DESCRIPTION", DESCRIPTION},
                   {"ACTIONTYPE", ActionType},
                   {"SUCCESS", ISSUCCESS},
                   {"EXECUTIONTIME", EXECUTIONTIME}};
  PutDate(json, "ACTIONDATE", ACTIONDATE);
  return json;
}

QString TSchedulerTaskHistory::Serialize() const { return Compact(ToJson()); }

TSchedulerTaskHistory TSchedulerTaskHistory::Deserialize(const QString& json) {
  return FromJson(Parse(json));
}

TSchedulerTaskHistory TSchedulerTaskHistory::FromJson(const QJsonObject& json) {
  return {.ID = ReadInt(json, "ID"),
          .TASKID = ReadInt(json, "KAVSCHEDULERTASK_ID"),
          .DESCRIPTION = json["DESCRIPTION"].toString(),
          .ACTIONDATE = ReadDate(json, "ACTIONDATE"),
          .ActionType = ReadInt(json, "ACTIONTYPE"),
          .ISSUCCESS = json["SUCCESS"].toBool(),
          .EXECUTIONTIME = ReadInt(json, "EXECUTIONTIME")};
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

QString TScheduleTaskSettings::Serialize() const { return Compact(ToJson()); }

TScheduleTaskSettings TScheduleTaskSettings::Deserialize(const QString& json) {
  return FromJson(Parse(json));
}

TScheduleTaskSettings TScheduleTaskSettings::FromJson(const QJsonObject& json) {
  TScheduleTaskSettings settings;
  const QString code = json["CODE"].toString();
  settings.CODE = code.isEmpty() ? code : Base64DecodeAnsi(code);
  settings.LANGUAGE = static_cast<TCodeLanguage>(ReadInt(json, "LANGUAGE"));
  settings.ASSEMBLYNAME = json["ASSEMBLYNAME"].toString();
  settings.FILENAME = json["FILENAME"].toString();
  settings.ARGUMENT = json["ARGUMENT"].toString();
  settings.DYNAMICDATE = ReadInt(json, "DYNAMICDATE");
  settings.PredefinedTaskType = ReadInt(json, "PREDEFINEDTASKTYPE");
  settings.TIMEOUT = ReadInt(json, "TIMEOUT");
  settings.SQLRECCOUNT = ReadInt(json, "SQLRECCOUNT");
  if (json.contains("KAVRELSESSION"))
    settings.KAVRELSESSION = TKavSessionInfo::FromJson(json["KAVRELSESSION"].toObject());
  settings.SYSTEMTASK = json["SYSTEMTASK"].toBool();
  settings.DAYS = json["DAYS"].toString();
  for (const QJsonValue param : json["PARAMS"].toArray())
    if (auto read = TScheduleTaskParam::FromJson(param.toObject()))
      settings.PARAMS.push_back(std::move(*read));
  return settings;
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

TSchedulerTask TSchedulerTask::RunReport(int draft_number, const QString& description) {
  TSchedulerTask task;
  task.TASKTYPE = sttRunReport;
  task.SETTINGS.LANGUAGE = VedavaRiecute;
  task.STARTTIME = task.ENDTIME = Now();
  task.DESCRIPTION = description;
  task.SSOUSERID = GetSSOUserId();
  task.AddRecipient(task.SSOUSERID);
  const int module = Session().Kavrel_Modul, program = Session().Kavrel_Program;
  const auto add = [&](const QString& key, int value, const QString& described) {
    task.SETTINGS.PARAMS.push_back(
        {.KEY = key, .VALUE = QString::number(value), .ValueType = valinteger, .Description = described});
  };
  add("ModulNo", module, GetModulAdi(module));
  add("ProgramNo", program, GetProgramAdi(module, program));
  add("TaslakNo", draft_number, {});
  add("CiktiTipi", 0, {});
  return task;
}

void TSchedulerTask::AddHistory(TSchedulerTaskHistory entry) {
  entry.TASKID = ID;
  HISTORY.push_back(std::move(entry));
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
                   {"NOTIFICATIONTYPE", static_cast<int>(NOTIFICATIONTYPE.toInt()) & kNotificationMembers}};
  PutDate(json, "STARTTIME", STARTTIME);
  PutDate(json, "ENDTIME", ENDTIME);
  PutDate(json, "RECORDDATE", RECORDDATE);
  QJsonArray recipients;
  for (const int user : RECIPENTS)
    recipients.append(QJsonObject{{"SCHEDULETASKID", ID}, {"SSOUSERID", user}, {"EMAILADD", ""}});
  for (const QString& address : OUTERRECIPIENTS)
    recipients.append(QJsonObject{{"SCHEDULETASKID", ID}, {"SSOUSERID", -1}, {"EMAILADD", address}});
  json["RECIPENTS"] = recipients;
  if (!HISTORY.empty()) {
    QJsonArray history;
    for (const TSchedulerTaskHistory& entry : HISTORY) history.append(entry.ToJson());
    json["SCHEDULERTASKTRAS"] = history;
  }
  return json;
}

QString TSchedulerTask::Serialize() const { return Compact(ToJson()); }

TSchedulerTask TSchedulerTask::Deserialize(const QString& text) {
  const QJsonObject json = Parse(text);
  TSchedulerTask task;
  task.ID = ReadInt(json, "ID");
  task.TITLE = json["TITLE"].toString();
  task.MESSAGE = json["MESSAGE"].toString();
  task.SSOUSERID = ReadInt(json, "SSOUSERID");
  if (json.contains("TASKSETTINGS"))
    task.SETTINGS = TScheduleTaskSettings::FromJson(json["TASKSETTINGS"].toObject());
  task.STARTTIME = ReadDate(json, "STARTTIME");
  task.ENDTIME = ReadDate(json, "ENDTIME");
  task.NEXTTIME = ReadDate(json, "NEXTTIME");
  task.RECORDDATE = ReadDate(json, "RECORDDATE");
  task.RECURRENCE = ReadInt(json, "RECURRENCE");
  task.RECURRENCETYPE = static_cast<TNotificationRecurrenceType>(ReadInt(json, "RECURRENCETYPE"));
  task.COMPLETED = json["COMPLETED"].toBool();
  task.ACTIVE = json["ACTIVE"].toBool();
  task.COMPANYNAME = json["COMPANYNAME"].toString();
  task.BRANCHCODE = ReadInt(json, "BRANCHCODE");
  task.BEFORETASKID = ReadInt(json, "BEFORETASKID");
  task.AFTERTASKID = ReadInt(json, "AFTERTASKID");
  task.STATUS = ReadInt(json, "STATUS");
  task.LASTEXECUTIONDATE = ReadDate(json, "LASTEXECUTIONDATE");
  task.LASTEXECUTENDURATION = ReadInt(json, "LASTEXECUTENDURATION");
  task.LASTERROR = json["LASTERROR"].toString();
  task.DESCRIPTION = json["DESCRIPTION"].toString();
  task.TASKTYPE = static_cast<TScheduleTaskType>(ReadInt(json, "TASKTYPE"));
  task.TASKRESULTDATA = json["TASKRESULTDATA"].toObject();
  task.NOTIFICATIONTYPE = NotificationTypesOf(ReadInt(json, "NOTIFICATIONTYPE"));
  for (const QJsonValue entry : json["SCHEDULERTASKTRAS"].toArray())
    task.AddHistory(TSchedulerTaskHistory::FromJson(entry.toObject()));
  for (const QJsonValue date : json["TIMESCHEDULE"].toArray())
    task.TIMESCHEDULE += VarToDateDef(date.toString(), kEmptyDate);
  for (const QJsonValue recipient : json["RECIPENTS"].toArray())
    task.AddRecipient(recipient["SSOUSERID"].toInt(), recipient["EMAILADD"].toString());
  return task;
}

TSchedulerTask TSchedulerTask::Clone() const {
  TSchedulerTask source = *this;
  if (!source.SETTINGS.CODE.isEmpty()) source.SETTINGS.CODE = Base64EncodeAnsi(source.SETTINGS.CODE);
  TSchedulerTask copy = Deserialize(source.Serialize());
  copy.ID = -1;
  copy.COMPLETED = false;
  copy.ACTIVE = true;
  copy.HISTORY.clear();
  copy.TIMESCHEDULE.clear();
  constexpr int kKindWithoutParams = 13;
  if (copy.SETTINGS.PredefinedTaskType == kKindWithoutParams) copy.SETTINGS.PARAMS.clear();
  return copy;
}

QString TSchedulerTask::RECURRENCETYPEDESC() const {
  switch (RECURRENCETYPE) {
    case rtnone:
      return GetMessageText(-2084);
    case rtHour:
      return GetMessageText(-6176);
    case rtDay:
      return GetMessageText(-6177);
    case rtWeek:
      return GetMessageText(-6178);
    case rtMonth:
      return GetMessageText(-6179);
    case rtOnLogOn:
      return GetMessageText(-6291);
    case rtOnLogOff:
      return GetMessageText(-6292);
    case rtDaysOfTheWeek:
      return GetMessageText(-4369);
    case rtDaysOfTheMonth:
      return GetMessageText(-4376);
    default:
      return {};
  }
}

QString TSchedulerTask::STATUSDESC() const {
  static constexpr int kTexts[] = {-4275, -1261, -5289, -4616, -6160};
  return STATUS >= 0 && STATUS < 5 ? GetMessageText(kTexts[STATUS]) : QString();
}
