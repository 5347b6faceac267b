/*
 * Opens the serial list in its dialog and checks that the company's settings decide the optional
 * columns and the decimals of the quantities.
 */
#include "stock/movements/serial_tracking_view.h"
#include "controls/grids/string_grid.h"
#include "platform/base/format.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using SerialTrackingView = CompanyTest;

// Bits 1 and 2 of the optional fields: the second quantity and the expiry date.
TEST_F(SerialTrackingView, ShowsTheOptionalColumnsThatTheCompanyUses) {
  // The value 3 is 1 + 2, so both optional fields are on. MIK_HANE sets the decimals that turn
  // 1.23456 into 1.235.
  company.Update("SERIPARAM", {{"OPSIYONEL_SAHALAR", 3}}).Set("TBLSTOKPARAM", {{"MIK_HANE", 3}});
  // S2 leaves SKT at its default, which must show as an empty cell and not as a date.
  const SerialList serials{{.SeriNo = "S1", .Miktar = 1, .Miktar2 = 1.23456, .SKT = 46000},
                           {.SeriNo = "S2", .Miktar = 2}};
  ExpectDialog([](ScreenDriver& view) {
    auto& grid = view.Get<TStrGrid>("SeriGrid");
    EXPECT_EQ(grid.DataRowCount(), 2);
    EXPECT_EQ(grid.VisibleColumns(), (std::vector<int>{0, 1, 2, 5, 6, 7, 8, 11}));
    EXPECT_EQ(grid.GetKavCells(7, grid.DataRowStart()), FloatToStr(1.235)) << "rounded to three decimals";
    EXPECT_EQ(grid.GetKavCells(12, grid.DataRowStart()), DateToStr(46000));
    EXPECT_EQ(grid.GetKavCells(12, grid.DataRowStart() + 1), "") << "no expiry date";
    view.Click("CloseBtn");
  });
  SeriIzlemeGoster(serials);
}

}  // namespace
