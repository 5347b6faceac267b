/*
 * Works the stock units screen, which keeps units under a kind and a code, each with a numerator
 * (Pay) and a denominator (Payda). The tests choose a kind and code first, since the unit field is
 * closed until then, and go on to a unit that is there or a new one.
 */
#include "controls/edits/combo_box.h"
#include "controls/grids/grid.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kStockUnits = 331;

// Stock A has a box of 12 pieces; the stocks of group G share a parcel of 40; code-3 value K3 has a pallet.
class StockUnits : public CompanyTest {
 protected:
  StockUnits() {
    AddStock(company, "A");
    const auto unit = [this](const char* kind, const char* code, const char* unit, int numerator) {
      company.Insert("TBLSTBIRIM", {{"TIP", kind}, {"KOD", code}, {"OLCUBIRIMI", unit}, {"PAY", numerator}});
    };
    unit("S", "A", "KOLI", 12);
    // The group's kind is stored empty but read back by Units as a single blank, hence " |G|PAKET"
    // in the expected rows.
    unit("", "G", "PAKET", 40);
    unit("3", "K3", "PALET", 500);
  }

  QStringList Units() const {
    return company.Rows("SELECT TIP, KOD, OLCUBIRIMI, PAY, PAYDA FROM TBLSTBIRIM ORDER BY KOD, OLCUBIRIMI");
  }

  // Members are initialised before the constructor's body runs, so the screen is already open when
  // the stock and units are inserted. The tests therefore rely on the screen reading the units
  // when a code is entered, not when it opens.
  ScreenDriver screen = Open(kStockUnits);
};

TEST_F(StockUnits, ShowTheUnitsOfAKindAndCodeAndAddOne) {
  EXPECT_FALSE(screen.IsEnabled("OlcuBirimi")) << "no code chosen yet";
  // The group code's rows keep an empty kind.
  screen.Fill({{"neKod", "G"}, {"OlcuBirimi", "PAKET"}});
  EXPECT_EQ(screen.Number("Pay"), 40);

  screen.Fill({{"cbTip", "Stok Kodu"}, {"neKod", "A"}});
  EXPECT_TRUE(screen.Text("OlcuBirimi").isEmpty()) << "it opens on a new row";
  screen.Fill({{"OlcuBirimi", "DUZINE"}, {"Pay", 12}, {"Payda", 1}});
  screen.Save();
  EXPECT_EQ(screen.Get<TGrid>("xgStBirim").RecordCount(), 2) << "only the units of stock A";
  EXPECT_THAT(Units(), ElementsAre("S|A|DUZINE|12|1", "S|A|KOLI|12|1", " |G|PAKET|40|1", "3|K3|PALET|500|1"));
  screen.Screenshot("stock_units");
}

TEST_F(StockUnits, MoveToAUnitThatIsThereInsteadOfAddingItAgain) {
  screen.Fill({{"cbTip", "Stok Kodu"}, {"neKod", "A"}});
  // KOLI exists for A, so typing it goes to that row and the description is saved there; the count
  // stays 1.
  EXPECT_TRUE(screen.Fill({{"OlcuBirimi", "KOLI"}, {"Aciklama", "Koli"}}));
  screen.Save();
  EXPECT_EQ(company.Count("TBLSTBIRIM", "KOD = 'A'"), 1);
  EXPECT_EQ(company.Text("SELECT ACIKLAMA FROM TBLSTBIRIM WHERE KOD = 'A'"), "Koli");
}

TEST_F(StockUnits, RefuseANumeratorOrDenominatorOfNothingWithoutAWord) {
  screen.Fill({{"cbTip", "Stok Kodu"}, {"neKod", "A"}});
  for (const char* field : {"Pay", "Payda"}) {
    // Both start from 1 again in each round, so that the field under test is the only one at zero.
    screen.Fill({{"OlcuBirimi", "TEKLI"}, {"Pay", 1}, {"Payda", 1}});
    screen.Fill(field, 0);
    screen.Save();
    EXPECT_EQ(screen.Focused(), field);
    EXPECT_EQ(company.Count("TBLSTBIRIM", "OLCUBIRIMI = 'TEKLI'"), 0);
    EXPECT_TRUE(messages.Empty());
  }
}

TEST_F(StockUnits, TakeTheKindOfACodeChosenInTheLookup) {
  // The answer is set before the click that opens the lookup. K3 is stored under kind 3, and the
  // choice must move cbTip there by itself, or PALET and its 500 would not be found.
  ChooseInLookup("K3");
  screen.Click("NRKod");
  EXPECT_EQ(screen.Get<TKavComboBox>("cbTip").ItemIndex(), 4);
  screen.Fill("OlcuBirimi", "PALET");
  EXPECT_EQ(screen.Number("Pay"), 500);
}

}  // namespace
