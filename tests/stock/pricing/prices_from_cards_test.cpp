/*
 * Checks how price list rows are made from stock cards, first by calling StokKartindanFiyatOlustur
 * directly and then through the program's screen. Each call picks a source for the price, a group
 * and the price column to fill, and Rows() shows the table afterwards. The screen cases cover what
 * is refused before a run and which list code the run takes.
 */
#include "stock/pricing/screens/prices_from_cards.h"

#include <QScopedValueRollback>

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

// Cards A and B with sales prices, C without any; the older price lists.
class PricesFromCards : public CompanyTest {
 protected:
  // B has a currency type, so its 20 is not a local price; its foreign price is 3. The margin is
  // stored under the card's price code and the group joined by a plus sign: P and OTEL.
  PricesFromCards() {
    AddStock(company, "A", {{"SATIS_FIAT1", 10}, {"SATIS_FIAT2", 9}, {"FIYATKODU", "P"}});
    AddStock(company, "B", {{"SATIS_FIAT1", 20}, {"SAT_DOV_TIP", 1}, {"DOV_SATIS_FIAT", 3}});
    AddStock(company, "C");
    company.Insert("TBLSTOKFIATKOD", {{"FIYATKODU", "P+OTEL"}, {"KARMARJI", 25}});
  }

  QStringList Rows() const {
    return company.Rows(
        "SELECT STOKKODU, FIYAT1, FIYAT2, FIYAT3, FIYATGRUBU, FIYATDOVIZTIPI FROM TBLSTOKFIAT "
        "ORDER BY STOKKODU, FIYATGRUBU");
  }
  static constexpr TDateTime kStart = 46023;  // 1 January 2026
};

TEST_F(PricesFromCards, EachSourceGivesItsPrices) {
  StokKartindanFiyatOlustur({.start = kStart});
  EXPECT_THAT(Rows(), ElementsAre("A|10|9|0|NULL|0")) << "a card in another currency is not a local one";
  // The price index counts from 0, so 2 fills FIYAT3. A fixed value needs nothing from the card,
  // which is why C gets a row too.
  StokKartindanFiyatOlustur(
      {.start = kStart, .group = "G", .source = CardPriceSource::kFixed, .value = 12.5, .price = 2});
  StokKartindanFiyatOlustur({.start = kStart, .foreign = true});
  StokKartindanFiyatOlustur(
      {.start = kStart, .group = "OTEL", .source = CardPriceSource::kMargin, .price = 0});
  // Only A has the code P, so only A finds P+OTEL, and the 25 stored there becomes its price as it
  // stands.
  EXPECT_THAT(Rows(), ElementsAre("A|10|9|0|NULL|0", "A|0|0|12.5|G|0", "A|25|0|0|OTEL|0", "B|3|0|0|NULL|1",
                                  "B|0|0|12.5|G|0", "C|0|0|12.5|G|0"));
}

TEST_F(PricesFromCards, RecreatingDeletesOnlyTheRowsOfTheGroupItMakes) {
  StokKartindanFiyatOlustur({.start = kStart});
  StokKartindanFiyatOlustur({.start = kStart, .group = "G", .source = CardPriceSource::kFixed, .value = 5});
  company.Execute("UPDATE TBLSTSABIT SET SATIS_FIAT1 = 11 WHERE STOK_KODU = 'A'");
  // No group is given, so only the ungrouped row of A is deleted and made again with 11; the rows
  // of G keep their 5.
  StokKartindanFiyatOlustur({.start = kStart, .recreate = true, .restriction = "STOK_KODU = 'A'"});
  EXPECT_THAT(Rows(), ElementsAre("A|11|9|0|NULL|0", "A|5|0|0|G|0", "B|5|0|0|G|0", "C|5|0|0|G|0"));
}

TEST_F(PricesFromCards, AFailingInsertKeepsWhatWasThere) {
  StokKartindanFiyatOlustur({.start = kStart});
  // Only the insert fails. The row still being there shows that the deletion for recreating does
  // not outlast a failed insert.
  company.FailSql("Insert Into TBLstokfIat");
  EXPECT_THROW(StokKartindanFiyatOlustur({.start = kStart, .recreate = true}), Exception);
  EXPECT_EQ(Rows().size(), 1);
}

// The list code is taken afresh when the records are made: the one shown may have gone to another list.
TEST_F(PricesFromCards, TheRecordsTakeTheNextFreeListCodeAtTheRun) {
  company.Set("TBLPARAM", {{"FIAT_SISTEMI", "E"}, {"DETAYLI_FIAT_LISTESI", "E"}});
  // The setting is global, so it is put back when the test ends.
  const QScopedValueRollback detailed(GV().Detay_Fiyat_Listesi, true);
  ScreenDriver screen = Open(298);
  const QString shown = screen.Text("neFiyatListeKod");
  EXPECT_FALSE(screen.IsEnabled("neFiyatListeKod"));
  // Stores the code shown on the screen for card C, so it is no longer free when the run starts.
  company.Insert("TBLSTOKFIAT",
                 {{"STOKKODU", "C"}, {"A_S", "S"}, {"BASTAR", "2026-01-01"}, {"FIYATLISTEKODU", shown}});
  ASSERT_TRUE(screen.Fill("alsatgrup", GetMessageText(509)));
  EXPECT_FALSE(screen.Fill("bastarih", "")) << "a start date is needed";
  ASSERT_TRUE(screen.Fill("bastarih", "01.01.2026"));
  messages.AllowErrors();
  screen.Click("RaporBtn1");
  // C is the only stock under that code, so the new rows went to another one.
  EXPECT_EQ(company.Rows("SELECT STOKKODU FROM TBLSTOKFIAT WHERE FIYATLISTEKODU = '" + shown + "'"),
            QStringList{"C"});
  // The success is told in an information box, as the other price programs tell theirs.
  EXPECT_EQ(messages.KindOf(GetMessageText(995)), mkInformation);
}

TEST_F(PricesFromCards, TheProgramOpensOnTheDemo) {
  company.Set("TBLPARAM", {{"FIAT_SISTEMI", "E"}, {"DETAYLI_FIAT_LISTESI", "E"}});
  ScreenDriver screen = Open(298);
  // Ticking SilCheck opens the list code for entry, and then only the code of an existing list is
  // accepted.
  screen.Click("SilCheck");
  EXPECT_FALSE(screen.Fill("neFiyatListeKod", "YOK"));
  EXPECT_THAT(messages, ShowedText("YOK kodlu fiyat listesi bulunamadı."));
  screen.Fill("neFiyatListeKod", "");
  screen.Click("SilCheck");
  EXPECT_FALSE(screen.Fill("bastarih", ""));
  EXPECT_THAT(messages, Showed(kCommon, 2577));
  screen.Fill({{"bastarih", "01.03.2026"}, {"sabit", GetMessageText(1227)}});
  // A fixed price is chosen without a group, so the run stops with a message and the focus goes to
  // the group.
  screen.Click("RaporBtn1");
  EXPECT_THAT(messages, Showed(kCommon, 97436));
  EXPECT_EQ(screen.Focused(), "fiatgrup");
  screen.Screenshot("prices-from-cards");
  screen.Close();
}

}  // namespace
