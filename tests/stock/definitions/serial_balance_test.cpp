/*
 * Books serial movements for one stock, then checks the balance per serial twice: as returned by
 * SerialBalances and as shown in the grid of the dialog that SeriBakiyeGoster opens.
 */
#include "controls/grids/string_grid.h"
#include "stock/definitions/serial_balance_form.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

using SerialBalanceList = CompanyTest;

TEST_F(SerialBalanceList, LeavesOutTheSerialsThatCancelOut) {
  AddStock(company, "A");
  const auto serial = [&](const char* number, const char* direction, double quantity, int branch = 1) {
    company.Insert("TBLSERITRA", {{"SUBE_KODU", branch},
                                  {"STOK_KODU", "A"},
                                  {"SERI_NO", number},
                                  {"GCKOD", direction},
                                  {"MIKTAR", quantity}});
  };
  serial("S1", "G", 1);
  serial("S1", "C", 1);
  serial("S2", "C", 2);
  serial("S3", "G", 1);
  serial("S3", "G", 1);
  serial("S3", "C", 1);
  serial("S4", "G", 0);
  serial("S5", "G", 1);
  serial("S5", "C", 1, 2);

  QStringList listed;
  for (const SerialBalance& row : SerialBalances("A"))
    listed << QString("%1 %2 %3 %4").arg(row.serial).arg(row.received).arg(row.issued).arg(row.balance());
  // S1 is missing because 1 in and 1 out cancel. S4 also has a balance of 0 but stays, since
  // nothing was received or issued. S5 keeps 1 because its issue belongs to branch 2.
  EXPECT_THAT(listed, ElementsAre("S2 0 2 -2", "S3 2 1 1", "S4 0 0 0", "S5 1 0 1"));

  ExpectDialog([](ScreenDriver& screen) {
    const auto& grid = screen.Get<TStrGrid>("SeriBakGrid");
    // The column comes first and the row second; row 0 holds the headings, so row 2 is the second
    // serial listed, S3.
    EXPECT_EQ(grid.GetKavCells(1, 2), "S3");
    EXPECT_EQ(QStringList({grid.GetKavCells(1, 0), grid.GetKavCells(2, 0), grid.GetKavCells(3, 0),
                           grid.GetKavCells(4, 0)}),
              QStringList({"Seri No", "Giren", "Çıkan", "Bakiye"}));
    screen.Screenshot("serial_balances");
    screen.Click("tamambtn");
  });
  SeriBakiyeGoster("A");
}

}  // namespace
