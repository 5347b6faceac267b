/*
 * Turns a column's filter, or the text of a search, into a test that is run on one record at a
 * time. CompileFilter joins the typed text, the ticked texts and the conditions, and Compile picks
 * the test for each operator. The tests keep a reference to the GridCells and read the cells when
 * they run, so the cells must outlive them. The order of FilterOperator matters throughout: for
 * the texts, the negations, the periods and the stored layouts.
 */
#include "controls/grids/grid_filter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>

#include "controls/grids/grid_cells.h"
#include "controls/grids/grid_texts.h"
#include "platform/base/date_time.h"
#include "platform/base/text.h"

namespace {

using enum FilterOperator;

// In the order of FilterOperator.
constexpr const char* kOperatorTexts[] = {
    "equals",
    "does not equal",
    "is less than",
    "is less than or equal to",
    "is greater than",
    "is greater than or equal to",
    "is blank",
    "is not blank",
    "like",
    "not like",
    "begins with",
    "does not begin with",
    "ends with",
    "does not end with",
    "contains",
    "does not contain",
    "is yesterday",
    "is today",
    "is tomorrow",
    "is last week",
    "is this week",
    "is next week",
    "is last month",
    "is this month",
    "is next month",
    "is last year",
    "is this year",
    "is next year",
};

// The order is negative, zero or positive, as a comparison gives it; the default stands for
// kGreaterOrEqual.
bool Holds(FilterOperator op, int order) {
  switch (op) {
    case kEqual:
      return order == 0;
    case kNotEqual:
      return order != 0;
    case kLess:
      return order < 0;
    case kLessOrEqual:
      return order <= 0;
    case kGreater:
      return order > 0;
    default:
      return order >= 0;
  }
}

RecordTest Negated(RecordTest test) {
  return [test = std::move(test)](int record) { return !test(record); };
}

RecordTest Comparison(const GridCells& cells, int column, FilterOperator op, const QString& operand) {
  if (!cells.HasMagnitude(column) || cells.Type(column) == CtypeBoolean)
    return [=, &cells](int record) { return Holds(op, CompareTurkish(cells.Text(record, column), operand)); };

  const std::optional<double> bound = cells.ParseMagnitude(column, operand);
  // An operand that cannot be read as a value lets no record pass, not even with kNotEqual.
  if (!bound) return [](int) { return false; };
  // An operand without a time means the whole day, so a cell at 14:30 on that day equals it.
  const bool whole_days = cells.Type(column) == CtypeDate && *bound == std::floor(*bound);
  // Numbers that look the same are equal.
  const double tolerance = 0.5 * std::pow(10.0, -cells.Decimals(column).value_or(8));
  return [=, &cells](int record) {
    const std::optional<double> value = cells.Magnitude(record, column);
    // An empty value differs from any operand but is neither less nor greater.
    if (!value) return op == kNotEqual;
    const double difference = (whole_days ? std::floor(*value) : *value) - *bound;
    return Holds(op, std::abs(difference) < tolerance ? 0 : difference < 0 ? -1 : 1);
  };
}

// The test sees the cell's text in upper case.
template <typename Test>
RecordTest OnText(const GridCells& cells, int column, Test test) {
  return [=, &cells](int record) { return test(TurkishUpper(cells.Text(record, column))); };
}

// "AB%" matches a text that begins with AB, and "AB_" one with exactly one more character, as the
// pattern must cover the whole text. Other signs are escaped and stand for themselves.
QRegularExpression LikePattern(const QString& pattern) {
  QString expression;
  for (const QChar letter : pattern)
    expression += letter == '%' ? ".*" : letter == '_' ? "." : QRegularExpression::escape(QString(letter));
  return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                            QRegularExpression::DotMatchesEverythingOption);
}

