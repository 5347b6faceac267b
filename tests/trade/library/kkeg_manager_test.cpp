/*
 * Tests how TKKEGManager splits the lines of a purchase invoice into a deductible and a
 * non-deductible part. Each line is asked for, given its VAT and then its price, in that order,
 * and the manager lowers the VAT in the document header as it goes. The expected totals therefore
 * depend on which lines were applied before.
 */
#include "trade/library/kkeg_manager.h"

#include "tests/support/company_test.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

// A purchase invoice of two 20 % service lines, a rent under rule 3 and a car under rule 4.
class NonDeductibleExpenses : public CompanyTest {
 protected:
  NonDeductibleExpenses() {
    parameters.c_yedek1 = u'E';
    parameters.KKEGKIRASINIR = 5000;
    parameters.KKEGMASRAFORAN = 30;
    document = std::make_unique<TGnlFat>(nullptr, parameters, afAFat);
    document->Ust.FtIrSip = afAFat;
    document->Ust.Sube = 1;
    document->Ust.KDV = 3600;
    // The detail slot for 20 % holds the same 3600 as the header, since both are lowered together
    // and compared later.
    document->Ust.KDVDetay[2] = {.Oran = 20, .Deger = 3600};
    AddLine("HIZ-KIRA", 3, 8000);
    AddLine("HIZ-ARAC", 4, 10000);
  }

  void AddLine(const char* code, int rule, double price) {
    auto line = std::make_unique<TGnlKalem>();
    line->STra_KOD = code;
    line->STra_KDV = 20;
    line->STra_GCMIK = 1;
    line->STra_BF = price;
    line->StokMevzuat = rule;
    document->Kalemler().KlmList().push_back(std::move(line));
  }

  // What the voucher builder does for each line.
  void Apply(TKKEGManager& manager, int index, double vat, double price) {
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(manager.IsGetAddKdvReflist(index));
    manager.SetKKEGNormalKdv(index, vat);
    manager.AddAndCheckKalem(index, price);
  }

  PARAM parameters;
  std::unique_ptr<TGnlFat> document;
};

TEST_F(NonDeductibleExpenses, RentAboveItsLimitAndAnExpenseShareLowerTheVat) {
  TKKEGManager manager(*document);
  Apply(manager, 0, 1600, 8000);
  Apply(manager, 1, 2000, 10000);
  // The rent is 3000 above its limit of 5000, and 20 % of that is 600: 1600 - 600 leaves 1000. For
  // the car 30 % of 10000 is also 3000, so 2000 - 600 leaves 1400. Each line thus has 3600 set
  // aside, and the header falls by 1200 to 2400.
  EXPECT_EQ(manager.GetKKEGKdv(0), 1000);
  EXPECT_EQ(manager.GetKKEGKdv(1), 1400);
  for (const int line : {0, 1}) {
    EXPECT_EQ(manager.GetKKEGToplam(line), 3600);
    EXPECT_EQ(manager.GetKKEGFarkKDV(line), 600);
  }
  EXPECT_EQ(document->Ust.KDV, 2400);
  EXPECT_EQ(document->Ust.KDVDetay[2].Deger, 2400);
  EXPECT_EQ(manager.GetKKEGGenelToplam(), 7200);
  EXPECT_EQ(manager.GetIndKdvKKEGMatrah(), 6000);
  EXPECT_EQ(manager.GetKKEGGenelFarkKDVToplami(), 1200);
  // A line that was never applied answers 0.
  EXPECT_EQ(manager.GetKKEGKdv(5), 0);
  EXPECT_FALSE(manager.IsMaliyetKalemFaturasi());
}

TEST_F(NonDeductibleExpenses, TheLimitsAndTheKindDecideWhatFallsUnderTheRules) {
  AddLine("A-GOODS", 2, 100);
  AddLine("HIZ-TAMAMI", 2, 100);
  TKKEGManager manager(*document);
  // The goods line carries rule 2 as well, yet it is not taken in.
  EXPECT_FALSE(manager.IsGetAddKdvReflist(2));
  // A rent of 4000 stays below the limit of 5000, so nothing is set aside and the VAT keeps its
  // 3600.
  Apply(manager, 0, 1600, 4000);
  EXPECT_EQ(manager.GetKKEGToplam(0), 0);
  EXPECT_EQ(document->Ust.KDV, 3600);
  // Rule 2 sets the whole line aside: all of the 100, and its VAT of 20 comes off the header.
  Apply(manager, 3, 20, 100);
  EXPECT_EQ(manager.GetKKEGKDVsizToplam(3), 100);
  EXPECT_EQ(document->Ust.KDV, 3580);
  EXPECT_TRUE(manager.IsMaliyetKalemFaturasi());

  document->Ust.FtIrSip = afSFat;
  TKKEGManager sales(*document);
  EXPECT_FALSE(sales.IsGetAddKdvReflist(0));
}

// Rule 1 over the limit per unit, with the accounts taken from the stock's detail code.
TEST_F(NonDeductibleExpenses, AccountsPerStockGatherTheAmounts) {
  company.Update("TBLPARAM",
                 {{"KKEGSTOKBAZINDA", "E"}, {"KKEGKDV", "1"}, {"KKEGGIDER", "2"}, {"KKEGDETAYKDV", "9"}});
  company.Insert("TBLSTMUHDETAY", {{"SUBE_KODU", 1},
                                   {"MUH_DETAYKOD", 7},
                                   {"SATIS_DIGER_1", "689"},
                                   {"SATIS_DIGER_2", "191"},
                                   {"SATIS_DIGER_3", "770"}});
  // Limit, rule and detail code are in place before the manager is built from the document.
  document->Prm.KKEGKDVOTVSINIR = 100;
  document->Kalemler().Kalem(0)->StokMevzuat = 1;
  document->Kalemler().Kalem(0)->STMUHDKOD = 7;
  TKKEGManager manager(*document);
  Apply(manager, 0, 1600, 8000);
  // With one unit the limit is 100: the VAT gives 1600 - 100 = 1500 and the price 8000 - 100 =
  // 7900. The header still loses the line's full 1600, leaving 2000.
  EXPECT_EQ(manager.GetKKEGToplam(0), 1500);
  EXPECT_EQ(manager.GetKKEGKDVsizToplam(0), 7900);
  EXPECT_EQ(manager.GetKKEGKdv(0), 1600);
  EXPECT_EQ(document->Ust.KDV, 2000);
  EXPECT_EQ(manager.DictKDVHes.at("191").KKEGStokIndToplam, 1500);
  EXPECT_EQ(manager.DictGiderHes.at("770").KKEGGiderToplam, 8000);
  EXPECT_EQ(manager.DictKDVDetHes.at("689").KKEGFarkKDV, 0);
}

}  // namespace
