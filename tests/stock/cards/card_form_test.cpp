/*
 * Drives the stock card screen as a clerk would, by filling fields, pressing keys and clicking,
 * and then compares the database rows, the messages and the focus with what is expected. Rows are
 * set up directly in the company, usually before the screen opens, and typing a code loads that
 * card or starts a new one. Fill and Focus return false when a field refuses to let go. Messages
 * pile up over a test, so a check for a single step is often preceded by Clear. Answers to
 * questions are queued before the action that asks them.
 */
#include "controls/edits/combo_box.h"
#include "controls/edits/custom_edit.h"
#include "controls/grids/grid.h"
#include "controls/grids/string_grid.h"
#include "core/baselib/messages.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "forms/links/link_factory.h"
#include "module/entry_points.h"
#include "platform/base/variant.h"
#include "platform/ui/form.h"
#include "services/workflow/object_process.h"
#include "stock/cards/stock_card.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/mail_server.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Starts with no stock cards. Many tests count or list whole tables without a condition, so a card
// added here would break them.
class StockCardScreen : public CompanyTest {
 protected:
  // On that card, or on a new one with that code.
  ScreenDriver OpenOn(const char* code) {
    auto screen = Open(kStockCardProgram);
    screen.Fill("STOK_KODUDB", code);
    return screen;
  }

  // KOD holds the stock code, which ties the unit to its card; copying and deleting a card rely on
  // that link.
  void AddUnit(const char* code, const char* unit) {
    company.Insert("TBLSTBIRIM", {{"KOD", code}, {"OLCUBIRIMI", unit}, {"PAYDA", 6}});
  }
};

TEST_F(StockCardScreen, ANewCardIsARowOfEachTableWithTheDefaults) {
  auto screen = OpenOn("DROPPED");
  // F6 drops the card that was begun. The query below has no condition, so a leftover row for
  // DROPPED would show up in it.
  screen.Press(Qt::Key_F6);
  // The blanks around the code are not stored, and 99.99 is still accepted as a rate, while 100 is
  // refused in the test of refusals.
  screen.Fill({{"STOK_KODUDB", " A "}, {"STOK_ADI", "Çay"}, {"KDV_ORANI", 99.99}});
  screen.Save();

  EXPECT_THAT(
      company.Rows("SELECT STOK_KODU, STOK_ADI, KDV_ORANI, PAY_1, PAYDA_1, PAY2, PAYDA2, FIAT_BIRIMI, KILIT, "
                   "SIP_POLITIKASI, UPDATE_KODU, ISLETME_KODU, SUBE_KODU, LEN(S_YEDEK3) FROM TBLSTSABIT"),
      ElementsAre("A|Çay|99.99|1|1|1|1|1|H|S|X|1|1|38"));
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, TUR, B_YEDEK1, F_YEDEK1, KAYITYAPANKUL FROM TBLSTSABITEK"),
              ElementsAre("A|D|0|0|ADMIN"));
  // After a new card is stored the screen is emptied and waits for the next code.
  EXPECT_EQ(screen.Focused(), "STOK_KODUDB");
  EXPECT_EQ(screen.Text("STOK_KODUDB"), "");
  EXPECT_THAT(messages, ShowedNothing());
}

TEST_F(StockCardScreen, TabbingPastTheLastFieldSavesAChange) {
  AddStock(company, "A");
  auto screen = OpenOn("a");
  // Typing the code of the open card again, halfway through, must not reload it, or the "Tea"
  // typed before would be lost. ZAMAN_BIRIMI has to come last, since the Tab that saves is pressed
  // from there.
  screen.Fill({{"INGISIM", "Tea"}, {"STOK_KODUDB", "A"}, {"ZAMAN_BIRIMI", "GUN"}});
  screen.Press(Qt::Key_Tab);

  EXPECT_THAT(company.Rows("SELECT INGISIM, DUZELTMEYAPANKUL FROM TBLSTSABITEK"), ElementsAre("Tea|ADMIN"));
}

TEST_F(StockCardScreen, FindsACardByAnyOfItsCodesAndFromTheList) {
  AddStock(company, "A", {{"URETICI_KODU", "U1"}, {"BARKOD3", "869"}});
  AddStock(company, "B");
  auto screen = Open(kStockCardProgram);
  // Without a card the page does not take the focus away from the code.
  screen.Click("fiyatbilgi");
  EXPECT_EQ(screen.Focused(), "STOK_KODUDB");
  EXPECT_TRUE(screen.Focus("stsabit_grid"));
  // Ctrl+End goes to the last row of the list, card B, and Space chooses it.
  screen.Press(Qt::Key_End, Qt::ControlModifier);
  screen.Press(Qt::Key_Space);
  EXPECT_EQ(screen.Text("STOK_ADI"), "Stok B");

  for (const char* typed : {"U1", "869"}) {
    // Going to B first makes sure that A on the screen comes from the typed producer code or
    // barcode and not from the round before.
    screen.Fill({{"STOK_KODUDB", "B"}, {"STOK_KODUDB", typed}});
    EXPECT_EQ(screen.Text("STOK_KODUDB"), "A");
  }
  // The answer is prepared first, because the lookup opens and closes within the click.
  ChooseInLookup("B");
  screen.ClickLookup("STOK_KODUDB");
  EXPECT_EQ(screen.Text("STOK_ADI"), "Stok B");
}

// An empty code keeps the focus and says why, unless the clerk goes to the list.
TEST_F(StockCardScreen, AnEmptyCodeSaysWhyItKeepsTheFocus) {
  auto screen = Open(kStockCardProgram);
  EXPECT_FALSE(screen.Fill("STOK_KODUDB", ""));
  EXPECT_EQ(screen.Focused(), "STOK_KODUDB");
  EXPECT_THAT(messages.Texts(), ElementsAre(GetMessageText(-97361)));
  messages.Clear();
  EXPECT_TRUE(screen.Focus("stsabit_grid"));
  EXPECT_THAT(messages, ShowedNothing());
}

