#include <QClipboard>
#include <QGuiApplication>

#include <QListWidget>

#include "controls/edits/label.h"
#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "forms/base_form.h"
#include "platform/base/date_time.h"
#include "stock/counts/engine/count_serials.h"
#include "suite/siblings/invoice_designs.h"
#include "tests/support/company_test.h"
#include "tests/support/counts.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/movements.h"
#include "tests/support/reports.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::ElementsAre;

constexpr int kStock = 4;
const QString kCount = "000000000000001";

// KLM-100 has 42 in warehouse 1 and DFT-200 has 15 on 30.12.2026.
class CountScreens : public CompanyTest {
 protected:
  CountScreens() {
    company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}}).Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "E"}});
    AddWarehouse(company, 1);
    AddStock(company, "KLM-100", {{"ALIS_FIAT1", 2.5}});
    AddStock(company, "DFT-200", {{"ALIS_FIAT1", 4.0}});
    const Cells day = {{"STHAR_TARIH", "2026-12-30"}};
    AddReceipt(company, "KLM-100", 1, 50, day);
    AddIssue(company, "KLM-100", 1, 8, day);
    AddReceipt(company, "DFT-200", 1, 15, day);
    AddCounter(company, "101");
    AddCounter(company, "102");
  }

  QStringList Differences() {
    return company.Rows(
        "SELECT STOK_KODU, STHAR_GCKOD, STHAR_GCMIK FROM TBLSTHAR WHERE STHAR_HTUR = 'A' ORDER BY STOK_KODU");
  }
};

TEST_F(CountScreens, TheProcessingScreenProcessesRefusesAgainAndCancels) {
  AddCountLine(company, kCount, "KLM-100", 1, 30);
  AddCountLine(company, kCount, "KLM-100", 1, 10, {{"PERSONEL_ID", 2}});
  AddCountLine(company, kCount, "DFT-200", 1, 18);
  AddProcessing(company, kCount);

  auto screen = Open(361);
  screen.Fill("txtIslemNo", kCount);
  EXPECT_EQ(screen.Text("txtSayimKodu"), kCount);
  screen.Screenshot("count_processing");
  screen.Click("tbSayimIsle");

  EXPECT_THAT(messages, Showed(kStock, 3233));
  EXPECT_THAT(Differences(), ElementsAre("DFT-200|G|3", "KLM-100|C|2"));
  EXPECT_FALSE(screen.IsEnabled("tbSayimIsle"));

  messages.Yes();
  screen.Click("tbSayimIptal");
  EXPECT_THAT(messages, Showed(kStock, 3241));
  EXPECT_TRUE(Differences().isEmpty());
  EXPECT_EQ(Balance(company, "KLM-100", 1), 42);
  EXPECT_TRUE(screen.IsEnabled("tbSayimIsle"));
}

// Surpluses that the processing does not receive are named with its success, not passed over in silence.
TEST_F(CountScreens, TheProcessingNamesTheSurplusesItPassesOver) {
  AddCountLine(company, kCount, "DFT-200", 1, 18);
  AddProcessing(company, kCount, {{"NEGATIF_STOK", "H"}});
  auto screen = Open(361);
  screen.Fill("txtIslemNo", kCount);
  screen.Click("tbSayimIsle");
  EXPECT_THAT(messages.Texts(), testing::Contains(GetModulMessageText(3233, kStock) + "\n" +
                                                  GetModulMessageText(3311, kStock).arg(1) + "\n" +
                                                  GetMessageText(-97964, "DFT-200")));
  EXPECT_TRUE(Differences().isEmpty());
}

// Back on the entry screen after the count is processed and cancelled on 361, its status line follows.
TEST_F(CountScreens, TheEntrysStatusLineFollowsAProcessingOnTheOtherScreen) {
  AddCountLine(company, kCount, "KLM-100", 1, 30);
  AddProcessing(company, kCount);
  auto entry = Open(360);
  entry.Fill("txtSayimKodu", "1");
  entry.Focus("txtSayimPer");
  const QString unprocessed = "İşlenmemiş sayım satırları var.";
  EXPECT_TRUE(entry.Text("lblStatus").contains(unprocessed)) << entry.Text("lblStatus");

  auto processing = Open(361);
  processing.Fill("txtIslemNo", kCount);
  processing.Press(Qt::Key_E, Qt::AltModifier);  // Sayım İşle
  EXPECT_THAT(messages, Showed(kStock, 3233));
  entry.Focus("txtSayimPer");
  EXPECT_FALSE(entry.Text("lblStatus").contains(unprocessed)) << entry.Text("lblStatus");

  messages.Yes();
  processing.Press(Qt::Key_P, Qt::AltModifier);  // Sayım İşleme İptali
  EXPECT_THAT(messages, Showed(kStock, 3241));
  entry.Focus("txtSayimPer");
  EXPECT_TRUE(entry.Text("lblStatus").contains(unprocessed)) << entry.Text("lblStatus");
}

