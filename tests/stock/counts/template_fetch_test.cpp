/*
 * Runs the engine that fills a stock count from a template, and the dialog that collects its
 * parameters, against the test company's tables. The fixture stores the template, its matching row
 * and the row's values, and prepares one parameter set; the tests alter those parameters or the
 * stored rows, run a new engine over them and read TBLSAYIM back. Where a test fetches again, the
 * second run meets the lines the first one left, so the order of the steps is part of what is
 * checked.
 */
#include "stock/counts/templates/template_fetch.h"
#include "core/modules/module_object.h"
#include "stock/counts/templates/template_fetch_form.h"
#include "tests/support/company_test.h"
#include "tests/support/counts.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

// Codes are stored padded with zeros to 15 digits, so the 7 typed in the dialog test becomes
// kTemplate.
const QString kCount = "000000000000001";
const QString kTemplate = "000000000000007";

// A template for the stocks of group KURU in warehouse 1, and one for every stock that no longer counts.
class TemplateFetch : public CompanyTest {
 protected:
  TemplateFetch() {
    company.Set("TBLPARAM", {{"LOCAL_DEPO", "E"}});
    AddWarehouse(company, 1);
    AddWarehouse(company, 2);
    // Stock C and warehouse 2 lie outside the matching; a fetch that ignored the values would show
    // them as extra lines.
    AddStock(company, "A", {{"GRUP_KODU", "KURU"}});
    AddStock(company, "B", {{"GRUP_KODU", "KURU"}});
    AddStock(company, "C", {{"GRUP_KODU", "YAS"}});
    AddCounter(company, "101");
    company.Insert("TBLSTOKSAYIMSABLON",
                   {{"SABLON_KODU", kTemplate}, {"ACIKLAMA", "Kuru gıda"}, {"AKTIF", "E"}});
    // The matching row names its template by key 1, not by code, and the values below name the row
    // the same way. DEGER_TIPI 0 holds a warehouse code and 2 a stock group.
    company.Insert("TBLSTSAYSABLONESLESMAS",
                   {{"SABLON_ID", 1}, {"DEPO_SECIMI", 0}, {"HUCRE_SECIMI", 1}, {"STOK_SECIMI", 1}});
    company.Insert("TBLSTSAYSABLONESLESTRA", {{"ESLESMEMAS_ID", 1}, {"DEGER_TIPI", 0}, {"DEGER", "1"}});
    company.Insert("TBLSTSAYSABLONESLESTRA", {{"ESLESMEMAS_ID", 1}, {"DEGER_TIPI", 2}, {"DEGER", "KURU"}});
    parameters.SablonKodu = kTemplate;
    parameters.SayimKodu = kCount;
    parameters.SayimKoduAciklamasi = "Yıl sonu";
    parameters.SayimPersonelSicilNo = "101";
    parameters.SayimTarihi = EncodeDate(2026, 12, 31);
  }

  // Sorting by stock alone is enough while a stock has one line; with a second warehouse in play
  // the order would need DEPO_KODU too.
  QStringList Lines() {
    return company.Rows(
        "SELECT STOK_KODU, DEPO_KODU, MIKTAR, SAYIM_ACIKLAMA FROM TBLSAYIM ORDER BY STOK_KODU");
  }

  TSayimSablondanGetirParam parameters;
};

TEST_F(TemplateFetch, WritesAnUncountedLineForEachStockAndWarehouse) {
  ASSERT_TRUE(TSayimSablondanGetirEngine(parameters).Calistir().Ok());
  // A quantity of -1 marks a line not yet counted, which keeps it apart from a counted zero.
  EXPECT_EQ(Lines(), (QStringList{"A|1|-1|Yıl sonu", "B|1|-1|Yıl sonu"}));
  EXPECT_EQ(company.Text("SELECT MAX(KAYNAK_SABLONKODU) FROM TBLSAYIM"), kTemplate);
  // Without a counter a line has none, as a line typed without one.
  company.Execute("DELETE FROM TBLSAYIM");
  parameters.SayimPersonelSicilNo.clear();
  ASSERT_TRUE(TSayimSablondanGetirEngine(parameters).Calistir().Ok());
  EXPECT_EQ(company.Count("TBLSAYIM", "PERSONEL_ID IS NULL"), 2);
}