// A save key saves at its first press, also with the focus still in the code of the changed card.
TEST_F(StockCardScreen, TheFirstF5InTheCodeOfAChangedCardSaves) {
  AddStock(company, "A");
  auto screen = OpenOn("A");
  screen.Fill("STOK_ADI", "Çay");
  ASSERT_TRUE(screen.Focus("STOK_KODUDB"));
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT STOK_ADI FROM TBLSTSABIT"), ElementsAre("Çay"));
  EXPECT_THAT(messages, ShowedNothing());
}

// Another code asks before it throws away what was typed into a stored card; kept, the code goes back.
TEST_F(StockCardScreen, AnotherCodeAsksBeforeTheChangesTypedIntoACardAreThrownAway) {
  AddStock(company, "A");
  AddStock(company, "B");
  auto screen = OpenOn("A");
  screen.Fill("STOK_ADI", "Çay");
  // No means that the changes are kept. The save afterwards shows that they are still pending on A
  // and that B was not touched.
  messages.No();
  screen.Fill("STOK_KODUDB", "B");
  EXPECT_THAT(messages, Showed(kCommon, 97383));
  EXPECT_EQ(screen.Text("STOK_KODUDB"), "A");
  EXPECT_EQ(screen.Text("STOK_ADI"), "Çay");
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, STOK_ADI FROM TBLSTSABIT ORDER BY 1"),
              ElementsAre("A|Çay", "B|Stok B"));
}

TEST_F(StockCardScreen, OpensFromOutsideOnACode) {
  AddStock(company, "A");
  // One screen has already been opened and closed, so the entry point has to work after an earlier
  // form is gone.
  Open(kStockCardProgram).Close();

  ASSERT_TRUE(SabitKartAc("A", nullptr));

  EXPECT_EQ(ScreenDriver(*ActiveForm()).Text("STOK_ADI"), "Stok A");
}

// Each refusal says why, in the user's language.
TEST_F(StockCardScreen, ARefusedSaveGoesToTheFieldAndSaysWhy) {
  struct Case {
    ScreenDriver::Entry entry;
    const char* focused;
    const char* says;
  };
  AddStock(company, "B", {{"BARKOD2", "111"}});
  company.Set("TBLSTOKPARAM", {{"KODTANIMI_ZORUNLU", "E"}});
  company.SetLanguage(Language::kEnglish);
  auto screen = Open(kStockCardProgram);

  // Each round starts a new card A with one wrong entry. The barcode 111 is refused although B
  // holds it in another barcode column, and "A" because it is the code of the card itself. A wrong
  // TUR is the one case where the focus goes to a different field, MGRUP.
  for (const Case& wrong : {
           Case{{"ALIS_KDV_KODU", 100}, "ALIS_KDV_KODU", "must be below 100."},
           Case{{"KDV_ORANI", -5}, "KDV_ORANI", "cannot be below zero"},
           Case{{"TUR", "M"}, "MGRUP", "cost group"},
           Case{{"BARKOD1", "111"}, "BARKOD1", "already a barcode"},
           Case{{"BARKOD3", "A"}, "BARKOD3", "already a barcode"},
           Case{{"PAYDA_2", 0}, "PAYDA_2", "Neither side of a unit's ratio can be zero."},
           Case{{"KOD_4", "YOK"}, "KOD_4", "The code YOK was not found"},
           Case{{"MUH_DETAYKODU", 7}, "MUH_DETAYKODU", "The code 7 was not found"},
           Case{{"SAT_DOV_TIP", 77}, "SAT_DOV_TIP", "The code 77 was not found"},
       }) {
    messages.Clear();
    screen.Fill({{"STOK_KODUDB", "A"}, wrong.entry});
    screen.Save();
    EXPECT_EQ(screen.Focused(), wrong.focused);
    EXPECT_THAT(messages.Texts().join(" ").toStdString(), HasSubstr(wrong.says)) << wrong.focused;
    // The one row is B, so none of the refused cards was stored, not even in part.
    EXPECT_EQ(company.Count("TBLSTSABIT"), 1) << wrong.focused;
    screen.Press(Qt::Key_F6);
    EXPECT_EQ(screen.Focused(), "STOK_KODUDB") << wrong.focused;
  }
}

// A field that keeps the focus says why.
TEST_F(StockCardScreen, AFieldThatKeepsTheFocusSaysWhy) {
  struct Case {
    ScreenDriver::Entry entry;
    int message;
  };
  AddStock(company, "A", {{"DEPO_KODU", 98}});
  auto screen = OpenOn("A");
  ASSERT_TRUE(screen.Focus("DEPO_KODU"));
  // 98 was stored with the card and may stay, whereas 99 is refused below because it is newly
  // typed.
  EXPECT_TRUE(screen.Focus("RISK_SURESI")) << "the warehouse that the card has, of another branch";
  for (const Case& wrong : {Case{{"neMensei", "XX"}, -98943}, Case{{"neRMG", "XX"}, -98943},
                            Case{{"PAYDA_1", 0}, -97428}, Case{{"ALIS_DOV_TIP", 77}, -98943}}) {
    messages.Clear();
    EXPECT_FALSE(screen.Fill(wrong.entry.name, wrong.entry.input)) << wrong.entry.name;
    EXPECT_THAT(messages, Showed(kCommon, wrong.message)) << wrong.entry.name;
    // F6 gives up the refused entry; until then the field holds the focus and the next case could
    // not leave it.
    screen.Press(Qt::Key_F6);
  }
  EXPECT_FALSE(screen.Fill("DEPO_KODU", 99));
  EXPECT_THAT(messages, Showed(kStock, 3354));
  screen.Press(Qt::Key_F6);
  screen.Fill({{"BirimPuan", 5}, {"ToplamPuan", 2}});
  EXPECT_THAT(messages, Showed(kCommon, 97430));
  messages.Clear();

  screen.Press(Qt::Key_F6);
  screen.Fill("STOK_KODUDB", "N");
  screen.Click("StokKartKopyalama1");
  EXPECT_FALSE(screen.Fill("Kopyakod", "YOK"));
  EXPECT_THAT(messages, Showed(kCommon, 95401));
}

