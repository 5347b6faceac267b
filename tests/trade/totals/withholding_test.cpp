/*
 * Checks the VAT withheld on a document, both for the whole invoice and line by line, on a
 * MemoryDocument without an engine. Codes inserted into the table are read through a
 * TTevkifatManager, and TevkifatOlustur writes the result as a negative amount into the second
 * footer cost, Fat_AltM[1]. The order of calls matters: Compute must first give the VAT, Build
 * then withholds its share, and Compute(false) brings that share into the grand total. In the
 * per-line mode the manager must already be in place at Compute, because the lines' shares are
 * worked out there.
 */
#include "core/modules/module_object.h"
#include "platform/base/variant.h"
#include "tests/support/company_test.h"
#include "tests/support/trade_totals.h"
#include "trade/totals/document_totals.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

class Withholding : public CompanyTest {
 protected:
  // The share withheld is pay / payda. A branch or unit of -1 makes the row hold for all of them,
  // and without `until` the code does not expire.
  void Code(const QString& code, int branch, int unit, int pay, int payda, const QVariant& until = {}) {
    company.Insert("TBLTEVKIFATKOD", {{"OZELKOD", code},
                                      {"SUBE_KODU", branch},
                                      {"ISLETME_KODU", unit},
                                      {"PAY", pay},
                                      {"PAYDA", payda},
                                      {"D_YEDEK7", until},
                                      {"I_YEDEK3", 601}});
  }

  // A sales invoice whose second footer cost is the withholding, with its breakdown by VAT rate.
  void Invoice() {
    doc.ust.FtIrSip = afSFat;
    doc.ust.Kod2 = u'T';
    doc.prm.FAT_ALTM2_VARMI = u'E';
    doc.prm.FAT_ALTM2_TANIM = "TEVKİFAT";
    doc.prm.TEV_KDV_KOD_DEGIS = u'E';
    // The prices are chosen so that both rates bear the same VAT, 333.33, which makes the rounding
    // of the breakdown visible.
    doc.Line("A", 1, 1666.65, 20);
    doc.Line("B", 1, 3333.30, 10);
  }

  void Build(bool sifirla = false) {
    // A new manager forgets the active code of an earlier run, which a failed search would
    // otherwise leave in force.
    doc.codes = std::make_unique<TTevkifatManager>();
    TotalsDocument document = doc.Lend();
    DocumentTotals(document).TevkifatOlustur(sifirla);
  }

  // In the order of the rates' texts.
  std::vector<std::pair<QString, double>> Breakdown() {
    std::vector<std::pair<QString, double>> rows;
    // The keys are compared as text, so "10" comes before "20", but an "8" would come after both.
    doc.tevkifat_kdv.AscendingLoop(
        [&](const QString& key, const TTevkifatKdvDetay& share) { rows.emplace_back(key, share.Tutar); });
    return rows;
  }

  MemoryDocument doc;
};

TEST_F(Withholding, KeepsTheCodesShareOfTheVatWithABreakdownThatAddsUp) {
  Code("T", -1, -1, 2, 10);
  Invoice();
  doc.Compute();
  EXPECT_DOUBLE_EQ(doc.ust.KDV, 666.66);
  EXPECT_DOUBLE_EQ(doc.ust.GenelToplam, 5666.61);

  Build();
  EXPECT_DOUBLE_EQ(doc.ust.Fat_AltM[1], -133.33);
  // 666.66 × 2 / 10 is 133.33, yet each rate's 333.33 × 2 / 10 rounds to 66.67, which would make
  // 133.34. One share gives up the cent, so that the breakdown equals the footer cost.
  EXPECT_THAT(Breakdown(), ElementsAre(Pair("10", -66.66), Pair("20", -66.67)));

  // Recomputing this way keeps the footer cost just built and takes it off: 5666.61 - 133.33 =
  // 5533.28.
  doc.Compute(false);
  EXPECT_DOUBLE_EQ(doc.ust.GenelToplam, 5533.28);
  EXPECT_DOUBLE_EQ(doc.ust.Fat_AltM[1], -133.33);

  TotalsDocument document = doc.Lend();
  DocumentTotals totals(document);
  EXPECT_TRUE(totals.TevkifatVarMi(-1));
  EXPECT_FALSE(totals.TevkivatCOzelPrmVarMi(u'C')) << "no withholding switch";
  company.ProgramParameter("FATURA", "TEVKIFAT", "C");
  EXPECT_TRUE(totals.TevkivatCOzelPrmVarMi(u'C')) << "the plain spelling of the switch";
  EXPECT_FALSE(totals.TevkivatKOzelPrmVarMi(u'C'));
}

