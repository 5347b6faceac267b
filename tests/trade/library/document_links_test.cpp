#include "trade/library/document_links.h"

#include "core/modules/module_object.h"
#include "tests/support/company_test.h"

namespace {

using testing::ElementsAre;
using DocumentLinks = CompanyTest;

TEST_F(DocumentLinks, ALinkRecordsBothSidesAndAFailureSaysWhy) {
  const TBelgeBaglantiTaraf order{"S1", "C1", "6", 2, EncodeDate(2026, 3, 1), 11};
  const TBelgeBaglantiTaraf invoice{"F1", "C1", "1", 1, EncodeDate(2026, 3, 5), 42};
  BelgeBaglantisiEkle(order, invoice, "A");
  BelgeBaglantisiEkle(order, invoice);
  EXPECT_THAT(
      company.Rows("SELECT KAYNAK_BELGE_NO, KAYNAK_BELGE_TIPI, KAYNAK_BELGE_NO_SIRA, KAYNAK_TARIH, "
                   "KAYNAK_INCKEYNO, HEDEF_BELGE_NO, HEDEF_INCKEYNO, STOK_KODU FROM TBLBELGEBAGLANTI"),
      ElementsAre("S1|6|2|2026-03-01|11|F1|42|A", "S1|6|2|2026-03-01|11|F1|42|NULL"));
  company.FailSql("TBLBELGEBAGLANTI");
  EXPECT_THROW(BelgeBaglantisiEkle(order, invoice), EBelgeBaglantiError);
}

TEST_F(DocumentLinks, NumberConditionsAndKeys) {
  EXPECT_EQ(BelgeNoKosulu(""), "AND BELGENO = ''");
  EXPECT_EQ(BelgeNoKosulu("A'1"), "AND BELGENO = 'A''1'");
  EXPECT_EQ(BelgeNoKosulu("'A','B'"), "AND BELGENO IN ('A','B')");
  EXPECT_EQ(BelgeAnahtarMetni(nullptr), "");
}

TEST_F(DocumentLinks, TaxAccountsTakeTheirRateAsAPlainNumber) {
  company.Insert("TBLTEVKIFATKDVKOD", {{"KDVORAN", 20},
                                       {"SUBE_KODU", 1},
                                       {"MODULNO", GV().Kavrel_Modul},
                                       {"SATIS_HESAP_KODU", "391.20"},
                                       {"ALIS_HESAP_KODU", "191.20"}});
  company.Insert("TBLTECILTERKIN",
                 {{"ALISSATIS", "S"}, {"BORCALACAK", "B"}, {"KDVORAN", 8.5}, {"MUH_KOD", "360"}});
  EXPECT_EQ(TevkifatAlisHesabi("391.20", 20), "191.20");
  EXPECT_EQ(TevkifatAlisHesabi("391.20", 18), "");
  EXPECT_EQ(TecilTerkinHesabi(true, "B", 8.5), "360");
  EXPECT_EQ(TecilTerkinHesabi(false, "B", 8.5), "");
}

TEST_F(DocumentLinks, ExtraCostAccountsComeFromTheIntegrationOrTheParameters) {
  GV().Ent_F.alism_hes_kod[1] = "770.1";
  company.Update("TBLPARAM", {{"SATISM_HES_KOD_3", "760.3"}, {"ALISMIAD_HES_KOD_2", "780.2"}});
  EXPECT_EQ(EkMaliyetHesabiGetir(3, 'G', false), "770.1");
  EXPECT_EQ(EkMaliyetHesabiGetir(140, 'C', false), "760.3");
  EXPECT_EQ(EkMaliyetHesabiGetir(4, 'G', true), "780.2");
  EXPECT_EQ(EkMaliyetHesabiGetir(5, 'G', false), "");
}

TEST_F(DocumentLinks, ShipmentLinksOfOrderLinesAreFreed) {
  for (const int code : {1, 2})
    company.Insert("TBLKALEMDETAY", {{"SUBE_KODU", 1},
                                     {"TABLOTIPI", 2},
                                     {"REFINCKEYNO", code},
                                     {"SEVKBELGENO", "IRS1"},
                                     {"KALEMISTISNA", code}});
  KalemDetaySevkBaglantisiTemizle("IRS1", 2);
  EXPECT_THAT(company.Rows("SELECT REFINCKEYNO, SEVKBELGENO FROM TBLKALEMDETAY ORDER BY 1"),
              ElementsAre("1|IRS1", "2|NULL"));
  KalemDetaySevkBaglantisiTemizle("IRS1", -1);
  EXPECT_EQ(company.Count("TBLKALEMDETAY", "SEVKBELGENO IS NOT NULL"), 0);
}

}  // namespace