TEST_F(StockCardScreen, CompletesABarcodeAndRefusesItToASecondCard) {
  company.Set("TBLSTOKPARAM", {{"CHECK_DIGIT", "E"}});
  auto screen = OpenOn("A");
  screen.Fill({{"BARKOD1", "869000000001"}, {"CDigit_Bar1", true}});
  screen.Save();
  // The thirteenth digit follows the EAN-13 rule: the digits in odd places add up to 17 and those
  // in even places to 7, so 17 + 3 * 7 = 38, and 2 is missing to the next ten.
  EXPECT_EQ(company.Text("SELECT BARKOD1 FROM TBLSTSABIT"), "8690000000012");
  // Completed again on its own card, the barcode is no other card's.
  screen.Fill(
      {{"STOK_KODUDB", "A"}, {"CDigit_Bar1", false}, {"BARKOD1", "869000000001"}, {"CDigit_Bar1", true}});
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join('\n').toStdString();
  EXPECT_EQ(screen.Text("BARKOD1"), "8690000000012");

  screen.Fill({{"STOK_KODUDB", "B"}, {"BARKOD1", "869000000001"}, {"CDigit_Bar1", true}});
  // A duplicate is caught on two paths. Ticking the box completes the number, finds it on A and
  // unticks the box again; typing all thirteen digits gets past that step and is refused at the
  // save.
  EXPECT_THAT(messages, Showed(kStock, 1185));
  EXPECT_FALSE(screen.Checked("CDigit_Bar1"));
  screen.Fill("BARKOD1", "8690000000012");
  screen.Save();
  EXPECT_THAT(messages, Showed(kStock, 1354));
  EXPECT_EQ(company.Count("TBLSTSABIT"), 1);

  screen.Fill("STOK_KODUDB", "8690000000012");
  EXPECT_EQ(screen.Text("STOK_KODUDB"), "A");
}

TEST_F(StockCardScreen, AGeneratedBarcodeIsTheNextFreeOne) {
  AddStock(company, "X", {{"BARKOD1", "A_041"}, {"BARKOD2", "A_042"}});
  AddStock(company, "Y", {{"BARKOD1", "AB900"}});
  // The parameter gives the prefix "A_" and three digits. The highest number in use, 042, is in
  // BARKOD2, so both columns have to be searched. AB900 guards the underscore: taken as a LIKE
  // wildcard, it would match that barcode too and make the next number 901.
  company.ProgramParameter("STOK", "AUTOBARKOD", "A_=3");
  OpenOn("A").Save();

  EXPECT_EQ(company.Text("SELECT BARKOD1 FROM TBLSTSABIT WHERE STOK_KODU = 'A'"), "A_043");
}

TEST_F(StockCardScreen, ItsOwnProducerCodeIsNoDuplicate) {
  AddStock(company, "A", {{"URETICI_KODU", "U1"}});
  AddStock(company, "B", {{"BARKOD1", "U2"}});
  company.Set("TBLSTOKPARAM", {{"URETICI_K", "E"}});
  auto screen = OpenOn("A");

  EXPECT_TRUE(screen.Fill("URETICI_KODU", "U1"));
  // A producer code also collides with another card's barcode, here the BARKOD1 of B.
  EXPECT_FALSE(screen.Fill("URETICI_KODU", "U2"));
  // Changed and then typed back, it is still the card's own.
  EXPECT_TRUE(screen.Fill("URETICI_KODU", "Q9"));
  EXPECT_TRUE(screen.Fill("URETICI_KODU", "U1"));
}

TEST_F(StockCardScreen, AddsAMissingCodeOnlyWithTheRight) {
  // Besides the card itself the user is granted 22, with which the new group code can be added.
  // Nothing granted covers KOD_1, so that code is not written and the field is emptied.
  company.User("AYSE", 2).Grant(2, kStockCardProgram).Grant(2, 22).SignIn("AYSE");
  auto screen = OpenOn("A");
  screen.Fill({{"GRUP_KODU", "YENI"}, {"KOD_1", "YASAK"}});

  EXPECT_EQ(company.Count("TBLSTGRUP"), 1);
  EXPECT_EQ(company.Count("TBLSTOKKOD1"), 0);
  EXPECT_EQ(screen.Text("KOD_1"), "");
}

