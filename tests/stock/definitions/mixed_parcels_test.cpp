/*
 * Builds parcels, stocks made up of other stocks, on the screen of program 299 and reads the
 * stored components back. The parcel's code is typed first, then components are added one at a
 * time with quantity, price and a ratio, the share in the parcel's value. The ratios are computed
 * by a button after the components are in, and the card of the parcel carries a mark for as long
 * as it is one. Some tests turn on variants, which changes when the parcel is opened.
 */
#include "controls/grids/grid.h"
#include "controls/grids/list_grid.h"
#include "core/baselib/messages.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::ElementsAre;

constexpr int kMixedParcels = 299;

// P is sold as one and made of A, B and C.
class MixedParcels : public CompanyTest {
 protected:
  MixedParcels() {
    // The sales price of 1 turns up as the price of each component, so equal quantities are worth
    // the same.
    for (const char* stock : {"P", "A", "B", "C"}) AddStock(company, stock, {{"SATIS_FIAT1", 1}});
    company.Set("TBLPARAM", {{"YEDEK16", "E"}});
  }

  void AddComponent(ScreenDriver& screen, const char* stock, double quantity) {
    screen.Fill({{"BilesenStok_Kodu", stock}, {"Miktar", quantity}});
    screen.Save();
  }

  QStringList Components() {
    return company.Rows("SELECT BILESENSTOK_KODU, MIKTAR, FIYAT, ORAN FROM TBLSTOKKOLI ORDER BY 1");
  }
};

TEST_F(MixedParcels, SharesTheValueAmongTheComponents) {
  auto screen = Open(kMixedParcels);
  screen.Fill("KoliStok_Kodu", "P");
  EXPECT_EQ(screen.Text("KoliStok_Ismi"), "Stok P");
  for (const char* stock : {"A", "B", "C"}) AddComponent(screen, stock, 1);
  // Storing components sets the mark on the card of P.
  EXPECT_EQ(company.Int("SELECT B_YEDEK7 FROM TBLSTSABIT WHERE STOK_KODU = 'P'"), 1);

  // Leaving for a new parcel is refused while the ratios have not been computed; after the button
  // below it works.
  screen.Click("YeniKayitBtn");
  EXPECT_THAT(messages, Showed(kStock, 1426));
  screen.Click("OranHesapBtn");
  // A third of 100 rounded to eight places, taken three times, gives 99.99999999. The last
  // component takes the missing 0.00000001, so the total is exactly 100.
  EXPECT_THAT(Components(), ElementsAre("A|1|1|33.33333333", "B|1|1|33.33333333", "C|1|1|33.33333334"));
  EXPECT_EQ(screen.Text("StatusValue4"), "100");
  screen.Click("YeniKayitBtn");
  EXPECT_EQ(screen.Text("KoliStok_Kodu"), "");
}

// The parcel's components are marked for information as the box is ticked, and unmarked as it is cleared.
TEST_F(MixedParcels, TheInformationBoxMarksEveryComponent) {
  auto screen = Open(kMixedParcels);
  screen.Fill("KoliStok_Kodu", "P");
  for (const char* stock : {"A", "B"}) AddComponent(screen, stock, 1);
  // The box is clicked twice: the first click writes E, the second H. Reading a single distinct
  // value shows that both components changed.
  for (const char* mark : {"E", "H"}) {
    screen.Click("BilgiAmacli");
    EXPECT_EQ(company.Rows("SELECT DISTINCT BILGIAMACLI FROM TBLSTOKKOLI"), QStringList{mark});
  }
}

TEST_F(MixedParcels, RefusesTheParcelItselfAndAQuantityOfNothing) {
  auto screen = Open(kMixedParcels);
  screen.Fill("KoliStok_Kodu", "P");
  EXPECT_FALSE(screen.Fill("BilesenStok_Kodu", "P"));
  EXPECT_FALSE(screen.Fill("BilesenStok_Kodu", "X"));
  // Each refusal says why.
  EXPECT_THAT(messages.Texts(),
              ElementsAre(GetMessageText(-97995), GetMessageText(-95401).replace("%s", "X")));
  messages.Clear();
  // The component itself is valid here, so it is the quantity that stops the save.
  AddComponent(screen, "A", 0);
  EXPECT_EQ(screen.Focused(), "Miktar");
  EXPECT_EQ(company.Count("TBLSTOKKOLI"), 0);
}

// From a component's code the focus goes on to its price, there being no variant to choose; a quantity of
// nothing keeps it in the quantity, also on the way to the free goods, and says why.
TEST_F(MixedParcels, TheComponentGoesOnToItsPriceAndKeepsAQuantityOfNothing) {
  auto screen = Open(kMixedParcels);
  screen.Fill("KoliStok_Kodu", "P");
  // Both ways of leaving the field must lead past the variant to the price.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(screen.Focus("BilesenStok_Kodu"));
    screen.Type("A");
    screen.Press(key);
    EXPECT_EQ(screen.Focused(), "Fiyat");
  }
  EXPECT_FALSE(screen.Fill("Miktar", 0));
  EXPECT_EQ(screen.Focused(), "Miktar");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97362)));
}

