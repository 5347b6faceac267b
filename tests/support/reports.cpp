/*
 * Drives a report from its pre-query screen to the finished form. Restrict and OrderBy write
 * straight into the screen's ReportSelection, so they belong before the report button is clicked.
 * FinishedReport then fills in the entries, clicks and waits, and ReportRows reads the rows out of
 * the result.
 */
#include "tests/support/reports.h"

#include <gtest/gtest.h>

#include "reporting/data/report_clauses.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/pre_query_form.h"
#include "reporting/prequery/report_thread.h"
#include "tests/support/book_rows.h"

namespace {

TOnSorguForm& PreQueryOf(ScreenDriver& pre_query) { return pre_query.Form<TOnSorguForm>(); }

TRaporForm& ReportFormOf(ScreenDriver& pre_query) {
  // The cast gives null both for no active form and for one of another class.
  auto* form = dynamic_cast<TRaporForm*>(PreQueryOf(pre_query).ActiveRaporForm());
  if (!form) throw std::runtime_error("The report button made no report form");
  return *form;
}

}  // namespace

TRaporForm& StartedReport(ScreenDriver pre_query) {
  pre_query.Click("RaporBtn1");
  return ReportFormOf(pre_query);
}

TRaporForm& FinishedReport(ScreenDriver pre_query, const std::vector<ScreenDriver::Entry>& entries) {
  EXPECT_TRUE(pre_query.Fill(entries));
  TRaporForm& form = StartedReport(pre_query);
  // The QPointer turns null if the form is deleted during the wait, which then ends. Otherwise the
  // form must say that it is done and its thread must be gone.
  const QPointer<TRaporForm> watched(&form);
  pre_query.WaitUntil([&] { return !watched || (watched->Bitti && !RaporThreadBul(watched)); });
  return form;
}

std::vector<std::string> ReportRows(ScreenDriver pre_query, const std::vector<ScreenDriver::Entry>& entries) {
  return BookRows(*FinishedReport(pre_query, entries).RaporBook);
}

void Restrict(ScreenDriver pre_query, const QString& column, const TypedRestriction& restriction) {
  ReportSelection& selection = PreQueryOf(pre_query).Data;
  const int field = selection.FindField(column);
  if (field < 0) throw std::runtime_error("The report has no field " + column.toStdString());
  const TFieldType type = selection.fields[field].type;
  // The field's type decides how the text is converted; a range converts both ends before they are
  // joined.
  QString value = KisitDegeriSqlYap(type, restriction.value);
  if (restriction.kind == RestrictionKind::kBetween)
    value = RangeValue(value, KisitDegeriSqlYap(type, restriction.second_value));
  selection.restrictions.push_back({.field = field,
                                    .kind = restriction.kind,
                                    .value = value,
                                    .joined_by_and = !restriction.joined_by_or,
                                    .negated = restriction.negated});
}

void OrderBy(ScreenDriver pre_query, const QString& column, const OrderEntry& order) {
  ReportSelection& selection = PreQueryOf(pre_query).Data;
  OrderEntry entry = order;
  // The caller's field is overwritten by the one looked up; the rest of `order` is kept.
  entry.field = selection.FindField(column);
  if (entry.field < 0) throw std::runtime_error("The report has no field " + column.toStdString());
  selection.order.push_back(entry);
}
