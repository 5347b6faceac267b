/*
 * Drives screen 359, where count templates and their matching rows are edited, through its
 * controls by name, and checks the tables, the messages and the requests that follow. Work starts
 * on the template page; btnIleri leads to the matching page once the template is stored. Several
 * tests insert the template first and go straight on, since the screen opens with a stored
 * template loaded. Whatever a screen should find in the tables has to be there before Open.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>

#include "controls/grids/grid.h"
#include "tests/support/company_test.h"
#include "tests/support/http_server.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"

namespace {

class TemplateScreen : public CompanyTest {
 protected:
  // Warehouses are switched on for all the tests; the one about working without them turns
  // LOCAL_DEPO off again before it opens the screen.
  TemplateScreen() {
    company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}});
    company.Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "E"}});
    AddWarehouse(company, 1);
  }
};

TEST_F(TemplateScreen, ATypedCodeIsPaddedAndAFreeTemplateKeepsNoCycle) {
  auto screen = Open(359);
  ASSERT_TRUE(screen.Fill({{"txtSablonKodu", "7"}, {"txtAciklama", "Raf sayımı"}}));
  EXPECT_EQ(screen.Text("txtSablonKodu"), "000000000000007");
  EXPECT_EQ(screen.Get<QDateTimeEdit>("dtpSayimSaati").displayFormat(), "HH:mm");
  // Matching rows refer to a stored template, so the way to them stays shut until the first save.
  EXPECT_FALSE(screen.IsEnabled("btnIleri"));
  screen.Save();
  EXPECT_EQ(company.Rows("SELECT SABLON_KODU, SABLON_TIPI, SAYIM_DONGU_TIPI, AKTIF, BITIS_TARIHI FROM "
                         "TBLSTOKSAYIMSABLON"),
            QStringList{"000000000000007|0|0|E|NULL"});
  EXPECT_TRUE(screen.IsEnabled("btnIleri"));
  screen.Screenshot("count_template");
}

// The end date beside its choice is the template's own: typed, it is stored, and a stored one is shown.
TEST_F(TemplateScreen, TheEndDateIsStoredAndShown) {
  auto screen = Open(359);
  // The choice with the blank caption is the one that has the date field beside it; picking it
  // enables the field.
  ASSERT_TRUE(screen.Fill({{"txtSablonKodu", "8"}, {"txtAciklama", "Yıl sonu"}, {"rgBitisTarihi", " "}}));
  ASSERT_TRUE(screen.IsEnabled("dtpBitisTarih"));
  ASSERT_TRUE(screen.Fill("dtpBitisTarih", "31.03.2027"));
  screen.Save();
  EXPECT_EQ(company.Rows("SELECT BITIS_TARIHI FROM TBLSTOKSAYIMSABLON"), QStringList{"2027-03-31"});
  // Closing first makes the second screen read the date from the table rather than show what was
  // typed.
  screen.Close();

  auto again = Open(359);
  ASSERT_TRUE(again.Fill("txtSablonKodu", "8"));
  EXPECT_EQ(again.Text("dtpBitisTarih"), "31.03.2027");
}

// Another code asks before it throws away what was typed into a stored template; the same one, however typed,
// keeps it, and F5 from the code saves it at once.
TEST_F(TemplateScreen, AnotherCodeAsksBeforeTheChangesTypedIntoATemplateAreThrownAway) {
  company
      .Insert("TBLSTOKSAYIMSABLON", {{"SABLON_KODU", "000000000000001"}, {"ACIKLAMA", "Raf"}, {"AKTIF", "E"}})
      .Insert("TBLSTOKSAYIMSABLON",
              {{"SABLON_KODU", "000000000000002"}, {"ACIKLAMA", "Depo"}, {"AKTIF", "E"}});
  auto screen = Open(359);
  screen.Fill({{"txtSablonKodu", "1"}, {"txtAciklama", "Raf sayımı"}});
  // The answer has to be ready beforehand, because the question comes up while the next Fill is
  // still running.
  messages.No();
  screen.Fill("txtSablonKodu", "2");
  EXPECT_THAT(messages, Showed(kCommon, 97383));
  // After No the old code returns to the field, so code and typed text still belong together.
  EXPECT_EQ(screen.Text("txtSablonKodu"), "000000000000001");
  // Forgets the question just seen, so that ShowedNothing further down speaks for the later steps
  // alone.
  messages.Clear();
  // The 1 is padded to the code already loaded, so nothing is read again and the typed text
  // survives.
  screen.Fill("txtSablonKodu", "1");
  EXPECT_EQ(screen.Text("txtAciklama"), "Raf sayımı");
  ASSERT_TRUE(screen.Focus("txtSablonKodu"));
  screen.Save();
  EXPECT_THAT(messages, ShowedNothing());
  EXPECT_EQ(company.Rows("SELECT SABLON_KODU, ACIKLAMA FROM TBLSTOKSAYIMSABLON ORDER BY 1"),
            QStringList({"000000000000001|Raf sayımı", "000000000000002|Depo"}));
}

TEST_F(TemplateScreen, AMatchingRowIsRefusedWithoutItsValuesAndSavedWithThem) {
  company.Insert("TBLSTOKSAYIMSABLON",
                 {{"SABLON_KODU", "000000000000001"}, {"AKTIF", "E"}, {"SABLON_TIPI", 1}});
  auto screen = Open(359);
  screen.Click("btnIleri");
  EXPECT_TRUE(screen.Text("InfoBar").contains("000000000000001"));
  EXPECT_TRUE(screen.IsEnabled("tbHatirlaticiyaEkle"));
  // Chosen warehouses without any chosen.
  screen.Focus("txtGolgeEslesme");
  // Moving the focus to txtGolgeEslesme is what makes the page try to save the row. A refusal
  // shows a message and writes nothing.
  EXPECT_THAT(messages, Showed(kStock, 3247));
  EXPECT_EQ(company.Count("TBLSTSAYSABLONESLESMAS"), 0);

  // Choice 1 takes all warehouses and 8 all stocks, neither of which needs a list of values, so
  // the same move of focus now saves.
  ASSERT_TRUE(screen.Fill({{"cbDepoSecimi", 1}, {"cbStokSecimi", 8}}));
  // Cells are picked within chosen warehouses, so with all of them taken there is nothing to pick
  // from. HUCRE_SECIMI is stored all the same.
  EXPECT_FALSE(screen.IsEnabled("cbHucreSecimi"));
  screen.Focus("txtGolgeEslesme");
  EXPECT_EQ(company.Rows("SELECT DEPO_SECIMI, HUCRE_SECIMI, STOK_SECIMI, SAYIM_PER_SECIMI FROM "
                         "TBLSTSAYSABLONESLESMAS"),
            QStringList{"1|1|8|2"});
  screen.Screenshot("count_template_matching");
}

// Without warehouses the matching page neither asks for nor lists warehouses and cells.
TEST_F(TemplateScreen, WithoutWarehousesTheMatchingsOfferNoWarehouseOrCell) {
  company.Set("TBLPARAM", {{"LOCAL_DEPO", "H"}});
  company.Insert("TBLSTOKSAYIMSABLON", {{"SABLON_KODU", "000000000000001"}, {"AKTIF", "E"}});
  auto screen = Open(359);
  screen.Click("btnIleri");
  EXPECT_FALSE(screen.IsVisible("cbDepoSecimi"));
  // Gathers the visible columns in grid order, so a column that is hidden wrongly or out of place
  // fails the comparison.
  QStringList shown;
  const auto& grid = screen.Get<TGrid>("grdEslesme");
  for (int column = 0; column < grid.ColumnCount(); ++column)
    if (grid.ColumnAt(column).ColVisible) shown.append(grid.ColumnAt(column).DataField);
  EXPECT_EQ(shown, (QStringList{"Secim", "Stok", "SayimPer", "KontrolPer", "Hatirlatici"}));
  // The stock choices keep their positions without warehouses; the stored number depends on them.
  EXPECT_EQ(screen.Get<QComboBox>("cbStokSecimi").itemText(1), "Grup Kodu");
}

// Two ticked matching rows, two users and four count dates make eight reminders, each linked to both rows.
TEST_F(TemplateScreen, RemindersAreMadeForEachDateAndUserAndLinkedToTheTickedRows) {
  HttpServer service;
  company.ProgramParameter("NOTIFICATION", "HOST", "127.0.0.1");
  company.ProgramParameter("NOTIFICATON", "PORT", QString::number(service.Port() - 1));
  // The service gives the same ID for all posts, so the links can't be counted by reminder; the
  // test counts rows instead.
  service.Answer("POST /api/Reminder/post", {200, R"({"ID":41})"});
  company.User("AYSE", 12).User("MEHMET", 15);
  // Monthly on day 10 from January to the end of April gives 10 January, February, March and
  // April. Of SAYIM_SAATI just the time, 09:00, is used.
  company.Insert("TBLSTOKSAYIMSABLON", {{"SABLON_KODU", "000000000000001"},
                                        {"AKTIF", "E"},
                                        {"SABLON_TIPI", 1},
                                        {"BASLANGIC_TARIHI", "2027-01-01"},
                                        {"BITIS_TARIHI", "2027-04-30"},
                                        {"SAYIM_SAATI", "2027-01-01 09:00:00"},
                                        {"SAYIM_DONGUSU", 1},
                                        {"SAYIM_DONGU_TIPI", 1},
                                        {"SAYIM_GUNU_TIPI", 0},
                                        {"SAYIM_GUNU_SABIT_GUN", 10}});
  for (int i = 0; i < 2; ++i)
    company.Insert("TBLSTSAYSABLONESLESMAS", {{"SABLON_ID", 1}, {"DEPO_SECIMI", 1}, {"STOK_SECIMI", 8}});
  auto screen = Open(359);
  screen.Click("btnIleri");
  screen.Click("tbTumunuSec");
  // Both dialogs are announced before the click that opens them, the user list from inside the
  // steps of the first.
  ExpectDialog([](ScreenDriver& dialog) {
    ExpectDialog([](ScreenDriver& users) {
      // Unticks all users first, so that the pasted numbers alone decide the choice. They are
      // pasted one to a line and come back joined by commas.
      users.Click("btnTumunuKaldir");
      QApplication::clipboard()->setText("12\n15");
      users.Click("pPasteFromClipBorad");
      users.Click("btnTamam");
    });
    dialog.Click("rbKullanicilar");
    EXPECT_EQ(dialog.Text("txtKullanicilar2"), "12,15");
    dialog.Fill("txtHatirlatmaTarihi", 2);
    dialog.Click("btnKaydet");
  });
  screen.Click("tbHatirlaticiyaEkle");
  EXPECT_THAT(messages, Showed(kStock, 3141));
  // Two users times four dates. The check has to stop the test on failure, since the next line
  // reads the first request.
  ASSERT_EQ(service.received.size(), 8U);
  // Two days before the first count date, 10 January, at the template's time.
  EXPECT_THAT(service.received[0].body.toStdString(),
              testing::HasSubstr(R"("STARTTIME":"2027-01-08 09:00:00")"));
  // Eight reminders times two rows make 16 links, each keeping the 2 days of notice.
  EXPECT_EQ(company.Rows("SELECT COUNT(*), COUNT(DISTINCT SABLONESLEMEMAS_ID), MAX(GUN_ONCE) FROM "
                         "TBLSTSAYSABLONHATIRLATICI"),
            QStringList{"16|2|2"});
}

}  // namespace