// The lines of a component's combination are stored as they are chosen.
TEST_F(MixedParcels, AComponentsCombinationIsStoredAtOnce) {
  // Variants, the feature with its two values and the profile of A are prepared before the screen
  // is opened.
  TurnOnVariants(company);
  company.ProgramParameter("STOK", "OTOYAPKOD", "E");
  AddFeature(company, "RENK", {"K", "M"});
  AddProfile(company, "A", {"RENK"});
  auto screen = Open(kMixedParcels);
  screen.Fill("KoliStok_Kodu", "P");
  screen.Focus("BilesenStok_Kodu");  // which opens the parcel
  screen.Fill({{"BilesenStok_Kodu", "A"}, {"Miktar", 1}});
  // Queued before the click on sbCombination, which opens the entry dialog.
  ExpectDialog([](ScreenDriver& entry) {
    entry.Click("tbSabitGec");
    auto& grid = entry.Get<TKavrelCxGrid>("ncGiris");
    // The two cells are for the two values of RENK. Their quantities, 2 and 3, become two lines of
    // A, and the 1 typed on the screen is not stored.
    grid.EnterValue(0, 0, 2.0);
    grid.EnterValue(1, 0, 3.0);
    entry.Click("btnOK");
  });
  screen.Click("sbCombination");
  EXPECT_THAT(company.Rows("SELECT BILESENSTOK_KODU, MIKTAR FROM TBLSTOKKOLI ORDER BY 2"),
              ElementsAre("A|2", "A|3"));
  const auto& grid = screen.Get<TGrid>("XGrid1");
  // The titles are trimmed on both sides of the comparison; if the column is not found, the
  // failure prints all of them.
  QStringList titles;
  for (int column = 0; column < grid.ColumnCount(); ++column) titles << grid.ColumnAt(column).Title.trimmed();
  EXPECT_TRUE(titles.contains(GetMessageText(2397).trimmed())) << titles.join('|').toStdString();
}

// Components worth nothing give no ratios to compute: the ones typed stay.
TEST_F(MixedParcels, RatiosOfComponentsWorthNothingStayAsTyped) {
  auto screen = Open(kMixedParcels);
  screen.Fill("KoliStok_Kodu", "P");
  // One piece at a price of 0 makes a total of 0, which nothing can be divided by. The typed ratio
  // of 10 stays, and no message appears.
  screen.Fill({{"BilesenStok_Kodu", "A"}, {"Miktar", 1}, {"Fiyat", 0}, {"Oran", 10}});
  screen.Save();
  screen.Click("OranHesapBtn");
  EXPECT_THAT(Components(), ElementsAre("A|1|0|10"));
  EXPECT_TRUE(messages.Empty());
}

TEST_F(MixedParcels, CancellingAParcelLeavesAPlainCard) {
  company.Insert("TBLSTOKKOLI",
                 {{"KOLISTOK_KODU", "P"}, {"BILESENSTOK_KODU", "A"}, {"MIKTAR", 1}, {"ORAN", 100}});
  auto screen = Open(kMixedParcels);
  screen.Fill("KoliStok_Kodu", "P");
  EXPECT_EQ(screen.Text("StatusValue1"), "1");
  // Cancelling asks first; agreed to, it deletes the components and leaves the mark on the card at
  // 0.
  messages.Yes();
  screen.Click("KoliIptalBtn");
  EXPECT_EQ(company.Count("TBLSTOKKOLI"), 0);
  EXPECT_EQ(company.Int("SELECT B_YEDEK7 FROM TBLSTSABIT WHERE STOK_KODU = 'P'"), 0);
}

TEST_F(MixedParcels, OpensTheParcelWhenItsHeaderIsLeftWhereVariantsAreUsed) {
  company.Set("TBLSTOKPARAM", {{"C_YEDEK5", "E"}});
  company.Insert("TBLSTOKKOLI",
                 {{"KOLISTOK_KODU", "P"}, {"BILESENSTOK_KODU", "A"}, {"MIKTAR", 1}, {"ORAN", 100}});
  auto screen = Open(kMixedParcels);
  screen.Fill("KoliStok_Kodu", "P");
  // With variants in use the code alone does not open the parcel; moving on from the header does,
  // and the stored component is then counted.
  screen.Focus("BilesenStok_Kodu");
  EXPECT_EQ(screen.Text("StatusValue1"), "1");
  AddComponent(screen, "B", 2);
  // B takes its price of 1 from its card and has no ratio yet. A was inserted without a price and
  // keeps 0, along with its ratio of 100.
  EXPECT_THAT(Components(), ElementsAre("A|1|0|100", "B|2|1|0"));
}

}  // namespace
