/*
 * Puts a control's text into the condition of a quick view as an SQL value and opens the view. A
 * text that is no value of the field's type stops it before any query.
 */
#include "controls/edits/quick_view_settings.h"

#include "controls/lookups/quick_view.h"
#include "core/baselib/sql_dialect.h"
#include "platform/base/date_time.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

constexpr QStringView kValueMarker = u"$VAL";

std::optional<QString> SqlValue(const QString& text, TFieldType type) {
  if (IsNumericType(type)) {
    // Grouping goes first: with "." as the thousand separator, "1.250" is read as 1250. A fraction
    // is then refused for an integer type.
    const auto number = TryStrToFloat(QString(text).remove(FormatSettings().ThousandSeparator));
    if (!number || (IsIntegerType(type) && *number != std::trunc(*number))) return std::nullopt;
    return FloatToSQLStr(*number);
  }
  if (IsDateType(type)) {
    const auto date = TryStrToDateTime(text);
    return date ? std::optional(DateToSQLStr(*date)) : std::nullopt;
  }
  return EscapeQuotes(text);
}

}  // namespace

std::optional<QString> TQuickView::ConditionFor(const QString& text, TFieldType type) const {
  QString condition = QSuppState.trimmed();
  // Sought in an upper-case copy, so "$val" is found too. The position is used in the condition
  // itself, so both must have the same length.
  const qsizetype at = AsciiUpper(condition).indexOf(kValueMarker);
  if (at < 0) return condition;
  const std::optional<QString> value = SqlValue(text, type);
  if (!value) return std::nullopt;
  return condition.replace(at, kValueMarker.size(), *value);
}

void TQuickView::Show(const QString& text, TFieldType type) const {
  if (QTables.isEmpty() || text.trimmed().isEmpty()) return;
  if (const auto condition = ConditionFor(text, type))
    ShowQuickView(QFields.trimmed(), QTables, *condition, QDBType, QDBPassword, QDBUserName, QDBName);
}
