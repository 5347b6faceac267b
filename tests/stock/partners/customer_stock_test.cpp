/*
 * Drives the screen that keeps a stock's records per partner and compares what it shows with what
 * it stores in TBLCARISTOK. Most tests follow one path: set the company's switches and rows, open
 * the screen, fill the stock and account that form the key, change fields, save, then read the
 * table or the messages. Two switches in GV() change the key, adding a start date or a branch, and
 * have to be set before the screen opens. The day list and the rate history are also tested
 * directly, without the screen.
 */
#include "controls/edits/combo_box.h"
#include "controls/grids/list_grid.h"
#include "controls/grids/string_grid.h"
#include "core/modules/module_object.h"
#include "platform/ui/focus.h"
#include "stock/partners/day_list.h"
#include "stock/partners/rate_history.h"
#include "suite/host/theme.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"
#include "tests/support/variants.h"

namespace {

using testing::ElementsAre;

constexpr int kCustomerStocks = 295;
constexpr int kStockModule = 4;

// Stock A has two suppliers, S1 with 60 of its orders on a fixed lot of 48, and S2 without a record yet.
class CustomerStocks : public CompanyTest {
 protected:
  CustomerStocks() {
    // With "E", C_Yedek6 keeps records by start date; with "H", C_Yedek7 keeps them by branch. The
    // values here turn both off, so stock and account alone identify a record unless a test
    // changes them.
    GV().C_Yedek6 = "H";
    GV().C_Yedek7 = "E";
    AddStock(company, "A");
    for (const char* account : {"S1", "S2"})
      company.Insert("TBLCASABIT", {{"CARI_KOD", account}, {"CARI_ISIM", QString("Tedarikçi ") + account}});
    // The start date 1900-01-01 stands for an empty one. The rate of 60 leaves 40 for other
    // partners, and the tests of the rate limit count on that.
    company.Insert("TBLCARISTOK", {{"STOK_KODU", "A"},
                                   {"CARI_KOD", "S1"},
                                   {"CARISTOK_KODU", "A-S1"},
                                   {"DAGITIM_ORANI", 60},
                                   {"SIPARIS_POLITIKA", "S"},
                                   {"LOT_SIZE", 48},
                                   {"YUKLEME_PERIYOD_TIPI", "G"},
                                   {"BASTAR", "1900-01-01"}});
  }

