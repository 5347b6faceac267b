/*
 * Checks the steps that adjust a document's totals around the plain sum of its lines: exemption
 * limits, typed discounts, footer and transport costs, totals taken from the screen, split due
 * amounts and extra due days. Most tests set a program parameter or a table row, compute a
 * MemoryDocument and read its header. Two steps are called on their own through the Totals helper.
 * Several tests compute the same document twice, because the first run leaves its results in the
 * header and parameters that the second starts from.
 */
#include "core/baselib/numbers.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "tests/support/company_test.h"
#include "tests/support/stock_cards.h"
#include "tests/support/trade_totals.h"
#include "trade/totals/document_totals.h"

namespace {

using testing::ElementsAre;

using TotalAdjustments = CompanyTest;

// Runs a single step of the computation without the others. The totals object works on the lent
// document, so that one has to be created first and outlive it; what the step changes is seen in
// doc afterwards.
double Totals(MemoryDocument& doc, const std::function<void(DocumentTotals&)>& work) {
  TotalsDocument document = doc.Lend();
  DocumentTotals totals(document);
  work(totals);
  return 0;
}

TEST_F(TotalAdjustments, GiveALineItsCardsRateBackBelowTheExemptionLimit) {
  company.ProgramParameter("FATURA", "KDVISTISNASAHA", "KOD2");
  // The limit is 1000 and the line comes to 5 x 100 = 500, so the rate of 0 it arrives with is
  // replaced by the 20 of its stock card. KOD2 is matched against STOK_KOD[1], as KOD1 is against
  // STOK_KOD[0].
  company.ProgramParameter("FATURA", "KDVISTISNA_Z", "1.000");
  AddStock(company, "Z1", {{"KDV_ORANI", 20}, {"KOD_2", "Z"}});
  MemoryDocument doc;
  doc.ust.FtIrSip = afSFat;
  TGnlKalem& line = doc.Line("Z1", 5, 100, 0);
  line.STOK_KOD[1] = "Z";
  doc.Compute();
  EXPECT_EQ(doc.lines[0].STra_KDV, 20);
  EXPECT_DOUBLE_EQ(doc.ust.KDV, 100);
  EXPECT_DOUBLE_EQ(doc.ust.GenelToplam, 600);
}

TEST_F(TotalAdjustments, RateTheGeneralDiscountsOnTheirBase) {
  // "E" takes the discount's own amount off its base; "H", and no letter as where the lines take the rates,
  // do not. Whichever way, a typed discount of 10 on 100 leaves 90.
  for (const QChar other_way : {QChar(u'H'), QChar(u'E'), QChar()}) {
    MemoryDocument doc;
    doc.prm.Isk_Farkli_Hesap = other_way;
    doc.Line("A", 1, 100, 0);
    doc.ust.Gen_Isk[0].T = 10;
    Totals(doc, [](DocumentTotals& totals) { totals.GenelIskOranHesapla(); });
    // With "E" the rate is 10 / 90 = 11.11 %, and the computation that follows divides by it: 100
    // / 1.1111 = 90. Rate and computation have to use the same base, or the typed 10 would not
    // come back.
    EXPECT_NEAR(doc.ust.Gen_Isk[0].O, other_way == u'E' ? 10.0 / 90 * 100 : 10, 1e-9);
    doc.Compute(false);
    EXPECT_NEAR(doc.ust.Gen_Isk[0].T, 10, 1e-9) << QString(other_way).toStdString();
    EXPECT_NEAR(doc.ust.GenelToplam, 90, 1e-9) << QString(other_way).toStdString();
  }
}

TEST_F(TotalAdjustments, TakeTheCurrencyFooterCostsAsTheDocumentGivesThem) {
  MemoryDocument doc;
  doc.ust.FtIrSip = afSFat;
  TGnlKalem& line = doc.Line("E", 1, 100, 0);
  line.STra_DOVTIP = 2;
  line.STra_DOVFIAT = 4;
  doc.ust.Fat_AltM[0] = 30;
  // The currency part of the footer cost is given in this JSON and rounded to two decimals, 1.234
  // to 1.23. The local 30 is not converted.
  doc.ust.ExternalAppId = R"({"FFatAltMTip": "EkMaliyet1", "FDovTut": 1.234})";
  doc.Compute(false);
  EXPECT_DOUBLE_EQ(doc.ust.DovizTut, 5.23) << "4 of goods and 1.23 of footer cost";

  doc.ust.ExternalAppId = "no json";
  // Text that cannot be read as JSON stops the computation with a warning instead of counting as
  // no cost.
  EXPECT_THROW(doc.Compute(false), EKavrelWarning);
}

// The transport costs are the first two footer costs, and a negative one is cleared as well.
TEST_F(TotalAdjustments, ClearBothTransportCostsOfACustomerOrderWithTransportSupport) {
  company.ProgramParameter("FATURA", "NAKLIYEDESTEGI", "E");
  MemoryDocument doc;
  doc.ust.FtIrSip = afSSip;
  doc.ust.Fat_AltM = {12, -5, 0};
  Totals(doc, [](DocumentTotals& totals) { totals.ToplamlariSifirla(false); });
  EXPECT_EQ(doc.ust.Fat_AltM[0], 0);
  EXPECT_EQ(doc.ust.Fat_AltM[1], 0);
  doc.ust.FtIrSip = afSFat;
  doc.ust.Fat_AltM = {12, -5, 0};
  Totals(doc, [](DocumentTotals& totals) { totals.ToplamlariSifirla(true); });
  EXPECT_EQ(doc.ust.Fat_AltM[0], 12) << "a typed transport cost stays";
}

TEST_F(TotalAdjustments, KeepTheTransportVatOffAnExportInvoiceOnlyWhileItIsOne) {
  // The stored rate is needed for the second half: the export invoice sets the rate in the
  // document's parameters to 0, and once the type changes the 20 has to be found again.
  company.Update("TBLSFATUPRM", {{"NAKLIYE_KDV_ORANI", 20}});
  MemoryDocument doc;
  doc.ust.FtIrSip = afSFat;
  doc.ust.Tipi = ftIhracat;
  doc.prm.EFATIHRACAT = true;
  doc.prm.NAKLIYE_KDV_ORANI = 20;
  doc.ust.Fat_AltM[0] = 100;
  doc.Line("A", 1, 100, 0);
  doc.Compute(false);
  EXPECT_EQ(doc.prm.NAKLIYE_KDV_ORANI, 0);
  EXPECT_DOUBLE_EQ(doc.ust.KDV, 0);

  doc.ust.Tipi = ftAcik;
  doc.Compute(false);
  EXPECT_EQ(doc.prm.NAKLIYE_KDV_ORANI, 20);
  // The line itself has rate 0, so this VAT is the transport's alone, 20 % of 100.
  EXPECT_DOUBLE_EQ(doc.ust.KDV, 20);
}

TEST_F(TotalAdjustments, CarryTheHoldingTaxIntoAFooterCostUnderTheEgyptianCulture) {
  // The parameter counts footer costs from 1, so "3" means Fat_AltM[2].
  company.ProgramParameter("FATURA", "EKMALIYETSAHA", "3");
  MemoryDocument doc;
  doc.Line("A", 2, 100, 0).HoldingTax = 1;
  doc.Compute(false);
  EXPECT_EQ(doc.ust.Fat_AltM[2], 0) << "only the Egyptian culture has it";
  Session().KavrelCulture = ncEgypt;
  doc.Compute(false);
  EXPECT_DOUBLE_EQ(doc.ust.Fat_AltM[2], -2);
  // The tax is entered as a negative cost and so lowers the total: 200 - 2.
  EXPECT_DOUBLE_EQ(doc.ust.GenelToplam, 198);
}

TEST_F(TotalAdjustments, TakeOverTheScreensVatWhenBothScreenTotalsAreGiven) {
  MemoryDocument doc;
  doc.Line("A", 1, 100, 20);
  TotalsDocument document = doc.Lend();
  // The screen's VAT is a hundredth below the computed 20 % of 100, which shows whose figures end
  // up in the header.
  const TEkranToplamlari screen{.AktifPara = {.KDVToplam = 19.99, .GenelToplam = 119.99}};
  DocumentTotals(document).ToplamOlustur(false, false, &screen);
  EXPECT_DOUBLE_EQ(doc.ust.KDV, 19.99);
  EXPECT_DOUBLE_EQ(doc.ust.GenelToplam, 119.99);
  // A screen VAT of 0 counts as not given. The computed 20 returns although the header still holds
  // 19.99 from the run before.
  const TEkranToplamlari no_vat{.AktifPara = {.KDVToplam = 0, .GenelToplam = 119.99}};
  DocumentTotals(document).ToplamOlustur(false, false, &no_vat);
  EXPECT_DOUBLE_EQ(doc.ust.KDV, 20);
}

TEST_F(TotalAdjustments, GiveTheFirstDueAmountTheRemainderOfTheSplit) {
  MemoryDocument doc;
  doc.prm.vade_gun = u'E';
  doc.caride_bolunsun = true;
  for (const int days : {10, 20, 30}) doc.Line("A", 1, 100, 0).STra_ODEGUN = days;
  // The negative footer cost brings the total down to 300 - 200 = 100. Three equal shares of 33.33
  // make 99.99, and the missing 0.01 goes to the first.
  doc.ust.Fat_AltM[0] = -200;
  doc.Compute(false);
  ASSERT_DOUBLE_EQ(doc.ust.GenelToplam, 100);
  std::vector<double> due;
  for (const auto& node : doc.vade) due.push_back(node.Data.Tutar);
  EXPECT_THAT(due, ElementsAre(33.34, 33.33, 33.33));
}

}  // namespace