// "Cari Bilgisi Aransın?": only then is the supplier looked up as an account and named.
TEST_F(StockCardScreen, LooksTheSupplierUpOnlyWhenTheParametersSaySo) {
  struct Case {
    const char* lookup;
    const char* supplier;
    bool accepted;
    const char* name;
  };
  company.Account("C1", {{"CARI_ISIM", "Deniz Market"}});
  AddStock(company, "A");
  auto screen = OpenOn("A");
  screen.Click("StokMas2TabSheet");
  for (const Case& one : {Case{"E", "C1", true, "Deniz Market"}, Case{"E", "C9", false, ""},
                          Case{"H", "C1", true, ""}, Case{"H", "C9", true, ""}}) {
    SCOPED_TRACE(std::string(one.lookup) + " " + one.supplier);
    company.Set("TBLSTOKPARAM", {{"SATICI", one.lookup}});
    // The parameters are read through a cache, so a changed row has no effect until the cached
    // query is refreshed.
    RefreshCachedQuery(PRM_STOK);
    // A leftover name is planted in the edit. An empty name afterwards then shows that the screen
    // cleared it, not that it was empty all along.
    screen.Get<TCustomEdit>("SATICI_ISIM").SetText("eski");
    EXPECT_EQ(screen.Fill("SATICI_KODU", one.supplier), one.accepted);
    // A refused supplier keeps the focus; emptying the field frees it for the next case.
    if (!one.accepted) screen.Fill("SATICI_KODU", "");
    EXPECT_EQ(screen.Text("SATICI_ISIM"), one.name);
  }
}

TEST_F(StockCardScreen, AReaderWritesNeitherUnitsNorVolumeCodes) {
  AddStock(company, "A");
  company.User("AYSE", 2)
      .Grant(2, kStockCardProgram, kAllRights & ~kRightInsert & ~kRightUpdate)
      .SignIn("AYSE");
  auto screen = OpenOn("A");
  screen.Click("btnOlcuGuncelle");
  screen.Fill("dbHacimKodu", "H1");

  // One message for the units and one for the volume code. Counts can't be negative, so a sum of
  // zero means that both tables are empty.
  EXPECT_EQ(messages.Texts().size(), 2);
  EXPECT_EQ(company.Count("TBLSTBIRIM") + company.Count("TBLSTHACIM"), 0);
}

// One who may change the card but not add cards adds a volume code that is not there yet.
TEST_F(StockCardScreen, OneWhoMayChangeTheCardAddsItsNewVolumeCode) {
  AddStock(company, "A");
  company.User("AYSE", 2).Grant(2, kStockCardProgram, kAllRights & ~kRightInsert).SignIn("AYSE");
  auto screen = OpenOn("A");
  screen.Fill("dbHacimKodu", "H1");
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join('\n').toStdString();
  EXPECT_EQ(company.Count("TBLSTHACIM"), 1);
}

TEST_F(StockCardScreen, KeepsUnitsAndChoosesOneForThePrices) {
  AddStock(company, "A", {{"OLCU_BR2", "KOLI"}, {"PAYDA_1", 12}});
  auto screen = OpenOn("A");
  screen.Click("btnOlcuGuncelle");
  // The second click must not add the card's units again: below, AD and KOLI are listed once each.
  screen.Click("btnOlcuGuncelle");
  screen.Fill({{"OlcuBirimi", "PAKET"}, {"OlcAciklama", "ALTILI"}, {"Pay", 1}});
  screen.Save();
  // A unit without its Payda is not saved; the focus goes to the missing half of the ratio, and
  // the same save succeeds once it is filled.
  EXPECT_EQ(screen.Focused(), "Payda");
  screen.Fill("Payda", 6);
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT OLCUBIRIMI, PAY, PAYDA FROM TBLSTBIRIM ORDER BY 1"),
              ElementsAre("AD|1|1", "KOLI|1|12", "PAKET|1|6"));
  EXPECT_EQ(company.Int("SELECT LEN(S_YEDEK3) FROM TBLSTSABIT"), 38);

  EXPECT_FALSE(screen.Fill("neOlcuBr1", "YOK"));
  // The first three price units are the card's fixed ones, so the first selectable unit is offered
  // as number 4. The card stores that number together with the key of the unit's row, which the
  // join below follows.
  screen.Fill({{"neOlcuBr1", "PAKET"}, {"FIAT_BIRIMI", "4-PAKET"}});
  screen.Save();
  EXPECT_THAT(
      company.Rows(
          "SELECT FIAT_BIRIMI, OLCUBIRIMI FROM STSABIT, STSABITEK, STBIRIM WHERE I_YEDEK1 = INCKEYNO"),
      ElementsAre("4|PAKET"));
  EXPECT_EQ(screen.Text("neOlcuBrAcik1"), "ALTILI");

  // Emptied, a selectable unit stays on the card and comes back once the card is read again.
  screen.Fill("neOlcuBr2", "KOLI");
  screen.Save();
  const char* chosen =
      "SELECT A.OLCUBIRIMI, B.OLCUBIRIMI FROM TBLSTSABITEK E "
      "INNER JOIN TBLSTBIRIM A ON A.INCKEYNO = E.I_YEDEK1 "
      "INNER JOIN TBLSTBIRIM B ON B.INCKEYNO = E.L_YEDEK1";
  ASSERT_THAT(company.Rows(chosen), ElementsAre("PAKET|KOLI"));
  ASSERT_TRUE(screen.Fill({{"FIAT_BIRIMI", "1-AD"}, {"neOlcuBr1", ""}, {"neOlcuBr2", ""}}));
  EXPECT_EQ(screen.Text("neOlcuBr1") + screen.Text("neOlcuBrAcik1") + screen.Text("neOlcuBr2"), "");
  // The emptied units are still in the list as 4 and 5, and the third fixed unit, which has no
  // name, keeps its place as "3-".
  EXPECT_THAT(screen.Get<TKavComboBox>("FIAT_BIRIMI").Items(),
              ElementsAre("1-AD", "2-KOLI", "3-", "4-PAKET", "5-KOLI"));
  screen.Save();
  EXPECT_THAT(company.Rows(chosen), ElementsAre("PAKET|KOLI"));
  EXPECT_EQ(screen.Text("neOlcuBr1") + " " + screen.Text("neOlcuBr2"), "PAKET KOLI");
}