  // Gives the first matching row with its columns joined by "|" and NULL written out. Without a
  // match the result is an empty string, and with several records for one account the row is not
  // determined, so the tests by date query the table themselves.
  QString Record(const QString& account, const QString& columns) const {
    return company
        .Rows("SELECT " + columns + " FROM TBLCARISTOK WHERE STOK_KODU = 'A' AND CARI_KOD = '" + account +
              "'")
        .value(0);
  }
};

TEST_F(CustomerStocks, AddARecordForAPairWithTheDefaultsOfANewOne) {
  auto screen = Open(kCustomerStocks);
  screen.Fill({{"STOK_KODU", "A"}, {"CARI_KOD", "S2"}});
  EXPECT_EQ(screen.Text("CariIsim"), "Tedarikçi S2");
  EXPECT_EQ(screen.Text("CARISTOK_KODU"), "A") << "the partner's code starts as the stock's";
  // Together with the 60 of S1 this makes exactly 100, which is still accepted.
  screen.Fill({{"CARISTOKISMI", "Ürün A"}, {"Dagitim_Orani", 40}});
  screen.Save();
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join("\n");
  // Apart from the two texts, these columns were never filled in, so the values are the screen's
  // defaults. Branch -1 marks a record that holds for all branches.
  EXPECT_EQ(Record("S2",
                   "CARISTOK_KODU, CARISTOKISMI, KILIT, SIPARIS_POLITIKA, YUKLEME_PERIYOD_TIPI, "
                   "TESLIMAT_PERIYOD_TIPI, KESINLESEN_GUNCELLENMESIN, FASON, SUBE_KODU"),
            "A|Ürün A|H|K|G|G|H|H|-1");
  screen.Screenshot("customer_stocks");
}

// The lead time, its quantity and the confirmation time stand beside their units, and are shown and stored
// as every other field.
TEST_F(CustomerStocks, TheTimesBesideTheirUnitsAreShownAndStored) {
  // The values are written past the screen, so a fault in showing them cannot be hidden by one in
  // storing them.
  company.Execute(
      "UPDATE TBLCARISTOK SET TEDARIK_SURESI = 5, KESINLESME_SURESI = 3, TEDARIK_MIKTARI = 8 WHERE CARI_KOD "
      "= 'S1'");
  auto screen = Open(kCustomerStocks);
  screen.Fill({{"STOK_KODU", "A"}, {"CARI_KOD", "S1"}});
  // The two times appear as whole numbers, the quantity with two decimals and a comma.
  EXPECT_EQ(screen.Text("HaberPerSure__2") + "|" + screen.Text("KesinPerSure__2") + "|" +
                screen.Text("TedarikMiktari"),
            "5|3|8,00");
  screen.Fill(
      {{"HaberPerSure__2", 6}, {"KesinPerSure__2", 4}, {"TedarikMiktari", 9}, {"MINSIPARISMIKTARI", 12}});
  screen.Save();
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join("\n");
  EXPECT_EQ(Record("S1", "TEDARIK_SURESI, KESINLESME_SURESI, TEDARIK_MIKTARI, MINSIPARISMIKTARI"),
            "6|4|9|12");
}

// A branch's record is refused beside one for all branches of the same key, also one stored without a start
// date.
TEST_F(CustomerStocks, ABranchsRecordIsRefusedBesideOneOfAllBranchesWithoutAStartDate) {
  GV().C_Yedek7 = "H";
  // In SQL a comparison with NULL is never true. A check that just compared start dates would miss
  // this record and let the branch's own one in beside it.
  company.Execute("UPDATE TBLCARISTOK SET BASTAR = NULL, SUBE_KODU = -1 WHERE CARI_KOD = 'S1'");
  auto screen = Open(kCustomerStocks);
  screen.Fill({{"STOK_KODU", "A"}, {"CARI_KOD", "S1"}});
  screen.Save();
  EXPECT_EQ(Record("S1", "COUNT(*)"), "1");
}

// The configuration code is one of the stock's, offered by its lookup; another is refused.
TEST_F(CustomerStocks, TakeOnlyAConfigurationCodeOfTheStock) {
  TurnOnVariants(company);
  AddFeature(company, "RENK", {"K", "M"});
  AddProfile(company, "A", {"RENK"});
  AddVariantCode(company, "A1", "A", {{"RENK", "K"}});
  // B1 is a real code but belongs to stock B. It shows that the code is checked against the stock
  // in the key and not just for existence, which XYZ covers.
  AddStock(company, "B");
  AddProfile(company, "B", {"RENK"});
  AddVariantCode(company, "B1", "B", {{"RENK", "M"}});
  auto screen = Open(kCustomerStocks);
  screen.Fill({{"STOK_KODU", "A"}, {"CARI_KOD", "S2"}});
  for (const char* code : {"XYZ", "B1"}) {
    messages.Clear();
    // A refused code makes Fill return false and keeps the focus in the field, so the wrong value
    // cannot be left behind by moving on.
    EXPECT_FALSE(screen.Fill("dbeYapKod", code)) << code;
    EXPECT_EQ(screen.Focused(), "dbeYapKod") << code;
  }
  screen.Fill("dbeYapKod", "A1");
  screen.Fill("Dagitim_Orani", 40);
  screen.Save();
  EXPECT_EQ(Record("S2", "YAPKOD"), "A1");
}

TEST_F(CustomerStocks, OrderRatesOfAStockAddUpToAtMostAHundred) {
  auto screen = Open(kCustomerStocks);
  // 60 for S1 and 50 for S2 make 110, so the save is refused and S2 gets no record.
  screen.Fill({{"STOK_KODU", "A"}, {"CARI_KOD", "S2"}, {"Dagitim_Orani", 50}});
  screen.Save();
  EXPECT_THAT(messages, Showed(kStockModule, 2237));
  EXPECT_THAT(messages, ShowedText("stoğunun"));
  EXPECT_EQ(company.Count("TBLCARISTOK", "CARI_KOD = 'S2'"), 0);
  messages.Clear();

  // Its own rate does not count against a record that is changed.
  screen.Fill({{"STOK_KODU", "A"}, {"CARI_KOD", "S1"}, {"Dagitim_Orani", 100}});
  // The refused save left S1 as the stock's only partner. If its stored 60 were added to the new
  // 100, the total would be 160 and this save would fail as well.
  screen.Save();
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join("\n");
  EXPECT_EQ(Record("S1", "DAGITIM_ORANI"), "100");
}

TEST_F(CustomerStocks, DiscreteOrdersHaveNoLotSize) {
  auto screen = Open(kCustomerStocks);
  screen.Fill({{"STOK_KODU", "A"}, {"CARI_KOD", "S1"}});
  EXPECT_TRUE(screen.IsEnabled("LOT_SIZE"));
  EXPECT_EQ(screen.Number("LOT_SIZE"), 48);
  // Choosing the discrete policy disables the lot size, and saving then stores 0 in place of the
  // loaded 48, so no stale lot stays behind a disabled field.
  screen.Fill("siparis_politikasi", "Kesikli");
  EXPECT_FALSE(screen.IsEnabled("LOT_SIZE"));
  screen.Save();
  EXPECT_EQ(Record("S1", "SIPARIS_POLITIKA, LOT_SIZE"), "K|0");
}

TEST_F(CustomerStocks, AWeeklyLoadingDayIsStoredFromOne) {
  auto screen = Open(kCustomerStocks);
  screen.Fill({{"STOK_KODU", "A"}, {"CARI_KOD", "S1"}, {"YukPeryodSure__1", "Hafta"}});
  EXPECT_TRUE(screen.IsEnabled("YukPeryodSure__2"));
  screen.Fill("YukPeryodSure__2", "Salı");
  screen.Save();
  // Salı, Tuesday, is stored as 3, which makes Sunday day 1. The list of several days counts
  // weekdays from 0 instead, so the two numberings must not be mixed.
  EXPECT_EQ(Record("S1", "YUKLEME_PERIYOD_TIPI, YUKLEME_GUNU"), "H|3");
}

TEST_F(CustomerStocks, RefuseWhatCannotBeSavedWithoutAWord) {
  auto screen = Open(kCustomerStocks);
  screen.Fill({{"STOK_KODU", "A"}, {"CARI_KOD", "S2"}, {"Dagitim_Orani", 10}});
  // The limits differ by field: the first is tried just outside 0 to 100, while the two KDV rates
  // are refused at 100 already.
  for (const auto& [field, wrong] : std::vector<std::pair<QString, double>>{
           {"dbFazTesOran", 101}, {"dbFazTesOran", -1}, {"SATISKDVORANI", 100}, {"ALISKDVORANI", 150}}) {
    screen.Fill(field, wrong);
    screen.Save();
    // The refusal shows no message, so the focus on the wrong field is the one sign the user gets.
    EXPECT_EQ(screen.Focused(), field);
    EXPECT_EQ(company.Count("TBLCARISTOK", "CARI_KOD = 'S2'"), 0) << field.toStdString();
    // Back to 0, so that each round has a single wrong field and the focus can be tied to it.
    screen.Fill(field, 0);
  }
  EXPECT_TRUE(messages.Empty());
  // With the wrong values gone the same record is saved, which shows that nothing else was holding
  // it back.
  screen.Save();
  EXPECT_EQ(company.Count("TBLCARISTOK", "CARI_KOD = 'S2'"), 1);
}

// Switching the loading kind away and back before saving finds the stored list again; saving another kind
// drops it.
TEST_F(CustomerStocks, ASeveralDaysListSurvivesSwitchingTheKindBackAndForth) {
  const QString days = WriteDayList('C', {{"5", "08:00"}, {"20", "13:30"}});
  company.Update("TBLCARISTOK", {{"YUKLEME_PERIYOD_TIPI", "C"}, {"EXTRAINFO", days}});
  auto screen = Open(kCustomerStocks);
  screen.Fill({{"STOK_KODU", "A"}, {"CARI_KOD", "S1"}});
  EXPECT_EQ(screen.Text("YukPeryodSure__1"), "Ayın Birkaç Günü");
  // For this kind the days are kept in the list in EXTRAINFO, so the field for a single day is
  // closed. It opens again for "Ay", which takes one day.
  EXPECT_FALSE(screen.IsEnabled("YukPeryodSure__2"));
  screen.Fill("YukPeryodSure__1", "Ay");
  EXPECT_TRUE(screen.IsEnabled("YukPeryodSure__2"));
  // The dialog's steps have to be registered before the kind is chosen again below, because that
  // choice brings the dialog up.
  ExpectDialog([](ScreenDriver& dialog) {
    auto& grid = dialog.Get<TKavrelCxGrid>("cgYukPer");
    ASSERT_EQ(grid.RowCount(), 3) << "the two days and an empty row";
    EXPECT_EQ(grid.GetCells(0, 1).toString(), "20");
    EXPECT_EQ(grid.GetCells(1, 1).toString(), "13:30");
    // Insert adds a row, Delete takes the current one away.
    dialog.Focus("cgYukPer");
    // Insert and Delete cancel each other out, from 3 rows to 4 and back, so the list confirmed
    // here is still the stored one.
    dialog.Press(Qt::Key_Insert);
    EXPECT_EQ(grid.RowCount(), 4);
    dialog.Press(Qt::Key_Delete);
    EXPECT_EQ(grid.RowCount(), 3);
    dialog.Click("btnTamam");
  });
  screen.Fill("YukPeryodSure__1", "Ayın Birkaç Günü");
  screen.Focus("CARISTOKISMI");
  screen.Save();
  // The text equals the one written at the start, so reading the list into the grid and writing it
  // back changes nothing, and the grid's empty row is left out.
  EXPECT_EQ(Record("S1", "YUKLEME_PERIYOD_TIPI, EXTRAINFO"), "C|" + days);
}

TEST_F(CustomerStocks, SavingAnotherLoadingKindDropsTheDayList) {
  company.Update("TBLCARISTOK",
                 {{"YUKLEME_PERIYOD_TIPI", "C"}, {"EXTRAINFO", WriteDayList('C', {{"5", "08:00"}})}});
  auto screen = Open(kCustomerStocks);
  screen.Fill(
      {{"STOK_KODU", "A"}, {"CARI_KOD", "S1"}, {"YukPeryodSure__1", "Ay"}, {"YukPeryodSure__2", "15"}});
  screen.Save();
  // The month kind keeps its one day in YUKLEME_GUNU, and EXTRAINFO becomes NULL so that no old
  // list stays with the record.
  EXPECT_EQ(Record("S1", "YUKLEME_PERIYOD_TIPI, YUKLEME_GUNU, EXTRAINFO"), "A|15|NULL");
}

// A several-days list keeps weekdays from 0 and days of the month from 1; incomplete rows are not written.
class CustomerStockDayList : public CompanyTest {};

TEST_F(CustomerStockDayList, WriteAndReadTheDaysOfBothKinds) {
  const QStringList weekdays = WeekdayNames();
  // Of four rows two are written: the third has no day and the fourth has the impossible time
  // 25:00. Kind X stores a weekday by its place in WeekdayNames, so the first is 0 and the last 6.
  const QString week = WriteDayList(
      'X', {{weekdays.at(0), "09:30"}, {weekdays.at(6), "14:00"}, {"", "10:00"}, {weekdays.at(2), "25:00"}});
  EXPECT_EQ(week,
            "<EKBILGILER><YUKLEMEGUNLERI><GUNLUK><GUN DEGER=\"0\" SAAT=\"09:30\"/><GUN DEGER=\"6\" "
            "SAAT=\"14:00\"/></GUNLUK></YUKLEMEGUNLERI></EKBILGILER>");
  const auto rows = ReadDayList('X', week);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].day, weekdays.at(6));
  EXPECT_EQ(rows[1].time, "14:00");

  // Days 1 and 31 are the ends of the accepted range; 32 and 0 lie just outside and are dropped.
  const QString month = WriteDayList('C', {{"1", "08:00"}, {"31", "08:00"}, {"32", "08:00"}, {"0", "08:00"}});
  const auto days = ReadDayList('C', month);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].day, "1");
  EXPECT_EQ(days[1].day, "31");
  // An empty or unreadable text gives an empty list and no error, so callers cannot tell the two
  // apart.
  EXPECT_TRUE(ReadDayList('C', "").empty());
  EXPECT_TRUE(ReadDayList('C', "<broken").empty());
}