// The monitor lists a line's serials on a click in their column.
TEST_F(CountScreens, TheMonitorListsALinesSerials) {
  company.Set("TBLPARAM", {{"YEDEK12", "E"}});
  company.Update("TBLSTSABIT", {{"GIRIS_SERI", "E"}, {"CIKIS_SERI", "E"}}, "STOK_KODU = 'KLM-100'");
  const int line = AddCountLine(company, kCount, "KLM-100", 1, 44);
  SerialList serials(1);
  serials[0].SeriNo = "S-77";
  serials[0].Miktar = 1;
  SaySeriListesiKaydetKisa(serials, line, sgtSayim);
  AddProcessing(company, kCount);

  auto screen = Open(361);
  screen.Fill("txtIslemNo", kCount);
  ExpectDialog([](ScreenDriver& monitor) {
    auto& grid = monitor.Get<TGrid>("grdSayimIzleme");
    ExpectDialog([](ScreenDriver& box) {
      const auto grids = box.Form<QWidget>().findChildren<QWidget*>();
      const auto found = std::ranges::find_if(grids, [](QWidget* w) { return dynamic_cast<TGrid*>(w); });
      ASSERT_NE(found, grids.end());
      EXPECT_EQ(dynamic_cast<TGrid*>(*found)->CellText(0, 0), "S-77");
      box.Close();
    });
    // The receipt of the counted quantity carries the counted serial.
    const int serials = grid.ColumnCount() - 1;
    ASSERT_TRUE(grid.ColumnAt(serials).OnCellClick);
    for (int record = 0; record < grid.RecordCount(); ++record)
      if (grid.CellText(record, serials).contains("S-77")) grid.ColumnAt(serials).OnCellClick(record);
    monitor.Close();
  });
  screen.Click("tbSayimIzleme");
}

TEST_F(CountScreens, TheProcessingScreenSavesANewProcessing) {
  AddCountLine(company, kCount, "KLM-100", 1, 30);
  auto screen = Open(361);
  const QString number = screen.Text("txtIslemNo");
  EXPECT_EQ(number, "000000000000001");
  ASSERT_TRUE(screen.Fill({{"txtSayimKodu", "1"}, {"txtAciklama", "Yıl sonu"}}));
  EXPECT_EQ(screen.Text("txtSayimKoduAciklama"), "Yıl sonu sayımı");
  screen.Save();

  EXPECT_EQ(company.Rows("SELECT ISLEM_NO, SAYIM_KODU, ACIKLAMA FROM TBLSAYIMISLEM"),
            QStringList{number + "|" + kCount + "|Yıl sonu"});
  EXPECT_EQ(screen.Text("txtIslemNo"), "000000000000002");
}

// After a save the screen stands on a new processing; each input that keeps the focus says why.
TEST_F(CountScreens, TheProcessingScreenSaysWhyAnInputKeepsTheFocus) {
  AddCountLine(company, kCount, "KLM-100", 1, 30);
  auto screen = Open(361);
  ASSERT_EQ(screen.Focused(), "txtIslemNo");
  screen.Press(Qt::Key_Tab);
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Focused(), "txtSayimKodu");
  EXPECT_THAT(messages, Showed(kStock, 3210));
  EXPECT_FALSE(screen.Fill("txtSayimKodu", "9"));
  EXPECT_THAT(messages, ShowedText("000000000000009"));
  ASSERT_TRUE(screen.Fill("txtSayimKodu", "1"));
  struct Case {
    const char* input;
    const char* said;
  };
  for (const Case& wrong :
       {Case{"txtDepoKodu", "Depo tanımlı değil."}, Case{"txtStokKodu", "YOK kodlu stok bulunamadı."},
        Case{"txtGrup_Kodu", "bulunamadı: YOK"}, Case{"txtKod3", "bulunamadı: YOK"}}) {
    SCOPED_TRACE(wrong.input);
    messages.Clear();
    EXPECT_FALSE(screen.Fill(wrong.input, QString(wrong.input) == "txtDepoKodu" ? "9" : "YOK"));
    EXPECT_THAT(messages, ShowedText(wrong.said));
    ASSERT_TRUE(screen.Fill(wrong.input, ""));
  }
}

// Closing asks only while a typed line or processing is not saved; a pinned value counts as given.
TEST_F(CountScreens, ClosingAsksAboutWhatIsTypedAndNotSaved) {
  AddCountLine(company, kCount, "KLM-100", 1, 30);
  const auto may_close = [](ScreenDriver& screen) {
    return screen.Form<TBasisKavForm>().MayThrowAwayTypedChanges();
  };
  auto entry = Open(360);
  EXPECT_TRUE(may_close(entry));
  ASSERT_TRUE(entry.Fill({{"txtSayimKodu", "1"},
                          {"txtSayimPer", "101"},
                          {"pinPersonel", true},
                          {"txtStokKodu", "KLM-100"},
                          {"txtDepoKodu", "1"},
                          {"txtMiktar", 7}}));
  messages.No();
  EXPECT_FALSE(may_close(entry));
  EXPECT_THAT(messages, Showed(kCommon, 92902));
  entry.Save();
  EXPECT_TRUE(may_close(entry));
  // So does another count code, which starts another list; No keeps the line and its count.
  ASSERT_TRUE(entry.Fill({{"txtStokKodu", "DFT-200"}, {"txtDepoKodu", "1"}, {"txtMiktar", 3}}));
  messages.No();
  ASSERT_TRUE(entry.Fill("txtSayimKodu", "2"));
  EXPECT_THAT(messages, ShowedText("000000000000002"));
  EXPECT_EQ(entry.Text("txtSayimKodu"), kCount);
  EXPECT_EQ(entry.Text("txtStokKodu"), "DFT-200");
  messages.Yes();
  ASSERT_TRUE(entry.Fill("txtSayimKodu", "2"));
  EXPECT_EQ(entry.Text("txtStokKodu"), "");
  // And so does a line of the list that the clerk moves to.
  ASSERT_TRUE(entry.Fill({{"txtSayimKodu", "1"}, {"txtStokKodu", "DFT-200"}, {"txtMiktar", 3}}));
  messages.Clear();
  messages.No();
  ASSERT_TRUE(entry.Focus("grdSayimGirisi"));
  entry.Press(Qt::Key_Up);
  EXPECT_THAT(messages, Showed(kCommon, 97416));
  EXPECT_EQ(entry.Text("txtStokKodu"), "DFT-200");
  entry.Close();

  auto processing = Open(361);
  EXPECT_TRUE(processing.Fill("txtIslemNo", "1"));
  EXPECT_TRUE(may_close(processing));
  ASSERT_TRUE(processing.Fill("txtSayimKodu", "1"));
  messages.No();
  EXPECT_FALSE(may_close(processing));
  processing.Save();
  EXPECT_TRUE(may_close(processing));
}

