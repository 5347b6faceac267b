/*
 * Tests prices kept per feature value of a stock: entering, copying and cancelling them on their
 * screen, and recomputing them with the quick change, both by a direct call and through its
 * dialog. Fixtures insert prices into TBLESNOZFIY, a test drives the screen or calls
 * OzellikFiyatDegistir, and the outcome is read back from ESNOZFIY as text rows. Later fixtures
 * build on earlier ones, so expected rows and counts include the inherited prices. Handlers for
 * dialogs and answers to questions are set before the click that needs them.
 */
#include <QAbstractButton>
#include <QTest>

#include "controls/edits/combo_box.h"
#include "controls/edits/list_box.h"
#include "core/baselib/sibling_exports.h"
#include "platform/ui/form.h"
#include "stock/assortments/feature_price_change.h"
#include "stock/common/variant_price.h"
#include "stock/pricing/lists/price_list_headers.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::ElementsAre;

// The number Open takes for the feature price screen.
constexpr int kFeaturePrices = 333;

// AYK-01's codes use the colours SIYAH, BEYAZ and KIRMIZI; white has a sales price of its own.
class FeaturePrices : public CompanyTest {
 protected:
  // MAVI is a value of the feature, but no code of AYK-01 uses it, which the copy test relies on.
  // The white price leaves FIYAT2 unset, and it reads back as 0.
  FeaturePrices() {
    TurnOnVariants(company);
    company.Set("TBLPARAM", {{"FIAT_SISTEMI", "E"}});
    AddFeature(company, "RENK", {"SIYAH", "BEYAZ", "KIRMIZI", "MAVI"});
    AddFeature(company, "BEDEN", {"36", "37"});
    AddStock(company, "AYK-01", {{"YAPILANDIR", "E"}});
    AddProfile(company, "AYK-01", {"RENK", "BEDEN"});
    AddVariantCode(company, "AYK1", "AYK-01", {{"RENK", "SIYAH"}, {"BEDEN", "36"}});
    AddVariantCode(company, "AYK2", "AYK-01", {{"RENK", "BEYAZ"}, {"BEDEN", "37"}});
    AddVariantCode(company, "AYK3", "AYK-01", {{"RENK", "KIRMIZI"}, {"BEDEN", "37"}});
    company.Insert("TBLESNOZFIY", {{"A_S", "S"},
                                   {"BASTAR", "2027-01-01"},
                                   {"STOK_KODU", "AYK-01"},
                                   {"OZMASKOD", "RENK"},
                                   {"OZTRADEGKOD", "BEYAZ"},
                                   {"FIYAT1", 8}});
  }

  // A price without a group reads as a dash, so a null group can be told from an empty one in the
  // expected rows.
  QStringList Prices() const {
    return company.Rows(
        "SELECT OZTRADEGKOD, FIYAT1, FIYAT2, ISNULL(FIYATGRUBU, '-') FROM ESNOZFIY ORDER BY OZTRADEGKOD");
  }

  // Sets the start date and the sales side, the parts of the key the tests share; index 1 of
  // AlisSatisRG matches the rows stored with A_S = S. A test then fills the stock, the feature and
  // the value.
  ScreenDriver OpenSales() {
    auto screen = Open(kFeaturePrices);
    screen.Fill({{"SorguBaslangicTarihi", "01.01.2027"}, {"AlisSatisRG", 1}});
    return screen;
  }
};