// Kept by date, a partner's rate holds from its start date until its next record.
class CustomerStocksByDate : public CustomerStocks {
 protected:
  // The base constructor has already stored S1 with 60 at the empty date. With these two rows the
  // rates change in March, when S2 starts with 30, and in June, when S1 rises to 70.
  CustomerStocksByDate() {
    GV().C_Yedek6 = "E";
    company.Insert("TBLCARISTOK", {{"STOK_KODU", "A"},
                                   {"CARI_KOD", "S2"},
                                   {"CARISTOK_KODU", "A-S2"},
                                   {"DAGITIM_ORANI", 30},
                                   {"BASTAR", "2025-03-01"}});
    company.Insert("TBLCARISTOK", {{"STOK_KODU", "A"},
                                   {"CARI_KOD", "S1"},
                                   {"CARISTOK_KODU", "A-S1"},
                                   {"DAGITIM_ORANI", 70},
                                   {"BASTAR", "2025-06-01"}});
  }
};

TEST_F(CustomerStocksByDate, TotalTheRatesInForceAtEachStartDate) {
  const RateHistory history = ReadRateHistory("A");
  ASSERT_EQ(history.dates.size(), 3u);
  ASSERT_EQ(history.partners.size(), 2u);
  EXPECT_EQ(history.partners[0].account, "S1");
  EXPECT_FALSE(history.partners[0].rates[1]) << "S1 has no record starting in March";
  // Each total adds the latest rate of each partner up to that date: 60, then 60 + 30 = 90, then
  // 70 + 30 = 100. The missing rate of S1 in March means no new record, not a rate of zero.
  EXPECT_THAT(history.totals, ElementsAre(60, 90, 100));
}

