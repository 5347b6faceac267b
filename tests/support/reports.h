#pragma once

#include <string>
#include <vector>

#include "reporting/data/report_selection.h"
#include "tests/support/screen_driver.h"

class TRaporForm;

// Fills the pre-query screen, presses its report button, waits for the end, and gives the rows as BookRows
// does:
//
//   EXPECT_THAT(ReportRows(Open(186), {{"tutar_yazsin", true}}), Contains("A|Stok A|AD|10|50"));
std::vector<std::string> ReportRows(ScreenDriver pre_query,
                                    const std::vector<ScreenDriver::Entry>& entries = {});
// The same, giving the finished report form.
TRaporForm& FinishedReport(ScreenDriver pre_query, const std::vector<ScreenDriver::Entry>& entries = {});
// The same without waiting.
TRaporForm& StartedReport(ScreenDriver pre_query);

struct TypedRestriction {
  RestrictionKind kind = RestrictionKind::kEqual;
  QString value = {};
  QString second_value = {};
  bool joined_by_or = false;
  bool negated = false;
};

// Enter a restriction, and an order field, as the user does. A field is named by its column: "GRUP_KODU".
void Restrict(ScreenDriver pre_query, const QString& column, const TypedRestriction& restriction);
void OrderBy(ScreenDriver pre_query, const QString& column, const OrderEntry& order = {});