// A cell is looked up among the cells of the warehouse typed.
TEST_F(CountScreens, TheProcessingScreenLooksACellUpInItsWarehouse) {
  AddWarehouse(company, 2, {{"C_YEDEK1", "E"}});
  AddWarehouse(company, 3, {{"C_YEDEK1", "E"}});
  AddCell(company, "A1", 2);
  AddCell(company, "B1", 3);
  AddCountLine(company, kCount, "KLM-100", 2, 30);
  auto screen = Open(361);
  ASSERT_TRUE(screen.Fill({{"txtSayimKodu", "1"}, {"txtDepoKodu", "3"}}));
  ChooseInLookup("1");
  screen.ClickLookup("txtHucreKodu");
  EXPECT_EQ(screen.Text("txtHucreKodu"), "B1");
}

// Every caption that links to another program hands it the text of its own input.
TEST_F(CountScreens, TheCaptionsLinksTakeTheirInputs) {
  AddCountLine(company, kCount, "KLM-100", 1, 30);
  for (const auto& [program, expected] : {std::pair{360, 5}, std::pair{361, 17}}) {
    SCOPED_TRACE(program);
    auto screen = Open(program);
    if (program == 361) screen.Click("chkMasupYap");
    int links = 0;
    for (QLabel* widget : screen.Form<QWidget>().findChildren<QLabel*>()) {
      auto* label = dynamic_cast<TKavLabel*>(widget);
      if (!label || !label->KavFormLinkEnabled) continue;
      ++links;
      EXPECT_NO_THROW(label->FollowLink()) << label->objectName().toStdString();
    }
    EXPECT_EQ(links, expected);
  }
}

// The count code lookups list each count once, however many lines it has.
TEST_F(CountScreens, TheCountCodeLookupsListACountOnce) {
  AddCountLine(company, kCount, "KLM-100", 1, 30);
  AddCountLine(company, kCount, "DFT-200", 1, 18);
  for (const int program : {92, 360, 361}) {
    SCOPED_TRACE(program);
    auto screen = Open(program);
    ExpectDialog([](ScreenDriver& lookup) {
      const auto widgets = lookup.Form<QWidget>().findChildren<QWidget*>();
      const auto grid = std::ranges::find_if(widgets, [](QWidget* w) { return dynamic_cast<TGrid*>(w); });
      ASSERT_NE(grid, widgets.end());
      EXPECT_EQ(dynamic_cast<TGrid*>(*grid)->RecordCount(), 1);
      lookup.Close();
    });
    screen.ClickLookup("txtSayimKodu");
  }
}

// The offsetting box counts while the selection page is shown: its detail codes become the stored defaults.
TEST_F(CountScreens, TheOffsettingIsStoredWhenSavedFromTheSelectionPage) {
  AddCountLine(company, kCount, "KLM-100", 1, 30);
  auto screen = Open(361);
  ASSERT_TRUE(screen.Fill("txtSayimKodu", "1"));
  screen.Click("chkMasupYap");
  ASSERT_TRUE(screen.Fill("FAZLABORCDKOD", "7"));
  ASSERT_TRUE(screen.Focus("txtSayimKodu"));
  screen.Save();
  EXPECT_EQ(company.Rows("SELECT FAZLABORCDKOD FROM SAYIMPRM"), QStringList{"7"});
  EXPECT_EQ(company.Rows("SELECT MAHSUP FROM TBLSAYIMISLEM"), QStringList{"E"});
}

TEST_F(CountScreens, TheOlderSystemPostsADayOnceAndCancelsIt) {
  company.Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "H"}});
  for (const auto& [stock, quantity] :
       {std::pair{"KLM-100", 30}, std::pair{"KLM-100", 10}, std::pair{"DFT-200", 18}})
    company.Insert("TBLSAYIM", {{"SUBE_KODU", 1},
                                {"TARIH", "2026-12-31"},
                                {"STOK_KODU", stock},
                                {"DEPO_KODU", 1},
                                {"MIKTAR", quantity}});
  const auto post = [this] {
    ExpectDialog([](ScreenDriver& screen) {
      screen.Fill({{"SayTar", "31.12.2026"},
                   {"MalTur", "Alış Fiyatı"},
                   {"neAciklama", "Sayım farkı"},
                   {"EksilerG_Isle", true}});
      EXPECT_EQ(screen.Text("HarTar"), "31.12.2026");
      screen.Click("tamambtn");
    });
    company.RunProgram(86);
  };
  post();
  EXPECT_THAT(Differences(), ElementsAre("DFT-200|G|3", "KLM-100|C|2"));
  post();
  EXPECT_EQ(Differences().size(), 2);

  ExpectDialog([](ScreenDriver& cancel) {
    cancel.Fill({{"SayimTar", "31.12.2026"}, {"aciklama1", "Sayım farkı"}});
    cancel.Click("tamambtn");
  });
  company.RunProgram(275);
  EXPECT_THAT(messages, Showed(kStock, 1029));
  EXPECT_TRUE(Differences().isEmpty());
  EXPECT_EQ(Balance(company, "DFT-200", 1), 15);
}

