/*
 * Holds the working state of one widget query and turns its records into chart text and table
 * text. WidgetDataHazirla returns a row's chart text and leaves the table text in ExportData, so
 * AddRow must follow it before the next row is formatted. Charts with two series collect into
 * fBarData and fLineData instead, and SqlDataDuzenle then joins the collected rows into bracketed
 * series. SetTable and Result come last. The widget_sql helpers write the query fragments that
 * differ between Oracle and SQL Server.
 */
#include "dashboards/widgets/widget_run.h"

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"
#include "platform/web/script_text.h"

namespace {

// The message that introduces a row's note in a chart's tooltip.
constexpr int kNoteCaption = 2779;

}  // namespace

WidgetNumbers WidgetNumbers::OfSession() {
  WidgetNumbers numbers;
  const TBasisClass& session = Session();
  GetDecimalValues(session.Kavrel_User, session.Kavrel_Modul, session.Kavrel_Program, numbers.decimals);
  numbers.mode = GetDecimalType(session.Kavrel_User, session.Kavrel_Modul, session.Kavrel_Program);
  numbers.new_style = IsVersionAtLeast(9, 0, 36);
  return numbers;
}

TWidgetRun::TWidgetRun(const WidgetRequest& request, const WidgetNumbers& numbers)
    : request(request), numbers(numbers) {}

// Defined here because the header only forward-declares TXQuery, and unique_ptr needs the complete
// type to delete it.
TWidgetRun::~TWidgetRun() = default;

QString TWidgetRun::Quantity(double value) const {
  return FloatToStrDec(numbers.decimals[kdstMiktar], numbers.mode == notSifirGosterme, value);
}

QString TWidgetRun::Amount(double value) const {
  return FloatToStrDec(numbers.decimals[kdstTutar], numbers.mode == notSifirGosterme, value);
}

QString TWidgetRun::Price(double value) const {
  return FloatToStrDec(numbers.decimals[kdstFiyat], numbers.mode == notSifirGosterme, value);
}

// Types 6 and 10 and unknown types leave ExportData as it was, so it still holds the text of an
// earlier row after them. Entries beyond the end of texts read as empty, which lets callers pass a
// short list.
QString TWidgetRun::WidgetDataHazirla(int chart_type, const QString& label, double value,
                                      const QStringList& texts, int row, TScalarTip scalar, bool line,
                                      bool account) {
  // texts[0] is StrData2, texts[9] StrData11.
  const auto text = [&](int n) { return n - 2 < texts.size() ? texts[n - 2] : QString(); };
  const QString number = ScriptNumber(value);
  const QString middle = numbers.new_style && account && !text(2).isEmpty() ? text(2) + "=" : QString();
  // A line value is appended to the text that the bar call left, so the bar must be formatted
  // first: "X=5" followed by "=7" gives the one table row "X=5=7". Bars use the amount decimals,
  // lines the quantity decimals.
  const auto table_rule = [&] {
    if (line)
      ExportData += "=" + middle + Quantity(value);
    else
      ExportData = label + "=" + middle + Amount(value);
  };
  switch (chart_type) {
    case 0:
    case 8:
      table_rule();
      return "[" + ScriptString(label) + "," + number + "," + ScriptString(request.code) + "]";
    case 1:
    case 2:
    case 4:
    case 7:
    case 9:
      table_rule();
      if ((chart_type == 1 || chart_type == 2) && numbers.new_style && !text(2).isEmpty())
        return "[" + ScriptString(label) + "," + number + "," +
               ScriptString(widget_sql::Text(5, kNoteCaption) + ": " + text(2)) + "]";
      return "[" + ScriptString(label) + "," + number + "]";
    case 3:
      // This type puts the number before the label in the chart, while its table text keeps the
      // label first and ignores the line flag.
      ExportData = label + "=" + middle + Amount(value);
      return "[" + number + "," + ScriptString(label) + "]";
    case 11:
    case 13:
      table_rule();
      return "[" + ScriptString(label) + "," + number + "," + ScriptString(text(2)) + "]";
    case 5: {
      // Empty texts are normally left out, which moves later ones forward. An account row with
      // text 11 filled has to keep the places of texts 7 to 9, so blanks stand in for them.
      const bool blank = numbers.new_style && !text(11).isEmpty() && account;
      QString chart = "[" + QString::number(row) + "," + ScriptString(label) + "," + ScriptString(text(2));
      ExportData = label + "=" + text(2);
      for (int n = 3; n <= 6; ++n)
        if (!text(n).isEmpty()) {
          chart += "," + ScriptString(text(n));
          ExportData += "=" + text(n);
        }
      for (int n = 7; n <= 9; ++n) {
        if (!text(n).isEmpty()) {
          chart += "," + ScriptString(text(n));
          ExportData += "=" + text(n);
        } else if (blank) {
          chart += "," + ScriptString(" ");
          if (n > 7) ExportData += "= ";
        }
      }
      for (int n = 10; n <= 11; ++n)
        if (!text(n).isEmpty()) {
          chart += "," + ScriptString(text(n));
          ExportData += "=" + text(n);
        }
      return chart + "]";
    }
    case 6:
      switch (scalar) {
        case scFloat:
          return ScriptString(Amount(value));
        case scInt:
          return ScriptString(FloatToStr(value));
        case scString:
          return ScriptString(Quantity(value) + " " + label);
      }
      return {};
    case 10:
      // The value is written unquoted among comma-separated arguments, so a decimal comma would
      // split it in two: "12,5" has to become "12.5".
      return FloatToStrDec(numbers.decimals[kdstOran], numbers.mode == notSifirGosterme, value)
                 .replace(",", ".") +
             ",'',0,100";
    default:
      return {};
  }
}