TEST_F(StockCardScreen, StoresAnExciseRateScaledAndShowsItAgain) {
  auto screen = OpenOn("A");
  // The same edit takes a code or a number, depending on the kind chosen. "YOK" is refused as a
  // code, and the edit is emptied before the kind changes so that the refused text does not hold
  // the focus.
  screen.Fill({{"Otv", "1"}, {"rgOtvOranTutar", "ÖTV Kodu"}});
  EXPECT_FALSE(screen.Fill("OtvTut", "YOK"));
  screen.Fill({{"OtvTut", ""}, {"rgOtvOranTutar", "Oran"}, {"OtvTut", 18}});
  screen.Save();
  // A rate is stored divided by 100000: 18 becomes 0.00018. Read again, the card shows 18 and also
  // the kind "Oran", which was not typed a second time.
  EXPECT_DOUBLE_EQ(company.Number("SELECT F_YEDEK1 FROM TBLSTSABITEK"), 0.00018);

  screen.Fill("STOK_KODUDB", "A");
  EXPECT_EQ(screen.Number("OtvTut"), 18);
  EXPECT_EQ(screen.Value("rgOtvOranTutar"), "Oran");
}

// Left at no excise, the kind drops the number that the card still held.
TEST_F(StockCardScreen, NoExciseDropsTheStoredNumberWhenItsKindIsLeft) {
  AddStock(company, "A", {}, {{"B_YEDEK1", 1}, {"F_YEDEK1", 5}});
  auto screen = OpenOn("A");
  ASSERT_EQ(screen.Number("OtvTut"), 5);
  ASSERT_TRUE(screen.Fill("Otv", 0));
  // The number is dropped when the kind loses the focus, so the step to another field is part of
  // the test.
  ASSERT_TRUE(screen.Focus("STOK_ADI"));
  EXPECT_EQ(screen.Number("OtvTut"), 0);
}

// The edit shows a stored amount rounded; passing through it keeps the stored figure.
TEST_F(StockCardScreen, PassingThroughTheExciseValueKeepsItsFigure) {
  AddStock(company, "A", {}, {{"B_YEDEK1", 1}, {"F_YEDEK1", 12.345}});
  auto screen = OpenOn("A");
  ASSERT_TRUE(screen.Focus("OtvTut"));
  ASSERT_TRUE(screen.Focus("STOK_ADI"));
  // The changed name makes the save write the card. Had passing through the edit taken over its
  // rounded text, 12.345 would not come back.
  screen.Fill("STOK_ADI", "Yeni ad");
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT STOK_ADI, F_YEDEK1 FROM TBLSTSABIT S INNER JOIN TBLSTSABITEK E "
                           "ON E.STOK_KODU = S.STOK_KODU"),
              ElementsAre("Yeni ad|12.345"));
}

// A configurable card has no super recipe and a plain one no link to a configurable stock, as saving keeps
// them: each box takes only what may be saved.
TEST_F(StockCardScreen, AConfigurableCardTakesALinkAndAPlainOneASuperRecipe) {
  TurnOnVariants(company);
  auto screen = OpenOn("A");
  // The second round sets the box back, which shows that the three controls follow it in both
  // directions.
  for (const bool configurable : {true, false}) {
    ASSERT_TRUE(screen.Fill("cbYapilandir", configurable));
    EXPECT_EQ(screen.IsEnabled("cbSBOMVarMi"), !configurable);
    EXPECT_EQ(screen.IsEnabled("dbBagliStokKod"), configurable);
    EXPECT_EQ(screen.IsEnabled("dbYapKod"), configurable);
  }
}

// The excise kind's menu offers a configurable card's product profile.
TEST_F(StockCardScreen, TheExciseKindsMenuOffersAConfigurableCardsProfile) {
  TurnOnVariants(company);
  auto screen = OpenOn("A");
  // Looks the action up afresh at each call and gives null when the menu has no such item.
  const auto profile_item = [&]() -> QAction* {
    for (QAction* action : screen.Get<QWidget>("Otv").actions())
      if (action->objectName() == u"mnUrunProf") return action;
    return nullptr;
  };
  ASSERT_NE(profile_item(), nullptr);
  // With this policy Qt does not show a menu by itself but emits a signal, on which the widget's
  // owner opens one.
  EXPECT_EQ(screen.Get<QWidget>("Otv").contextMenuPolicy(), Qt::CustomContextMenu);
  for (const bool configurable : {true, false}) {
    ASSERT_TRUE(screen.Fill("cbYapilandir", configurable));
    EXPECT_EQ(profile_item()->isVisible(), configurable);
  }
}

// A country without a customs code is no origin to choose.
TEST_F(StockCardScreen, OffersOnlyCountriesWithACustomsCodeAsOrigin) {
  company.Execute(
      "INSERT INTO ULKESABIT (ULKEKODU, ULKEADI, BEYANULKEKODU) VALUES ('QQ', 'Boş Kodlu', ''), ('QN', "
      "'Kodsuz', NULL)");
  auto screen = OpenOn("A");
  // Starts at -1, so a dialog without a grid fails the comparison and can't pass as an empty list.
  int offered = -1;
  ExpectDialog([&](ScreenDriver& lookup) {
    for (QWidget* child : lookup.Form<QWidget>().findChildren<QWidget*>())
      if (const auto* grid = dynamic_cast<TGrid*>(child)) offered = grid->RecordCount();
    lookup.Press(Qt::Key_Escape);
  });
  screen.Click("rhbMensei");
  // One condition leaves out both inserted countries: 'QQ' has an empty code, and in SQL a
  // comparison with the NULL of 'QN' is not true either.
  EXPECT_EQ(offered, company.Int("SELECT COUNT(*) FROM ULKESABIT WHERE BEYANULKEKODU <> ''"));
}

