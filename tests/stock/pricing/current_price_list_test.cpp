/*
 * Checks which price row of each list applies on a given day, by running the report's SQL against
 * the demo data, and then opens the report itself. Row() adds prices with a start date in the
 * current year, and Shown() asks for the middle of a month, so a row that starts on the first of
 * that month already counts.
 */
#include "stock/pricing/screens/current_price_list.h"

#include "core/baselib/sql_dialect.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

class CurrentPriceList : public DemoTest {
 protected:
  static TDateTime ThisYear(int month, int day) { return EncodeDate(ToQDate(Today()).year(), month, day); }
  // Gives only a start date: a row is replaced by a later one of its list.
  void Row(const QString& list, int month, double price) {
    company.Insert("TBLSTOKFIAT", {{"STOKKODU", "BAK-001"},
                                   {"A_S", "S"},
                                   {"FIYATLISTEKODU", list},
                                   {"BASTAR", DateToSQLStr(ThisYear(month, 1))},
                                   {"FIYAT1", price},
                                   {"OLCUBR", 1},
                                   {"SUBE_KODU", -1}});
  }
  QStringList Shown(int month) const {
    QStringList shown;
    for (const QString& row :
         company.Rows(CurrentPriceRowsSql({.date = ThisYear(month, 15)}, "BAK-001", ""))) {
      // The query returns many columns; these two are the list code and the price.
      const QStringList cells = row.split('|');
      shown << cells.value(8) + "|" + cells.value(1);
    }
    return shown;
  }
};

TEST_F(CurrentPriceList, EachListShowsItsOwnLatestRow) {
  Row("KAMP", 1, 70);
  Row("KAMP", 3, 72);
  EXPECT_THAT(Shown(3),
              ElementsAre("ANKARA000000001|86.8", "GENEL0000000001|83.7", "KAMP|72", "OTEL00000000001|77.5"));
  // In January the March row of KAMP has not begun, so its 70 applies, and the ANKARA list does
  // not appear yet.
  EXPECT_THAT(Shown(1), ElementsAre("GENEL0000000001|83.7", "KAMP|70", "OTEL00000000001|77.5"));
  EXPECT_FALSE(company.Rows(CurrentPriceStocksSql({.date = ThisYear(3, 15)}, false)).isEmpty());
}

TEST_F(CurrentPriceList, TheReportOpensOnTheDemo) {
  ScreenDriver screen = Open(316);
  EXPECT_TRUE(screen.IsVisible("neFiyatListeKod"));
  // A list code that is not there keeps the focus and says why.
  if (screen.IsEnabled("neFiyatListeKod")) {
    messages.AllowErrors();
    EXPECT_FALSE(screen.Fill("neFiyatListeKod", "YOK"));
    EXPECT_THAT(messages, ShowedText("YOK kodlu fiyat listesi bulunamadı."));
    // Emptied again, as the unknown code would hold the focus.
    screen.Fill("neFiyatListeKod", "");
  }
  screen.Screenshot("current-price-list");
  screen.Close();
}

}  // namespace
