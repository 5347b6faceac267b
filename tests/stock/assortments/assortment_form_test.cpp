/*
 * Tests the assortment screen and the managers under it. An assortment has one feature whose
 * values are the cells and may have a second whose values are the rows; a cell's number is the
 * pieces of that pair in a pack. Saving gives each filled cell a variant code, and a stock is
 * linked to the assortment once for each value of the second feature. Data goes in through the
 * grids or the manager classes and is read back from the tables.
 */
#include "controls/grids/list_grid.h"
#include "stock/assortments/assortment_manager.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr int kAssortments = 346;

// BEDEN 36 to 39 in the rows' cells, RENK SIYAH and BEYAZ as the rows.
class AssortmentDefinition : public CompanyTest {
 protected:
  AssortmentDefinition() {
    TurnOnVariants(company);
    AddFeature(company, "BEDEN", {"36", "37", "38", "39"});
    AddFeature(company, "RENK", {"SIYAH", "BEYAZ"});
  }

  // The code is entered a second time after saving so that the screen shows the stored assortment,
  // whose matrix the test then fills.
  ScreenDriver NewAssortment(const QString& feature = "RENK") {
    auto screen = Open(kAssortments);
    screen.Fill({{"neasortikod", "A01"}, {"neasortiack", "Paket"}, {"NEOz1", "BEDEN"}, {"NEAOz", feature}});
    screen.Save();
    screen.Fill("neasortikod", "A01");
    return screen;
  }
};

TEST_F(AssortmentDefinition, StoresTheCellsAboveZeroWithASharedCodeEach) {
  auto screen = NewAssortment();
  auto& matrix = screen.Get<TKavrelCxGrid>("AsortiGrid");
  ASSERT_EQ(matrix.RecordCount(), 2);
  // Column 0 holds the colour and columns 1 to 4 the sizes, hence the cell + 1 below. The order of
  // the rows is not assumed: black is looked up, and white is the other one, 1 - black.
  ASSERT_EQ(matrix.ColumnCount(), 5);
  const std::vector<std::vector<double>> packs{{1, 2, 2, 1}, {0, 1, 1, 0}};
  const int black = matrix.Value(0, 0).toString() == "SIYAH" ? 0 : 1;
  for (int cell = 0; cell < 4; ++cell) {
    matrix.EnterValue(black, cell + 1, packs[0][cell]);
    matrix.EnterValue(1 - black, cell + 1, packs[1][cell]);
  }
  screen.Screenshot("assortment_definition");
  screen.Click("tbTumKaydet");
  EXPECT_THAT(messages, Showed(kStock, 1440));
  EXPECT_THAT(
      company.Rows("SELECT ASORTIDEGERKOD, ANADEGERKOD, MIKTAR FROM ASORTITRA ORDER BY 1, 2"),
      ElementsAre("BEYAZ|37|1", "BEYAZ|38|1", "SIYAH|36|1", "SIYAH|37|2", "SIYAH|38|2", "SIYAH|39|1"));
  // Each code holds exactly the cell's two values and belongs to no stock.
  EXPECT_EQ(company.Count("ASORTITRA",
                          "YAPKOD IN (SELECT YAPKOD FROM ESNYAPMAS WHERE ISNULL(YPLNDRSTOKKOD, '') = '')"),
            6);
  // The cell of black in 37 has one code, and that code has two value rows, one for the size and
  // one for the colour.
  EXPECT_EQ(company.Int("SELECT COUNT(*) FROM ESNYAPTRA T JOIN ASORTITRA A ON A.YAPKOD = T.YAPKOD WHERE "
                        "A.AKOD = 'A01' AND A.ANADEGERKOD = '37' AND A.ASORTIDEGERKOD = 'SIYAH'"),
            2);
  EXPECT_EQ(AsortiSetMiktari("A01", "SIYAH"), 6);
  EXPECT_EQ(AsortiSetMiktari("A01", "BEYAZ"), 2);

  // A stored cell keeps its row at 0 and its code; a second save makes no new codes.
  const int codes = company.Count("ESNYAPMAS");
  matrix.EnterValue(black, 1, 0);
  screen.Click("tbTumKaydet");
  EXPECT_EQ(company.Count("ASORTITRA"), 6);
  EXPECT_EQ(
      company.Number("SELECT MIKTAR FROM ASORTITRA WHERE ASORTIDEGERKOD = 'SIYAH' AND ANADEGERKOD = '36'"),
      0);
  EXPECT_EQ(company.Count("ESNYAPMAS"), codes);

  // A fresh manager reads from the tables what the screen stored; cell 1 is size 37, of which
  // black has 2.
  TAsortiManager reread("A01");
  EXPECT_EQ(reread.BedenMaxCount(), 4);
  EXPECT_EQ(reread.rows.at(black).BOzDegerList.at(1).Miktar, 2);
}

