/*
 * Checks the running totals that the database keeps in STOKPH while movements are inserted,
 * changed and deleted in STHAR. The tests read the totals back as text rows, and the last word is
 * a rebuild: after hundreds of random changes, totals made anew from the movements have to equal
 * those kept along the way. Warehouse 0 holds the total of a stock over its warehouses, and the
 * row with a NULL variant includes the variants.
 */
#include <random>

#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

class StockTotals : public CompanyTest {
 protected:
  StockTotals() {
    for (const char* code : {"A", "B"}) AddStock(company, code);
  }

  // Rows begin with warehouse and variant, and NULL sorts before the variant codes.
  QStringList Totals(const QString& columns = "TOP_GIRIS_MIK, TOP_CIKIS_MIK") {
    return company.Rows("SELECT DEPO_KODU, YAPKOD, " + columns + " FROM STOKPH ORDER BY DEPO_KODU, YAPKOD");
  }
  QString LastPrice() {
    return company.Rows("SELECT SON_GIR_NET_FIAT FROM STOKPH WHERE DEPO_KODU = 0").join(",");
  }
  void Delete(int key) { company.Execute(QString("DELETE FROM STHAR WHERE INCKEYNO = %1").arg(key)); }
};

TEST_F(StockTotals, FeedTheWarehouseAndTheTotal) {
  AddReceipt(company, "A", 1, 10);
  AddReceipt(company, "A", 2, 4);
  const int issue = AddIssue(company, "A", 1, 3);

  EXPECT_THAT(Totals(), ElementsAre("0|NULL|14|3", "1|NULL|10|3", "2|NULL|4|0"));
  // Given the key of the issue, the balance leaves that issue out: 14 instead of 14 - 3 = 11.
  EXPECT_EQ(company.Number(QString("DECLARE @D DATETIME SELECT @D = MAX(STHAR_TARIH) FROM STHAR "
                                   "EXEC STOKBAKIYEBUL 'A', @D, %1, 1, 'E'")
                               .arg(issue)),
            14);
}

TEST_F(StockTotals, CountAVariantInTheRowsWithoutVariantAndWarehouseZeroOnce) {
  AddReceipt(company, "A", 1, 5, {{"YAPKOD", "RED"}});
  AddReceipt(company, "A", 1, 2, {{"YAPKOD", ""}});
  // An issue in warehouse 0 falls straight on the total row and must count there as 1, not 2. The
  // empty variant above counts as none, so the rows without variant have 5 + 2 = 7.
  AddIssue(company, "A", 0, 1);

  EXPECT_THAT(Totals(), ElementsAre("0|NULL|7|1", "0|RED|5|0", "1|NULL|7|0", "1|RED|5|0"));
}

TEST_F(StockTotals, TakeACostRowAsAnAmountOnTheSideOfItsSign) {
  AddReceipt(company, "A", 0, 4, {{"STHAR_NF", 2.5}});
  // The sign decides, not the direction: the issue's 7 joins the receipts, 4 * 2.5 + 7 = 17, and
  // the receipt's -3 goes to the issues as 3. Neither changes the last price.
  AddIssue(company, "A", 0, 0, {{"STHAR_HTUR", "E"}, {"STHAR_NF", 7}});
  AddReceipt(company, "A", 0, 0, {{"STHAR_HTUR", "E"}, {"STHAR_NF", -3}});

  EXPECT_THAT(Totals("TOP_GIRIS_TUT, TOP_CIKIS_TUT, SON_GIR_NET_FIAT"), ElementsAre("0|NULL|17|3|2.5"));
}

TEST_F(StockTotals, KeepThePriceOfTheLatestReceipt) {
  const int latest = AddReceipt(company, "A", 1, 1, {{"STHAR_NF", 30}, {"STHAR_TARIH", "2025-03-01"}});
  const int earlier = AddReceipt(company, "A", 2, 1, {{"STHAR_NF", 20}, {"STHAR_TARIH", "2025-02-01"}});
  // A receipt of kind L and one without a price both leave the 30 in place, and they are passed
  // over again when the priced ones are deleted.
  AddReceipt(company, "A", 1, 1, {{"STHAR_NF", 99}, {"STHAR_HTUR", "L"}});
  AddReceipt(company, "A", 1, 1);
  EXPECT_EQ(LastPrice(), "30");

  Delete(latest);
  EXPECT_EQ(LastPrice(), "20");
  Delete(earlier);
  EXPECT_EQ(LastPrice(), "0");
}