TEST_F(CustomerStocksByDate, CountOnlyTheRatesOfTheSameStartDate) {
  auto screen = Open(kCustomerStocks);
  // The new start date makes this a second record for S2 beside the one from March. For June only
  // S1's 70 counts, so 70 + 30 = 100 is accepted.
  screen.Fill({{"STOK_KODU", "A"}, {"CARI_KOD", "S2"}, {"BasTar", "01.06.2025"}, {"Dagitim_Orani", 30}});
  screen.Save();
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join("\n");
  EXPECT_EQ(company.Count("TBLCARISTOK", "CARI_KOD = 'S2'"), 2);

  EXPECT_EQ(
      company.Text("SELECT DAGITIM_ORANI FROM TBLCARISTOK WHERE CARI_KOD = 'S2' AND BASTAR = '2025-06-01'"),
      "30")
      << "60 for S1 at the empty date does not count";

  // The key now finds the record just saved. Its old 30 is replaced, not added, and 70 + 40 = 110
  // is still too much.
  screen.Fill({{"STOK_KODU", "A"}, {"CARI_KOD", "S2"}, {"BasTar", "01.06.2025"}, {"Dagitim_Orani", 40}});
  screen.Save();
  EXPECT_THAT(messages, Showed(kStockModule, 2237));
}

