/*
 * Tests the warehouse marks for serials and negative balances, and the quality control that can
 * hold back a purchase line. The first two tests change parameter rows step by step, then make a
 * statement fail to show which answer is the fallback. The QualityControl tests share one line and
 * its inspection department; a line passes when no inspection applies to it or when a result with
 * its key is on record.
 */
#include "trade/library/warehouse_checks.h"

#include "stock/balance/warehouse_switches.h"
#include "tests/support/company_test.h"
#include "tests/support/stock_cards.h"
#include "trade/engine/document_line.h"

namespace {

using WarehouseChecks = CompanyTest;

TEST_F(WarehouseChecks, SerialMarksNegativeBalancesAndNames) {
  company.Insert("TBLSTOKDP",
                 {{"DEPO_KODU", 1}, {"DEPO_ISMI", "Merkez"}, {"SUBE_KODU", 1}, {"C_YEDEK1", "E"}});
  company.Insert("TBLSTOKDP",
                 {{"DEPO_KODU", 2}, {"DEPO_ISMI", "Yan"}, {"SUBE_KODU", 1}, {"EKSIBAKIYE", "E"}});
  // The mark E in C_YEDEK1 switches serial tracking off for warehouse 1, unless the second
  // argument overrides it. A warehouse without the mark tracks serials, and so does 9, which has
  // no row.
  EXPECT_FALSE(DepoSeriTakibiVarmi(1, false));
  EXPECT_TRUE(DepoSeriTakibiVarmi(1, true));
  EXPECT_TRUE(DepoSeriTakibiVarmi(2, false));
  EXPECT_TRUE(DepoSeriTakibiVarmi(9, false));
  EXPECT_EQ(TekDegerSorgula(1), "Merkez");
  EXPECT_EQ(TekDegerSorgula(9), "");
  EXPECT_FALSE(DepoEksiBakiyeIzinli(1, 1));
  EXPECT_TRUE(DepoEksiBakiyeIzinli(2, 1));
  // For negative balances the default is the other way round: an unknown warehouse does not allow
  // them.
  EXPECT_FALSE(DepoEksiBakiyeIzinli(9, 1));

  // Without the warehouse parameters the warehouse's own mark decides.
  company.FailSql("SERIFATURADAMI");
  EXPECT_FALSE(DepoSeriFaturadaMi(1));
}

TEST_F(WarehouseChecks, SerialsGoWithTheDocumentUnlessTheInspectionTakesThem) {
  EXPECT_TRUE(KKSeriParametreKontrol(afAIrs, ftKapali));
  company.Insert("TBLKKPARAM", {{"KKSERINEREDE", "K"}, {"IADEDEKK", "H"}});
  // K hands the serials of a purchase to the inspection. With IADEDEKK at H, returns are exempt
  // and keep their serials on the document; with E, a purchase return is treated like a purchase.
  EXPECT_FALSE(KKSeriParametreKontrol(afAIrs, ftKapali));
  EXPECT_TRUE(KKSeriParametreKontrol(afAFat, ftIade));
  EXPECT_TRUE(KKSeriParametreKontrol(afSFat, ftIade));
  company.Update("TBLKKPARAM", {{"IADEDEKK", "E"}});
  EXPECT_FALSE(KKSeriParametreKontrol(afAFat, ftIade));
  company.FailSql("KKSERINEREDE");
  // A statement that fails is not passed on as an error; the serials then stay with the document.
  EXPECT_TRUE(KKSeriParametreKontrol(afAIrs, ftKapali));
}

// Purchases into goods acceptance are inspected for customer C1; the line is W1's first.
class QualityControl : public CompanyTest {
 protected:
  QualityControl() {
    company.Insert("TBLKKPARAM", {{"SATINALMADAKK", "E"}});
    company.Insert("TBLKKDEP", {{"KOD", "SA1"}, {"DEPARTMANTIPI", "SA"}, {"DEPOKODU", 1}});
    line.DEPO_KODU = 1;
    line.STra_ACIK = "C1";
    line.STra_KOD = "A";
    line.Irsaliyeno = "W1";
    line.IncKeyNo = 41;
  }