TEST_F(CountScreens, TheSameKeyAtOnceIsRefusedAndACumulativeCountAdds) {
  company.Set("TBLSTOKPARAM", {{"SAYIM_GIR_KUMULE", "E"}});
  auto first = Open(360);
  const auto enter = [](ScreenDriver& screen, double quantity) {
    screen.Fill({{"txtSayimKodu", "1"},
                 {"dtpSayimTarih", "31.12.2026"},
                 {"txtSayimPer", "101"},
                 {"txtStokKodu", "KLM-100"},
                 {"txtDepoKodu", "1"},
                 {"txtMiktar", quantity}});
    screen.Save();
  };
  // Another workstation saved the same line meanwhile.
  AddCountLine(company, kCount, "KLM-100", 1, 30, {{"PERSONEL_ID", 1}});
  enter(first, 30);
  EXPECT_TRUE(first.Text("lblStatus").contains("zaten kayıtlı")) << first.Text("lblStatus");
  EXPECT_EQ(company.Count("TBLSAYIM"), 1);
  first.Close();

  auto screen = Open(360);
  enter(screen, 5);
  screen.Screenshot("count_entry");
  EXPECT_EQ(company.Rows("SELECT MIKTAR FROM TBLSAYIM"), QStringList{"35"});
}

}  // namespace

namespace {

// A count begun on the entry screen is given its description there, and each saved line carries it.
TEST_F(CountScreens, TheEntryScreenTakesTheDescriptionOfANewCount) {
  auto screen = Open(360);
  ASSERT_TRUE(screen.Fill({{"txtSayimKodu", "7"},
                           {"txtSayimKoduAciklama", "Ara sayım"},
                           {"txtSayimPer", "101"},
                           {"txtStokKodu", "KLM-100"},
                           {"txtDepoKodu", "1"},
                           {"txtMiktar", 4}}));
  screen.Press(Qt::Key_F5);
  EXPECT_EQ(company.Rows("SELECT SAYIM_KODU, SAYIM_ACIKLAMA FROM TBLSAYIM"),
            QStringList{"000000000000007|Ara sayım"});
}

TEST_F(CountScreens, TheEntryScreenPrintsTheCountListThroughTheDesigns) {
  AddCountLine(company, kCount, "KLM-100", 1, 30);
  InvoiceDesignCalls().clear();
  auto screen = Open(360);
  screen.Fill("txtSayimKodu", "1");
  screen.Click("tbSayimFormBasim");
  EXPECT_THAT(InvoiceDesignCalls(), ElementsAre("SayimListesiBasim 108 " + kCount));
}

}  // namespace

namespace {

TEST_F(CountScreens, TheReportListsTheProcessedLinesWithTheirMovements) {
  AddCountLine(company, kCount, "KLM-100", 1, 30);
  AddCountLine(company, kCount, "DFT-200", 1, 15);
  AddProcessing(company, kCount);
  auto screen = Open(361);
  screen.Fill("txtIslemNo", kCount);
  screen.Click("tbSayimIsle");
  screen.Close();
  EXPECT_THAT(ReportRows(Open(362), {{"txtSayimKodu", kCount}}),
              testing::IsSupersetOf({testing::HasSubstr("KLM-100|1||30|Çıkış|12|İşlendi"),
                                     testing::HasSubstr("DFT-200|1||15||0|İşlenmedi")}));
  // A number typed short is the 15-character one, as on the entry and processing screens.
  EXPECT_THAT(ReportRows(Open(362), {{"txtIslemNo", "1"}, {"txtSayimKodu", "1"}}),
              testing::Contains(testing::HasSubstr("KLM-100|1||30|Çıkış|12|İşlendi")));
}

// The processings come first in the report, whatever order the user asks for within them.
TEST_F(CountScreens, TheReportKeepsTheProcessingsInTheirOrder) {
  const QString second = "000000000000002";
  const int first_run = AddProcessing(company, kCount);
  AddCountLine(company, kCount, "KLM-100", 1, 30, {{"SON_ISLENME_ISLEM_ID", first_run}});
  const int second_run = AddProcessing(company, second);
  AddCountLine(company, second, "DFT-200", 1, 15, {{"SON_ISLENME_ISLEM_ID", second_run}});
  auto screen = Open(362);
  OrderBy(screen, "STOK_KODU");
  const std::vector<std::string> rows = ReportRows(screen);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_THAT(rows[1], testing::HasSubstr("KLM-100"));
  EXPECT_THAT(rows[2], testing::HasSubstr("DFT-200"));
}

}  // namespace

