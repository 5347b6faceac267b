/*
 * Drives the screen opened as 354 through a ScreenDriver, by component name, and checks what it
 * shows against what it writes to TBLSTOKFIAT. The path is options, branches, stocks, then price
 * entry, with btnIleri leading forward and the tool bar leading back. Two fixture members are
 * shared: `company` reads and prepares the database, and `messages` both answers questions and
 * records what was shown. An answer therefore has to be set before the step that asks. The second
 * half checks the branch and stock grids, with CutTexts measuring their texts as drawn.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "controls/edits/combo_box.h"
#include "controls/grids/cell_delegate.h"
#include "controls/grids/grid_cells.h"
#include "controls/grids/list_grid.h"
#include "controls/restrictions/view_kisit.h"
#include "controls/shared/collapsible_panel.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"
#include "platform/ui/popup_menu.h"
#include "stock/pricing/lists/price_list_form.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"

namespace {

// The price-list screen on the demo, as a clerk goes through it.
class PriceListForm : public DemoTest {
 protected:
  // Moves the focus off the code after filling it. Callers rely on the list being loaded when this
  // returns, which the first test asserts through lftDurumEdit.
  ScreenDriver OpenList(const QString& code) {
    ScreenDriver screen = Open(354);
    screen.Fill("neFiyatListeKod", code);
    screen.Focus("dbFiyatListeAcik");
    return screen;
  }

  // The description is stored on the price rows of the list, so MAX folds them into one text; rows
  // that disagree would not show here. The code is put between plain quotes, so it must hold none
  // itself.
  QString Description(const QString& code) const {
    return company.Text("SELECT MAX(FIYATLISTEACIK) FROM TBLSTOKFIAT WHERE FIYATLISTEKODU = '" + code + "'");
  }

  // Gives the object names in page order, so a comparison with ElementsAre checks the order of the
  // tabs as well as which ones show.
  static QStringList ShownTabs(ScreenDriver& screen) {
    QStringList shown;
    auto& pages = screen.Get<TPageControl>("pcStokFiyatYonetim");
    for (int index = 0; index < pages.count(); ++index)
      if (pages.PageAt(index)->TabVisible()) shown << pages.PageAt(index)->objectName();
    return shown;
  }

  // From a new sales list's options to its stock page.
  static void ToStockPage(ScreenDriver& screen) {
    screen.Fill("cmbFiyatTipi", "1");
    // The first click goes from the options to the branches, the second from the branches to the
    // stocks; no branch is ticked in between.
    screen.Click("btnIleri");
    screen.Click("btnIleri");
    // An ASSERT needs a function that returns void, and it ends only this helper: after a failure
    // here the calling test still goes on.
    ASSERT_EQ(screen.Get<TPageControl>("pcStokFiyatYonetim").ActivePage()->objectName(), "tsStokSecim");
  }
};

TEST_F(PriceListForm, AListsHeaderIsSavedByNextAndByTheSaveKey) {
  const QString code = "GENEL0000000001";
  ScreenDriver screen = OpenList(code);
  auto& form = screen.Form<TFrmStokFiyatYonetim>();
  // Edit status shows that the code was found; with a code that has no rows the form stands on
  // lftDurumInsert, as after the delete further down.
  ASSERT_EQ(form.Editor().Status(), lftDurumEdit);
  EXPECT_FALSE(screen.IsEnabled("cmbFiyatTipi")) << "an existing list keeps its side";
  EXPECT_FALSE(screen.IsEnabled("chkFiyatKaynakListedenGetir"));

  screen.Fill("dbFiyatListeAcik", "Yeni yıl listesi");
  screen.Click("btnIleri");
  EXPECT_EQ(Description(code), "Yeni yıl listesi");
  EXPECT_FALSE(form.HasTypedChanges()) << "it is stored";
  // Its stocks come at once, those of the list only.
  screen.Click("btnIleri");
  EXPECT_TRUE(screen.Checked("chkFiyatBilgisiOlanStoklar"));
  auto& stocks = screen.Get<TKavrelCxGrid>("cxStokSecim");
  // A stock can have several price rows in one list, for instance one per unit, but takes one
  // record in the grid, hence DISTINCT.
  EXPECT_EQ(stocks.RecordCount(),
            company.Number("SELECT COUNT(DISTINCT STOKKODU) FROM TBLSTOKFIAT WHERE FIYATLISTEKODU = '" +
                           code + "'"));
  // Column 0 holds the tick. The fetched stocks start out ticked, so the count of ticked records
  // equals the record count.
  EXPECT_EQ(stocks.CheckedRecords(0).size(), size_t(stocks.RecordCount()));

  // The description lies on the options page, so the form goes back there before the second way of
  // saving is tried.
  screen.Click("tbFiyatSecenek");
  screen.Fill("dbFiyatListeAcik", "Kış listesi");
  screen.Save();
  EXPECT_EQ(Description(code), "Kış listesi");
  // The form has already moved on to another code, so the saved text above had to be read from the
  // database by the old one.
  EXPECT_NE(screen.Text("neFiyatListeKod"), code) << "the form starts a new list";
  EXPECT_EQ(screen.Text("dbFiyatListeAcik"), "");

  // A list of another branch is only shown, and neither saved nor deleted.
  const QString other = "ANKARA000000001";
  // Cleared before opening, so that the message found below can only come from opening this list.
  messages.Clear();
  OpenList(other);
  EXPECT_THAT(messages, Showed(kStock, 2880));
  screen = OpenList(other);
  messages.Clear();
  screen.Fill("dbFiyatListeAcik", "Başkası");
  screen.Save();
  EXPECT_EQ(Description(other), "Ankara şube listesi");
  // A question about deleting would be answered with yes, so the rows that remain show that the
  // list itself is protected, not that the answer was no.
  messages.Yes();
  screen.Delete();
  EXPECT_GT(company.Count("TBLSTOKFIAT", "FIYATLISTEKODU = '" + other + "'"), 0);
  messages.Clear();

  screen = OpenList("OTEL00000000001");
  // The same delete is asked for twice: no must leave the rows, and yes must remove all of them.
  messages.No();
  screen.Delete();
  EXPECT_GT(company.Count("TBLSTOKFIAT", "FIYATLISTEKODU = 'OTEL00000000001'"), 0);
  messages.Yes();
  screen.Delete();
  EXPECT_EQ(company.Count("TBLSTOKFIAT", "FIYATLISTEKODU = 'OTEL00000000001'"), 0);
  // Deleting leaves the typed code in place but turns the form to insert, so saving from here
  // would make a new list under the old code.
  EXPECT_EQ(screen.Form<TFrmStokFiyatYonetim>().Editor().Status(), lftDurumInsert);
  EXPECT_EQ(screen.Text("neFiyatListeKod"), "OTEL00000000001") << "the code stands for a new list";
  EXPECT_EQ(screen.Text("dbFiyatListeAcik"), "");
  EXPECT_EQ(screen.Text("FiyatGrup"), "");
}

// A price group that is a number is looked for as the text it is, among groups that are words too.
TEST_F(PriceListForm, APriceGroupThatIsANumberIsFoundAmongWords) {
  company.Insert("TBLFIATGRUP", {{"FGRUP", "12"}});
  ScreenDriver screen = Open(354);
  // Fill returns whether the field took the value. The refused 13 shows that 12 was really
  // matched, not just accepted as any number would be.
  EXPECT_TRUE(screen.Fill("FiyatGrup", "12"));
  EXPECT_FALSE(screen.Fill("FiyatGrup", "13")) << "no such group";
  EXPECT_TRUE(screen.Fill("FiyatGrup", "OTEL"));
  screen.Close();
}

// Follows two chains of dependence. The source box opens the source type, which in turn opens the
// source list; the change box opens the calculation value. The source type also decides how many
// calculations are offered: 6 for purchase, 5 for sales or none.
TEST_F(PriceListForm, TheSourceAndTheCalculationFollowTheirBoxes) {
  ScreenDriver screen = Open(354);
  auto& calculation = screen.Get<TKavComboBox>("cmbHesaplamaTipi");
  EXPECT_EQ(screen.Value("cmbKaynakFiyatTipi"), "") << "no source type at first";
  for (const char* name :
       {"cmbKaynakFiyatTipi", "neKaynakFiyatListeKod", "cmbHesaplamaTipi", "neHesaplamaDeger"})
    EXPECT_FALSE(screen.IsEnabled(name)) << name;
  EXPECT_EQ(calculation.Items().size(), 5);

  screen.Fill("chkFiyatKaynakListedenGetir", true);
  EXPECT_TRUE(screen.IsEnabled("cmbKaynakFiyatTipi"));
  EXPECT_FALSE(screen.IsEnabled("neKaynakFiyatListeKod")) << "not before a source type is chosen";
  // Type 0 is the purchase side and 1 the sales side. The list field waits for this choice because
  // a source list has to be of the same side.
  screen.Fill("cmbKaynakFiyatTipi", "0");
  EXPECT_TRUE(screen.IsEnabled("neKaynakFiyatListeKod"));
  // A group or a source list that does not exist keeps the focus, and says nothing.
  for (const char* name : {"FiyatGrup", "neKaynakFiyatListeKod"}) {
    screen.Fill(name, "YOK");
    screen.Focus("dbFiyatListeAcik");
    EXPECT_EQ(screen.Focused(), name);
    // Emptied again, as a code that is not found would hold the focus and spoil the round for the
    // next field.
    screen.Fill(name, "");
  }
  // This code exists in the demo, so it is its side alone that gets it refused while the source
  // type is 0.
  screen.Fill("neKaynakFiyatListeKod", "OTEL00000000001");
  screen.Focus("dbFiyatListeAcik");
  EXPECT_EQ(screen.Focused(), "neKaynakFiyatListeKod") << "a sales list is no purchase source";
  screen.Fill("neKaynakFiyatListeKod", "");
  // Checked once after the three refusals above: they speak through the focus and not through a
  // message.
  EXPECT_THAT(messages, ShowedNothing());
  EXPECT_EQ(calculation.Items().size(), 6) << "purchase prices may take a margin";
  screen.Fill("chkFiyatDegistirilsin", true);
  EXPECT_TRUE(screen.IsEnabled("neHesaplamaDeger"));
  // Items count from 0, so 5 is the sixth one, which is there only while the source is the
  // purchase side.
  screen.Fill("cmbHesaplamaTipi", "5");
  EXPECT_FALSE(screen.IsEnabled("neHesaplamaDeger")) << "a margin comes from the price code";
  // Changing the side takes away the item that is chosen at this moment. The value field opening
  // again shows that the calculation no longer stands on the margin.
  screen.Fill("cmbKaynakFiyatTipi", "1");
  EXPECT_EQ(calculation.Items().size(), 5) << "sales prices take none";
  EXPECT_TRUE(screen.IsEnabled("neHesaplamaDeger"));
  // With both boxes cleared the four fields must be closed as they were at the start, whatever was
  // chosen in between.
  screen.Fill("chkFiyatDegistirilsin", false);
  screen.Fill("chkFiyatKaynakListedenGetir", false);
  for (const char* name :
       {"cmbKaynakFiyatTipi", "neKaynakFiyatListeKod", "cmbHesaplamaTipi", "neHesaplamaDeger"})
    EXPECT_FALSE(screen.IsEnabled(name)) << name;
  screen.Close();
}

TEST_F(PriceListForm, ThePagesFollowTheStepAndTheToolBarGoesBack) {
  ScreenDriver screen = Open(354);
  // Tabs appear as their step is reached, except tsFiyatListelerim, which stands at the end from
  // the start.
  EXPECT_THAT(ShownTabs(screen), testing::ElementsAre("tsFiyatSecenek", "tsFiyatListelerim"));
  // A missing option takes the focus, and the page stays.
  screen.Fill("cmbFiyatTipi", "1");
  // No unit is ticked after this, so btnIleri must refuse and lead to the first unit box. Ticking
  // that one box is enough to go on.
  screen.Click("btnOlcuHicbiri");
  screen.Click("btnIleri");
  EXPECT_EQ(screen.Focused(), "cblistOlcuBirim1");
  screen.Click("btnOlcuHepsi");
  EXPECT_TRUE(screen.Checked("cblistOlcuBirim5"));
  screen.Click("btnOlcuHicbiri");
  screen.Fill("cblistOlcuBirim1", true);
  // The refused step left the form on its options, which is where ToStockPage has to start.
  ToStockPage(screen);
  // HasSubstr compares standard strings here, so both texts are converted. The panel must name the
  // code of the list being made.
  EXPECT_THAT(screen.Text("pnlInfoStokFiyat2").toStdString(),
              testing::HasSubstr(screen.Text("neFiyatListeKod").toStdString()));
  EXPECT_THAT(ShownTabs(screen),
              testing::ElementsAre("tsFiyatSecenek", "tsSubeSecim", "tsStokSecim", "tsFiyatListelerim"));
  // Compared with the module's setting rather than a fixed value, so the check holds whether or
  // not that setting is on.
  EXPECT_EQ(screen.IsVisible("chkEsnekYapilandirBazindaTanim"), GV().EsnekYapVarMi);
  screen.Click("tbKayitlariGetir");
  screen.Click("btnIleri");
  EXPECT_EQ(screen.Get<TPageControl>("pcStokFiyatYonetim").ActivePage()->objectName(), "tsFiyatGiris");
  EXPECT_FALSE(screen.IsVisible("btnIleri"));
  EXPECT_FALSE(screen.IsVisible("pnlAlt"));

  // Going back hides the pages after the one gone to: tsStokSecim was shown before and is missing
  // from the next list.
  screen.Click("tbSubeSecim");
  EXPECT_THAT(ShownTabs(screen), testing::ElementsAre("tsFiyatSecenek", "tsSubeSecim", "tsFiyatListelerim"));
  EXPECT_TRUE(screen.IsVisible("btnIleri"));
  EXPECT_FALSE(screen.IsVisible("chkEsnekYapilandirBazindaTanim")) << "only on the stock page";
  screen.Click("tbFiyatSecenek");
  EXPECT_THAT(ShownTabs(screen), testing::ElementsAre("tsFiyatSecenek", "tsFiyatListelerim"));
  screen.Close();
}

TEST_F(PriceListForm, TheActiveRowsPricesAreNamedBeforeTheyAreCopied) {
  ScreenDriver screen = Open(354);
  ToStockPage(screen);
  screen.Click("tbKayitlariGetir");
  screen.Click("btnIleri");
  auto& grid = screen.Get<TKavrelCxGrid>("cxFiyatGiris");
  ASSERT_GT(grid.RecordCount(), 1);
  // The column is looked for by name, not by a fixed position. The bound keeps ColumnAt in range,
  // and an index equal to ColumnCount means that nothing was found, which the ASSERT below stops.
  int price = 0;
  while (price < grid.ColumnCount() && grid.ColumnAt(price).Name != "Col_23") ++price;
  ASSERT_LT(price, grid.ColumnCount());
  grid.EnterValue(0, price, 12.5);
  // The focused record is the source of the copy, so the focus is set to the record that has the
  // price.
  grid.FocusRecord(0);
  // With no, the prices are still named in the question, but nothing is copied and message 2132
  // stays away.
  messages.No();
  screen.Click("tbYansitTum");
  // The amount is shown with a decimal comma, though it was entered as the number 12.5.
  EXPECT_THAT(messages, ShowedText("S.Fiyat1 = 12,5"));
  EXPECT_THAT(messages, testing::Not(ShowedText("A.Fiyat1")));
  EXPECT_THAT(messages, testing::Not(Showed(kStock, 2132)));
  messages.Yes();
  screen.Click("tbYansitTum");
  EXPECT_THAT(messages, Showed(kStock, 2132));
  // Nothing was typed into record 1, so its 12.5 can only come from the copy. This needs the
  // second record asserted above.
  EXPECT_DOUBLE_EQ(grid.Value(1, price).toDouble(), 12.5);

  // A new list does not throw the typed prices away without asking.
  auto& pages = screen.Get<TPageControl>("pcStokFiyatYonetim");
  messages.No();
  screen.New();
  EXPECT_EQ(pages.ActivePage()->objectName(), "tsFiyatGiris");
  messages.Yes();
  screen.New();
  EXPECT_EQ(pages.ActivePage()->objectName(), "tsFiyatSecenek");
  screen.Close();
}

TEST_F(PriceListForm, TheStocksAreChosenByARestrictionOnTheirTotalsAndByTheGridsFilter) {
  ScreenDriver screen = Open(354);
  ToStockPage(screen);
  auto& grid = screen.Get<TKavrelCxGrid>("cxStokSecim");
  // Hidden columns are counted too: index 15 is hidden below and still part of the 17.
  EXPECT_EQ(grid.ColumnCount(), 17);
  EXPECT_FALSE(grid.ColumnAt(15).ColVisible) << "a sales list has no purchase currency";
  EXPECT_TRUE(grid.ColumnAt(16).ColVisible);

  // The restriction is applied when tbKayitlariGetir fetches the stocks, so it is added before
  // that click.
  screen.Get<TViewKisit>("VkStokSecim").AddFilter("GRUP_KODU", otEquals, "BAKLIYAT");
  screen.Click("tbKayitlariGetir");
  // The expected number is read from the table itself. Asserting that it is above zero keeps two
  // empty results from passing as equal.
  const int pulses = company.Count("TBLSTSABIT", "GRUP_KODU = 'BAKLIYAT'");
  ASSERT_GT(pulses, 0);
  EXPECT_EQ(grid.RecordCount(), pulses);
  EXPECT_THAT(messages, ShowedNothing());
  screen.Screenshot("price-list-stocks");

  // Only what the filter lets through is chosen.
  ColumnFilter one;
  // The filter text is the first record's own value in column 1, and it must match that one record
  // alone for the count of 1 below to hold.
  one.typed = grid.CellText(0, 1);
  grid.SetFilter(1, one);
  screen.Click("tbStokTumunuSec");
  EXPECT_EQ(grid.CheckedRecords(0).size(), 1u);
  screen.Click("tbFiyatTanimli");
  // Column 6 must show this text for the stocks that tbFiyatTanimli ticks. Reading it through
  // GetMessageText keeps the check in step with the language.
  for (const int record : grid.CheckedRecords(0)) EXPECT_EQ(grid.CellText(record, 6), GetMessageText(-1558));
  screen.Click("tbKayitlariGetir");
  EXPECT_EQ(grid.CheckedRecords(0).size(), size_t(pulses)) << "fetching again clears the filter";

  // The price code and the vendor must exist; a margin calculation takes the price code's margin.
  screen.Fill("FiyatKodu", "YOK");
  // A code that does not exist is noticed when the field is left: the move is undone and the focus
  // stays where it was.
  screen.Focus("neSaticiKod");
  EXPECT_EQ(screen.Focused(), "FiyatKodu");
  screen.Fill("FiyatKodu", "PRM");
  screen.Focus("neSaticiKod");
  EXPECT_EQ(screen.Focused(), "neSaticiKod");
  screen.Fill("neSaticiKod", "YOK");
  screen.Focus("FiyatKodu");
  EXPECT_EQ(screen.Focused(), "neSaticiKod");
  screen.Fill("neSaticiKod", "");
  screen.Close();
}

// Works on the editor without a screen. No value for the calculation is given here, so the 35 must
// come from the price code PRM in the demo data.
TEST_F(PriceListForm, AMarginCalculationTakesThePriceCodesMargin) {
  PriceListEditor editor;
  editor.Options().FiyatTipi = lftAlis;
  editor.Options().FiyatlarDegistirilsin = true;
  editor.Options().HesaplamaTipi = fhtKarMarji;
  editor.Options().FiyatKodu = "PRM";
  // Carries the options into the ParamData of the filter, so it runs after they are set; the value
  // is read from there.
  editor.BuildParamData();
  EXPECT_DOUBLE_EQ(editor.Filter().ParamData->HesaplamaDeger, 35);
}

// Every step of a new list by the keyboard alone.
TEST_F(PriceListForm, ANewListIsMadeByTheKeyboard) {
  ScreenDriver screen = Open(354);
  // A button pressed by its letter clicks a moment later, as it shows itself pressed.
  const auto alt = [&screen](Qt::Key key) {
    screen.Press(key, Qt::AltModifier);
    // qWait keeps the event loop running, which the delayed click needs; a plain sleep would hold
    // the click back as well.
    QTest::qWait(250);
  };
  screen.Type("KLAVYE");
  screen.Press(Qt::Key_Tab);
  // Leaving the field completes the six letters with a nine-digit number to fifteen characters.
  EXPECT_EQ(screen.Text("neFiyatListeKod"), "KLAVYE000000001");
  EXPECT_EQ(screen.Focused(), "neFiyatListeKod") << "the code was numbered";
  screen.Fill("cmbFiyatTipi", "1");
  // The letters act on the page in front. Alt+E goes on from each page, while Alt+K fetches the
  // stocks on the stock page and opens the save menu on the price page.
  alt(Qt::Key_E);
  ASSERT_TRUE(screen.IsVisible("cxSubeSecim"));
  alt(Qt::Key_T);
  alt(Qt::Key_E);
  ASSERT_TRUE(screen.IsVisible("cxStokSecim"));
  // Tab reaches the page's buttons.
  QStringList stops;
  // Stops when the focus comes round to a control already seen: stops A, B, C and then A again
  // leave three names. The limit of 40 ends the walk if that does not happen.
  for (int i = 0; i < 40 && !stops.contains(screen.Focused()); ++i) {
    stops << screen.Focused();
    screen.Press(Qt::Key_Tab);
  }
  EXPECT_TRUE(stops.contains("tbKayitlariGetir")) << stops.join(' ').toStdString();
  EXPECT_TRUE(stops.contains("tbStokTumunuSec")) << stops.join(' ').toStdString();
  alt(Qt::Key_K);
  auto& grid = screen.Get<TKavrelCxGrid>("cxStokSecim");
  ASSERT_GT(grid.RecordCount(), 0);
  alt(Qt::Key_D);
  EXPECT_TRUE(grid.CheckedRecords(0).empty());
  alt(Qt::Key_T);
  EXPECT_EQ(grid.CheckedRecords(0).size(), size_t(grid.RecordCount()));
  alt(Qt::Key_E);
  EXPECT_TRUE(screen.IsVisible("cxFiyatGiris"));
  EXPECT_THAT(messages, ShowedNothing());
  screen.Screenshot("price-list-by-keyboard");
  // Counted before the save, because the form may empty this grid once it has saved. The code is
  // new, so the table must end up with exactly this many rows.
  const int rows = screen.Get<TKavrelCxGrid>("cxFiyatGiris").RecordCount();
  ASSERT_GT(rows, 0);
  // Kaydet opens its menu, whose first item saves every row.
  alt(Qt::Key_K);
  // Without an open menu the two keys below would go to the form instead.
  ASSERT_TRUE(QApplication::activePopupWidget());
  screen.Press(Qt::Key_Down);
  screen.Press(Qt::Key_Return);
  // The save goes on after the key returns. No message had been shown up to here, so the first one
  // marks its end.
  screen.WaitUntil([&] { return !messages.Empty(); });
  EXPECT_THAT(messages, Showed(kStock, 2132));
  EXPECT_EQ(company.Count("TBLSTOKFIAT", "FIYATLISTEKODU = 'KLAVYE000000001'"), rows);
  screen.Close();
}

TEST_F(PriceListForm, ClosingWhileThePricesAreSavedAsksFirst) {
  ScreenDriver screen = Open(354);
  ToStockPage(screen);
  screen.Click("tbKayitlariGetir");
  screen.Click("btnIleri");
  auto& form = screen.Form<TFrmStokFiyatYonetim>();
  // Returns while the prices are still being written, so the close below meets a save that is
  // running.
  form.Save(fksHepsi);
  messages.No();
  form.close();
  EXPECT_THAT(messages, Showed(kStock, 2951));
  EXPECT_TRUE(form.isVisible());
  // The pages are disabled during the save; their being enabled again tells that it has ended and
  // the form can close without the question.
  screen.WaitUntil([&] { return screen.IsEnabled("pcStokFiyatYonetim"); });
  messages.Clear();
  screen.Close();
}

// The list stands when the code of the next one cannot be had: the form goes back to its options over empty
// lists, and says why it has no code.
TEST_F(PriceListForm, AListSavedWhenTheNextCodeCannotBeHadLeavesTheFormWhole) {
  messages.AllowErrors();
  ScreenDriver screen = Open(354);
  // Read before the save, after which the form no longer shows this code.
  const QString code = screen.Text("neFiyatListeKod");
  ToStockPage(screen);
  screen.Click("tbKayitlariGetir");
  screen.Click("btnIleri");
  // Set only now, when the form already has its own code, so that what fails is the request for
  // the code after the save.
  company.FailSql("SELECT MAX(FIYATLISTEKODU)");
  screen.Form<TFrmStokFiyatYonetim>().Save(fksHepsi);
  // Two messages are due, the one for the saved list and the one for the failed statement, so
  // waiting for the first alone would check too early.
  screen.WaitUntil([&] { return screen.IsEnabled("pcStokFiyatYonetim") && messages.Texts().size() >= 2; });
  EXPECT_THAT(messages, Showed(kStock, 2132));
  EXPECT_THAT(messages, ShowedText("The test made this statement fail."));
  EXPECT_GT(company.Count("TBLSTOKFIAT", "FIYATLISTEKODU = '" + code + "'"), 0);
  EXPECT_EQ(screen.Get<TPageControl>("pcStokFiyatYonetim").ActivePage()->objectName(), "tsFiyatSecenek");
  EXPECT_EQ(screen.Get<TKavrelCxGrid>("cxFiyatGiris").RecordCount(), 0);
  screen.Close();
}

TEST_F(PriceListForm, ClosingAsksAboutTypedOptions) {
  ScreenDriver screen = Open(354);
  auto& form = screen.Form<TFrmStokFiyatYonetim>();
  // What a new form fills in by itself does not count as typed.
  EXPECT_FALSE(form.HasTypedChanges());
  screen.Focus("dbFiyatListeAcik");
  screen.Type("Bahar");
  screen.Focus("cxBitTar");
  screen.Type("31122027");
  EXPECT_TRUE(form.HasTypedChanges());
  messages.No();
  EXPECT_FALSE(form.MayThrowAwayTypedChanges());
  // Nor does a new list throw them away without asking.
  messages.No();
  screen.New();
  // The text still standing shows that the no kept the form from starting over.
  EXPECT_EQ(screen.Text("dbFiyatListeAcik"), "Bahar");
  messages.Yes();
  screen.New();
  EXPECT_THAT(messages, Showed(kCommon, 96506));
  EXPECT_FALSE(form.HasTypedChanges()) << "a new list starts afresh";
  screen.Close();
}

}  // namespace

namespace {

// The titles and the footer of a grid that its columns cut, as "column: text".
QStringList CutTexts(const TKavrelCxGrid& grid) {
  QStringList cut;
  // Titles are measured in the plain font and footers in bold, which takes more room, so one
  // measure for both could miss a cut footer.
  QFont bold = grid.font();
  bold.setBold(true);
  const QFontMetrics plain(grid.font());
  const QFontMetrics heavy(bold);
  for (const int column : grid.VisibleColumns()) {
    // The padding lies on both sides: a column 100 wide with a padding of 4 would leave 92 for the
    // text.
    const int room = grid.ColumnWidth(column) - 2 * kCellPadding;
    const QString title = grid.ColumnAt(column).Title;
    if (plain.horizontalAdvance(title) > room) cut << QString("%1: %2").arg(column).arg(title);
    if (grid.ColumnAt(column).FooterKind == fkNone) continue;
    // The formatted text is measured, not the bare value, since any words around the number take
    // room too.
    const QString footer = grid.CellData().FooterText(column, grid.FooterValue(column));
    if (heavy.horizontalAdvance(footer) > room) cut << QString("%1: %2").arg(column).arg(footer);
  }
  return cut;
}

// The branch grid's pop-up menu chooses and lets go every branch, as the buttons above it do.
TEST_F(PriceListForm, TheBranchGridsMenuChoosesAndLetsGoEveryBranch) {
  ScreenDriver screen = Open(354);
  screen.Fill("cmbFiyatTipi", "1");
  screen.Click("btnIleri");
  auto& branches = screen.Get<TKavrelCxGrid>("cxSubeSecim");
  ASSERT_GT(branches.RecordCount(), 0);
  // Counts the ticks in column 0 from the grid's values; a true adds 1 to the count and a false 0.
  const auto chosen = [&branches] {
    int count = 0;
    for (int record = 0; record < branches.RecordCount(); ++record)
      count += branches.Value(record, 0).toBool();
    return count;
  };
  // Choosing comes first, so that letting go has ticks to remove and its 0 means something.
  for (const auto& [item, expected] :
       {std::pair{"pmSubeTumunuSec", branches.RecordCount()}, std::pair{"pmSubeTumunuKaldir", 0}}) {
    // The menu is not really opened, so its signal is sent by hand to let handlers of an opening
    // run before the item is triggered.
    emit branches.PopupMenu().aboutToShow();
    QAction* action = FindComponent<QAction>(branches.PopupMenu(), item);
    ASSERT_TRUE(action) << item;
    EXPECT_EQ(action->text(), GetMessageText(QString(item) == "pmSubeTumunuSec" ? -97531 : -97537));
    action->trigger();
    EXPECT_EQ(chosen(), expected) << item;
  }
  screen.Close();
}

// The stock page's restriction opens folded the first time and then as it was last left.
TEST_F(PriceListForm, TheStockRestrictionOpensAsItWasLastLeft) {
  const auto stock_page = [this] {
    ScreenDriver screen = Open(354);
    screen.Fill("cmbFiyatTipi", "1");
    screen.Click("btnIleri");
    screen.Click("btnIleri");
    // EXPECT and not ASSERT, because the lambda returns a driver and an ASSERT can only leave a
    // function without a value.
    EXPECT_EQ(screen.Get<TPageControl>("pcStokFiyatYonetim").ActivePage()->objectName(), "tsStokSecim");
    return screen;
  };
  {
    // The block closes the first form and ends its driver before the second one opens, so the
    // unfolded state has to outlive the form.
    ScreenDriver screen = stock_page();
    auto& title = screen.Get<TUretimCollapsiblePanel>("pnlIleriKisitBaslik");
    EXPECT_EQ(title.Caption(), "İleri Kısıt Girişi");
    EXPECT_FALSE(screen.IsVisible("pnlIleriKisit"));
    title.Toggle();
    EXPECT_TRUE(screen.IsVisible("VkStokSecim"));
    screen.Screenshot("354-stock-restriction");
    screen.Close();
  }
  ScreenDriver again = stock_page();
  EXPECT_TRUE(again.IsVisible("pnlIleriKisit"));
  again.Close();
}

// In English the branch and stock grids show their titles and their record count whole.
TEST_F(PriceListForm, TheChoiceGridsShowTheirTitlesAndCountWholeInEnglish) {
  // Set before the form is opened, so that its titles and footers are built in English.
  company.SetLanguage(Language::kEnglish);
  ScreenDriver screen = Open(354);
  screen.Fill("cmbFiyatTipi", "1");
  screen.Click("btnIleri");
  ASSERT_EQ(screen.Get<TPageControl>("pcStokFiyatYonetim").ActivePage()->objectName(), "tsSubeSecim");
  auto& branches = screen.Get<TKavrelCxGrid>("cxSubeSecim");
  ASSERT_GT(branches.RecordCount(), 0);
  EXPECT_THAT(CutTexts(branches), testing::IsEmpty());
  screen.Screenshot("354-branches-en");
  screen.Click("btnIleri");
  auto& stocks = screen.Get<TKavrelCxGrid>("cxStokSecim");
  EXPECT_THAT(CutTexts(stocks), testing::IsEmpty()) << "before the stocks are fetched";
  screen.Click("tbKayitlariGetir");
  ASSERT_GT(stocks.RecordCount(), 0);
  // Measured a second time because the count in the footer grows with the fetched stocks, and a
  // text that fits at zero may be cut then.
  EXPECT_THAT(CutTexts(stocks), testing::IsEmpty());
  screen.Screenshot("354-stocks-en");
  screen.Close();
}

}  // namespace
