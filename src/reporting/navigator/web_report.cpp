/*
 * Turns web report objects, with their schedules and authorities, into JSON and back, and rewrites
 * the dates in report data. ToJson and FromJson mirror each other key by key, and the report's
 * pair reaches its tasks and authorities through the array helpers. Enumeration values travel as
 * names found by position in the lists below, so a list and its enumeration must keep the same
 * order. Missing or mistyped values fall back to defaults and raise no error.
 */
#include "reporting/navigator/web_report.h"

#include <QJsonArray>

namespace {

const QStringList kReportTypes{"Table", "QueryTable", "PivotTable", "PivotChart", "Chart"};
const QStringList kAuthorityTypes{"Group", "User"};
const QStringList kFrequencies{"Daily", "Weekly", "Monthly", "Repetitive"};
const QStringList kIntervalTypes{"Minutely", "Hourly"};

// The value is the index into the list, so TUpdateFrequency::Monthly, which is 2, gives "Monthly".
// A new enumerator needs its entry in the list, or the index runs past the end.
template <typename Enum>
QString NameOf(Enum value, const QStringList& names) {
  return names[static_cast<int>(value)];
}

template <typename Enum>
Enum Named(const QJsonValue& name, const QStringList& names) {
  // The search respects case: "weekly" is not found, indexOf gives -1, max raises it to 0, and the
  // result is Daily.
  return static_cast<Enum>(std::max<qsizetype>(names.indexOf(name.toString()), 0));
}

QJsonArray ArrayOf(const QList<int>& numbers) {
  QJsonArray array;
  for (const int number : numbers) array.append(number);
  return array;
}

template <typename Item>
QJsonArray ArrayOf(const std::vector<Item>& items) {
  QJsonArray array;
  for (const Item& item : items) array.append(item.ToJson());
  return array;
}

// A value that is not an array gives an empty list, and an element that is not a number gives 0.
QList<int> NumbersOf(const QJsonValue& array) {
  QList<int> numbers;
  for (const QJsonValue number : array.toArray()) numbers.append(number.toInt());
  return numbers;
}

template <typename Item>
std::vector<Item> ItemsOf(const QJsonValue& array) {
  std::vector<Item> items;
  for (const QJsonValue item : array.toArray()) items.push_back(Item::FromJson(item.toObject()));
  return items;
}

}  // namespace

std::optional<TDateTime> ParseNavigatorTime(const QString& text) {
  // An offset in the text is read but not applied: a text ending in T10:00:00+03:00 gives 10:00.
  const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
  return time.isValid() ? std::optional(FromQDate(time.date(), time.time())) : std::nullopt;
}

QJsonObject TAuthority::ToJson() const { return {{"id", Id}, {"type", NameOf(Type, kAuthorityTypes)}}; }

TAuthority TAuthority::FromJson(const QJsonObject& json) {
  return {json["id"].toInt(), Named<TAuthorityType>(json["type"], kAuthorityTypes)};
}

QJsonObject TWebNavigatorScheduledTask::ToJson() const {
  return {{"startTime", ToQDateTime(StartTime).toString(Qt::ISODateWithMs)},
          {"updateFrequency", NameOf(UpdateFrequency, kFrequencies)},
          {"selectedDays", ArrayOf(SelectedDays)},
          {"dayOfMonth", DayOfMonth},
          {"selectedMonths", ArrayOf(SelectedMonths)},
          {"recurringInterval", RecurringInterval},
          {"recurringIntervalType", NameOf(RecurringIntervalType, kIntervalTypes)}};
}

TWebNavigatorScheduledTask TWebNavigatorScheduledTask::FromJson(const QJsonObject& json) {
  // A start time that is missing or unreadable becomes 0, the member's own default.
  return {
      .StartTime = ParseNavigatorTime(json["startTime"].toString()).value_or(0),
      .UpdateFrequency = Named<TUpdateFrequency>(json["updateFrequency"], kFrequencies),
      .SelectedDays = NumbersOf(json["selectedDays"]),
      .DayOfMonth = json["dayOfMonth"].toInt(),
      .SelectedMonths = NumbersOf(json["selectedMonths"]),
      .RecurringInterval = json["recurringInterval"].toInt(),
      .RecurringIntervalType = Named<TRecurringIntervalType>(json["recurringIntervalType"], kIntervalTypes)};
}

QJsonObject TWebNavigatorReportObject::ToJson() const {
  return {{"name", Name},
          {"folderId", FolderId},
          {"type", NameOf(Type, kReportTypes)},
          {"template", Template},
          {"additionalInfo", AdditionalInfo},
          {"scheduledTasks", ArrayOf(ScheduledTasks)},
          {"authorities", ArrayOf(Authorities)}};
}

TWebNavigatorReportObject TWebNavigatorReportObject::FromJson(const QJsonObject& json) {
  // Template and AdditionalInfo must arrive as strings; a nested JSON object under these keys
  // would read as empty text.
  return {.Name = json["name"].toString(),
          .FolderId = json["folderId"].toInt(-1),
          .Type = Named<TNavigatorReportType>(json["type"], kReportTypes),
          .Template = json["template"].toString(),
          .AdditionalInfo = json["additionalInfo"].toString(),
          .ScheduledTasks = ItemsOf<TWebNavigatorScheduledTask>(json["scheduledTasks"]),
          .Authorities = ItemsOf<TAuthority>(json["authorities"])};
}

QJsonObject ConvertNavigatorDates(QJsonObject data) {
  QStringList date_columns;
  for (const QJsonValue column : data.value("columns").toArray())
    if (column["type"] == "DateTime") date_columns.append(column["name"].toString());
  // Without a DateTime column the rows are handed back untouched.
  if (date_columns.isEmpty()) return data;

  QJsonArray rows;
  for (const QJsonValue value : data.value("data").toArray()) {
    // This is a copy of the row, so changed rows are gathered in a new array that replaces the old
    // one.
    QJsonObject row = value.toObject();
    for (const QString& name : date_columns)
      if (const auto date = TryStrToDate(row.value(name).toString()))
        row[name] = ToQDateTime(*date).toString("yyyy-MM-dd HH:mm:ss");
    rows.append(row);
  }
  data["data"] = rows;
  return data;
}
