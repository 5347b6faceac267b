#pragma once

#include <QJsonObject>
#include <QList>
#include <vector>

#include "platform/base/date_time.h"

// A report as the web report navigator keeps it. JSON holds the names of the enumerations' values; an unknown
// name reads as the first.

enum class TNavigatorReportType { Table, QueryTable, PivotTable, PivotChart, Chart };
enum class TAuthorityType { Group, User };
enum class TUpdateFrequency { Daily, Weekly, Monthly, Repetitive };
enum class TRecurringIntervalType { Minutely, Hourly };

// A user or a group that may see the report.
struct TAuthority {
  bool operator==(const TAuthority&) const = default;
  QJsonObject ToJson() const;
  static TAuthority FromJson(const QJsonObject& json);

  int Id = 0;
  TAuthorityType Type = TAuthorityType::Group;
};

// When the service refreshes the report.
struct TWebNavigatorScheduledTask {
  QJsonObject ToJson() const;
  static TWebNavigatorScheduledTask FromJson(const QJsonObject& json);

  TDateTime StartTime = 0;
  TUpdateFrequency UpdateFrequency = TUpdateFrequency::Daily;
  QList<int> SelectedDays;  // daily and weekly: 1 to 7
  int DayOfMonth = 0;       // monthly
  QList<int> SelectedMonths;
  int RecurringInterval = 0;  // repetitive
  TRecurringIntervalType RecurringIntervalType = TRecurringIntervalType::Minutely;
};

struct TWebNavigatorReportObject {
  QJsonObject ToJson() const;
  static TWebNavigatorReportObject FromJson(const QJsonObject& json);

  QString Name;
  int FolderId = -1;
  TNavigatorReportType Type = TNavigatorReportType::Table;
  // Both are JSON documents carried as text.
  QString Template;
  QString AdditionalInfo;
  std::vector<TWebNavigatorScheduledTask> ScheduledTasks;
  std::vector<TAuthority> Authorities;
};

// A report's data with its date columns in the service's format. A cell that is no date stays as it is.
QJsonObject ConvertNavigatorDates(QJsonObject data);

// The service's dates are taken as written, without a time zone. Nothing for a text that is no date.
std::optional<TDateTime> ParseNavigatorTime(const QString& text);