namespace {

TEST_F(CountScreens, TheResultReportSetsTheCountAgainstTheBook) {
  AddCountLine(company, kCount, "KLM-100", 1, 30);
  AddCountLine(company, kCount, "KLM-100", 1, 10);
  EXPECT_THAT(ReportRows(Open(270), {{"tarih__1", "01.01.2026"},
                                     {"tarih__2", "31.12.2026"},
                                     {"txtSayimKodu", kCount},
                                     {"MalTipi", "Alış Fiyatı"}}),
              testing::Contains(testing::HasSubstr("KLM-100|Stok KLM-100|AD|1|0|50|8|42|40|2|2,5|5|100")));
}

// A cumulative report summed by the stock code shows each stock's name beside its sums.
TEST_F(CountScreens, TheCumulativeRowOfAStockCarriesItsName) {
  AddCountLine(company, kCount, "KLM-100", 1, 30);
  auto screen = Open(270);
  screen.Click("SiralamaTabSheet");
  screen.Fill({{"OrderSahaLB", GetMessageText(506)}});
  screen.Click("IncBtn2");
  if (!screen.IsEnabled("DegisTopCB")) screen.DoubleClick("OrderLB");
  ASSERT_TRUE(screen.Fill({{"DegisTopCB", true}}));
  screen.Click("SiraOKBtn");
  EXPECT_THAT(ReportRows(screen, {{"tarih__1", "01.01.2026"},
                                  {"tarih__2", "31.12.2026"},
                                  {"txtSayimKodu", kCount},
                                  {"MalTipi", "Alış Fiyatı"},
                                  {"KumDokCB", true}}),
              testing::Contains(testing::StartsWith("KLM-100|Stok KLM-100|")));
}

// With variants each code of a stock is set against its own book.
TEST_F(CountScreens, TheResultReportTakesEachVariantApart) {
  TurnOnVariants(company);
  AddFeature(company, "RENK", {"K", "M"});
  AddProfile(company, "KLM-100", {"RENK"});
  AddVariantCode(company, "K1", "KLM-100", {{"RENK", "K"}});
  AddReceipt(company, "KLM-100", 1, 5, {{"STHAR_TARIH", "2026-12-30"}, {"YAPKOD", "K1"}});
  AddCountLine(company, kCount, "KLM-100", 1, 4, {{"YAPKOD", "K1"}});
  const std::vector<std::string> rows = ReportRows(Open(270), {{"tarih__1", "01.01.2026"},
                                                               {"tarih__2", "31.12.2026"},
                                                               {"txtSayimKodu", kCount},
                                                               {"MalTipi", "Alış Fiyatı"}});
  EXPECT_THAT(rows, testing::Contains(testing::AllOf(testing::HasSubstr("KLM-100|Stok KLM-100|K1|"),
                                                     testing::HasSubstr("|1|0|5|0|5|4|1|"))));
}

// With variants the stocks are read grouped, and the order offers only the columns they are grouped by; the
// warehouses are looked up.
TEST_F(CountScreens, TheResultReportSortsVariantsOnlyByTheirGroupsColumns) {
  TurnOnVariants(company);
  AddWarehouse(company, 2);
  auto screen = Open(270);
  const auto& fields = screen.Get<QListWidget>("OrderSahaLB");
  QStringList listed;
  for (int row = 0; row < fields.count(); ++row) listed.append(fields.item(row)->text());
  EXPECT_TRUE(listed.contains(GetMessageText(506))) << listed.join(", ").toStdString();
  EXPECT_FALSE(listed.contains(GetMessageText(521))) << listed.join(", ").toStdString();
  ChooseInLookup("2");
  screen.ClickLookup("depo__1");
  EXPECT_EQ(screen.Text("depo__1"), "2");
}

}  // namespace

namespace {

// The offsetting of the older posting: an empty detail code holds the focus, but not against turning the
// offsetting off or cancelling.
TEST_F(CountScreens, AnEmptyDetailCodeLetsTheOffsettingBeTurnedOffAndTheScreenCancelled) {
  company.Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "H"}}).Set("TBLPARAM", {{"MH_HES_ENT", "E"}});
  company.Execute("UPDATE SAYIMPRM SET FAZLABORCDKOD = NULL");
  bool closed = false;
  ExpectDialog([&closed](ScreenDriver& screen) {
    screen.Click("MasupYap");
    EXPECT_EQ(screen.Focused(), "FAZLABORCDKOD");
    EXPECT_FALSE(screen.Focus("neAciklama")) << "a detail code is needed";
    screen.Click("MasupYap");
    EXPECT_FALSE(screen.Checked("MasupYap"));
    EXPECT_FALSE(screen.IsVisible("MahsupPanel"));
    screen.Click("MasupYap");
    EXPECT_EQ(screen.Focused(), "FAZLABORCDKOD");
    screen.Click("iptalbtn");
    closed = !screen.IsOpen();
    if (!closed) screen.Close();
  });
  company.RunProgram(86);
  EXPECT_TRUE(closed);
}

}  // namespace

namespace {

// A clerk's first line by keys: the focus starts on the date, a wrong value says why, and a count below zero
// is never stored, since -1 marks a line that nobody counted.
TEST_F(CountScreens, TheEntryStartsOnTheDateExplainsRefusalsAndStoresNoNegativeCount) {
  auto screen = Open(360);
  EXPECT_EQ(screen.Focused(), "dtpSayimTarih");
  const auto& grid = screen.Get<TGrid>("grdSayimGirisi");
  QStringList titles;
  for (int column = 0; column < grid.ColumnCount(); ++column) titles << grid.ColumnAt(column).Title;
  EXPECT_THAT(titles, testing::Contains("Sayım Tarih"));
  messages.AllowErrors();
  ASSERT_TRUE(screen.Fill({{"txtSayimKodu", "1"}, {"txtSayimPer", "101"}, {"txtStokKodu", "KLM-100"}}));
  EXPECT_FALSE(screen.Fill("txtStokKodu", "YOK-1"));
  EXPECT_THAT(messages, ShowedText("YOK-1 kodlu stok bulunamadı."));
  ASSERT_TRUE(screen.Fill("txtStokKodu", "KLM-100"));

  // The warehouse "0" of a new line asks for a warehouse on the way on, and lets the clerk go back.
  ASSERT_TRUE(screen.Focus("txtDepoKodu"));
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Focused(), "txtDepoKodu");
  EXPECT_THAT(messages, ShowedText("Depo kodu giriniz."));
  screen.Press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_NE(screen.Focused(), "txtDepoKodu");