// The periods come in threes: the last, this and the next day, week, month and year.
RecordTest Period(const GridCells& cells, int column, FilterOperator op) {
  // kThisMonth is 7 places after kYesterday: 7 / 3 gives unit 2, the month, and 7 % 3 - 1 gives
  // offset 0. Today is read once, so a test kept past midnight still goes by the old day.
  const int place = static_cast<int>(op) - static_cast<int>(kYesterday);
  const auto start = [unit = place / 3, today = ToQDate(Today())](int offset) {
    if (unit == 0) return today.addDays(offset);
    // Weeks begin on Monday: on a Wednesday, day 3, this goes back 2 days.
    if (unit == 1) return today.addDays(1 - today.dayOfWeek() + 7 * offset);
    if (unit == 2) return QDate(today.year(), today.month(), 1).addMonths(offset);
    return QDate(today.year() + offset, 1, 1);
  };
  const TDateTime from = FromQDate(start(place % 3 - 1));
  // The start of the next period is itself left out, so times late on the last day still count.
  const TDateTime to = FromQDate(start(place % 3));
  return [=, &cells](int record) {
    const std::optional<double> value = cells.Magnitude(record, column);
    return value && *value >= from && *value < to;
  };
}

RecordTest Compile(const GridCells& cells, int column, const FilterCondition& condition) {
  // OnText hands over the cell's text in upper case, so the operand must be raised in the same
  // way.
  const QString part = TurkishUpper(condition.operand);
  switch (condition.op) {
    case kBlank:
      return OnText(cells, column, [](const QString& text) { return text.trimmed().isEmpty(); });
    case kLike:
      return OnText(cells, column, [pattern = LikePattern(part)](const QString& text) {
        return pattern.match(text).hasMatch();
      });
    case kBeginsWith:
      return OnText(cells, column, [part](const QString& text) { return text.startsWith(part); });
    case kEndsWith:
      return OnText(cells, column, [part](const QString& text) { return text.endsWith(part); });
    case kContains:
      return OnText(cells, column, [part](const QString& text) { return text.contains(part); });
    case kNotBlank:
    case kNotLike:
    case kNotBeginsWith:
    case kNotEndsWith:
    case kNotContains: {
      // Each negative operator stands right after its positive one in the enum, so one less gives
      // the opposite.
      const auto opposite = static_cast<FilterOperator>(static_cast<int>(condition.op) - 1);
      return Negated(Compile(cells, column, {opposite, condition.operand}));
    }
    default:
      if (condition.op >= kYesterday) return Period(cells, column, condition.op);
      return Comparison(cells, column, condition.op, condition.operand);
  }
}

FilterCondition TypedCondition(const GridCells& cells, int column, const QString& typed) {
  // The signs of two characters come first, or "<=5" would be read as "<" with the operand "=5".
  static const std::pair<QString, FilterOperator> kSigns[] = {
      {"<>", kNotEqual}, {"<=", kLessOrEqual}, {">=", kGreaterOrEqual},
      {"<", kLess},      {">", kGreater},      {"=", kEqual},
  };
  for (const auto& [sign, op] : kSigns) {
    if (!typed.startsWith(sign)) continue;
    const QString operand = typed.mid(sign.size()).trimmed();
    // A sign alone is the start of typing, and hides nothing yet.
    return operand.isEmpty() ? FilterCondition{kContains} : FilterCondition{op, operand};
  }
  // In a number column "12" finds only cells equal to 12, not 112; a text that is no number is
  // searched for as text.
  if (cells.IsNumber(column) && cells.ParseMagnitude(column, typed)) return {kEqual, typed};
  // Only a percent sign makes a pattern; in "A_1" the underscore is searched for as it stands.
  return {typed.contains('%') ? kLike : kContains, typed};
}

// An empty list passes every record when all must hold, but none when any is enough. CompileFilter
// therefore adds the conditions only if there are some.
RecordTest Joined(std::vector<RecordTest> tests, bool any) {
  return [tests = std::move(tests), any](int record) {
    const auto passes = [record](const RecordTest& test) { return test(record); };
    return any ? std::ranges::any_of(tests, passes) : std::ranges::all_of(tests, passes);
  };
}

}  // namespace

