/*
 * Checks the cancelling of price lists on the demo company, first through the functions that
 * delete and build the SQL, then through the screen. The tests write their own list rows and
 * compare what is left, along with the number of notices sent to users. The screen test instead
 * takes a list code that the demo data already holds.
 */
#include "stock/pricing/screens/price_list_cancel.h"

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "stock/pricing/lists/price_list_library.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

class PriceListCancel : public DemoTest {
 protected:
  // Adds a sales row for all branches (SUBE_KODU -1), so two calls with the same code and
  // different stocks make one list of two rows.
  void Row(const QString& stock, const QString& code) {
    company.Insert("TBLSTOKFIAT", {{"STOKKODU", stock},
                                   {"A_S", "S"},
                                   {"FIYATLISTEKODU", code},
                                   {"BASTAR", "2026-03-01"},
                                   {"FIYAT1", 10},
                                   {"OLCUBR", 1},
                                   {"SUBE_KODU", -1},
                                   {"ISLETME_KODU", 1}});
  }
  int Notices() const { return company.Count("KAVREL..TBLNOTIFICATIONS", "TYPE = 204"); }
};

TEST_F(PriceListCancel, DeletesTheRowsOfTheListAndTellsTheUsers) {
  Row("BAK-001", "KAMP00000000001");
  Row("BAK-005", "KAMP00000000001");
  Row("BAK-001", "KAMP00000000002");
  // Taken as a baseline because the table may already hold such notices; only the difference
  // counts. Two deleted rows still give one notice.
  const int before = Notices();
  EXPECT_TRUE(FiyatListesiIptal({.side = lftSatis, .detailed = true, .code = "KAMP00000000001"}, "Satış"));
  EXPECT_EQ(company.Count("TBLSTOKFIAT", "FIYATLISTEKODU = 'KAMP00000000001'"), 0);
  EXPECT_EQ(company.Count("TBLSTOKFIAT", "FIYATLISTEKODU = 'KAMP00000000002'"), 1);
  EXPECT_EQ(Notices(), before + 1);
  // Nothing left: no notice.
  EXPECT_FALSE(FiyatListesiIptal({.side = lftSatis, .detailed = true, .code = "KAMP00000000001"}, "Satış"));
  EXPECT_EQ(Notices(), before + 1);
}

TEST_F(PriceListCancel, OnlyTheRestrictedStocksAndTheListWithoutCodeOrGroup) {
  Row("BAK-001", "KAMP00000000001");
  Row("BAK-005", "KAMP00000000001");
  // The list has two stocks and the restriction names one, so BAK-005 goes and BAK-001 keeps its
  // row under the same code.
  FiyatListesiIptal(
      {.side = lftAlisSatis, .detailed = true, .code = "KAMP00000000001", .stocks = "STOK_KODU = 'BAK-005'"},
      "");
  EXPECT_THAT(company.Rows("SELECT STOKKODU FROM TBLSTOKFIAT WHERE FIYATLISTEKODU = 'KAMP00000000001'"),
              ElementsAre("BAK-001"));
  // Without a code the statement asks for NULL, so it reaches only rows that belong to no coded
  // list.
  EXPECT_TRUE(FiyatListesiIptalSql({.side = lftAlis, .detailed = true}).contains("FIYATLISTEKODU IS NULL"));
  // The quote inside the group is doubled, O'TEL becoming 'O''TEL'; otherwise it would end the SQL
  // text early.
  const QString older = FiyatListesiIptalSql({.side = lftSatis, .group = "O'TEL"});
  EXPECT_TRUE(older.contains("FIYATGRUBU='O''TEL'")) << older;
  EXPECT_FALSE(older.contains("bastar"));
}

// With detailed lists the dates and the group wait greyed, and the code has its lookup.
TEST_F(PriceListCancel, TheProgramOpensOnTheDemo) {
  ScreenDriver screen = Open(314);
  EXPECT_TRUE(screen.IsEnabled("neFiyatListeKod"));
  EXPECT_TRUE(screen.IsVisible("bastarih"));
  EXPECT_FALSE(screen.IsEnabled("bastarih"));
  EXPECT_FALSE(screen.IsEnabled("fiatgrup"));
  // The sales side is chosen before the lookup, matching the A_S = 'S' of the code queried below.
  ASSERT_TRUE(screen.Fill("alsatgrup", GetMessageText(509)));
  const QString code = company
                           .Rows(
                               "SELECT FIYATLISTEKODU FROM TBLSTOKFIAT WHERE FIYATLISTEKODU IS NOT NULL AND "
                               "A_S = 'S'")
                           .value(0);
  ASSERT_FALSE(code.isEmpty());
  // The lookup's answer has to be set before the click that opens it.
  ChooseInLookup(code);
  screen.ClickLookup("neFiyatListeKod");
  EXPECT_EQ(screen.Text("neFiyatListeKod"), code);
  EXPECT_FALSE(screen.Fill("neFiyatListeKod", "YOK"));
  EXPECT_THAT(messages, ShowedText("YOK kodlu fiyat listesi bulunamadı."));
  screen.Screenshot("price-list-cancel");
  screen.Close();
}

}  // namespace