TEST_F(StockCardScreen, ACardAndItsNoteAreSavedTogetherOrNotAtAll) {
  messages.AllowErrors();
  auto screen = OpenOn("A");
  screen.Fill("Bilgi_Memo", "Serin yerde");
  // The failure hits the statement that stores the note. No card may remain after it, so both
  // writes have to be in one transaction. It strikes once: the next save goes through with what is
  // still on the screen.
  company.FailSql("INTO STOKBIL");
  screen.Save();
  EXPECT_EQ(company.Count("TBLSTSABIT"), 0);

  screen.Save();
  screen.Fill("STOK_KODUDB", "A");
  screen.Click("StokBilgiTabSheet");
  EXPECT_EQ(screen.Text("Bilgi_Memo"), "Serin yerde");
  screen.Fill("Bilgi_Memo", "Kuru yerde");
  screen.Save();
  EXPECT_THAT(company.Rows("SELECT * FROM STOKBIL"), ElementsAre("A|Kuru yerde"));
}

TEST_F(StockCardScreen, ACopyWritesNothingUntilItIsSaved) {
  // The unit has to exist before the card, whose I_YEDEK1 takes the key of that row.
  AddUnit("A", "PAKET");
  AddStock(company, "A", {{"SATIS_FIAT1", 5}, {"BARKOD1", "1"}, {"MAMULMU", "E"}, {"ONAYNUM", 9}},
           {{"INGISIM", "Tea"}, {"I_YEDEK1", company.Int("SELECT INCKEYNO FROM STBIRIM")}});
  company.Insert("TBLCARISTOK", {{"STOK_KODU", "A"}, {"CARI_KOD", "C"}, {"LOT_SIZE", 4}});
  company.Insert("TBLEVRAK", {{"TABLOTIPI", 1}, {"KOD", "A"}});
  auto screen = Open(kStockCardProgram);
  const auto copy = [&] {
    screen.Fill("STOK_KODUDB", "N");
    screen.Click("StokKartKopyalama1");
    EXPECT_FALSE(screen.Fill("Kopyakod", "YOK"));
    screen.Fill("Kopyakod", "A");
  };

  copy();
  screen.Press(Qt::Key_F6);
  // Still the one unit of A: a copy that is given up with F6 has not written the units of N in
  // advance.
  EXPECT_EQ(company.Count("STBIRIM"), 1);
  copy();
  screen.Save();

  // The names and the price come along, but the barcode, MAMULMU and ONAYNUM start afresh. The
  // U.KOD of N shows that the unit was copied as well and that the new card points to its own
  // copy, not to the unit of A.
  EXPECT_THAT(
      company.Rows("SELECT STOK_ADI, INGISIM, SATIS_FIAT1, BARKOD1, MAMULMU, ONAYNUM, U.KOD FROM STSABIT S "
                   "JOIN STSABITEK E ON E.STOK_KODU = S.STOK_KODU JOIN STBIRIM U ON U.INCKEYNO = I_YEDEK1 "
                   "WHERE S.STOK_KODU = 'N'"),
      ElementsAre("Stok A|Tea|5|NULL|H|0|N"));
  EXPECT_THAT(company.Rows("SELECT CARISTOK_KODU, LOT_SIZE FROM CARISTOK WHERE STOK_KODU = 'N'"),
              ElementsAre("N|4"));
  EXPECT_EQ(company.Count("EVRAK", "KOD = 'N'"), 1);

  // A card is no source of its own copy.
  screen.Fill("STOK_KODUDB", "N");
  screen.Click("StokKartKopyalama1");
  EXPECT_FALSE(screen.Fill("Kopyakod", "N"));
  EXPECT_THAT(messages, Showed(kCommon, -97429));
}

TEST_F(StockCardScreen, DeletesACardWithItsRowsOrNothing) {
  messages.AllowErrors();
  AddStock(company, "A")
      .Insert("STOKBIL", {{"STOK_KODU", "A"}})
      .Insert("TBLSTSABITSAHATABLOESLEME", {{"STOK_KODU", "A"}});
  AddUnit("A", "PAKET");
  // Each of the five tables holds one row for the card, so 5 means that nothing was deleted and 0
  // that everything was.
  const auto rows = [&] {
    int count = 0;
    for (const char* table :
         {"TBLSTSABIT", "TBLSTSABITEK", "STOKBIL", "STBIRIM", "TBLSTSABITSAHATABLOESLEME"})
      count += company.Count(table);
    return count;
  };
  auto screen = OpenOn("A");

  company.FailSql("DELETE FROM STSABIT");
  // Two answers, one for each attempt. The first attempt fails in the middle and has to give back
  // whatever it had already deleted.
  messages.Yes().Yes();
  screen.Delete();
  EXPECT_EQ(rows(), 5);
  screen.Delete();
  EXPECT_EQ(rows(), 0);
}

TEST_F(StockCardScreen, KeepsACardThatHasMovedOrIsInARecipe) {
  for (const char* code : {"MOVED", "PART", "SPARE"}) AddStock(company, code);
  AddReceipt(company, "MOVED", 0, 1);
  // One row protects two cards: PART as the component and SPARE as its ALTKODU.
  company.Insert("STOKURMALT", {{"BILESENKODU", "PART"}, {"ALTKODU", "SPARE"}});
  auto screen = Open(kStockCardProgram);

  for (const char* code : {"MOVED", "PART", "SPARE"}) {
    screen.Fill("STOK_KODUDB", code);
    messages.Yes();
    screen.Delete();
  }

  EXPECT_EQ(company.Count("TBLSTSABIT"), 3);
  EXPECT_THAT(messages, testing::AllOf(Showed(kStock, 16001), Showed(kCommon, 4974), Showed(kCommon, 101)));
}