RecordTest CompileFilter(const GridCells& cells, int column, const ColumnFilter& filter) {
  std::vector<RecordTest> parts;
  if (const QString typed = filter.typed.trimmed(); !typed.isEmpty())
    parts.push_back(Compile(cells, column, TypedCondition(cells, column, typed)));
  if (filter.texts) {
    // The ticked texts must match exactly, case included, and an empty set lets nothing pass.
    parts.push_back([&cells, column, texts = *filter.texts](int record) {
      return texts.contains(cells.Text(record, column));
    });
  }
  std::vector<RecordTest> conditions;
  for (const FilterCondition& condition : filter.conditions)
    conditions.push_back(Compile(cells, column, condition));
  if (!conditions.empty()) parts.push_back(Joined(std::move(conditions), filter.any_condition));
  return Joined(std::move(parts), false);
}

RecordTest CompileFind(const GridCells& cells, std::vector<int> columns, const QString& text) {
  const QStringList words = TurkishUpper(text).split(' ', Qt::SkipEmptyParts);
  // The words may be found in different columns, and without words every record passes. The line
  // is kept between calls to reuse its memory, so one test must not run in two threads at once.
  return [&cells, columns = std::move(columns), words, line = QString()](int record) mutable {
    line.resize(0);
    // The space keeps a word from matching across the border of two cells.
    for (const int column : columns) line.append(cells.Text(record, column)).append(' ');
    line = TurkishUpper(std::move(line));
    return std::ranges::all_of(words, [&](const QString& word) { return line.contains(word); });
  };
}

QString OperatorText(FilterOperator op) { return GridText(kOperatorTexts[static_cast<int>(op)]); }

bool NeedsOperand(FilterOperator op) { return op != kBlank && op != kNotBlank && op < kYesterday; }

QString DescribeFilter(const QString& title, const ColumnFilter& filter) {
  QStringList parts;
  if (!filter.typed.trimmed().isEmpty()) parts << filter.typed.trimmed();
  if (filter.texts) {
    QStringList texts = filter.texts->values();
    // A QSet has no fixed order, so the texts are sorted to read the same each time.
    std::ranges::sort(texts, TurkishLess{});
    std::ranges::replace(texts, QString(), GridText("(Blanks)"));
    parts << texts.join(", ");
  }
  QStringList conditions;
  for (const FilterCondition& condition : filter.conditions)
    conditions << (OperatorText(condition.op) + ' ' + condition.operand).trimmed();
  if (!conditions.isEmpty())
    parts << conditions.join(' ' + GridText(filter.any_condition ? "or" : "and") + ' ');
  return QString("(%1: %2)").arg(title, parts.join("; "));
}

QJsonObject ColumnFilter::ToJson() const {
  QJsonArray stored;
  for (const FilterCondition& condition : conditions)
    stored.append(QJsonArray{static_cast<int>(condition.op), condition.operand});
  QJsonObject json{{"typed", typed}, {"conditions", stored}, {"any", any_condition}};
  // Written only when set, since a missing list means all texts and an empty one none.
  if (texts) json["texts"] = QJsonArray::fromStringList(texts->values());
  return json;
}

ColumnFilter ColumnFilter::FromJson(const QJsonObject& json) {
  ColumnFilter filter{.typed = json["typed"].toString(), .any_condition = json["any"].toBool()};
  if (json.contains("texts")) {
    filter.texts.emplace();
    for (const QJsonValue text : json["texts"].toArray()) filter.texts->insert(text.toString());
  }
  for (const QJsonValue stored : json["conditions"].toArray()) {
    // An entry that is no number becomes -1 and is dropped, like an ordinal beyond the known
    // operators.
    const int op = stored[0].toInt(-1);
    if (op >= 0 && op < std::ssize(kOperatorTexts))
      filter.conditions.push_back({static_cast<FilterOperator>(op), stored[1].toString()});
  }
  return filter;
}
