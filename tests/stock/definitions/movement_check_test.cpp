/*
 * Runs program 351 on a company whose stock totals have been overwritten, and checks that it
 * rebuilds TBLSTOKPH from the stock movements for a range of stock codes. The fixture books the
 * movements and one order line, then spoils the totals. Check fills in the dialog and presses its
 * button by way of Run, and Totals reads back what the run left behind. The tests cover a limited
 * and an open range, a refused question, a trigger that blocks writing to TBLSTHAR, and a
 * statement that fails half way.
 */
#include "core/baselib/messages.h"
#include "database/dataset/connection_table.h"
#include "database/driver/connection.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kMovementCheck = 351;

// A and B have 7 in warehouse 1, and their totals have been spoiled by hand.
class MovementCheck : public CompanyTest {
 protected:
  MovementCheck() {
    AddWarehouse(company, 1);
    for (const char* stock : {"A", "B"}) {
      AddStock(company, stock);
      AddReceipt(company, stock, 1, 10);
      AddIssue(company, stock, 1, 3);
    }
    // The 4 in FIRMA_DOVTUT is a marker: a good run turns it to 0, a failed one has to leave it at
    // 4.
    company.Insert("TBLSIPATRA", {{"SUBE_KODU", 1},
                                  {"STOK_KODU", "A"},
                                  {"FISNO", "S1"},
                                  {"STHAR_GCKOD", "C"},
                                  {"STHAR_GCMIK", 5},
                                  {"FIRMA_DOVTUT", 4}});
    Spoil();
  }

  // The update has no condition, so B shows 99 - 3 = 96 until it is checked. The added row of A in
  // warehouse 5 has no movement behind it, so a rebuild has to remove it, not just correct it.
  void Spoil() {
    company.Update("TBLSTOKPH", {{"TOP_GIRIS_MIK", 99}});
    company.Insert("TBLSTOKPH",
                   {{"STOK_KODU", "A"}, {"SUBE_KODU", 1}, {"DEPO_KODU", 5}, {"TOP_GIRIS_MIK", 1}});
  }

  QStringList Totals() {
    return company.Rows(
        "SELECT STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK - TOP_CIKIS_MIK FROM TBLSTOKPH "
        "ORDER BY STOK_KODU, DEPO_KODU");
  }

  // The check is a dialog, which closes after a run that went well.
  void Run(const std::function<void(ScreenDriver&)>& script) {
    // The script has to be registered before the program starts, because RunProgram opens the
    // dialog that the script answers.
    ExpectDialog(script);
    company.RunProgram(kMovementCheck);
  }

  void Check(const QString& first, const QString& last) {
    Run([&](ScreenDriver& screen) {
      screen.Fill({{"STOK_KODU__1", first}, {"STOK_KODU__2", last}});
      messages.Yes();
      screen.Click("tamambtn");
      if (screen.IsOpen()) screen.Close();
    });
  }
};

TEST_F(MovementCheck, RestoresTheTotalsOfTheStocksInTheRange) {
  Check("A", "A");
  // A is back at 10 - 3 = 7 and its row for warehouse 5 is gone, while B, outside the range, keeps
  // 96.
  EXPECT_THAT(Totals(), ElementsAre("A|0|7", "A|1|7", "B|0|96", "B|1|96"));
  EXPECT_EQ(company.Number("SELECT FIRMA_DOVTUT FROM TBLSIPATRA"), 0);
  EXPECT_THAT(messages, Showed(kStock, 1035));
  EXPECT_EQ(messages.KindOf(GetModulMessageText(1035, kStock)), mkInformation);

  // Two empty codes leave the range open, so B is put right as well.
  Check("", "");
  EXPECT_THAT(Totals(), ElementsAre("A|0|7", "A|1|7", "B|0|7", "B|1|7"));
}

TEST_F(MovementCheck, LeavingTheFirstCodeChecksThatStockAlone) {
  Run([&](ScreenDriver& screen) {
    EXPECT_FALSE(screen.Fill("STOK_KODU__1", "X"));
    screen.Fill("STOK_KODU__1", "B");
    EXPECT_EQ(screen.Text("STOK_KODU__2"), "B");
    messages.No();
    screen.Click("tamambtn");
    screen.Close();
  });
  EXPECT_EQ(Balance(company, "B"), 96);
}

TEST_F(MovementCheck, AWarehouseLockDoesNotStopIt) {
  // The trigger refuses every change to TBLSTHAR unless the session has the temporary table
  // #OMITKDW, so the run passes only if that table exists while it writes.
  company.Execute(
      "CREATE TRIGGER KDK_TBLSTHAR ON TBLSTHAR AFTER INSERT, UPDATE, DELETE AS\n"
      "  IF (OBJECT_ID('tempdb..#OMITKDW') IS NULL)\n"
      "  BEGIN\n"
      "    RAISERROR ('1 nolu depo kilitli', 16, 1)\n"
      "  END");
  Check("", "");
  EXPECT_THAT(Totals(), ElementsAre("A|0|7", "A|1|7", "B|0|7", "B|1|7"));

  messages.AllowErrors();
  // The same update outside the check is still refused, which shows that the exemption ended with
  // the run.
  EXPECT_ANY_THROW(company.Execute("UPDATE TBLSTHAR SET STHAR_ACIKLAMA = 'x'"));
}

TEST_F(MovementCheck, AFailureHalfWayLeavesTheTotalsAsTheyWere) {
  const QStringList spoiled = Totals();
  messages.AllowErrors();
  company.FailSql("TBLSEVKTRA");
  Check("", "");
  EXPECT_EQ(Totals(), spoiled);
  EXPECT_EQ(company.Number("SELECT FIRMA_DOVTUT FROM TBLSIPATRA"), 4);
  // Beyond the unchanged data, the session must be usable again: no open transaction, and no
  // #OMITKDW left to disarm the lock trigger.
  EXPECT_FALSE(SessionConnection()->InTransaction());
  EXPECT_EQ(company.Int("SELECT CASE WHEN OBJECT_ID('tempdb..#OMITKDW') IS NULL THEN 0 ELSE 1 END"), 0);
}

}  // namespace
