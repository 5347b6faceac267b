#pragma once

#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class GridCells;
class QJsonObject;

// Saved layouts hold these ordinals.
enum class FilterOperator {
  kEqual,
  kNotEqual,
  kLess,
  kLessOrEqual,
  kGreater,
  kGreaterOrEqual,
  kBlank,
  kNotBlank,
  kLike,
  kNotLike,
  kBeginsWith,
  kNotBeginsWith,
  kEndsWith,
  kNotEndsWith,
  kContains,
  kNotContains,
  kYesterday,
  kToday,
  kTomorrow,
  kLastWeek,
  kThisWeek,
  kNextWeek,
  kLastMonth,
  kThisMonth,
  kNextMonth,
  kLastYear,
  kThisYear,
  kNextYear,
};

struct FilterCondition {
  FilterOperator op = FilterOperator::kEqual;
  QString operand;
};

// What a column's cells must satisfy; all three parts hold together.
struct ColumnFilter {
  // The filter row's text: a part of the cell's text, a pattern with % and _, or a comparison such as ">=10".
  QString typed;
  // The texts that are ticked in the filter pop-up; none: all of them.
  std::optional<QSet<QString>> texts;
  std::vector<FilterCondition> conditions;
  bool any_condition = false;

  bool IsEmpty() const { return typed.trimmed().isEmpty() && !texts && conditions.empty(); }

  QJsonObject ToJson() const;
  static ColumnFilter FromJson(const QJsonObject& json);
};

using RecordTest = std::function<bool(int record)>;

RecordTest CompileFilter(const GridCells& cells, int column, const ColumnFilter& filter);

// Passes the records in which each word of the text is found in one of the columns.
RecordTest CompileFind(const GridCells& cells, std::vector<int> columns, const QString& text);

QString OperatorText(FilterOperator op);
bool NeedsOperand(FilterOperator op);

// The filter in words, for the bar under the grid.
QString DescribeFilter(const QString& title, const ColumnFilter& filter);