TEST_F(Withholding, IsClearedBelowTheLimitUnlessTheCustomerAsksForIt) {
  Code("T", -1, -1, 2, 10);
  Invoice();
  // The invoice comes to 5666.61, below this limit, so the amount withheld is set to 0.
  doc.prm.FAT_ALT_LIMIT = 6000;
  doc.Compute();
  Build();
  EXPECT_DOUBLE_EQ(doc.ust.Fat_AltM[1], 0);
  doc.Compute(false);
  EXPECT_DOUBLE_EQ(doc.ust.GenelToplam, 5666.61);

  // The value 3 makes the customer's field kull3s decide. Its E brings the withholding back
  // although the limit of 6000 still stands.
  company.ProgramParameter("FATURA", "TEVKIFATCARIBAZINDA", "3");
  doc.ust.Cari.kull3s = "E";
  Build();
  EXPECT_DOUBLE_EQ(doc.ust.Fat_AltM[1], -133.33);
}

TEST_F(Withholding, TakesNineTenthsWithoutACodeOrADefaultShare) {
  Invoice();
  doc.ust.Kod2 = QChar();
  doc.Compute();
  Build();
  // 666.66 × 9 / 10 = 599.994, rounded to 599.99.
  EXPECT_DOUBLE_EQ(doc.ust.Fat_AltM[1], -599.99);
}

TEST_F(Withholding, FindsTheCodeOfTheBranchOrElseOfTheUnitOrElseOfAll) {
  const int unit = GV().Isletme_Kodu;
  Code("K", 1, unit, 3, 10, VarFromDateTime(EncodeDate(2020, 1, 1)));  // expired
  Code("K", -1, unit, 5, 10);
  Code("K", -1, -1, 7, 10);
  Code("Z", 3, unit, 4, 10);
  Code("N", -1, -1, 1, 0);  // no share
  TTevkifatManager codes;
  // The search ignores case and goes from the narrowest row to the widest; the unit's row wins
  // here over the general one with 7.
  ASSERT_TRUE(codes.FindKey(1, "k", EncodeDate(2026, 3, 2)));
  EXPECT_EQ(codes.AktifTevKod().FPay, 5) << "an expired branch row does not hide the unit's";
  EXPECT_FALSE(codes.FindKey(1, "Z", EncodeDate(2026, 3, 2)));
  // Callers must therefore look at the result of FindKey before they use AktifTevKod.
  EXPECT_EQ(codes.AktifTevKod().FPay, 5) << "a failed search keeps the active code";
  // A row whose PAYDA is 0 has no usable share and counts as not found.
  EXPECT_FALSE(codes.FindKey(1, "N", EncodeDate(2026, 3, 2)));
}

TEST_F(Withholding, PerLineTakesOnlyTheLinesWithAValidCode) {
  company.ProgramParameter("FATURA", "SATIRBAZITEVKIFAT", "E");
  Code("T", -1, -1, 5, 10);
  doc.ust.FtIrSip = afSFat;
  doc.prm.FAT_ALTM2_VARMI = u'E';
  doc.prm.FAT_ALTM2_TANIM = "TEVKİFAT";
  doc.Line("A", 1, 1000, 20).TDKod2 = "T";
  TGnlKalem& waived = doc.Line("B", 1, 500, 20);
  waived.TDKod2 = "T";
  waived.KalemDetay.EKBILGI2 = "TEVKİFATYOK";
  doc.Line("C", 1, 100, 20);
  doc.codes = std::make_unique<TTevkifatManager>();

  doc.Compute();
  // Line A bears 200 of VAT and half of it is withheld. Line B has the same code, but the text in
  // EKBILGI2 waives it, and line C has no code.
  EXPECT_DOUBLE_EQ(doc.backups[0].KalemDetay.STHAR_TEVKIFAT, -100);
  EXPECT_DOUBLE_EQ(doc.backups[1].KalemDetay.STHAR_TEVKIFAT, 0);
  ASSERT_EQ(doc.tevkifat_yedek.Count(), 1);
  // The base kept for the code is line A with its VAT, 1000 + 200; the waived line adds nothing to
  // it.
  EXPECT_DOUBLE_EQ(doc.tevkifat_yedek.Node(0).Data.TevkifatHesapTutar, 1200);

  Build();
  EXPECT_DOUBLE_EQ(doc.ust.Fat_AltM[1], -100);

  Build(true);
  EXPECT_DOUBLE_EQ(doc.ust.Fat_AltM[1], 0);
  EXPECT_TRUE(doc.lines[0].TDKod2.isEmpty()) << "clearing takes the codes off the lines";
}

