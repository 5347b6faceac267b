/*
 * Exercises links between documents, conditions and keys built from document numbers, account
 * lookups, and the checks that come before a document is cancelled. The first tests call free
 * functions on rows and settings they prepare themselves. The CancelChecks tests start from one
 * purchase invoice and one parameter set and change them step by step, so the order of their
 * statements matters.
 */
#include "trade/library/document_links.h"

#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/stock_cards.h"
#include "trade/engine/document.h"
#include "trade/posting/document_predicates.h"

namespace {

using testing::ElementsAre;
using DocumentLinks = CompanyTest;

TEST_F(DocumentLinks, ALinkRecordsBothSidesAndAFailureSaysWhy) {
  const TBelgeBaglantiTaraf order{"S1", "C1", "6", 2, EncodeDate(2026, 3, 1), 11};
  const TBelgeBaglantiTaraf invoice{"F1", "C1", "1", 1, EncodeDate(2026, 3, 5), 42};
  BelgeBaglantisiEkle(order, invoice, "A");
  // Left out, the stock code is stored as NULL rather than as an empty text.
  BelgeBaglantisiEkle(order, invoice);
  EXPECT_THAT(
      company.Rows("SELECT KAYNAK_BELGE_NO, KAYNAK_BELGE_TIPI, KAYNAK_BELGE_NO_SIRA, KAYNAK_TARIH, "
                   "KAYNAK_INCKEYNO, HEDEF_BELGE_NO, HEDEF_INCKEYNO, STOK_KODU FROM TBLBELGEBAGLANTI"),
      ElementsAre("S1|6|2|2026-03-01|11|F1|42|A", "S1|6|2|2026-03-01|11|F1|42|NULL"));
  // From here a statement on this table fails, and the caller gets the failure as
  // EBelgeBaglantiError.
  company.FailSql("TBLBELGEBAGLANTI");
  EXPECT_THROW(BelgeBaglantisiEkle(order, invoice), EBelgeBaglantiError);
}

TEST_F(DocumentLinks, NumberConditionsAndKeys) {
  EXPECT_EQ(BelgeNoKosulu(""), "AND BELGENO = ''");
  EXPECT_EQ(BelgeNoKosulu("A'1"), "AND BELGENO = 'A''1'");
  // Text made of quoted items becomes an IN list, while a single bare number is quoted and has its
  // own quotes doubled.
  EXPECT_EQ(BelgeNoKosulu("'A','B'"), "AND BELGENO IN ('A','B')");
  EXPECT_EQ(BelgeNoKosulu("'A''1' , 'B'"), "AND BELGENO IN ('A''1','B')");
  // It opens with a quote but is no proper list, so the result is a condition that matches no row.
  EXPECT_EQ(BelgeNoKosulu("'S1') OR (1=1"), "AND 1 = 0");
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
  // No row exists for 18, and a missing account is an empty text, not an error.
  EXPECT_EQ(TevkifatAlisHesabi("391.20", 18), "");
  EXPECT_EQ(TecilTerkinHesabi(true, "B", 8.5), "360");
  EXPECT_EQ(TecilTerkinHesabi(false, "B", 8.5), "");
}

TEST_F(DocumentLinks, ExtraCostAccountsComeFromTheIntegrationOrTheParameters) {
  GV().Ent_F.alism_hes_kod[1] = "770.1";
  company.Update("TBLPARAM", {{"SATISM_HES_KOD_3", "760.3"}, {"ALISMIAD_HES_KOD_2", "780.2"}});
  // Cost 3 with G reads slot 1 of the integration accounts, 140 with C reads SATISM_HES_KOD_3, and
  // 4 with the last flag set reads ALISMIAD_HES_KOD_2.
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
  // The 2 frees the second row alone; -1 below frees whatever still carries the document number.
  KalemDetaySevkBaglantisiTemizle("IRS1", 2);
  EXPECT_THAT(company.Rows("SELECT REFINCKEYNO, SEVKBELGENO FROM TBLKALEMDETAY ORDER BY 1"),
              ElementsAre("1|IRS1", "2|NULL"));
  KalemDetaySevkBaglantisiTemizle("IRS1", -1);
  EXPECT_EQ(company.Count("TBLKALEMDETAY", "SEVKBELGENO IS NOT NULL"), 0);
}

}  // namespace