// The newest shared code of a cell's two values is taken; a code of a stock is not.
TEST_F(AssortmentDefinition, TakesTheNewestSharedCodeOfACell) {
  AddStock(company, "AYK-01");
  AddVariantCode(company, "X1", {}, {{"BEDEN", "36"}, {"RENK", "SIYAH"}});
  AddVariantCode(company, "X2", {}, {{"BEDEN", "36"}, {"RENK", "SIYAH"}});
  AddVariantCode(company, "X9", "AYK-01", {{"BEDEN", "36"}, {"RENK", "SIYAH"}});
  company.Insert("TBLASORTIMAS", {{"ASORTIKOD", "A01"}, {"BOZKOD", "BEDEN"}, {"AOZKOD", "RENK"}});
  TAsortiManager manager("A01");
  // Just one cell gets a quantity, so one row is written and its code shows which of the three was
  // taken.
  for (TAsOzDeger& row : manager.rows)
    for (TBozDeger& cell : row.BOzDegerList)
      cell.Miktar = row.Asozkod == "SIYAH" && cell.BozdegerKod == "36" ? 1 : 0;
  manager.MiktarKaydet();
  EXPECT_THAT(company.Rows("SELECT YAPKOD FROM ASORTITRA"), ElementsAre("X2"));
}

TEST_F(AssortmentDefinition, RefusesAHeaderWithoutItsFeatures) {
  auto screen = Open(kAssortments);
  // NEAOz is left empty, so the save stops, puts the focus on that field and writes nothing.
  screen.Fill({{"neasortikod", "A02"}, {"neasortiack", "Paket"}, {"NEOz1", "BEDEN"}});
  screen.Save();
  EXPECT_EQ(screen.Focused(), "NEAOz");
  EXPECT_EQ(company.Count("ASORTIMAS"), 0);
}

// A link to a stock's second assortment made the default takes the mark from the first, and both are saved;
// a link deleted and added again before saving stays.
TEST_F(AssortmentDefinition, KeepsOneDefaultAssortmentAStock) {
  AddStock(company, "AYK-01", {{"YAPILANDIR", "E"}});
  for (const char* code : {"A01", "A02"})
    company.Insert("TBLASORTIMAS",
                   {{"ASORTIKOD", code}, {"ASORTIACIK", code}, {"BOZKOD", "BEDEN"}, {"AOZKOD", "RENK"}});
  company.Insert("TBLSTOKASORTITRA", {{"STOK_KODU", "AYK-01"}, {"ASORTIKOD", "A01"}, {"VARSAYILAN", "1"}});
  company.Insert("TBLSTOKASORTITRA", {{"STOK_KODU", "AYK-01"}, {"ASORTIKOD", "A02"}, {"VARSAYILAN", "0"}});
  auto screen = Open(kAssortments);
  screen.Click("TSStokAsorti");
  auto& links = screen.Get<TKavrelCxGrid>("ncEsleme");
  ASSERT_EQ(links.RecordCount(), 2);
  // The cell's text begins with the assortment's code, so the row is found by its start and not by
  // its position.
  const int second = links.Value(0, 1).toString().startsWith("A02") ? 0 : 1;
  links.FocusRecord(second);
  links.FocusColumn(2);
  // The answer is queued first because the double click on the default mark asks before it moves
  // the mark.
  messages.Yes();
  links.DblClick();
  screen.Click("tbtnKaydet");
  EXPECT_THAT(company.Rows("SELECT ASORTIKOD, VARSAYILAN FROM STOKASORTITRA ORDER BY 1"),
              ElementsAre("A01|0", "A02|1"));

  messages.Yes();
  screen.Click("btnDelete");
  screen.Click("btnEkle");
  // The row just added is the last one, and its two cells bring back the link deleted a moment
  // ago.
  const int added = links.RecordCount() - 1;
  links.EnterValue(added, 0, "AYK-01");
  links.EnterValue(added, 1, "A02\nA02");
  screen.Click("tbtnKaydet");
  EXPECT_THAT(company.Rows("SELECT ASORTIKOD FROM STOKASORTITRA"), UnorderedElementsAre("A01", "A02"));
}