TEST_F(CustomerStocksByDate, ShowTheRateHistoryOfTheStock) {
  auto screen = Open(kCustomerStocks);
  screen.Fill("STOK_KODU", "A");
  screen.Click("tsOranKontrol");
  auto& grid = screen.Get<TStrGrid>("OranGrid");
  ASSERT_EQ(grid.DataRowCount(), 3) << "two partners and the total";
  EXPECT_EQ(grid.ColCount(), 7) << "the row titles, branch, account, name and three start dates";
  EXPECT_EQ(grid.GetKavCells(2, grid.DataRowStart()), "S1");
  // The start dates take columns 4 to 6 in rising order, so 5 is March and 6 is June. The total is
  // the third data row, after the two partners.
  EXPECT_EQ(grid.GetKavCells(5, grid.DataRowStart() + 2), "90") << "S1's 60 still holds in March";
  EXPECT_EQ(grid.GetKavCells(6, grid.DataRowStart() + 2), "100");
  screen.Screenshot("customer_stock_rates");
}

// Kept by branch, a branch's own record cannot stand beside the one that all branches share.
TEST_F(CustomerStocks, ABranchCannotAddARecordBesideTheCommonOne) {
  GV().C_Yedek7 = "H";
  auto screen = Open(kCustomerStocks);
  EXPECT_TRUE(screen.IsVisible("SubeIsl"));
  screen.Fill({{"STOK_KODU", "A"}, {"CARI_KOD", "S1"}});
  // The common record must not be loaded here. If it were, the steps below would change that
  // record instead of trying to add one, and the count of 1 would prove nothing.
  ASSERT_NE(screen.Text("CARISTOK_KODU"), "A-S1") << "the session's branch starts a record of its own";
  // 60 + 10 stays below 100, so the rate limit cannot be the reason for the refusal. It shows in
  // the focus going back to the key, without a message.
  screen.Fill("Dagitim_Orani", 10);
  screen.Save();
  EXPECT_EQ(screen.Focused(), "STOK_KODU");
  EXPECT_EQ(company.Count("TBLCARISTOK"), 1);
  EXPECT_TRUE(messages.Empty());
}