TEST_F(FeaturePrices, KeepsOnePriceAKeyAndCopiesItToTheOtherValues) {
  auto screen = OpenSales();
  screen.Fill(
      {{"StokKodu", "AYK-01"}, {"OzKod", "RENK"}, {"OzDegKod", "SIYAH"}, {"Fiyat1", 10}, {"Fiyat2", 12}});
  screen.Save();
  EXPECT_THAT(Prices(), ElementsAre("BEYAZ|8|0|-", "SIYAH|10|12|-"));

  // The same key again goes to the stored price.
  screen.Fill({{"StokKodu", "AYK-01"}, {"OzKod", "RENK"}, {"OzDegKod", "SIYAH"}});
  EXPECT_EQ(screen.Number("Fiyat1"), 10);
  screen.Screenshot("feature_prices");

  // The answer must be waiting before the click, because the copy asks first. Red gets black's 10
  // and 12, white keeps its own 8, and blue gets nothing as no code of the stock uses it.
  messages.Yes();
  screen.Click("mnKopyala");
  EXPECT_THAT(Prices(), ElementsAre("BEYAZ|8|0|-", "KIRMIZI|10|12|-", "SIYAH|10|12|-"));
}

TEST_F(FeaturePrices, RefusesAFeatureOutsideTheStocksProfile) {
  // KUMAS exists as a feature but is missing from AYK-01's profile, so this tests the link to the
  // stock and not an unknown code. The refusal shows in the focus going back to the stock.
  AddFeature(company, "KUMAS", {"PAMUK"});
  auto screen = OpenSales();
  screen.Fill({{"StokKodu", "AYK-01"}, {"OzKod", "KUMAS"}});
  EXPECT_EQ(screen.Focused(), "StokKodu");
}

// The two red prices differ in side and amount but share date, stock, feature and value, so the
// side alone decides between them. The sales one goes; the purchase one stays, and so does the
// fixture's white price, which has another date and value.
TEST_F(FeaturePrices, CancelsTheMatchingPricesAlone) {
  company.Insert("TBLESNOZFIY", {{"A_S", "S"},
                                 {"BASTAR", "2027-03-01"},
                                 {"STOK_KODU", "AYK-01"},
                                 {"OZMASKOD", "RENK"},
                                 {"OZTRADEGKOD", "KIRMIZI"},
                                 {"FIYAT1", 12}});
  company.Insert("TBLESNOZFIY", {{"A_S", "A"},
                                 {"BASTAR", "2027-03-01"},
                                 {"STOK_KODU", "AYK-01"},
                                 {"OZMASKOD", "RENK"},
                                 {"OZTRADEGKOD", "KIRMIZI"},
                                 {"FIYAT1", 7}});
  auto screen = Open(kFeaturePrices);
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Fill({{"AlisSatisRG", 1},
                 {"SorguBaslangicTarihi", "01.03.2027"},
                 {"StokKodu", "AYK-01"},
                 {"OzKod", "RENK"},
                 {"OzDegKod", "KIRMIZI"}});
    dialog.Click("TamamBtn");
  });
  screen.Click("tblFiyLisIpt");
  EXPECT_THAT(messages, Showed(kStock, 1440));
  EXPECT_THAT(company.Rows("SELECT A_S, OZTRADEGKOD FROM ESNOZFIY ORDER BY 1, 2"),
              ElementsAre("A|KIRMIZI", "S|BEYAZ"));
}

}  // namespace

namespace {

// SIYAH and KIRMIZI of AYK-01 at 10.00 / 12.00 from 1 January.
class FeaturePriceChanges : public FeaturePrices {
 protected:
  // Together with the inherited white price this makes three rows, the count the tests below
  // compare with to see whether a price was added.
  FeaturePriceChanges() {
    for (const char* value : {"SIYAH", "KIRMIZI"})
      company.Insert("TBLESNOZFIY", {{"A_S", "S"},
                                     {"BASTAR", "2027-01-01"},
                                     {"STOK_KODU", "AYK-01"},
                                     {"OZMASKOD", "RENK"},
                                     {"OZTRADEGKOD", value},
                                     {"FIYAT1", 10},
                                     {"FIYAT2", 12}});
  }

  // Builds a sales key for one colour of AYK-01. Start is text in day.month.year form, and the key
  // parts not named here keep their defaults.
  static FeaturePriceKey Key(const char* value, const char* start) {
    return {.side = u'S', .start = StrToDate(start), .stock = "AYK-01", .feature = "RENK", .value = value};
  }