TEST_F(StockCardScreen, ShowsWhatHasMovedIsOrderedAndIsPriced) {
  company.Branch(2).Set("TBLSFATUPRM", {{"DAT_TESAYRI", "E"}});
  AddStock(company, "A");
  AddWarehouse(company, 1);
  AddReceipt(company, "A", 1, 10, {{"STHAR_NF", 3}, {"STHAR_DOVTIP", 1}, {"STHAR_DOVFIAT", 150}});
  AddReceipt(company, "A", 0, 5, {{"SUBE_KODU", 2}});
  AddIssue(company, "A", 1, 3, {{"STHAR_SIPNUM", "S1"}});
  company.Insert(
      "SIPATRA",
      {{"SUBE_KODU", 1}, {"STOK_KODU", "A"}, {"FISNO", "S1"}, {"STHAR_GCKOD", "C"}, {"STHAR_GCMIK", 8}});
  for (const int days : {-30, -1, 1})
    company.Insert("STOKFIAT",
                   {{"STOKKODU", "A"}, {"BASTAR", VarFromDateTime(Today() + days)}, {"FIYAT1", 100 + days}});
  auto screen = OpenOn("A");

  screen.Click("StokTutMikTabSheet");
  // Branch 1 received 10 and issued 3. The issue belongs to order S1, of which 8 - 3 = 5 are still
  // open. With the other branches included, the 5 received in branch 2 make 12.
  EXPECT_EQ(screen.Number("TOPBAK"), 7);
  EXPECT_EQ(screen.Number("MUSBAK"), 5);
  screen.Fill("chbSubelerDahilEdilsin", true);
  EXPECT_EQ(screen.Number("TOPBAK"), 12);

  screen.Click("DepoSheet");
  EXPECT_EQ(screen.Get<TGrid>("Depo_Grid").Value(1, "BAKIYE").toDouble(), 7);
  screen.Click("fiatsheet");
  // The three prices start 30 days ago, yesterday and tomorrow, at 70, 99 and 101. The one in
  // force today is the latest that has already started, 99.
  EXPECT_EQ(screen.Get<TGrid>("fiatGrid").RecordCount(), 1);
  EXPECT_EQ(screen.Get<TGrid>("fiatGrid").Value(0, "FIYAT1").toDouble(), 99);
  screen.Click("DovizBilgileri");
  // 10 pieces at 150 in foreign currency, written the Turkish way with a point for thousands and a
  // comma for decimals.
  EXPECT_EQ(screen.Get<TStrGrid>("DovBil_Grd").GetKavCells(3, 2), "1.500,00");
}

TEST_F(StockCardScreen, OpensEveryPageWithEveryOptionOn) {
  company.Set("TBLPARAM", {{"YEDEK12", "E"}, {"FIAT_SISTEMI", "E"}, {"DETAYLI_FIAT_LISTESI", "E"}});
  company.Set("TBLSTOKPARAM",
              {{"C_YEDEK5", "E"}, {"C_YEDEK8", "K"}, {"BASLIK9", "Raf"}, {"CHECK_DIGIT", "E"}});
  AddStock(company, "A", {{"YAPILANDIR", "E"}});
  company.Insert("ESNYAPMAS", {{"YAPKOD", "V1"}}).Insert("ESNSTMAS", {{"STOKKODU", "A"}, {"YAPKOD", "V1"}});
  company.Insert("ESNYAPTRA", {{"YAPKOD", "V1"}, {"OZKOD", "RENK"}, {"DEGERKOD", "MAVI"}});
  company.Insert("STOKFIAT", {{"STOKKODU", "A"}, {"YAPKOD", "V1"}, {"BASTAR", "2020-01-01"}});
  AddReceipt(company, "A", 0, 1, {{"YAPKOD", "V1"}});
  auto screen = OpenOn("A");

  // The pages are opened one after the other on the same card; the check for messages at the end
  // covers this whole walk, so a complaint from any page fails the test.
  for (const char* page : {"tsOlcuBirim", "StokMas2TabSheet", "fiyatbilgi", "StokEkTabSheet", "UserDefFields",
                           "StokEczaTabSheet", "DepoSheet", "SeriSheet", "EsnekTab", "fiatsheet"})
    screen.Click(page);
  screen.Fill("cbYapFiatGoster", true);

  EXPECT_EQ(screen.Get<TGrid>("fiatGrid").Value(0, "CLC_OLCUBR").toString(), "AD");
  // The description is put together from the variant's property and value, RENK and MAVI.
  EXPECT_EQ(screen.Get<TGrid>("YapKodGrid").Value(0, "YAPACIK").toString(), "RENK: MAVI");
  EXPECT_TRUE(screen.IsEnabled("kull5n"));
  EXPECT_FALSE(screen.IsEnabled("kull5s"));
  screen.Fill("Seri_Bak", true);
  EXPECT_FALSE(screen.IsEnabled("Seri_Cik_Ot"));
  EXPECT_THAT(messages, ShowedNothing());
}