  ASSERT_TRUE(screen.Fill("txtDepoKodu", "1"));
  for (const double quantity : {-1.0, -5.0}) {
    messages.Clear();
    EXPECT_FALSE(screen.Fill("txtMiktar", quantity));
    EXPECT_THAT(messages, Showed(255, 92901));
    screen.Save();
  }
  EXPECT_EQ(company.Count("TBLSAYIM"), 0);
  ASSERT_TRUE(screen.Fill("txtMiktar", 7));
  screen.Save();
  EXPECT_EQ(company.Rows("SELECT MIKTAR FROM TBLSAYIM"), QStringList{"7"});
}

}  // namespace

namespace {

// A merged result below zero would read as a line that nobody counted: it is refused and the computed result
// comes back.
TEST_F(CountScreens, TheMergeRefusesAResultBelowZero) {
  AddCountLine(company, kCount, "KLM-100", 1, 5);
  AddCountLine(company, "000000000000002", "KLM-100", 1, 7);
  auto screen = Open(360);
  ASSERT_TRUE(screen.Fill("txtSayimKodu", "1"));
  ExpectDialog([this](ScreenDriver& merge) {
    ExpectDialog([](ScreenDriver& counts) {
      counts.Press(Qt::Key_Space);
      counts.Press(Qt::Key_Return);
    });
    merge.Click("rbDigerSayimlar");
    auto& grid = merge.Get<TGrid>("grdSayimBirlestirme");
    ASSERT_EQ(grid.RecordCount(), 1);
    const int result = grid.ColumnIndex("SonucMiktar");
    EXPECT_EQ(grid.CellText(0, result), "") << "5 and 7 wait for a decision";
    messages.AllowErrors();
    grid.EnterValue(0, result, -0.5);
    SettleEvents();
    EXPECT_THAT(messages, Showed(255, 92901));
    EXPECT_FALSE(merge.IsEnabled("btnBirlestir"));
    grid.EnterValue(0, result, 6);
    SettleEvents();
    EXPECT_TRUE(merge.IsEnabled("btnBirlestir"));
    merge.Screenshot("count-merge");
    merge.Close();
  });
  screen.Click("tbSayimBirlestirme");
}

// The pin copies the count code; the new description waits for a new code; choosing the same counts again
// keeps the results typed.
TEST_F(CountScreens, TheMergeKeepsWhatWasTypedWhenTheSameCountsAreChosen) {
  company.Set("TBLSTOKPARAM", {{"C_YEDEK1", "E"}});
  AddCountLine(company, kCount, "KLM-100", 1, 5);
  AddCountLine(company, "000000000000002", "KLM-100", 1, 7);
  auto screen = Open(360);
  ASSERT_TRUE(screen.Fill("txtSayimKodu", "1"));
  ExpectDialog([](ScreenDriver& merge) {
    merge.Click("imgPin");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kCount);
    EXPECT_TRUE(merge.IsVisible("txtYeniSayimKoduAciklama"));
    EXPECT_FALSE(merge.IsEnabled("txtYeniSayimKoduAciklama"));
    const auto choose = [&merge] {
      ExpectDialog([](ScreenDriver& counts) { counts.Press(Qt::Key_Return); });
      merge.Click("rbDigerSayimlar");
    };
    ExpectDialog([](ScreenDriver& counts) {
      counts.Press(Qt::Key_Space);
      counts.Press(Qt::Key_Return);
    });
    merge.Click("rbDigerSayimlar");
    auto& grid = merge.Get<TGrid>("grdSayimBirlestirme");
    const int result = grid.ColumnIndex("SonucMiktar");
    grid.EnterValue(0, result, 6);
    SettleEvents();
    choose();
    EXPECT_EQ(grid.CellText(0, result), "6,00");
    ASSERT_TRUE(merge.Fill("txtYeniSayimKodu", "9"));
    EXPECT_TRUE(merge.IsEnabled("txtYeniSayimKoduAciklama"));
    merge.Close();
  });
  screen.Click("tbSayimBirlestirme");
}

}  // namespace

namespace {

// Tab goes round the inputs in their order: Tab past a line with nothing in it comes round to the count code,
// the variant code is a stop for a stock that has variants only, and Tab past a typed quantity saves the line
// and starts the next one on the date.
TEST_F(CountScreens, TabGoesRoundTheInputsAndPastATypedQuantitySaves) {
  company.Set("TBLSTOKPARAM", {{"SAYIM_GIR_BAKIYE_GOSTER", "E"}});
  TurnOnVariants(company);
  AddFeature(company, "RENK", {"K", "M"});
  AddProfile(company, "KLM-100", {"RENK"});
  AddVariantCode(company, "K1", "KLM-100", {{"RENK", "K"}});
  auto screen = Open(360);
  const auto tab_from = [&screen](const QString& input) {
    EXPECT_TRUE(screen.Focus(input)) << input.toStdString();
    screen.Press(Qt::Key_Tab);
    return screen.Focused();
  };
  ASSERT_EQ(screen.Focused(), "dtpSayimTarih");
  QStringList passed;
  for (int press = 0; press < 20 && screen.Focused() != "txtSayimKodu"; ++press) {
    screen.Press(Qt::Key_Tab);
    passed << screen.Focused();
  }
  EXPECT_EQ(screen.Focused(), "txtSayimKodu") << passed.join(' ').toStdString();
  EXPECT_TRUE(passed.contains("txtMiktar")) << passed.join(' ').toStdString();
  EXPECT_TRUE(messages.Texts().isEmpty());
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Focused(), "txtSayimKoduAciklama");
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Focused(), "dtpSayimTarih");
  EXPECT_EQ(company.Count("TBLSAYIM"), 0);

  ASSERT_TRUE(screen.Fill("txtStokKodu", "DFT-200"));
  EXPECT_NE(tab_from("pinStok"), "neYapKod");
  ASSERT_TRUE(screen.Fill("txtStokKodu", "KLM-100"));
  EXPECT_EQ(tab_from("pinStok"), "neYapKod");
  EXPECT_FALSE(screen.IsVisible("sbWizard"));
  EXPECT_FALSE(screen.IsVisible("sbYapKodDetay"));
  // The balance follows the variant code as soon as it is left.
  AddReceipt(company, "KLM-100", 1, 5, {{"STHAR_TARIH", "2026-12-30"}, {"YAPKOD", "K1"}});
  ASSERT_TRUE(screen.Fill("txtDepoKodu", "1"));
  EXPECT_NE(screen.Number("txtMevcutBakiye"), 5);
  ASSERT_TRUE(screen.Fill("neYapKod", "K1"));
  ASSERT_TRUE(screen.Focus("txtSayimPer"));
  EXPECT_EQ(screen.Number("txtMevcutBakiye"), 5);
  ASSERT_TRUE(screen.Focus("txtMiktar"));
  screen.Type("7");
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Focused(), "dtpSayimTarih");
  EXPECT_EQ(company.Rows("SELECT SAYIM_KODU, STOK_KODU, YAPKOD, MIKTAR FROM TBLSAYIM"),
            QStringList{"000000000000001|KLM-100|K1|7"});
}

}  // namespace