  // One change that computes the first price from itself: field and based_on count from 0, so both
  // mean FIYAT1. The constant is passed as text, as a user would type it.
  static QuickChange Formula(QuickCalculation calculation, const char* constant) {
    QuickChange change = FeaturePriceQuickChange();
    change.changes.push_back({.field = 0, .based_on = 0, .calculation = calculation, .constant = constant});
    return change;
  }

  // Style 104 prints the date as dd.mm.yyyy, while the sort uses the BASTAR column itself, so
  // dates come in calendar order and not in the order of their text.
  QStringList Rows() const {
    return company.Rows(
        "SELECT OZTRADEGKOD, CONVERT(VARCHAR(10), BASTAR, 104), FIYAT1, FIYAT2 FROM ESNOZFIY "
        "ORDER BY OZTRADEGKOD, BASTAR");
  }
};

TEST_F(FeaturePriceChanges, RecomputeInPlaceOrCopyOnceToANewStart) {
  // Equal old and new keys mean the stored price is overwritten: 10 x 1.1 = 11, with FIYAT2 left
  // at 12 and still three rows.
  OzellikFiyatDegistir(Formula(qkMultiply, "1.1"),
                       {.old_key = Key("SIYAH", "01.01.2027"), .new_key = Key("SIYAH", "01.01.2027")});
  EXPECT_THAT(Rows(), testing::Contains("SIYAH|01.01.2027|11|12"));
  EXPECT_EQ(company.Count("ESNOZFIY"), 3);
  // AYK1 is the black code, and 15 February falls after the January start, so the lookup by
  // variant must find the recomputed 11.
  EXPECT_EQ(EsnekYapFiyatGetir({.stock_code = "AYK-01", .variant = "AYK1", .date = StrToDate("15.02.2027")}),
            11);

  const FeaturePriceChange to_march{.old_key = Key("KIRMIZI", "01.01.2027"),
                                    .new_key = Key("KIRMIZI", "01.03.2027")};
  // No red price starts in March yet, so one is made from January's: 10 + 2 = 12. FIYAT2 isn't
  // part of the change and arrives as 0, not as January's 12.
  OzellikFiyatDegistir(Formula(qkAdd, "2"), to_march);
  EXPECT_THAT(Rows(), testing::Contains("KIRMIZI|01.03.2027|12|0"));
  // Again: the March price is there, so it is computed anew and not copied a second time.
  OzellikFiyatDegistir(Formula(qkAdd, "2"), to_march);
  // The second run starts from March's own price, 12 + 2 = 14; starting from January's would have
  // given 12 again. The January row stays at 10 through both runs.
  EXPECT_THAT(Rows(), ElementsAre("BEYAZ|01.01.2027|8|0", "KIRMIZI|01.01.2027|10|12",
                                  "KIRMIZI|01.03.2027|14|0", "SIYAH|01.01.2027|11|12"));
}

TEST_F(FeaturePriceChanges, OpenFromTheFeaturePriceScreen) {
  auto screen = OpenSales();
  ExpectDialog([](ScreenDriver& dialog) {
    // The fields beginning with e hold the old key and those beginning with y the new one. They
    // are equal here, so the price is changed in place.
    dialog.Fill({{"ebastar", "01.01.2027"},
                 {"eStokKodu", "AYK-01"},
                 {"eOzKod", "RENK"},
                 {"eOzDegKod", "SIYAH"},
                 {"ybastar", "01.01.2027"},
                 {"yStokKodu", "AYK-01"},
                 {"yOzKod", "RENK"},
                 {"yOzDegKod", "SIYAH"}});
    dialog.Screenshot("feature_price_quick_change");
    // Adds the formula straight to the dialog's change, bypassing the page where it is typed; it
    // has to be there before ChangeBtn1 runs the change.
    dialog.Form<TfrmHizliFiyatDegisiklik>().Change().changes.push_back(
        {.field = 0, .based_on = 0, .calculation = qkMultiply, .constant = "1.1"});
    dialog.Click("ChangeBtn1");
  });
  screen.Click("tbHizliDeg");
  EXPECT_THAT(messages, Showed(100, 501));
  EXPECT_THAT(Rows(), testing::Contains("SIYAH|01.01.2027|11|12"));

  screen.Click("btnyeni");
  // The cast gives null for a form of another type, so this checks that the form opened last is
  // the price header form.
  EXPECT_NE(dynamic_cast<TfrmFiyatUstBilgi*>(OpenForms().back()), nullptr);
}

// A failure of the database says so, changes nothing and keeps the set-up for the user to mend.
TEST_F(FeaturePriceChanges, ADatabaseErrorKeepsTheDialog) {
  auto screen = OpenSales();
  ExpectDialog([this](ScreenDriver& dialog) {
    // The new start differs from the old, so the change has to copy the price to a new row. That
    // is the path that reaches the INSERT made to fail below.
    dialog.Fill({{"ebastar", "01.01.2027"},
                 {"eStokKodu", "AYK-01"},
                 {"eOzKod", "RENK"},
                 {"eOzDegKod", "SIYAH"},
                 {"ybastar", "01.03.2027"},
                 {"yStokKodu", "AYK-01"},
                 {"yOzKod", "RENK"},
                 {"yOzDegKod", "SIYAH"}});
    dialog.Form<TfrmHizliFiyatDegisiklik>().Change().changes.push_back(
        {.field = 0, .based_on = 0, .calculation = qkAdd, .constant = "2"});
    company.FailSql("INSERT INTO TBLESNOZFIY");
    // Has to precede the click, since the error messages that follow are expected here.
    messages.AllowErrors();
    dialog.Click("ChangeBtn1");
    EXPECT_THAT(messages, Showed(255, 439));
    // The dialog stays open after the failure, so the handler closes it itself; the count after
    // the click shows that no March row was left behind.
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Close();
  });
  screen.Click("tbHizliDeg");
  EXPECT_EQ(company.Count("ESNOZFIY"), 3);
}

TEST_F(FeaturePriceChanges, TheHelpButtonAsksTheHostForTheHelpOfTheDialog) {
  auto screen = OpenSales();
  std::vector<std::pair<int, int>> asked;
  QString caption;
  // The same button is clicked twice. Before the host library has a help function, the click shows
  // a message; after one is registered, the click reaches it with the dialog's module and program,
  // recorded as 4 and 335. The captured variables live outside the handler because they are
  // checked after the dialog has closed.
  ExpectDialog([&, this](ScreenDriver& dialog) {
    caption = dialog.Get<QAbstractButton>("HelpButton1").text();
    dialog.Click("HelpButton1");
    EXPECT_THAT(messages, ShowedText("yardım sistemi")) << "without a help system the host says so";
    RegisterLibrary(kHostLibrary)
        .Add(kShowKavrelHelp, [&](auto&, QWidget*, QWidget*, int module, int program) {
          asked.emplace_back(module, program);
        });
    dialog.Click("HelpButton1");
    dialog.Close();
  });
  screen.Click("tbHizliDeg");
  EXPECT_EQ(caption, "   &Yardım");
  EXPECT_THAT(asked, ElementsAre(std::pair(4, 335)));
}

}  // namespace