class CustomerStocksOnTheDemo : public DemoTest {};

TEST_F(CustomerStocksOnTheDemo, ListTheSuppliersOfTheDemoStocks) {
  auto screen = Open(kCustomerStocks);
  // The 6 comes from the demo company's data and not from the rows of CustomerStocks, so it has to
  // follow changes to that data.
  EXPECT_EQ(screen.Get<TGrid>("CariStok_XGrid").RecordCount(), 6) << "the stocks' own planning rows stay out";
  screen.Screenshot("customer_stocks_demo");
}

TEST_F(CustomerStocks, TheCompanysOwnFieldsAreARowUnderTheRecordsKey) {
  // An own field needs the column itself, its description and its place on the table, all before
  // the screen opens. The screen then names the control by field and table, as in
  // TESLIM_NOTU_TBLCARISTOKMUSTERIEK.
  company.Execute("ALTER TABLE TBLCARISTOKMUSTERIEK ADD TESLIM_NOTU VARCHAR(50)")
      .Insert("TBLURTYENIALAN",
              {{"ALANADI", "TESLIM_NOTU"}, {"ALANTIPI", 1}, {"BASLIK", "Teslimat Notu"}, {"COMPONENTTIP", 1}})
      .Insert("TBLURTYENIALANTABLO",
              {{"TABLOADI", "TBLCARISTOKMUSTERIEK"}, {"ALANADI", "TESLIM_NOTU"}, {"GOSTERSIRASI", 1}});
  // The inner join lists just the records that have a row of own fields, so S1 is absent until one
  // is written for it.
  const auto notes = [&] {
    return company.Rows(
        "SELECT C.CARI_KOD, E.TESLIM_NOTU FROM TBLCARISTOK C JOIN TBLCARISTOKMUSTERIEK E ON E.CARISTOK_ID = "
        "C.INCKEYNO ORDER BY C.CARI_KOD");
  };
  auto screen = Open(kCustomerStocks);
  screen.Fill({{"STOK_KODU", "A"}, {"CARI_KOD", "S2"}});
  screen.Click("tsKullanici");
  screen.Fill({{"TESLIM_NOTU_TBLCARISTOKMUSTERIEK", "Kalite belgesiyle"}});
  screen.Save();
  EXPECT_TRUE(messages.Empty()) << messages.Texts().join("\n");
  EXPECT_THAT(notes(), ElementsAre("S2|Kalite belgesiyle"));

  // The record of S1 has no row yet: changing its field alone writes one.
  screen.Fill({{"STOK_KODU", "A"}, {"CARI_KOD", "S1"}});
  EXPECT_EQ(screen.Text("CARISTOK_KODU"), "A-S1");
  screen.Click("tsKullanici");
  EXPECT_EQ(screen.Text("TESLIM_NOTU_TBLCARISTOKMUSTERIEK"), "");
  screen.Fill({{"TESLIM_NOTU_TBLCARISTOKMUSTERIEK", "Sabah"}});
  screen.Save();
  // The row for S1 hangs on its own INCKEYNO, so the note of S2 stays as it was.
  EXPECT_THAT(notes(), ElementsAre("S1|Sabah", "S2|Kalite belgesiyle"));
}

}  // namespace