void TWidgetRun::SqlDataDuzenle(int chart_type) {
  // Drops the comma that follows the last row: "[a,1],[b,2]," ends up as "[[a,1],[b,2]]". With no
  // rows the result is "[]".
  const auto cut = [](const QString& text) { return text.left(text.size() - 1); };
  switch (chart_type) {
    case 0:
    case 3:
    case 8:
      fSql = "[" + cut(fSql) + "]";
      break;
    case 7:
    case 9:
    case 11:
    case 13:
      // Replaces whatever fSql held. Both series are written even when empty, which keeps the bars
      // first and the lines second; the third appears only when it has rows.
      fSql = "[" + cut(fBarData) + "],[" + cut(fLineData) + "]";
      if (!fBarData2.isEmpty()) fSql += ",[" + cut(fBarData2) + "]";
      break;
    default:
      break;
  }
}

void TWidgetRun::AddRow(const QString& chart_row) {
  fSql += chart_row + ",";
  AddTableRow();
}

// These three add chart text only. The table row needs its own AddTableRow call, once ExportData
// holds all values of the row.
void TWidgetRun::AddBar(const QString& chart_row) { fBarData += chart_row + ","; }
void TWidgetRun::AddLine(const QString& chart_row) { fLineData += chart_row + ","; }
void TWidgetRun::AddBar2(const QString& chart_row) { fBarData2 += chart_row + ","; }

TXQuery& TWidgetRun::Query() {
  // Created on first use and then shared by all statements of the run.
  if (!query_) query_ = std::make_unique<TXQuery>();
  return *query_;
}

bool TWidgetRun::Find(const QString& sql) {
  if (recorder) {
    recorder(sql);
    // Reporting no rows makes a recorded run take the same path as a query that finds nothing.
    return false;
  }
  return Query().RecSQL(sql);
}

void TWidgetRun::OpenAlways(const QString& sql) { Find(sql); }

void TWidgetRun::Execute(const QString& sql) {
  if (recorder)
    recorder(sql);
  else
    Query().Execute(sql);
}

