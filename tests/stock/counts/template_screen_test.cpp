#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"

namespace {

class TemplateScreen : public CompanyTest {
 protected:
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
  EXPECT_FALSE(screen.IsEnabled("btnIleri"));
  screen.Save();
  EXPECT_EQ(company.Rows("SELECT SABLON_KODU, SABLON_TIPI, SAYIM_DONGU_TIPI, AKTIF, BITIS_TARIHI FROM "
                         "TBLSTOKSAYIMSABLON"),
            QStringList{"000000000000007|0|0|E|NULL"});
  EXPECT_TRUE(screen.IsEnabled("btnIleri"));
  screen.Screenshot("count_template");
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
  EXPECT_THAT(messages, Showed(kStock, 3247));
  EXPECT_EQ(company.Count("TBLSTSAYSABLONESLESMAS"), 0);

  ASSERT_TRUE(screen.Fill({{"cbDepoSecimi", 1}, {"cbStokSecimi", 8}}));
  EXPECT_FALSE(screen.IsEnabled("cbHucreSecimi"));
  screen.Focus("txtGolgeEslesme");
  EXPECT_EQ(company.Rows("SELECT DEPO_SECIMI, HUCRE_SECIMI, STOK_SECIMI, SAYIM_PER_SECIMI FROM "
                         "TBLSTSAYSABLONESLESMAS"),
            QStringList{"1|1|8|2"});
  screen.Screenshot("count_template_matching");
}

}  // namespace
