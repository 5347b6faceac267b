/*
 * Checks the average due day of a document and the filling of its due tree from a list of dates.
 * The average comes from the header's instalments when they have amounts and otherwise from the
 * due tree.
 */
#include "trade/totals/due_rows.h"

#include "tests/support/company_test.h"
#include "trade/engine/document_header.h"
#include "trade/totals/document_parameters.h"

namespace {

using DueRows = CompanyTest;

TEST_F(DueRows, AverageTheInstalmentsOrTheDueTreeByAmount) {
  TUstBilgiler header;
  PARAM parameters{};
  TVadeTop due;
  header.Bolor[0] = 100;
  header.Gunler[0] = 30;
  header.Bolor[1] = 300;
  header.Gunler[1] = 60;
  EXPECT_DOUBLE_EQ(BolorToplam(header), 400);
  // (100 x 30 + 300 x 60) / 400 = 52.5 gives 53, and the 30.5 below gives 31: halves go up, not to
  // the even day.
  EXPECT_EQ(ortalamavade(header, parameters, due), 53);
  header.Bolor[1] = 100;
  header.Gunler[1] = 31;
  EXPECT_EQ(ortalamavade(header, parameters, due), 31);
  parameters.vade_gun = u'E';
  EXPECT_EQ(ortalamavade(header, parameters, due), 0) << "lines carry their own due days";

  parameters.vade_gun = u'H';
  header.Bolor = {};
  due.Add(VadeProjeKey(10, ""), {.VadeGunu = 10, .Tutar = 50});
  due.Add(VadeProjeKey(40, ""), {.VadeGunu = 40, .Tutar = 150});
  due.Add(VadeProjeKey(90, ""), {.VadeGunu = 90, .Tutar = -20});
  // The negative amount is left out: (10 x 50 + 40 x 150) / 200 = 32.5, rounded to 33.
  EXPECT_EQ(ortalamavade(header, parameters, due), 33);
  EXPECT_EQ(ortalamavade(header, parameters, TVadeTop{}), 0);
}

TEST_F(DueRows, FillTheDueTreeFromADateListItemByItem) {
  TUstBilgiler header;
  header.Tarih = EncodeDate(2026, 3, 2);
  header.Proje_Kodu = "P1";
  TVadeTop due;
  due.Add("old", {});
  VadeTopAktar(due, header, {{"01.04.2026", 60}, {"01.04.2026", 40}, {"28.02.2026", 5}});
  ASSERT_EQ(due.Count(), 3);
  // The key is built with 0 days; the real distance from the header's date is in the record's
  // VadeGunu, and is negative for an earlier date. The "old" node is gone.
  EXPECT_EQ(due.Node(0).Key, VadeProjeKey(0, "P1"));
  EXPECT_EQ(due.Node(0).Data.VadeGunu, 30);
  EXPECT_EQ(due.Node(1).Data.VadeGunu, 30) << "each item keeps a record of its own";
  EXPECT_EQ(due.Node(2).Data.VadeGunu, -2);
  EXPECT_DOUBLE_EQ(due.Node(1).Data.Tutar, 40);
}

}  // namespace
