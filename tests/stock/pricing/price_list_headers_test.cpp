/*
 * Tests the form that keeps price-list headers in TBLFIYATLISTINFO and the dialog that hands one
 * header back to its caller. The form stores a header when the focus moves on past its fields, so
 * the tests save by moving the focus and then read the table. Dialogs hold up the code that opens
 * them; what to do in them is therefore given to ExpectDialog beforehand.
 */
#include "stock/pricing/lists/price_list_headers.h"

#include <QTableView>

#include "controls/grids/grid.h"
#include "forms/base_form.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

using PriceListHeaders = CompanyTest;

// An end date before the start is refused and nothing is stored; the same day for both is
// accepted.
TEST_F(PriceListHeaders, KeepsAHeaderWithItsDatesInOrder) {
  ScreenDriver screen(OpenForm<TfrmFiyatUstBilgi>(FormOrigin{.modul = 4, .program = 333}));
  EXPECT_TRUE(screen.Fill({{"FLISTKOD", "FL1"},
                           {"FLISTACIKLMA", "Bahar"},
                           {"A_S", "S"},
                           {"BASTAR", "01.03.2026"},
                           {"BITTAR", "28.02.2026"},
                           {"FIYATDOVIZTIPI", ""}}));
  messages.AllowErrors();
  // Moving on to golgetext is what starts the check and the storing; no button is pressed. A
  // refusal brings the focus back to the date at fault.
  screen.Focus("golgetext");
  EXPECT_THAT(messages, Showed(255, 733));
  EXPECT_EQ(screen.Focused(), "BITTAR");
  EXPECT_EQ(company.Count("TBLFIYATLISTINFO"), 0);

  screen.Fill("BITTAR", "01.03.2026");
  screen.Focus("golgetext");
  // The empty currency is stored as 0, and 01.03.2026 as 2026-03-01.
  EXPECT_THAT(company.Rows(
                  "SELECT FLISTKOD, FLISTACIKLMA, A_S, BASTAR, BITTAR, FIYATDOVIZTIPI FROM TBLFIYATLISTINFO"),
              ElementsAre("FL1|Bahar|S|2026-03-01|2026-03-01|0"));
  screen.Screenshot("price-list-headers");
}

// The code lookup names its column as the list code, in this suite's own words.
TEST_F(PriceListHeaders, TheCodeLookupNamesItsColumnAsTheListCode) {
  company.Insert("TBLFIYATLISTINFO", {{"FLISTKOD", "FL1"}, {"A_S", "S"}});
  ScreenDriver screen(OpenForm<TfrmFiyatUstBilgi>(FormOrigin{}));
  QString title;
  // Set before the click that opens the lookup. The title is taken while the lookup is alive and
  // compared after it has closed.
  ExpectDialog([&title](ScreenDriver& lookup) {
    title = lookup.Get<TGrid>("Rehber").Table().model()->headerData(0, Qt::Horizontal).toString();
    lookup.Close();
  });
  screen.Click("FListKodReh");
  EXPECT_EQ(title, "Fiyat Listesi Kodu");
}

// Leaving an empty code goes to the grid; a click on the grid comes back to the code.
TEST_F(PriceListHeaders, AnEmptyCodeLeadsToTheGridAndAClickOnItComesBack) {
  company.Insert("TBLFIYATLISTINFO", {{"FLISTKOD", "FL1"}, {"A_S", "S"}});
  ScreenDriver screen(OpenForm<TfrmFiyatUstBilgi>(FormOrigin{}));
  EXPECT_EQ(screen.Form().windowTitle(), "Fiyat Listeleri");
  // Focus returns false as the grid does not keep the focus: with no code given it passes straight
  // back to FLISTKOD.
  EXPECT_FALSE(screen.Focus("kvrgrdFiyatList"));
  EXPECT_EQ(screen.Focused(), "FLISTKOD");
  screen.Focus("FLISTACIKLMA");
  EXPECT_EQ(screen.Focused(), "kvrgrdFiyatList");
}

TEST_F(PriceListHeaders, TheDialogGivesTheHeaderOfAnExistingCode) {
  company.Insert("TBLFIYATLISTINFO", {{"FLISTKOD", "FL1"},
                                      {"FIYATGRUBU", "OTEL"},
                                      {"BASTAR", "2026-01-01"},
                                      {"BITTAR", "2026-12-31"},
                                      {"FIYATDOVIZTIPI", 1}});
  messages.AllowErrors();
  ExpectDialog([this](ScreenDriver& screen) {
    // The button stays closed until a code that exists has been given; the unknown YOK is turned
    // down by the field itself.
    EXPECT_FALSE(screen.IsEnabled("btnOk"));
    EXPECT_FALSE(screen.Fill("edtFiyatListesi", "YOK"));
    screen.Fill("edtFiyatListesi", "FL1");
    EXPECT_EQ(screen.Text("edtFiyatGrubu"), "OTEL");
    // A date that does not read, an empty one too, is refused in the suite's words and keeps the dialog open.
    screen.Fill("edtBittar", "");
    screen.Click("btnOk");
    EXPECT_TRUE(screen.IsOpen());
    EXPECT_THAT(messages, Showed(kCommon, 2577));
    screen.Fill("edtBittar", "31.12.2026");
    screen.Click("btnOk");
  });
  // The steps above run inside this call, which returns once the dialog is closed.
  const TFiyUstBilgi header = FiyatUstBilgileriSor();
  EXPECT_EQ(header.FiyatListesi, "FL1");
  EXPECT_EQ(header.FiyatGrubu, "OTEL");
  EXPECT_EQ(header.Bastar, EncodeDate(2026, 1, 1));
  EXPECT_EQ(header.Dovtip, 1);

  // Closing without btnOk gives a header with an empty list code, which is how a caller can tell
  // that nothing was chosen.
  ExpectDialog([](ScreenDriver& screen) { screen.Close(); });
  EXPECT_TRUE(FiyatUstBilgileriSor().FiyatListesi.isEmpty());
}

}  // namespace