namespace {

// Sends the double click to the native window, so Qt delivers it to whatever lies under the point,
// as with a real mouse. The item's rectangle is in viewport coordinates and is therefore mapped to
// the window first. The row must exist and be in view, and the window must have been shown, or
// there is no window handle to click.
void DoubleClickItem(TListBox& list, int row) {
  QWidget* window = list.window();
  const QPoint spot = list.viewport()->mapTo(window, list.visualItemRect(list.item(row)).center());
  QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, spot);
}

// The restriction and order pages offer the keys of the prices; a change entry opened again starts empty, and
// the change itself goes by the keys, whatever the restrictions say.
TEST_F(FeaturePriceChanges, OfferTheKeysAndChangeByThePricesKeysAlone) {
  auto screen = OpenSales();
  ExpectDialog([](ScreenDriver& dialog) {
    // The label Fiyat Grubu occurs twice, so the last entry can't be told from the fourth by its
    // text.
    const QStringList keys{"Stok Kodu",   "Baş. Tarihi",  "Bitiş Tarihi",
                           "Fiyat Grubu", "Özellik Kodu", "Fiyat Grubu"};
    EXPECT_EQ(dialog.Get<TListBox>("SahaLB1").Items(), keys);
    EXPECT_EQ(dialog.Get<TListBox>("OrderSahaLB").Items(), keys);
    EXPECT_TRUE(dialog.IsVisible("OnayButton1"));
    dialog.Click("KisitTabSheet");
    dialog.Fill({{"SahaLB1", "Stok Kodu"}});
    dialog.Click("IncBtn1");
    DoubleClickItem(dialog.Get<TListBox>("KisitLB"), 0);
    // No price belongs to stock BASKA. If the restriction counted for ChangeBtn1, nothing would
    // change; the black price going to 11 proves that it doesn't.
    dialog.Fill({{"Value1", "BASKA"}});
    dialog.Click("OKBtn1");
    EXPECT_EQ(dialog.Get<TListBox>("KisitLB").count(), 1);

    dialog.Click("ChangeTabSheet");
    dialog.Fill({{"SahaLB2", "Fiyat 1"}});
    dialog.Click("IncBtn2");
    DoubleClickItem(dialog.Get<TListBox>("ChangeLB"), 0);
    // Entered to be thrown away: after CancelBtn2 the entry is opened again and must show neither
    // the source Fiyat 2 nor the 7.
    dialog.Fill({{"AccordingCombo", "Fiyat 2"}, {"ConstValueEdit", "7"}});
    dialog.Click("CancelBtn2");
    DoubleClickItem(dialog.Get<TListBox>("ChangeLB"), 0);
    auto& sources = dialog.Get<TKavComboBox>("AccordingCombo");
    EXPECT_EQ(sources.Items(), QStringList({"Fiyat 1", "Fiyat 2", "Fiyat 3", "Fiyat 4"}));
    EXPECT_EQ(sources.ItemIndex(), -1);
    EXPECT_EQ(dialog.Text("ConstValueEdit"), "");
    dialog.Fill({{"AccordingCombo", "Fiyat 1"}, {"HesapTipiCombo", "Çarpım"}, {"ConstValueEdit", "1.1"}});
    dialog.Click("OKBtn2");

    dialog.Click("fiatTabSheet");
    dialog.Fill({{"ebastar", "01.01.2027"},
                 {"eStokKodu", "AYK-01"},
                 {"eOzKod", "RENK"},
                 {"eOzDegKod", "SIYAH"},
                 {"ybastar", "01.01.2027"},
                 {"yStokKodu", "AYK-01"},
                 {"yOzKod", "RENK"},
                 {"yOzDegKod", "SIYAH"}});
    dialog.Click("ChangeBtn1");
  });
  screen.Click("tbHizliDeg");
  EXPECT_THAT(messages, Showed(100, 501));
  EXPECT_THAT(Rows(),
              ElementsAre("BEYAZ|01.01.2027|8|0", "KIRMIZI|01.01.2027|10|12", "SIYAH|01.01.2027|11|12"));
}