namespace {

// Purchase invoice A1 of supplier S1, paid by a company card.
class CancelChecks : public CompanyTest {
 protected:
  CancelChecks() : document(nullptr, PARAM(), afAFat) {
    document.Ust.FtIrSip = afAFat;
    document.Ust.Tipi = ftKapali;
    document.Ust.FatIrs_No = "A1";
    document.Ust.Cari.Kod = "S1";
    parameters.HIZLIODEME = u'E';
  }

  TGnlFat document;
  PARAM parameters;
};

TEST_F(CancelChecks, ASettledCardPaymentOrAReturnMatchRefusesTheCancel) {
  bool matched = true;
  // False lets the cancel go on. matched starts as true to show that the call overwrites it.
  EXPECT_FALSE(KartOdemeIptalKontrol(document, parameters, matched));
  EXPECT_FALSE(matched);

  company.Insert("TBLFATIADEESLEME",
                 {{"SUBE_KODU", 1}, {"FATNO", "A1"}, {"CARI_KODU", "S1"}, {"FATTIP", "1"}});
  // The result is true for both obstacles, and matched tells them apart: true for a return match,
  // false for a settled payment.
  EXPECT_TRUE(KartOdemeIptalKontrol(document, parameters, matched));
  EXPECT_TRUE(matched);

  company.Execute("DELETE FROM TBLFATIADEESLEME");
  // The payment is tied to the invoice by a key built from its header, so the header must be
  // filled before this row is written.
  company.Insert("TBLKARTODEMETRA", {{"ENTEGREFKEY", BelgeEntegrefkey(document.Ust)}, {"ODENDI", "E"}});
  EXPECT_TRUE(KartOdemeIptalKontrol(document, parameters, matched));
  EXPECT_FALSE(matched);

  // With the switch off the settled payment no longer counts, though its row is still there.
  parameters.HIZLIODEME = u'H';
  EXPECT_FALSE(KartOdemeIptalKontrol(document, parameters, matched));
}

TEST_F(CancelChecks, KeysAndRefundsAndOrderBoundReturns) {
  EXPECT_EQ(BelgeAnahtarMetni(&document), "A1#$$#S1");
  document.Ust.FtIrSip = afSProforma;
  EXPECT_EQ(BelgeAnahtarMetni(&document), "");
  document.Ust.FtIrSip = afAFat;

  company.Insert("TBLYKDV_FATURA",
                 {{"FISNO", "A1"}, {"CARI_KOD", "S1"}, {"TIPI", "2"}, {"KULLANILAN_MIKTAR", 10}});
  EXPECT_FALSE(YkdvFaturaKullanildi(document));
  // A used quantity of 10 is not enough alone; this branch setting must be on too.
  company.Insert("TBLYKDV_PARAM", {{"SUBE_KODU", 1}, {"ALIS_FAT_DEGISTIRME", "E"}});
  EXPECT_TRUE(YkdvFaturaKullanildi(document));

  AddStock(company, "A");
  company.Insert("TBLSTHAR", {{"SUBE_KODU", 1},
                              {"STOK_KODU", "A"},
                              {"STHAR_TARIH", "2026-03-01"},
                              {"STHAR_GCKOD", "C"},
                              {"STHAR_FTIRSIP", "1"},
                              {"STHAR_SIPNUM", "S1"},
                              {"STRA_SIPKONT", 3},
                              {"I_YEDEK8", 255}});
  parameters.IADETESMIK = u'E';
  EXPECT_TRUE(SipariseBagliHareketVarmi(3, "S1", parameters));
  EXPECT_FALSE(SipariseBagliHareketVarmi(4, "S1", parameters));
  parameters.IADETESMIK = u'H';
  EXPECT_FALSE(SipariseBagliHareketVarmi(3, "S1", parameters));
}

}  // namespace