namespace {

// The room of a form in the desktop on a laptop's screen of 1366 by 768.
constexpr QSize kDesktopPage{1090, 640};

// The details scroll by themselves: the key and the records stay in sight, and a detail comes into view when
// the focus reaches it.
TEST_F(CustomerStocks, TheKeyAndTheRecordsStayInSightOnALaptopScreen) {
  ApplyDesktopTheme();
  auto screen = Open(kCustomerStocks);
  auto& form = screen.Form<QWidget>();
  form.resize(kDesktopPage);
  SettleEvents();
  // Compares whole rectangles in the form's coordinates. For a control inside sbDetail the room
  // shrinks to the part of the form that the scroll area covers, since a control scrolled out of
  // it still has a position but cannot be seen.
  const auto in_sight = [&](const QString& name) {
    const auto& widget = screen.Get<QWidget>(name);
    const auto& details = screen.Get<QWidget>("sbDetail");
    QRect room = form.rect();
    if (details.isAncestorOf(&widget)) room &= QRect(details.mapTo(&form, QPoint()), details.size());
    return room.contains(QRect(widget.mapTo(&form, QPoint()), widget.size()));
  };
  for (const char* name : {"STOK_KODU", "CARI_KOD", "CariStok_XGrid", "CARISTOK_KODU"})
    EXPECT_TRUE(in_sight(name)) << name;
  // The field has to start out of sight, otherwise finding it in sight after the focus change
  // would prove nothing.
  EXPECT_FALSE(in_sight("EBELGEDEPOKODU"));
  // Not through the driver's Focus, which scrolls to the control itself.
  ASSERT_TRUE(SetFocus(&screen.Get<QWidget>("EBELGEDEPOKODU")));
  // Scrolling may follow the focus through queued events, so they are handled before positions are
  // measured again.
  SettleEvents();
  EXPECT_TRUE(in_sight("EBELGEDEPOKODU"));
  EXPECT_TRUE(in_sight("CariStok_XGrid"));
}

}  // namespace