// The dialog says why it keeps an unknown template or counter and an OK without a template, and Alt+O is OK.
TEST_F(TemplateFetch, TheDialogSaysWhyItRefusesAndOkAnswersToItsAccelerator) {
  parameters.SablonKodu.clear();
  // The steps are handed over before ShowModal, because that call returns only once the dialog has
  // closed.
  ExpectDialog([this](ScreenDriver& dialog) {
    dialog.Press(Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_THAT(messages, Showed(kCommon, 97991));
    EXPECT_FALSE(dialog.Fill("txtSablonKodu", "8"));
    EXPECT_THAT(messages, ShowedText("000000000000008 kodlu sayım şablonu bulunamadı."));
    EXPECT_TRUE(dialog.Fill("txtSablonKodu", "7"));
    EXPECT_FALSE(dialog.Fill("txtSayimPer", "999"));
    EXPECT_THAT(messages, Showed(kCommon, 96172));
    EXPECT_TRUE(dialog.Fill("txtSayimPer", "101"));
    dialog.Press(Qt::Key_O, Qt::AltModifier);
  });
  // The form writes into the caller's parameters: the code cleared above is back, padded, after
  // OK.
  TSayimSablondanGetirFrm form(nullptr, parameters);
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(parameters.SablonKodu, kTemplate);
}

TEST_F(TemplateFetch, AFetchAgainReplacesOrLeavesTheLines) {
  ASSERT_TRUE(TSayimSablondanGetirEngine(parameters).Calistir().Ok());
  // The 4 stands for a count already entered, so the two kinds of repeated fetch can be told
  // apart.
  company.Execute("UPDATE TBLSAYIM SET MIKTAR = 4 WHERE STOK_KODU = 'A'");
  parameters.MevcutSayimlaEslesenleriGetirme = true;
  ASSERT_TRUE(TSayimSablondanGetirEngine(parameters).Calistir().Ok());
  EXPECT_EQ(Lines(), (QStringList{"A|1|4|Yıl sonu", "B|1|-1|Yıl sonu"}));
  parameters.MevcutSayimlaEslesenleriGetirme = false;
  ASSERT_TRUE(TSayimSablondanGetirEngine(parameters).Calistir().Ok());
  EXPECT_EQ(Lines(), (QStringList{"A|1|-1|Yıl sonu", "B|1|-1|Yıl sonu"}));
}

// The line goes in without a SAYIM_ACIKLAMA and is read back with the description from the
// parameters, so the quantity of 4 is what shows that it was kept.
TEST_F(TemplateFetch, OwnLinesOnlyLeavesAnotherUsersLineAlone) {
  company.Insert("TBLSAYIM", {{"SUBE_KODU", 1},
                              {"SAYIM_KODU", kCount},
                              {"TARIH", "2026-12-31"},
                              {"PERSONEL_ID", 1},
                              {"STOK_KODU", "A"},
                              {"DEPO_KODU", 1},
                              {"MIKTAR", 4},
                              {"KAYITYAPANKUL", "AYSE"}});
  parameters.SadeceKendiKaydiUzerindeIslemYapsin = true;
  ASSERT_TRUE(TSayimSablondanGetirEngine(parameters).Calistir().Ok());
  EXPECT_EQ(Lines(), (QStringList{"A|1|4|Yıl sonu", "B|1|-1|Yıl sonu"}));
}

TEST_F(TemplateFetch, APassiveTemplateYieldsNothing) {
  company.Execute("UPDATE TBLSTOKSAYIMSABLON SET AKTIF = 'H'");
  // A passive template is no error: the run ends Ok, and the missing lines are the sole sign.
  ASSERT_TRUE(TSayimSablondanGetirEngine(parameters).Calistir().Ok());
  EXPECT_TRUE(Lines().isEmpty());
}

}  // namespace