// The approved change goes over the restrictions in their order, record by record.
TEST_F(FeaturePriceChanges, ApproveEachPriceOfTheRestrictions) {
  auto screen = OpenSales();
  ExpectDialog([](ScreenDriver& dialog) {
    dialog.Click("KisitTabSheet");
    dialog.Fill({{"SahaLB1", "Stok Kodu"}});
    dialog.Click("IncBtn1");
    DoubleClickItem(dialog.Get<TListBox>("KisitLB"), 0);
    dialog.Fill({{"Value1", "AYK-01"}});
    dialog.Click("OKBtn1");
    dialog.Click("ChangeTabSheet");
    dialog.Fill({{"SahaLB2", "Fiyat 2"}});
    dialog.Click("IncBtn2");
    DoubleClickItem(dialog.Get<TListBox>("ChangeLB"), 0);
    dialog.Fill({{"AccordingCombo", "Fiyat 1"}, {"HesapTipiCombo", "Tutar"}, {"ConstValueEdit", "1"}});
    dialog.Click("OKBtn2");
    // By value: white, red, which is skipped, and black.
    dialog.Click("TabSheet1");
    // Chosen by index because its label repeats an earlier one. Index 5 sorts by the feature
    // value, which gives BEYAZ, KIRMIZI, SIYAH.
    dialog.Get<TListBox>("OrderSahaLB").SetItemIndex(5);
    dialog.Click("BitBtn1");
    // One handler per record, queued in the order the records will come up. The answer is captured
    // by value, since the loop variable is gone by the time the dialogs open. The change sets
    // Fiyat 2 to Fiyat 1 plus 1: white gets 8 + 1 = 9, red is skipped and keeps 12, and black gets
    // 10 + 1 = 11.
    for (const char* answer : {"tamambtn", "iptalbtn", "tamambtn"})
      ExpectDialog([answer](ScreenDriver& record) { record.Click(answer); });
    dialog.Click("OnayButton1");
  });
  screen.Click("tbHizliDeg");
  EXPECT_THAT(Rows(),
              ElementsAre("BEYAZ|01.01.2027|8|9", "KIRMIZI|01.01.2027|10|12", "SIYAH|01.01.2027|10|11"));
}

}  // namespace

