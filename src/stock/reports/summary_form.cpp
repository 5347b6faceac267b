/*
 * Opens the report on one stock, switched from summary to detail, and runs it at once.
 */
#include "stock/reports/summary_form.h"

#include "controls/edits/check_box.h"

void TStockSummaryForm::RunForStock(const QString& code) {
  SetStockCode(code);
  icmal->SetChecked(false);
  RaporBtn1Click();
}