namespace {

// A pinned input keeps its value for the next line and Tab passes it by. The counter's lookup shows the
// workplace and gives the number and the name; the cell's lists the cells of the warehouse typed. A count
// code typed anew keeps the focus where the clerk goes.
TEST_F(CountScreens, PinnedInputsArePassedByAndTheLookupsFillTheirInputs) {
  AddWarehouse(company, 2, {{"C_YEDEK1", "E"}});
  AddWarehouse(company, 3, {{"C_YEDEK1", "E"}});
  AddCell(company, "A1", 2);
  AddCell(company, "B1", 3);
  auto screen = Open(360);
  ASSERT_TRUE(screen.Fill("txtSayimKodu", "7"));
  ASSERT_TRUE(screen.Focus("txtSayimKodu"));
  screen.Type("8");
  ASSERT_TRUE(screen.Focus("txtStokKodu"));
  EXPECT_EQ(screen.Text("txtSayimKodu"), "000000000000008");
  EXPECT_EQ(screen.Focused(), "txtStokKodu");

  ChooseInLookup("1");
  screen.ClickLookup("txtSayimPer");
  EXPECT_EQ(screen.Text("txtSayimPer"), "101");
  EXPECT_EQ(screen.Text("txtSayimPerAdi"), "Sayıcı 101");
  ASSERT_TRUE(screen.Fill({{"txtStokKodu", "KLM-100"}, {"txtDepoKodu", "3"}}));
  ChooseInLookup("1");
  screen.ClickLookup("txtHucreKodu");
  EXPECT_EQ(screen.Text("txtHucreKodu"), "B1");

  ASSERT_TRUE(screen.Fill({{"txtDepoKodu", "1"}, {"pinDepo", true}, {"pinPersonel", true}}));
  EXPECT_FALSE(screen.IsEnabled("txtDepoKodu"));
  ASSERT_TRUE(screen.Fill("txtMiktar", 7));
  screen.Save();
  ASSERT_TRUE(screen.Fill("txtStokKodu", "DFT-200"));
  QStringList passed;
  for (int press = 0; press < 10 && screen.Focused() != "txtMiktar"; ++press) {
    screen.Press(Qt::Key_Tab);
    passed << screen.Focused();
  }
  EXPECT_FALSE(passed.contains("txtDepoKodu")) << passed.join(' ').toStdString();
  screen.Type("4");
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(company.Rows("SELECT STOK_KODU, DEPO_KODU, MIKTAR FROM TBLSAYIM ORDER BY STOK_KODU"),
            QStringList({"DFT-200|1|4", "KLM-100|1|7"}));
  EXPECT_EQ(company.Rows("SELECT DISTINCT PERSONEL_ID FROM TBLSAYIM").size(), 1);
}

}  // namespace

namespace {

// The choice is the list's only column that takes a click, and the lines chosen, and only they, are deleted.
TEST_F(CountScreens, TheChosenLinesAndOnlyTheyAreDeleted) {
  AddCountLine(company, kCount, "KLM-100", 1, 30);
  AddCountLine(company, kCount, "DFT-200", 1, 15);
  auto screen = Open(360);
  ASSERT_TRUE(screen.Fill("txtSayimKodu", "1"));
  auto& grid = screen.Get<TGrid>("grdSayimGirisi");
  ASSERT_EQ(grid.RecordCount(), 2);
  const int chosen = grid.ColumnIndex("Secim");
  EXPECT_TRUE(grid.CanEdit(0, chosen));
  EXPECT_FALSE(grid.CanEdit(0, grid.ColumnIndex("MiktarEkr")));
  const QString deleted = grid.CellText(1, grid.ColumnIndex("StokKodu"));
  grid.EnterValue(1, chosen, true);
  messages.Yes();
  screen.Click("tbSecilenleriSil");
  EXPECT_THAT(messages, Showed(kStock, 3180));
  const QStringList left = company.Rows("SELECT STOK_KODU FROM TBLSAYIM");
  ASSERT_EQ(left.size(), 1);
  EXPECT_NE(left[0], deleted);
}

}  // namespace

