#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/baselib/number_kinds.h"
#include "dashboards/engine/widget_records.h"
#include "platform/base/date_time.h"

class TXQuery;

// How a single-value widget writes its value.
enum TScalarTip { scFloat, scInt, scString };

// One performance indicator of the sustainability dashboard, as PERF360 and PERFGOSTERGETANIM define it.
struct TCustomGrafInfo {
  int INCKEYNO = 0;
  int GOSTERGE_ID = 0;
  int GRAFIKTIPI = 0;
  QString BASLIK;
  bool KARSILASTIR = false;
  int KARSILASTIR_ID = 0;
  quint16 KAYITSAYISI = 0;
  quint8 SIRALAMA = 0;
  quint8 FONKSIYON = 1;
  QString BIRIM;
  QStringList BOYUTLAR;
  QString ACIKLAMA;
};

// What a widget query is asked: the dashboard's kind and screen, the widget, the period, the branch (-1 for
// all) and the subject of a detail screen.
struct WidgetRequest {
  TFrm360Tip kind = ftStok360;
  bool detail = false;
  int index = 0;
  TDateTime start = 0;
  TDateTime end = 0;
  int branch = -1;
  QString code;
  QString variant_code;
  // An SQL condition that the current-account main screen adds to its queries.
  QString advanced_restriction;
  // The sustainability dashboard's indicators; widget 33 + p is the one at position p.
  std::vector<TCustomGrafInfo*> indicators;
};

// What a widget query gives back: the data of its AddWidget call and its table, when it has one.
struct WidgetResult {
  int chart_type = 0;
  QString data;
  std::optional<TGridData_Rec> table;
  // Set by the current account's average-days widgets when the items are overdue on average.
  std::optional<bool> delay;
};

// The user's number settings that the rows are formatted by.
struct WidgetNumbers {
  TKDSVal decimals{0, 2, 2, 2, 2, 2, 2, 4, 2};
  TKDSOndalikTipi mode = notTamGoster;
  // The newer row layout, with names beside codes.
  bool new_style = true;

  static WidgetNumbers OfSession();
};

// The working state of one widget query: the chart data, the series of two-series charts, the table rows
// and the row number, with the row formatting that every builder shares.
class TWidgetRun {
 public:
  TWidgetRun(const WidgetRequest& request, const WidgetNumbers& numbers);
  ~TWidgetRun();

  const WidgetRequest& request;
  const WidgetNumbers numbers;

  int GrafikTip = 0;
  QString fSql;          // the chart data
  QString ExportData;    // the table text of the last row
  QString ExportDataTo;  // all table rows
  QString fBarData, fLineData, fBarData2;
  int SiraNo = 1;
  std::optional<bool> delay;

  // One data row of a chart, and its table text left in ExportData.
  QString WidgetDataHazirla(int chart_type, const QString& label, double value, const QStringList& texts = {},
                            int row = 0, TScalarTip scalar = scFloat, bool line = false,
                            bool account = false);
  // Wraps the collected rows into series.
  void SqlDataDuzenle(int chart_type);

  // Appends a row's chart text and table text: the common step of every builder.
  void AddRow(const QString& chart_row);
  void AddBar(const QString& chart_row);
  void AddLine(const QString& chart_row);
  void AddBar2(const QString& chart_row);
  void AddTableRow() { ExportDataTo += ExportData + ";"; }

  // The query of the call. With a recorder set (tests), statements are only handed to it and find nothing.
  TXQuery& Query();
  bool Find(const QString& sql);
  void OpenAlways(const QString& sql);
  void Execute(const QString& sql);
  std::function<void(const QString&)> recorder;

  // The widget's table under these captions ("a;b;c").
  void SetTable(const QString& captions);
  WidgetResult Result();

  // Formatting by the user's decimals.
  QString Quantity(double value) const;
  QString Amount(double value) const;
  QString Price(double value) const;

 private:
  std::unique_ptr<TXQuery> query_;
  std::optional<TGridData_Rec> table_;
};

// Helpers of the query texts, for the session's database.
namespace widget_sql {
// " TOP n " on SQL Server; the Oracle form wraps the ordered text instead (see Limit).
QString Top(int rows);
// The whole ordered SELECT limited to its first rows: TOP after its first SELECT on SQL Server, a ROWNUM
// wrapper on Oracle.
QString Limit(const QString& select, int rows);
// The two literals of the period, and "column BETWEEN a AND b".
QString Between(const QString& column, TDateTime start, TDateTime end);
// " AND (table.SUBE_KODU = n)" when a branch is chosen.
QString Branch(const WidgetRequest& request, const QString& column);
// IsNull(expr, 0) or NVL(expr, 0).
QString NullSum(const QString& expression);
QString NullText(const QString& expression);
// ISNULL(CAST(expr AS FLOAT),0) or NVL(CAST(expr AS NUMBER(28,8)),0).
QString IsNullCastHazirla(const QString& expression);
// Message (module, number).
QString Text(int module, int number);
// Captions "a;b;c" from (module, number) pairs.
QString Captions(std::initializer_list<std::pair<int, int>> messages);
// The period grouping of a date column by the length of the range: day, week or month.
enum class Period { kDay, kWeek, kMonth };
Period PeriodOf(const WidgetRequest& request);
// The column expression, the "SET DATEFIRST 1; " prefix that SQL Server needs for weeks, and the name.
struct PeriodColumn {
  QString prefix;
  QString expression;
  QString name;
};
PeriodColumn PeriodColumnOf(Period period, const QString& column);
}  // namespace widget_sql