  // The defaults describe an accepted result for the fixture's line; cells adds to them or
  // replaces them, as the waybill test does with INCKEYNO.
  void Result(const Cells& cells) {
    company.Insert("TBLKKMAS",
                   {{"KKNO", "K1"},
                    {"IRSALIYENO", "W1"},
                    {"STOKKODU", "A"},
                    {"STHAR_ACIKLAMA", "C1"},
                    {"STHAR_HTUR", "H"},
                    {"KABULMIKTAR", 5},
                    {"TUM_PARTI_KABUL_RED", "E"},
                    {"INCKEYNO", 41}},
                   cells);
  }

  TGnlKalem line;
};

TEST_F(QualityControl, AnInspectedLineWaitsForItsResultOnlyWhereTheParametersSaySo) {
  EXPECT_TRUE(KaliteKontrolOnayKontrol(line, ftKapali, false));
  company.ProgramParameter("FATURA", "KALITE_ZORUNLU");
  // Once inspection is compulsory, the line has to wait until a result exists; a return does not.
  EXPECT_FALSE(KaliteKontrolOnayKontrol(line, ftKapali, false));
  EXPECT_TRUE(KaliteKontrolOnayKontrol(line, ftIade, false));
  Result({});
  EXPECT_TRUE(KaliteKontrolOnayKontrol(line, ftKapali, false));
  line.DEPO_KODU = 2;
  // The result is deleted so that the line can pass for one reason alone: warehouse 2 belongs to
  // no inspection department.
  company.Execute("DELETE FROM TBLKKMAS");
  EXPECT_TRUE(KaliteKontrolOnayKontrol(line, ftKapali, false));
}

TEST_F(QualityControl, AnInvoiceLineFindsTheKeyOfItsWaybillLine) {
  company.ProgramParameter("FATURA", "KALITE_ZORUNLU");
  AddStock(company, "A");
  company.Insert("TBLSTHAR", {{"SUBE_KODU", 1},
                              {"STOK_KODU", "A"},
                              {"STHAR_TARIH", "2026-03-01"},
                              {"STHAR_GCKOD", "G"},
                              {"STHAR_FTIRSIP", "B"},
                              {"FISNO", "W1"},
                              {"STHAR_CARIKOD", "C1"},
                              {"STRA_IRSKONT", 2}});
  const int key = company.Int("SELECT INCKEYNO FROM TBLSTHAR WHERE FISNO = 'W1'");
  Result({{"INCKEYNO", key}});
  line.IncKeyNo = 0;
  line.STra_CARI_KOD = "C1";
  line.Stra_IrsKont = 2;
  EXPECT_FALSE(KaliteKontrolOnayKontrol(line, ftKapali, false));
  EXPECT_TRUE(KaliteKontrolOnayKontrol(line, ftKapali, true));
}

TEST_F(QualityControl, TheInspectionListExemptsAndTheGroupMatchingCalls) {
  company.ProgramParameter("FATURA", "KALITE_ZORUNLU");
  company.Insert("TBLKKCARISTOKMUAYENE", {{"CARIKODU", "C1"}, {"DEPKODU", "SA1"}, {"MYNKODU", "M1"}});
  // C1 has an inspection list at SA1 that does not name stock A, so the line passes without a
  // result. Group matching alone changes nothing; once the stock has a group for SA1, the line
  // needs a result again.
  EXPECT_TRUE(KaliteKontrolOnayKontrol(line, ftKapali, false));
  company.ProgramParameter("FATURA", "KALITE_STOKGRUP_ESLESME_KONTROLEDILSIN");
  EXPECT_TRUE(KaliteKontrolOnayKontrol(line, ftKapali, false));
  company.Insert("TBLKKCARISTOK", {{"STOKKODU", "A"}, {"DEPKODU", "SA1"}, {"GRUPKODU", "G1"}});
  EXPECT_FALSE(KaliteKontrolOnayKontrol(line, ftKapali, false));
}

}  // namespace
