#pragma once

#include "core/modules/module_object.h"
#include "dashboards/widgets/widget_queries.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"
#include "tests/support/sql_log.h"

// Asks the widget queries of a dashboard kind, with two decimals for every number kind.
class WidgetTest : public CompanyTest {
 protected:
  WidgetRequest Request(TFrm360Tip kind, bool detail, int index) const {
    WidgetRequest request;
    request.kind = kind;
    request.detail = detail;
    request.index = index;
    request.start = start;
    request.end = end;
    request.branch = branch;
    request.code = code;
    request.variant_code = variant;
    return request;
  }

  WidgetResult Ask(TFrm360Tip kind, bool detail, int index) const {
    return RunWidgetQuery(Request(kind, detail, index), numbers);
  }

  QString Table(const WidgetResult& result) const {
    return result.table ? result.table->fSutunDeger : "<none>";
  }

  // Every widget of the kind and screen, in its Oracle form, for the independent parser.
  void LogOracleForms(TFrm360Tip kind, bool detail, int count) {
    GV().DataBaseType = dtOracle;
    for (int index = 0; index < count; ++index)
      RunWidgetQuery(Request(kind, detail, index), numbers, [](const QString& sql) { OracleSql(sql); });
    GV().DataBaseType = dtMsSQL;
  }

  WidgetNumbers numbers;
  TDateTime start = EncodeDate(2025, 1, 1);
  TDateTime end = EncodeDate(2025, 12, 31);
  int branch = -1;
  QString code;
  QString variant;
};