namespace {

using CurrencyExemption = CompanyTest;

// The currency price of 1 gives 40 x 1 = 40, far below the limit of 1000. Were that amount tested,
// the line would get its card's 20 % back.
TEST_F(CurrencyExemption, LeavesTheLimitToTheLocalAmountsOfACurrencyLine) {
  company.ProgramParameter("FATURA", "KDVISTISNASAHA", "KOD1");
  company.ProgramParameter("FATURA", "KDVISTISNA_X", "1.000");
  AddStock(company, "X1", {{"KDV_ORANI", 20}});
  MemoryDocument doc;
  doc.ust.FtIrSip = afSFat;
  TGnlKalem& line = doc.Line("X1", 40, 30, 20);
  line.STOK_KOD[0] = "X";
  line.STra_DOVTIP = 2;
  line.STra_DOVFIAT = 1;
  doc.Compute();
  EXPECT_EQ(doc.lines[0].STra_KDV, 0) << "1.200 in local money is above the limit";
  EXPECT_DOUBLE_EQ(doc.ust.KDV, 0);
  EXPECT_DOUBLE_EQ(doc.ust.DovizTut, 40);
}

}  // namespace

namespace {

using RiskFreeDays = CompanyTest;

TEST_F(RiskFreeDays, GiveACustomerWithoutRiskTheConditionsExtraDays) {
  company.ProgramParameter("FATURA", "RISKSIZARTIVADEBASIT", "E");
  company.Account("C1");
  company.Insert("TBLKOSGENEL", {{"KOSUL_KOD", "TOPTAN"}, {"RISKSIZICINVADE", 15}});
  // A credit of 500 and no debit gives a risk of -500, so the condition's 15 days are added to the
  // 30.
  company.Insert("TBLCAHAR",
                 {{"SUBE_KODU", 1}, {"CARI_KOD", "C1"}, {"TARIH", "2026-02-01"}, {"ALACAK", 500}});
  MemoryDocument doc;
  doc.ust.FtIrSip = afSFat;
  doc.ust.KosulKodu = "TOPTAN";
  doc.ust.OdemeGunu = 30;
  doc.ust.Entegre_Trh = doc.ust.Tarih;
  doc.Line("A", 1, 100, 0);
  doc.Compute(false);
  EXPECT_EQ(doc.ust.RiskYapisi.ArtiVade, 15);
  EXPECT_DOUBLE_EQ(doc.ust.RiskYapisi.RiskDegeri, -500);
  EXPECT_EQ(doc.ust.OdemeGunu, 45);
  EXPECT_EQ(doc.ust.OdemeTarihi, doc.ust.Tarih + 45);

  company.Insert("TBLCAHAR", {{"SUBE_KODU", 1}, {"CARI_KOD", "C1"}, {"TARIH", "2026-02-02"}, {"BORC", 900}});
  // The first computation left 45 days in the header, so the 30 is set again. The debit of 900
  // turns the risk into 900 - 500 = 400.
  doc.ust.OdemeGunu = 30;
  doc.Compute(false);
  EXPECT_DOUBLE_EQ(doc.ust.RiskYapisi.RiskDegeri, 400);
  EXPECT_EQ(doc.ust.OdemeGunu, 30) << "a customer with risk keeps the due days";
}

}  // namespace

