/*
 * Changes stock parameters on the screen of program 32 and checks the stored rows, the values the
 * running session holds in GV() and the parameter cache, and the data that goes when a feature is
 * switched off. The settings are spread over two rows, one read through STOKPARAM and one through
 * PARAM, so a save has to reach the right one. One test leaves the screen aside and calls
 * FiyatListeKodlariniNumarala directly to number price lists.
 */
#include <QRadioButton>

#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "stock/definitions/stock_parameters_form.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;

constexpr int kStockParameters = 32;

using StockParameters = CompanyTest;

TEST_F(StockParameters, SavesBothRowsAndTellsTheSession) {
  auto screen = Open(kStockParameters);
  screen.Fill({{"cbEksiBakiyeKontrol", true}, {"cbEksiBakiyeDurdur", true}, {"BASLIK5", "Raf"}});
  screen.Fill({{"LOCAL_DEPO", false}, {"cbTarihVar", true}});
  screen.Click("btnStkTamam");

  EXPECT_FALSE(screen.IsOpen());
  EXPECT_EQ(
      company.Text("SELECT EKSI_BAKIYE_KONTROL + EKSI_BAKIYE_DURDUR + C_YEDEK6 + BASLIK5 FROM STOKPARAM"),
      "EEERaf");
  EXPECT_EQ(company.Text("SELECT LOCAL_DEPO FROM PARAM"), "H");
  // The session has to follow the save at once: GV() and the cached query are read here without a
  // new login, and stale values would let other screens work by the old rules.
  EXPECT_FALSE(GV().Local_Depo);
  EXPECT_EQ(GV().CSKulTip(), csTSVar);
  EXPECT_TRUE(GetCachedQuery(PRM_STOK).Yes("EKSI_BAKIYE_DURDUR"));
}

TEST_F(StockParameters, SwitchingAFeatureOffClearsWhatDependsOnIt) {
  // Everything that depends on the two switches starts out set, so that a value left behind after
  // the save would show. C_YEDEK8 is null to see what the screen makes of a parameter that has no
  // value.
  company.Set("TBLSTOKPARAM", {{"EKSI_BAKIYE_KONTROL", "E"},
                               {"EKSI_BAKIYE_DURDUR", "E"},
                               {"TARIHSELBAKIYE", "E"},
                               {"OZEL_MALIYET", "E"},
                               {"C_YEDEK2", "E"},
                               {"C_YEDEK3", "F"},
                               {"C_YEDEK8", QVariant()}});
  auto screen = Open(kStockParameters);
  EXPECT_EQ(screen.Value("DBYapAckKul"), "Y");
  QStringList kinds;
  for (const QRadioButton* kind : screen.Get<QWidget>("DBYapAckKul").findChildren<QRadioButton*>())
    kinds << kind->text();
  EXPECT_EQ(kinds, QStringList({"Özellik ve değer kodlarından", "Özellik ve değer açıklamalarından",
                                "Girilen yapılandırma açıklamaları"}));
  EXPECT_FALSE(screen.IsEnabled("ARAMA"));

  screen.Fill({{"cbEksiBakiyeKontrol", false}, {"MALIYET_SISTEMI", false}});
  EXPECT_FALSE(screen.IsEnabled("cbEksiBakiyeDurdur"));
  EXPECT_FALSE(screen.IsEnabled("cbMalTipi"));
  screen.Save();
  // The three flags fall to H, and C_YEDEK3, which held F, is emptied to null and so reads as a
  // dash.
  EXPECT_EQ(company.Text("SELECT EKSI_BAKIYE_DURDUR + TARIHSELBAKIYE + C_YEDEK2 + ISNULL(C_YEDEK3, '-') "
                         "FROM STOKPARAM"),
            "HHH-");
}

