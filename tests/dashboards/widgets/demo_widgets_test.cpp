/*
 * Runs the widgets of the listed main and detail screens over the demo company and counts, screen
 * by screen, those that come back without data. The period starts with the demo's history and ends
 * today. Some empty widgets are allowed, so the test fails when a screen is largely blank, not
 * when one figure is missing.
 */
#include "core/modules/module_object.h"
#include "dashboards/widgets/widget_queries.h"
#include "suite/company/data_folder.h"
#include "tests/support/company_test.h"

namespace {

using DemoWidgets = DemoTest;

// Every dashboard kind shows data in its first widgets over the demo's history so far.
TEST_F(DemoWidgets, EveryKindShowsSomethingOnItsScreens) {
  struct Screen {
    TFrm360Tip kind;
    bool detail;
    QString code;
    int widgets;
  };
  for (const Screen& screen :
       {Screen{ftCari360, false, {}, 5}, Screen{ftCari360, true, "120-002", 15},
        Screen{ftProje360, false, {}, 7}, Screen{ftProje360, true, "P-DEPO", 8},
        Screen{ftUretim360, false, {}, 20}, Screen{ftUretim360, true, "PAK-001", 10},
        Screen{ftSurdurebilirlik360, false, {}, 33}, Screen{ftMasraf360, false, {}, 18},
        Screen{ftFire360, false, {}, 9}, Screen{ftFire360, true, "PAK-001", 6}}) {
    QStringList empty;
    for (int index = 0; index < screen.widgets; ++index) {
      WidgetRequest request{.kind = screen.kind,
                            .detail = screen.detail,
                            .index = index,
                            .start = FromQDate(DemoHistoryStart()),
                            .end = Today(),
                            .code = screen.code};
      const WidgetResult result = RunWidgetQuery(request, WidgetNumbers::OfSession());
      if (result.data.isEmpty() || result.data == "[]") empty << QString::number(index);
    }
    // Integer division sets the limit: of 5 widgets fewer than 2 may be empty, of 15 fewer than 7.
    EXPECT_LT(empty.size(), screen.widgets / 2)
        << screen.kind << " " << screen.detail << ": " << empty.join(",").toStdString();
  }
}

}  // namespace