namespace {

using TransportByTonnage = CompanyTest;

// A weight of 50 at 4 a unit makes 200, which is scaled to 100 because it is below the customer's
// tonnage of 100. At a weight of 100 the tonnage is reached and the cost falls to 0.
TEST_F(TransportByTonnage, ScalesTheTransportBelowTheCustomersTonnageAndReadsOnlyItsColumns) {
  company.ProgramParameter("FATURA", "NAKLIYETONAJSAHA", "KULL1N");
  company.ProgramParameter("FATURA", "NAKLIYEORANSAHA", "KULL2N");
  company.Account("D1").Update("TBLCASABITEK", {{"KULL1N", 100}, {"KULL2N", 0.5}}, "CARI_KOD = 'D1'");
  // Transport of 4 a weight unit, computed on the first computation of a new document.
  const auto transport = [](double weight) {
    MemoryDocument doc;
    // The tonnage is looked up under the delivery customer's code, which is why the account D1 has
    // the two values.
    doc.ust.TesCari.Kod = "D1";
    doc.ust.Cari.NAKLIYE_KATSAYISI = 1;
    doc.prm.FAT_ALTM1_VARMI = u'E';
    doc.prm.FAT_ALTM1_HESAPLANSI = u'E';
    doc.prm.ISKONTO5_HESAPLANSI = u'H';
    TGnlKalem& line = doc.Line("A", 1, 10, 0);
    line.ST_BRAGIR = static_cast<float>(weight);
    line.ST_NAKT = 4;
    doc.Compute(true);
    const double first = doc.ust.Fat_AltM[0];
    // The second run starts from a cost that is already scaled; scaling it once more would turn
    // 100 into 50.
    doc.Compute(false);
    EXPECT_DOUBLE_EQ(doc.ust.Fat_AltM[0], first) << "computing again changes nothing";
    return first;
  };
  EXPECT_DOUBLE_EQ(transport(50), 100);
  EXPECT_DOUBLE_EQ(transport(100), 0) << "free from the tonnage on";

  // A cost that the clerk typed, which no computation works out anew, is never scaled.
  MemoryDocument typed;
  typed.ust.TesCari.Kod = "D1";
  typed.prm.FAT_ALTM1_VARMI = u'E';
  // "H" switches off the working out of this cost, so the typed 50 has to outlast both
  // computations, although the weight of 50 is below the tonnage.
  typed.prm.FAT_ALTM1_HESAPLANSI = u'H';
  typed.Line("A", 1, 10, 0).ST_BRAGIR = 50;
  typed.ust.Fat_AltM[0] = 50;
  typed.Compute(false);
  typed.Compute(false);
  EXPECT_DOUBLE_EQ(typed.ust.Fat_AltM[0], 50);

  company.ProgramParameter("FATURA", "NAKLIYEORANSAHA", "KULL2N FROM CASABIT --");
  EXPECT_DOUBLE_EQ(transport(50), 0) << "a name that is no column reads nothing, so any weight is free";
}

}  // namespace