namespace {

using FeaturePricesOfTheDemo = DemoTest;

// The demo's burgundy shirt price, raised by a tenth through every page of the quick change.
TEST_F(FeaturePricesOfTheDemo, ChangeThemQuickly) {
  auto screen = Open(kFeaturePrices);
  screen.Fill({{"AlisSatisRG", 1}});
  // Takes the start date from the stored price, so the test doesn't depend on the date in the demo
  // data. It reads the first row returned, and with no row the text would be empty.
  const QString start = company.Rows("SELECT CONVERT(VARCHAR(10), BASTAR, 104) FROM ESNOZFIY").value(0);
  ExpectDialog([&](ScreenDriver& dialog) {
    dialog.Fill({{"ebastar", start},
                 {"eStokKodu", "TSH-001"},
                 {"eOzKod", "RENK"},
                 {"eOzDegKod", "LCV"},
                 {"ybastar", start},
                 {"yStokKodu", "TSH-001"},
                 {"yOzKod", "RENK"},
                 {"yOzDegKod", "LCV"}});
    dialog.Screenshot("feature_price_quick_change_demo");
    dialog.Click("KisitTabSheet");
    dialog.Fill({{"SahaLB1", "Özellik Kodu"}});
    // This restriction is added without a value, for the picture of the page; the change below
    // goes by the two keys.
    dialog.Click("IncBtn1");
    dialog.Screenshot("feature_price_quick_change_restrictions_demo");
    dialog.Click("TabSheet1");
    dialog.Screenshot("feature_price_quick_change_order_demo");
    dialog.Click("ChangeTabSheet");
    dialog.Fill({{"SahaLB2", "Fiyat 1"}});
    dialog.Click("IncBtn2");
    DoubleClickItem(dialog.Get<TListBox>("ChangeLB"), 0);
    // Ten per cent on top of the price itself: 20 becomes 22. FIYAT2 is no target of the change
    // and stays at 25.
    dialog.Fill({{"AccordingCombo", "Fiyat 1"}, {"HesapTipiCombo", "Yüzde"}, {"ConstValueEdit", "10"}});
    dialog.Click("OKBtn2");
    dialog.Screenshot("feature_price_quick_change_changes_demo");
    dialog.Click("ChangeBtn1");
  });
  screen.Click("tbHizliDeg");
  EXPECT_THAT(company.Rows("SELECT FIYAT1, FIYAT2 FROM ESNOZFIY WHERE OZTRADEGKOD = 'LCV'"),
              ElementsAre("22|25"));
}

}  // namespace