TEST_F(StockTotals, NeverDriftFromARebuild) {
  std::mt19937 random(1);
  const auto pick = [&](const QStringList& values) { return values[random() % values.size()]; };
  // Values are ready SQL literals. 'A' and 'a' are the same stock, NULL and '' both mean no
  // variant, G stands twice to make receipts more frequent, and 0.1 and 0.2 have no exact binary
  // form, which would bring out drift.
  const std::vector<std::pair<QString, QStringList>> columns = {
      {"SUBE_KODU", {"1", "2"}},
      {"STOK_KODU", {"'A'", "'a'", "'B'"}},
      {"DEPO_KODU", {"0", "1", "2"}},
      {"YAPKOD", {"NULL", "''", "'X'", "'Y'"}},
      {"STHAR_TARIH", {"'2025-01-01'", "'2025-01-02'", "'2025-01-03'"}},
      {"STHAR_HTUR", {"'A'", "'D'", "'E'", "'L'"}},
      {"STHAR_GCKOD", {"'G'", "'G'", "'C'"}},
      {"STHAR_GCMIK", {"0.1", "0.2", "7"}},
      {"STHAR_NF", {"0", "-2", "1.1", "3.33333333"}},
      {"STHAR_BF", {"0", "4", "5"}}};
  for (int step = 0; step < 400; ++step) {
    QStringList names, values;
    for (const auto& [name, choices] : columns) names << name, values << pick(choices);
    const int column = random() % names.size();
    // Picks roughly one movement in 23.
    const QString some = QString(" WHERE INCKEYNO % 23 = %1").arg(random() % 23);
    // One step in 19 deletes, a third of the others change a single column and the rest insert. A
    // change may move a movement to another stock, branch, warehouse or side, so its old totals
    // have to give it back.
    company.Execute(step % 19 == 18 ? "DELETE FROM STHAR" + some
                    : step % 3 == 2
                        ? "UPDATE STHAR SET " + names[column] + " = " + values[column] + some
                        : "INSERT INTO STHAR (" + names.join(",") + ") VALUES (" + values.join(",") + ")");
  }
  // Leaves out rows that are zero throughout, which can outlive their movements in the kept totals
  // but wouldn't come back in a rebuild. ABS keeps amounts of opposite sign from cancelling out.
  const QString all =
      "SELECT UPPER(STOK_KODU), SUBE_KODU, DEPO_KODU, YAPKOD, TOP_GIRIS_MIK, TOP_CIKIS_MIK, TOP_GIRIS_TUT, "
      "TOP_CIKIS_TUT, SON_GIR_NET_FIAT, SON_GIR_BR_FIAT FROM STOKPH "
      "WHERE TOP_GIRIS_MIK + TOP_CIKIS_MIK + ABS(TOP_GIRIS_TUT) + ABS(TOP_CIKIS_TUT) <> 0 ORDER BY 1, 2, 3, "
      "4";
  const QStringList kept = company.Rows(all);

  // Empties the totals, then touches every movement through a column that isn't totalled, so that
  // they are made again.
  company.Execute("DELETE FROM STOKPH").Execute("UPDATE TBLSTHAR SET F_YEDEK5 = F_YEDEK5 + 1");

  // Two empty lists would be equal too.
  EXPECT_GT(kept.size(), 20);
  EXPECT_EQ(company.Rows(all), kept);
  EXPECT_EQ(Balance(company, "A"),
            company.Number(
                "SELECT SUM(CASE STHAR_GCKOD WHEN 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END) FROM STHAR "
                "WHERE STOK_KODU = 'A' AND STHAR_HTUR <> 'E'"));
}

TEST_F(StockTotals, OnlyAnUnusedWarehouseCanBeDeleted) {
  AddWarehouse(company, 1);
  AddWarehouse(company, 2);
  AddReceipt(company, "A", 1, 1);

  // The receipt uses warehouse 1, so deleting it must fail.
  EXPECT_ANY_THROW(company.Execute("DELETE FROM STOKDP WHERE DEPO_KODU = 1"));
  company.Execute("DELETE FROM STOKDPEKR WHERE DEPO_KODU = 2");

  // The extra row of warehouse 1 survived the refused deletion, and that of warehouse 2 is gone.
  EXPECT_THAT(company.Rows("SELECT DEPO_KODUEK FROM TBLSTOKDPEK"), ElementsAre("1"));
}

}  // namespace