TEST_F(StockCardScreen, ASavedCardWaitsUntilItsPathHasApprovedIt) {
  company.User("AYSE", 2).User("ALI", 3).Insert("TBLWORKPATH", {{"SUBE_KODU", 1}, {"PATHKODU", "P"}});
  company.Insert("TBLWORKPATHPROGRAM",
                 {{"SUBE_KODU", 1}, {"PATHKODU", "P"}, {"MODULNO", 4}, {"PROGRAMNO", 16}});
  // The user number is also the place in the path, so the card goes from 1 to 2 to 3.
  for (const int user : {1, 2, 3})
    company.Insert("TBLWORKPATHTRA",
                   {{"SUBE_KODU", 1}, {"PATHKODU", "P"}, {"KULLANICINO", user}, {"SIRA", user}});
  company.Set("TBLPARAM", {{"WORKPLACEVARMI", "E"}});
  OpenOn("A").Save();

  // The rejection by user 3 sends the card back one step, to user 2, and not to the start. Both
  // then have to approve again before the path is finished.
  for (const auto& [user, decision] : {std::pair{1, wfDOnaylanmis},
                                       {2, wfDOnaylanmis},
                                       {3, wfDRed},
                                       {2, wfDOnaylanmis},
                                       {3, wfDOnaylanmis}}) {
    EXPECT_EQ(company.Text("SELECT ONAYTIPI FROM TBLSTSABIT"), "I");
    // Users 2 and 3 each get a second task after the rejection, so the newest one has to come
    // first.
    TXQuery task("SELECT * FROM WORKFLOWTRA WHERE KULLANICINO = #0 ORDER BY INCKEYNO DESC", user);
    WFObjProcess::ObjProcess(decision, task);
  }

  // Five rows for five decisions: the second round adds tasks and leaves the earlier decisions as
  // they were.
  EXPECT_THAT(company.Rows("SELECT KULLANICINO, DURUMU FROM TBLWORKFLOWTRA ORDER BY INCKEYNO"),
              ElementsAre("1|O", "2|O", "3|R", "2|O", "3|O"));
  EXPECT_EQ(company.Text("SELECT ONAYTIPI FROM TBLSTSABIT"), "A");
}

TEST_F(StockCardScreen, MailsItsSubscribersAndIsSavedEvenWhenThatFails) {
  MailServer server(company);
  company.Insert("TBLKULEMAIL", {{"SUBE_KODU", 1}, {"ISLEMTIPI", "W"}, {"EMAILKULID", "1"}});
  auto screen = OpenOn("A");
  screen.Fill("STOK_ADI", "<Çay & Kahve>");
  screen.Save();

  const std::vector<ReceivedMail> mails = server.Take();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0].subject, "Stok Kartı Eklendi");
  // The name goes into an HTML body, so its special characters have to arrive escaped.
  EXPECT_THAT(mails[0].body.toStdString(), HasSubstr("&lt;Çay &amp; Kahve&gt;"));

  // With the server gone the mail can't be sent. The second card is stored all the same, and the
  // clerk is told.
  server.Stop();
  screen.Fill("STOK_KODUDB", "B");
  screen.Save();
  EXPECT_EQ(company.Count("TBLSTSABIT"), 2);
  EXPECT_FALSE(messages.Empty());
}

TEST_F(StockCardScreen, ALinkFillsANewCard) {
  // The values are matched by position, so their order matters. "12,5" has a decimal comma and is
  // stored as 12.5.
  TKavFormlinkFactory::GetKavLink(ActEfaturaStok, {"A", "Çay", "KG", "12,5", "10", "", "1", "2"})
      .LinkExecute();
  ScreenDriver(*ActiveForm()).Save();

  EXPECT_THAT(
      company.Rows("SELECT STOK_KODU, STOK_ADI, OLCU_BR1, ALIS_FIAT1, ALIS_KDV_KODU, ALIS_DOV_TIP, DEPO_KODU "
                   "FROM TBLSTSABIT"),
      ElementsAre("A|Çay|KG|12.5|10|1|2"));
}

using StockCardInTheDemo = DemoTest;

TEST_F(StockCardInTheDemo, TheCompanysOwnFieldsAreSavedAndCopiedWithTheCard) {
  auto screen = Open(kStockCardProgram);
  screen.Fill({{"STOK_KODUDB", "BAK-001"}, {"RAF_OMRU_TBLSTSABITSAHATABLOESLEME", 365}});
  screen.Save();
  screen.Fill("STOK_KODUDB", "N1");
  screen.Click("StokKartKopyalama1");
  screen.Fill("Kopyakod", "BAK-001");
  screen.Save();
  // A new card straight after the copy takes the defaults, which shows that the copied values do
  // not linger in the panel. N1 has 365 because BAK-001 was saved before it was copied.
  screen.Fill("STOK_KODUDB", "N2");
  screen.Save();

  EXPECT_THAT(company.Rows("SELECT STOK_KODU, SAKLAMA, RAF_OMRU FROM TBLSTSABITSAHATABLOESLEME "
                           "WHERE STOK_KODU IN ('BAK-001', 'N1', 'N2') ORDER BY 1"),
              ElementsAre("BAK-001|Serin ve kuru|365", "N1|Serin ve kuru|365", "N2|Oda sıcaklığı|NULL"));
  EXPECT_THAT(messages, ShowedNothing());
}

}  // namespace

namespace {

// A price too large for its column names the field as the clerk sees it, in the clerk's language.
TEST_F(StockCardScreen, APriceTooLargeForItsColumnNamesTheField) {
  AddStock(company, "A");
  messages.AllowErrors();
  for (const auto& [language, words] :
       {std::pair{Language::kTurkish, "Girilen sayı Satış Fiyatı 1 alanının tutabileceğinden büyük."},
        std::pair{Language::kEnglish, "The number entered is larger than Sales Price 1 can hold."}}) {
    company.SetLanguage(language);
    messages.Clear();
    auto screen = OpenOn("A");
    // The edit itself accepts the twenty digits; the number is refused at the save, which leaves
    // the screen open and the stored price at 0.
    ASSERT_TRUE(screen.Fill("SATIS_FIAT1", "99999999999999999999"));
    screen.Save();
    EXPECT_THAT(messages, ShowedText(words));
    EXPECT_TRUE(screen.IsOpen());
    screen.Close();
  }
  EXPECT_EQ(company.Rows("SELECT SATIS_FIAT1 FROM TBLSTSABIT"), QStringList{"0"});
}

}  // namespace