// A gold line's VAT is that of its labour, and so is what is withheld of it.
TEST_F(Withholding, PerLineWithholdsAGoldLinesVatAtTheRateOfItsLabour) {
  company.ProgramParameter("FATURA", "SATIRBAZITEVKIFAT", "E");
  // The rate row must have the line's currency, 3, and the document's date, since the value of the
  // gold is reckoned from them.
  company.Execute(
      "INSERT INTO KAVREL..YTLDOVIZ (SIRA, TARIH, DOV_ALIS, DOV_SATIS) VALUES (3, "
      "'2026-03-02', 50, 50)");
  Code("T", -1, -1, 5, 10);
  doc.ust.FtIrSip = afSFat;
  doc.ust.Tarih = EncodeDate(2026, 3, 2);
  doc.prm.Altin = u'E';
  TGnlKalem& gold = doc.Line("G", 1, 1000, 20);
  gold.TDKod2 = "T";
  gold.DOVTIP = 3;
  gold.BrCevrim[0] = 10;
  doc.codes = std::make_unique<TTevkifatManager>();
  doc.Compute();
  // Labour 1000 - 10 x 50 = 500 bears 90 of VAT, 9 % of the line; half of it is withheld.
  EXPECT_THAT(doc.VatRows(), testing::ElementsAre(std::tuple(9.0, 1000.0, 90.0)));
  EXPECT_DOUBLE_EQ(doc.backups[0].KalemDetay.STHAR_TEVKIFAT, -45);
}

// A withholding refund's line of rate 0 carries the marker 99 on its VAT row only: nothing is withheld of it.
TEST_F(Withholding, PerLineWithholdsNothingOfAWithholdingRefundsLineOfRateZero) {
  company.ProgramParameter("FATURA", "SATIRBAZITEVKIFAT", "E");
  Code("T", -1, -1, 5, 10);
  doc.ust.FtIrSip = afSFat;
  doc.ust.TevkifatIade = 1;
  TGnlKalem& line = doc.Line("A", 1, 100, 0);
  line.TDKod2 = "T";
  // This VAT is typed in, as a rate of 0 would give none. Were the code applied to it, -2.50 would
  // be withheld.
  line.KalemDetay.KdvTutar = 5;
  doc.codes = std::make_unique<TTevkifatManager>();
  doc.Compute();
  EXPECT_THAT(doc.VatRows(), testing::ElementsAre(std::tuple(99.0, 100.0, 5.0)));
  EXPECT_DOUBLE_EQ(doc.backups[0].KalemDetay.STHAR_TEVKIFAT, 0);
}

TEST_F(Withholding, TheConsumptionTaxWithholdingIsTheSumOfTheLinesOrIsClearedFromThem) {
  doc.Line("A", 1, 100, 20);
  doc.Line("B", 1, 100, 20);
  // The amounts stand on the line backups, not on the lines: the sum is read from there, and
  // clearing must reach there too, or the next sum would bring them back.
  doc.backups[0].KalemDetay.OTVTevTutar = -4;
  doc.backups[1].KalemDetay.OTVTevTutar = -1.5;
  TotalsDocument document = doc.Lend();
  DocumentTotals totals(document);

  totals.OTVTevkifatOlustur(false);
  EXPECT_DOUBLE_EQ(doc.ust.OTVTevTutar, -5.5);

  totals.OTVTevkifatOlustur(true);
  EXPECT_DOUBLE_EQ(doc.ust.OTVTevTutar, 0);
  EXPECT_DOUBLE_EQ(doc.backups[0].KalemDetay.OTVTevTutar, 0);
  EXPECT_DOUBLE_EQ(doc.backups[1].KalemDetay.OTVTevTutar, 0);
}

}  // namespace