namespace {

// A cumulative count of a line that a template made and nobody counted (-1) starts from nothing.
TEST_F(CountScreens, ACumulativeCountOfAnUncountedLineStartsFromNothing) {
  company.Set("TBLSTOKPARAM", {{"SAYIM_GIR_KUMULE", "E"}});
  AddCountLine(company, kCount, "KLM-100", 1, -1, {{"PERSONEL_ID", 1}});
  auto screen = Open(360);
  screen.Fill({{"txtSayimKodu", "1"},
               {"dtpSayimTarih", "31.12.2026"},
               {"txtSayimPer", "101"},
               {"txtStokKodu", "KLM-100"},
               {"txtDepoKodu", "1"},
               {"txtMiktar", 5}});
  screen.Save();
  EXPECT_EQ(company.Rows("SELECT MIKTAR FROM TBLSAYIM"), QStringList{"5"});
}

// A counter cleared on a saved line is gone from it.
TEST_F(CountScreens, ACounterClearedOnASavedLineIsGone) {
  AddCountLine(company, kCount, "KLM-100", 1, 30, {{"PERSONEL_ID", AddCounter(company, "103")}});
  AddCountLine(company, kCount, "DFT-200", 1, 15);
  auto screen = Open(360);
  ASSERT_TRUE(screen.Fill("txtSayimKodu", "1"));
  ASSERT_TRUE(screen.Focus("grdSayimGirisi"));
  for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down})
    if (screen.Press(key); screen.Text("txtStokKodu") == "KLM-100") break;
  ASSERT_EQ(screen.Text("txtSayimPer"), "103");
  ASSERT_TRUE(screen.Fill("txtSayimPer", ""));
  screen.Save();
  EXPECT_EQ(company.Rows("SELECT PERSONEL_ID, MIKTAR FROM TBLSAYIM WHERE STOK_KODU = 'KLM-100'"),
            QStringList{"NULL|30"});
}

}  // namespace

namespace {

// A line taken from the list is that line, though a line of a cell may have the number of a line of a
// warehouse; it opens the cell input as the line's warehouse keeps cells.
TEST_F(CountScreens, ALineFromTheListOpensTheCellAsItsWarehouseKeepsCells) {
  AddWarehouse(company, 2, {{"C_YEDEK1", "E"}});
  AddCell(company, "A1", 2);
  AddCountLine(company, kCount, "KLM-100", 1, 30);
  AddCellCountLine(company, kCount, "DFT-200", "A1", 5);
  auto screen = Open(360);
  ASSERT_TRUE(screen.Fill("txtSayimKodu", "1"));
  ASSERT_EQ(screen.Get<TGrid>("grdSayimGirisi").RecordCount(), 2);
  ASSERT_TRUE(screen.Focus("grdSayimGirisi"));
  QStringList loaded;
  for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Up}) {
    screen.Press(key);
    loaded << screen.Text("txtStokKodu");
    const bool in_a_cell = loaded.back() == "DFT-200";
    SCOPED_TRACE(loaded.back().toStdString());
    EXPECT_EQ(screen.IsEnabled("txtHucreKodu"), in_a_cell);
    EXPECT_EQ(screen.Text("txtHucreKodu"), in_a_cell ? "A1" : "");
  }
  EXPECT_THAT(loaded, testing::IsSupersetOf({QString("KLM-100"), QString("DFT-200")}))
      << loaded.join(' ').toStdString();
}

}  // namespace

namespace {

// The status line shows its text, a blank and the time in brackets, with its own blank before them.
TEST_F(CountScreens, TheStatusLineShowsTheTimeAfterTheText) {
  auto screen = Open(360);
  EXPECT_THAT(screen.Text("lblStatus").toStdString(),
              testing::MatchesRegex("Stok Sayım Girişi  \\[[0-9]{2}:[0-9]{2}:[0-9]{2}\\]"));
}

}  // namespace

namespace {

// A value chosen in a lookup counts as typed, also where the screen puts another column of the choice into
// the input: closing asks before it is thrown away.
TEST_F(CountScreens, ClosingAsksAboutAValueChosenInALookup) {
  AddCountLine(company, kCount, "KLM-100", 1, 5);
  for (const auto& [program, input] : {std::pair{360, "txtStokKodu"},
                                       {360, "txtSayimPer"},
                                       {360, "txtDepoKodu"},
                                       {361, "txtSayimKodu"},
                                       {361, "txtStokKodu"}}) {
    auto screen = Open(program);
    ChooseInLookup("1");
    screen.ClickLookup(input);
    EXPECT_FALSE(screen.Text(input).isEmpty()) << input;
    messages.No();
    EXPECT_FALSE(screen.Form<TBasisKavForm>().MayThrowAwayTypedChanges()) << input;
    messages.Yes();
    EXPECT_TRUE(screen.Form<TBasisKavForm>().MayThrowAwayTypedChanges()) << input;
    EXPECT_THAT(messages, Showed(kCommon, 92902));
    messages.Clear();
  }
}

}  // namespace

namespace {

// An emptied count date keeps the focus and says why: no line is counted on no day.
TEST_F(CountScreens, AnEmptiedDateSaysWhyItKeepsTheFocus) {
  messages.AllowErrors();
  auto screen = Open(360);
  ASSERT_EQ(screen.Focused(), "dtpSayimTarih");
  screen.Get<QLineEdit>("dtpSayimTarih").selectAll();
  screen.Press(Qt::Key_Backspace);
  screen.Press(Qt::Key_Tab);
  EXPECT_EQ(screen.Focused(), "dtpSayimTarih");
  EXPECT_THAT(messages, Showed(kCommon, 97991));
  screen.Type("30.12.2026");
  screen.Press(Qt::Key_Tab);
  EXPECT_NE(screen.Focused(), "dtpSayimTarih");
}

}  // namespace