TEST_F(StockParameters, MixedParcelsNeedTheOrderOfEntry) {
  auto screen = Open(kStockParameters);
  // The box is refused and unticks itself while the order of entry is not set in the invoice
  // parameters. Both TBLSFATUPRM and TBLAFATUPRM are given G before the second try.
  screen.Fill("KarmaKoli", true);
  EXPECT_THAT(messages, Showed(kStock, 2505));
  EXPECT_FALSE(screen.Checked("KarmaKoli"));

  company.Update("TBLSFATUPRM", {{"SIRALAMA_TURU", "G"}}).Update("TBLAFATUPRM", {{"SIRALAMA_TURU", "G"}});
  screen.Fill("KarmaKoli", true);
  screen.Click("btnStkTamam");
  EXPECT_EQ(company.Text("SELECT YEDEK16 FROM PARAM"), "E");
  EXPECT_TRUE(GV().Karma_Koli_Uygulamasi);
}

TEST_F(StockParameters, TurningDetailedCountsOffAsksAndDeletesTheirData) {
  company.Set("TBLSTOKPARAM", {{"DETAYLI_SAYIM_SISTEMI", "E"}})
      .Insert("TBLSAYIM", {{"SUBE_KODU", 1}, {"SAYIM_KODU", "S1"}})
      .Insert("TBLSAYIM", {{"SUBE_KODU", 1}})
      .Insert("TBLSAYIMSERI", {{"STRA_INC", 1}})
      .Insert("TBLSAYIMISLEM", {{"ISLEM_NO", "1"}, {"SAYIM_KODU", "S1"}});
  auto screen = Open(kStockParameters);
  // Answers are queued before the click that raises the question. No has to put the tick back,
  // since otherwise the next save would switch the feature off.
  messages.No();
  screen.Fill("chkDetayliSayimSistemi", false);
  EXPECT_TRUE(screen.Checked("chkDetayliSayimSistemi"));

  messages.Yes();
  screen.Fill("chkDetayliSayimSistemi", false);
  screen.Save();
  // One of the two TBLSAYIM rows survives, so the table is not simply emptied, unlike TBLSAYIMSERI
  // and TBLSAYIMISLEM.
  EXPECT_EQ(company.Count("TBLSAYIM"), 1);
  EXPECT_EQ(company.Count("TBLSAYIMSERI") + company.Count("TBLSAYIMISLEM"), 0);
}

TEST_F(StockParameters, NumbersEachUncodedPriceListOnFromTheLargestCode) {
  AddStock(company, "A");
  const auto price = [&](const char* start, const QVariant& code) {
    company.Insert("TBLSTOKFIAT", {{"STOKKODU", "A"}, {"BASTAR", start}, {"FIYATLISTEKODU", code}});
  };
  price("2026-02-01", QVariant());
  price("2026-01-01", QVariant());
  price("2026-02-01", QVariant());
  price("2025-01-01", "000000000000041");
  price("2026-03-01", "");  // an empty code is none

  FiyatListeKodlariniNumarala();
  // Numbering goes on from 41 in order of start date, not of entry: January gets 42, both February
  // rows share 43, and March gets 44. The row that already had a code keeps it.
  EXPECT_THAT(company.Rows("SELECT FIYATLISTEKODU FROM TBLSTOKFIAT ORDER BY INCKEYNO"),
              ElementsAre("000000000000043", "000000000000042", "000000000000043", "000000000000041",
                          "000000000000044"));

  // A code that is not a number leaves no largest code to count on from, so the new sixth row
  // stays without one.
  company.Update("TBLSTOKFIAT", {{"FIYATLISTEKODU", "X"}}, "INCKEYNO = 4")
      .Insert("TBLSTOKFIAT", {{"STOKKODU", "A"}, {"BASTAR", "2026-03-01"}});
  FiyatListeKodlariniNumarala();
  EXPECT_EQ(company.Text("SELECT ISNULL(FIYATLISTEKODU, '-') FROM TBLSTOKFIAT WHERE INCKEYNO = 6"), "-");
}

TEST_F(StockParameters, TheSaveKeySavesTheRowOfTheBoxLastClicked) {
  auto screen = Open(kStockParameters);
  // This box belongs to the PARAM row. Saving by key instead of by the button has to write that
  // row and refresh GV() too.
  screen.Fill("FIAT_SISTEMI", true);
  screen.Save();
  EXPECT_EQ(company.Text("SELECT FIAT_SISTEMI FROM PARAM"), "E");
  EXPECT_TRUE(GV().Fiat_Sistemi);
}

}  // namespace