// ExportDataTo is read here and not in Result, so call this after the last row has been added.
void TWidgetRun::SetTable(const QString& captions) { table_ = TGridData_Rec{captions, ExportDataTo}; }

WidgetResult TWidgetRun::Result() {
  static const QList<int> kKeepsLastComma = {0, 3, 6, 8, 9, 10, 11, 13};
  // Types such as 1, 2, 4 and 5 pass through SqlDataDuzenle unchanged and still end in the comma
  // from AddRow, which is removed here.
  if (!fSql.isEmpty() && !kKeepsLastComma.contains(GrafikTip)) fSql.chop(1);
  return WidgetResult{GrafikTip, fSql, table_, delay};
}

namespace widget_sql {

QString Top(int rows) { return IsOracle() ? QString() : QString(" TOP %1 ").arg(rows); }

QString Limit(const QString& select, int rows) {
  // Oracle numbers rows before it sorts them, so the ordered query has to be nested for ROWNUM to
  // pick the first rows of the sorted result.
  if (IsOracle()) return "SELECT * FROM (" + select + ") WHERE ROWNUM<=" + QString::number(rows);
  const qsizetype at = select.indexOf("SELECT", 0, Qt::CaseInsensitive);
  QString text = select;
  // The insertion point is just behind the first SELECT, so a leading "SET DATEFIRST 1; " stays in
  // front. The text must contain a SELECT.
  return text.insert(at + 6, Top(rows));
}

QString Between(const QString& column, TDateTime start, TDateTime end) {
  return column + " BETWEEN " + DateTimeToSQL(start) + " AND " + DateTimeToSQL(end);
}

QString Branch(const WidgetRequest& request, const QString& column) {
  // The fragment starts with AND, so it can only follow an existing condition.
  return request.branch == -1 ? QString() : " AND (" + column + " = " + QString::number(request.branch) + ")";
}

QString NullSum(const QString& expression) { return SQLIsNull(expression, ftFloat); }
QString NullText(const QString& expression) { return SQLIsNull(expression, ftString); }

QString IsNullCastHazirla(const QString& expression) {
  return IsOracle() ? " NVL(CAST(" + expression + " AS NUMBER(28,8)) ,0) "
                    : " ISNULL(CAST(" + expression + " AS FLOAT) ,0) ";
}

// Takes the module first, the reverse of GetModulMessageText.
QString Text(int module, int number) { return GetModulMessageText(number, module); }

QString Captions(std::initializer_list<std::pair<int, int>> messages) {
  QStringList texts;
  for (const auto& [module, number] : messages) texts << Text(module, number);
  return texts.join(";");
}

Period PeriodOf(const WidgetRequest& request) {
  // The difference counts days between the two ends, and both limits belong to the shorter period:
  // 7 still groups by day, 90 by week, and 91 by month.
  const double days = request.end - request.start;
  if (days <= 7.0) return Period::kDay;
  return days <= 90.0 ? Period::kWeek : Period::kMonth;
}

PeriodColumn PeriodColumnOf(Period period, const QString& column) {
  switch (period) {
    case Period::kDay:
      return {{}, column, "TARIH"};
    case Period::kWeek:
      // Oracle's WW counts blocks of seven days from 1 January and needs no setting.
      // DATEPART(WEEK) depends on DATEFIRST, so the prefix must be sent ahead of the query to make
      // weeks start on Monday.
      if (IsOracle()) return {{}, "TO_CHAR(" + column + ", 'WW')", "HAFTASAYISI"};
      return {"SET DATEFIRST 1; ", "DATEPART(WEEK, " + column + ")", "HAFTASAYISI"};
    case Period::kMonth:
      if (IsOracle()) return {{}, "TO_CHAR(" + column + ", 'MM')", "AYSAYISI"};
      return {{}, "DATEPART(MONTH, " + column + ")", "AYSAYISI"};
  }
  return {};
}

}  // namespace widget_sql
