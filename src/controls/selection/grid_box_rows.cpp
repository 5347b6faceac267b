#include "controls/selection/grid_box_rows.h"

#include <QRegularExpression>

#include "controls/grids/snapshot_source.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/connection_table.h"
#include "database/driver/driver_query.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"

namespace {

// A server that does not translate them sends the Turkish letters as their places in code page 1254.
QString WithTurkishLetters(QString text) {
  const TKavrelCulture culture = Session().KavrelCulture;
  if (Session().AutoTranslateChar || culture == ncRussian || culture == ncUkrayna) return text;
  constexpr QStringView kReceived = u"ÐÝÞðýþ";
  constexpr QStringView kMeant = u"ĞİŞğış";
  for (QChar& letter : text)
    if (const qsizetype place = kReceived.indexOf(letter); place >= 0) letter = kMeant[place];
  return text.trimmed();
}

QString CaptionOfField(const QString& name) {
  static const QRegularExpression kMessage(R"(#\s*(\d+)\s*,\s*(\d+))");
  const QRegularExpressionMatch match = kMessage.match(name);
  return match.hasMatch() ? GetModulMessageText(match.captured(1).toInt(), match.captured(2).toInt()) : name;
}

QString FilteredSQL(const TKavGridBoxParams& params) {
  QString conditions;
  for (const TGridFilter& filter : params.Filters)
    if (!filter.FilterValue.isEmpty())
      conditions += " AND " + filter.FieldName + '=' + SQLQuotedStr(filter.FilterValue);
  return conditions.isEmpty() ? params.SQL : "SELECT * FROM (" + params.SQL + ") NGB WHERE 1=1" + conditions;
}

GridBoxRows QueryRows(const TKavGridBoxParams& params) {
  const QString sql = FilteredSQL(params);
  TKavrelADOQuery query(SessionConnection());
  try {
    query.SetKavrelSQL(sql);
    query.Open();
    for (const TGridColumn& column : params.Columns) query.FieldByName(column.FieldName);
  } catch (const Exception& error) {
    RaiseWarning(error.Message() + kLineBreak + sql);
  }

  GridBoxRows rows{params.Columns, std::make_unique<SnapshotSource>(query)};
  for (const TField* field : query.Fields())
    if (params.AutoCreateColumns && GridBoxColumnOf(rows.columns, field->FieldName()) < 0)
      rows.columns.push_back({field->FieldName(), CaptionOfField(field->FieldName())});
  for (TGridColumn& column : rows.columns) column.Caption = WithTurkishLetters(column.Caption);
  return rows;
}

QVariant ValueOfText(const QString& text, TPropType type) {
  if (text.isEmpty()) return {};
  if (type == ptInteger) return StrToInt(text);
  if (type == ptDouble) return StrToFloat(text);
  return type == ptDate ? VarFromDateTime(VarToDateTime(text)) : QVariant(text);
}

GridBoxRows ListRows(const TKavGridBoxParams& params) {
  std::vector<QVariantList> records;
  for (const QStringList& texts : params.ListSource) {
    const auto passes = [&](const TGridFilter& filter) {
      return filter.FilterValue.isEmpty() ||
             GridBoxTextsMatch(texts.value(GridBoxColumnOf(params.Columns, filter.FieldName)),
                               filter.FilterValue);
    };
    if (!std::ranges::all_of(params.Filters, passes)) continue;
    QVariantList& cells = records.emplace_back();
    if (params.SelectionField) cells << false;
    for (int column = 0; column < std::ssize(params.Columns); ++column)
      cells << ValueOfText(texts.value(column), params.Columns[column].PropertiesType);
  }
  return {params.Columns, std::make_unique<MemorySource>(std::move(records))};
}

}  // namespace

GridBoxRows LoadGridBoxRows(const TKavGridBoxParams& params) {
  return params.SQL.isEmpty() ? ListRows(params) : QueryRows(params);
}

bool GridBoxTextsMatch(const QString& left, const QString& right) {
  return DBCompareStr(left.trimmed(), right.trimmed()) == 0;
}

int GridBoxColumnOf(const std::vector<TGridColumn>& columns, const QString& field) {
  for (int column = 0; column < std::ssize(columns); ++column)
    if (SameText(columns[column].FieldName.trimmed(), field.trimmed())) return column;
  return -1;
}