// A link row whose stock or assortment is left empty is not written.
TEST_F(AssortmentDefinition, WritesNoLinkWithoutItsStockOrAssortment) {
  AddStock(company, "AYK-01", {{"YAPILANDIR", "E"}});
  company.Insert("TBLASORTIMAS",
                 {{"ASORTIKOD", "A01"}, {"ASORTIACIK", "A01"}, {"BOZKOD", "BEDEN"}, {"AOZKOD", "RENK"}});
  auto screen = Open(kAssortments);
  screen.Click("TSStokAsorti");
  auto& links = screen.Get<TKavrelCxGrid>("ncEsleme");
  // Two rows are added, one with just a stock and one with just an assortment; neither may reach
  // the table.
  screen.Click("btnEkle");
  links.EnterValue(links.RecordCount() - 1, 0, "AYK-01");
  screen.Click("btnEkle");
  links.EnterValue(links.RecordCount() - 1, 1, "A01\nA01");
  screen.Click("tbtnKaydet");
  EXPECT_EQ(company.Count("STOKASORTITRA"), 0);
}

TEST_F(AssortmentDefinition, LinksAStockForEachValueItsCodesUse) {
  AddStock(company, "AYK-01");
  AddProfile(company, "AYK-01", {"RENK", "BEDEN"});
  AddVariantCode(company, "AYK1", "AYK-01", {{"RENK", "SIYAH"}, {"BEDEN", "36"}});
  AddVariantCode(company, "AYK2", "AYK-01", {{"RENK", "BEYAZ"}, {"BEDEN", "37"}});
  company.Insert("TBLASORTIMAS", {{"ASORTIKOD", "A01"}, {"BOZKOD", "BEDEN"}, {"AOZKOD", "RENK"}});
  // B has no second feature. Two assortments and the two colours used by the codes give four
  // links; the stock codes of A01 end in the colour, as in AYK-01A01SIYAH, while both links of B
  // share AYK-01B.
  company.Insert("TBLASORTIMAS", {{"ASORTIKOD", "B"}, {"BOZKOD", "BEDEN"}});
  TStokAsortiManager manager("AYK-01", "BEDEN", "RENK");
  ASSERT_EQ(manager.values.size(), 2u);
  for (auto& value : manager.values)
    for (TStokAsortiTraItem& link : value.links) {
      EXPECT_FALSE(link.Created);
      link.Created = true;
      link.AsortiStokTraKaydet();
    }
  EXPECT_THAT(company.Rows("SELECT ASORTISTOKKOD, ASORTIOZKOD, ASORTIOZDEGER FROM STOKASORTITRA ORDER BY 1"),
              ElementsAre("AYK-01A01BEYAZ|RENK|BEYAZ", "AYK-01A01SIYAH|RENK|SIYAH", "AYK-01B|RENK|BEYAZ",
                          "AYK-01B|RENK|SIYAH"));
  // A new item finds the stored link and reports it as Created. Saving with Created set to false
  // deletes the row, so the flag decides between writing and deleting.
  TStokAsortiTraItem link("AYK-01", "SIYAH", "RENK", "A01", true);
  EXPECT_TRUE(link.Created);
  link.Created = false;
  link.AsortiStokTraKaydet();
  EXPECT_EQ(company.Count("STOKASORTITRA", "ASORTISTOKKOD = 'AYK-01A01SIYAH'"), 0);
}

}  // namespace
