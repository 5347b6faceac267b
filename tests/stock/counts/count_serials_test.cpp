/*
 * Checks how count serials are numbered, expanded from a range, and saved to and loaded from a
 * count line in the test company's database. The saving tests first need a warehouse, a stock and
 * a count line, whose key ties the serials to it.
 */
#include "stock/counts/engine/count_serials.h"
#include "platform/base/exception.h"
#include "stock/counts/serials/count_serial_rules.h"
#include "tests/support/company_test.h"
#include "tests/support/counts.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"

namespace {

using CountSerials = CompanyTest;

TEST_F(CountSerials, NumbersFollowThePrefixsCounter) {
  // Year and month are switched on and the length is 12: AB, 2024 and 03 take 8 places, which
  // leaves 4 for the counter. Each call uses up a number, so the same arguments give 0001 and then
  // 0002.
  company.Update("SERIPARAM", {{"SERIYIL", "E"}, {"SERIAY", "E"}, {"SERIUZ", 12}});
  EXPECT_EQ(CountSerialNumber("AB", "A", EncodeDate(2024, 3, 5)), "AB2024030001");
  EXPECT_EQ(CountSerialNumber("AB", "A", EncodeDate(2024, 3, 5)), "AB2024030002");
  EXPECT_EQ(company.Rows("SELECT BASLANGIC, ARTAN FROM SERINUM"), QStringList{"AB|2"});
}

TEST_F(CountSerials, AQuickRangeKeepsTheWidthOfItsFirstNumber) {
  EXPECT_EQ(SerialRange("X", "0098", "0101", 0), (QStringList{"X0098", "X0099", "X0100", "X0101"}));
  // Without a last number the quantity decides how many serials follow the first.
  EXPECT_EQ(SerialRange("X", "7", {}, 2), (QStringList{"X7", "X8"}));
  EXPECT_TRUE(SerialRange("X", "a", {}, 2).isEmpty());
}

TEST_F(CountSerials, ALinesSerialsAreReplacedAndReadBack) {
  AddWarehouse(company, 1);
  AddStock(company, "A");
  const int line = AddCountLine(company, "000000000000001", "A", 1, 2);
  SerialList serials(2);
  serials[0].SeriNo = "S1";
  serials[0].Miktar = 1;
  serials[1].SeriNo = "S2";
  serials[1].Miktar = 1;
  serials[1].SKT = EncodeDate(2027, 6, 1);
  SaySeriListesiKaydetKisa(serials, line, sgtSayim);
  // Saving the second serial alone must remove S1, since a save replaces the line's whole list.
  SaySeriListesiKaydetKisa({serials[1]}, line, sgtSayim);
  SerialList read;
  SaySeriListesiYukle(read, line, sgtSayim);
  ASSERT_EQ(read.size(), 1);
  EXPECT_EQ(read[0].SeriNo, "S2");
  EXPECT_EQ(read[0].SKT, EncodeDate(2027, 6, 1));
  EXPECT_EQ(company.Rows("SELECT GCKOD, DEPOKOD, STOK_KODU FROM TBLSAYIMSERI"), QStringList{"G|1|A"});
}

TEST_F(CountSerials, AFailingSerialFailsTheWholeSave) {
  AddWarehouse(company, 1);
  AddStock(company, "A");
  const int line = AddCountLine(company, "000000000000001", "A", 1, 1);
  SerialList serials(1);
  serials[0].SeriNo = "S1";
  serials[0].Miktar = 1;
  SaySeriListesiKaydetKisa(serials, line, sgtSayim);
  // The failure is set after the first save has succeeded. The second save must then throw and
  // leave S1 in place, with nothing of S9.
  company.FailSql("INSERT INTO TBLSAYIMSERI");
  serials[0].SeriNo = "S9";
  EXPECT_THROW(SaySeriListesiKaydetKisa(serials, line, sgtSayim), Exception);
  EXPECT_EQ(company.Rows("SELECT SERI_NO FROM TBLSAYIMSERI"), QStringList{"S1"});
}

}  // namespace
