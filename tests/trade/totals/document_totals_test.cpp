/*
 * Runs whole documents held in memory through the totals computation and compares header amounts,
 * VAT rows, due amounts and line net prices with figures worked out by hand. A test fills the
 * header, parameters and lines of a MemoryDocument, calls Compute, and reads the results from the
 * same object, where the computed net prices are in the backup lines. Compute takes a flag for the
 * first computation of a new document; several tests compute again with false to show that the
 * results hold still. The last tests cover the due key and the highest link number.
 */
#include "trade/totals/document_totals.h"

#include "core/baselib/numbers.h"

#include "tests/support/company_test.h"
#include "tests/support/trade_totals.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pair;

using DocumentTotalsTest = CompanyTest;

TEST_F(DocumentTotalsTest, SpreadTheRoundingOfAGeneralDiscountOverTheLines) {
  MemoryDocument doc;
  doc.ust.FtIrSip = afSFat;
  doc.prm.Isk_Farkli_Hesap = u'H';
  doc.ust.Gen_Isk[0].O = 5;
  doc.Line("A", 3, 33.33, 20).STra_SatIsk = 10;
  doc.Line("B", 1, 150, 10);

  // The second pass works on lines and header that the first has already changed, so a discount or
  // rounding applied twice would show here.
  for (int computation = 0; computation < 2; ++computation) {
    doc.Compute(computation == 0);
    EXPECT_DOUBLE_EQ(doc.ust.Sat_IskT, 10);
    EXPECT_DOUBLE_EQ(doc.ust.Gen_Isk[0].T, 12);
    EXPECT_THAT(doc.VatRows(),
                ElementsAre(std::tuple(20.0, 85.4903, 17.10), std::tuple(10.0, 142.4997, 14.25)));
    EXPECT_DOUBLE_EQ(doc.ust.KDV, 31.35);
    EXPECT_DOUBLE_EQ(doc.ust.BrutTutar, 249.99);
    EXPECT_DOUBLE_EQ(doc.ust.GenelToplam, 259.34);
    EXPECT_DOUBLE_EQ(doc.NetLines(), 227.99) << "the lines add up to the discounted amount";
    EXPECT_DOUBLE_EQ(doc.ust.DovizTut, 0);
  }
  EXPECT_EQ(doc.trace.first(), "1");
  EXPECT_EQ(doc.trace.last(), "14");
}

// The local amounts cover both lines, 700 + 100 = 800, but the currency amounts come from the euro
// line alone: 2 x 10 = 20, VAT 4, together 24.
TEST_F(DocumentTotalsTest, ComputeTheCurrencyTotalsFromTheCurrencyLinesAlone) {
  for (const int currency_decimals : {2, 3}) {
    MemoryDocument doc;
    doc.ust.FtIrSip = afSFat;
    doc.kds[kdstDovTutar] = currency_decimals;
    TGnlKalem& euro = doc.Line("E", 2, 350, 20);
    euro.STra_DOVTIP = 2;
    euro.STra_DOVFIAT = 10;
    doc.Line("L", 1, 100, 20);
    const TKDSVal before = doc.kds;

    doc.Compute();

    EXPECT_DOUBLE_EQ(doc.ust.BrutTutar, 800);
    EXPECT_DOUBLE_EQ(doc.ust.KDV, 160);
    EXPECT_DOUBLE_EQ(doc.ust.GenelToplam, 960);
    EXPECT_DOUBLE_EQ(doc.ust.DovizBrutToplam, 20);
    EXPECT_DOUBLE_EQ(doc.ust.DovizKdvTut, 4);
    EXPECT_DOUBLE_EQ(doc.ust.DovizOtvTut, 0);
    EXPECT_DOUBLE_EQ(doc.ust.DovizTut, 24);
    EXPECT_DOUBLE_EQ(doc.lines[0].KalemDetay.STHAR_DOVNF, 10);
    // The computation must leave the document's decimal settings as it found them, whichever
    // number of currency decimals is set.
    EXPECT_EQ(doc.kds, before);
  }
}

TEST_F(DocumentTotalsTest, GiveVatRateZeroToTheLinesOfAnExemptionCodeAboveItsLimit) {
  company.ProgramParameter("FATURA", "KDVISTISNASAHA", "KOD1");
  // The point separates thousands, so the limit is 1000. Line X comes to 4 x 300 = 1200 and loses
  // its rate; Y has no exemption code and keeps its VAT of 20, so the total is 1200 + 100 + 20.
  company.ProgramParameter("FATURA", "KDVISTISNA_X", "1.000");
  MemoryDocument doc;
  doc.ust.FtIrSip = afSFat;
  doc.Line("X", 4, 300, 20).STOK_KOD[0] = "X";
  doc.Line("Y", 1, 100, 20);

  for (int computation = 0; computation < 2; ++computation) {
    doc.Compute(computation == 0);
    EXPECT_EQ(doc.lines[0].STra_KDV, 0);
    EXPECT_DOUBLE_EQ(doc.ust.KDV, 20);
    EXPECT_DOUBLE_EQ(doc.ust.GenelToplam, 1320);
  }
}

TEST_F(DocumentTotalsTest, SplitTheDueAmountsOverTheGrandTotal) {
  MemoryDocument doc;
  doc.ust.FtIrSip = afSFat;
  doc.prm.vade_gun = u'E';
  doc.prm.NAKLIYE_KDV_ORANI = 20;
  doc.caride_bolunsun = true;
  doc.ust.Gen_Isk[0].O = 3;
  doc.ust.Fat_AltM[0] = 10;
  TGnlKalem& a = doc.Line("A", 2, 100, 20);
  a.STra_ODEGUN = 30;
  a.ProjeKodu = "P1";
  TGnlKalem& b = doc.Line("B", 1, 50, 10);
  b.STra_ODEGUN = 60;
  b.ProjeKodu = "P1";

  doc.caride_bolunsun = false;
  doc.Compute();
  // The transport cost of 10 joins the row of its own rate: 200 less 3 % is 194, plus 10 is 204.
  // Line B gives 50 less 3 % = 48.5.
  EXPECT_THAT(doc.VatRows(), ElementsAre(std::tuple(20.0, 204.0, 40.80), std::tuple(10.0, 48.5, 4.85)));
  EXPECT_DOUBLE_EQ(doc.ust.GenelToplam, 298.15);
  std::vector<std::pair<QString, double>> due;
  for (const auto& node : doc.vade) due.emplace_back(node.Key, RoundDecimal(6, node.Data.Tutar));
  // Without the split the due amounts are those of the lines with VAT, 194 x 1.2 and 48.5 x 1.1.
  // They add up to 286.15, which is 12 short of the total: the transport with its VAT.
  EXPECT_THAT(due, ElementsAre(Pair(VadeProjeKey(30, "P1"), 232.80), Pair(VadeProjeKey(60, "P1"), 53.35)));

  doc.caride_bolunsun = true;
  doc.Compute(false);
  due.clear();
  for (const auto& node : doc.vade) due.emplace_back(node.Key, node.Data.Tutar);
  // With the split those 12 are shared in proportion: 298.15 x 232.80 / 286.15 = 242.56, and the
  // remaining 55.59 falls to the second, so both add up to the grand total.
  EXPECT_THAT(due, ElementsAre(Pair("030             P1", 242.56), Pair("060             P1", 55.59)));
  EXPECT_EQ(doc.ust.OdemeGunu, 36) << "the lines' due days weighted by their amounts";
}

// (50 x 30 + 150 x 60) / 200 = 52.5, rounded up to 53. Line C has no amount, so its 90 days carry
// no weight.
TEST_F(DocumentTotalsTest, TheHeaderDueDaysAreTheLinesWeightedAverageRoundedToADay) {
  MemoryDocument doc;
  doc.ust.FtIrSip = afSFat;
  doc.prm.vade_gun = u'E';
  doc.Line("A", 10, 5, 0).STra_ODEGUN = 30;
  doc.Line("B", 10, 15, 0).STra_ODEGUN = 60;
  doc.Line("C", 0, 0, 0).STra_ODEGUN = 90;
  doc.Compute();
  EXPECT_EQ(doc.ust.OdemeGunu, 53) << "52.5 days";
}

TEST_F(DocumentTotalsTest, ComputeTheLineDiscountsCascadingOrNot) {
  struct Case {
    bool cascading;
    QChar other_way;
    double expected;
  };
  // Two discounts of 10 % on 100 give 100 x 0.9 x 0.9 = 81 in cascade, 100 - 20 = 80 when added
  // up, and 100 / 1.2 = 83.33 the other way. The cascading case has to come first, because the
  // program parameter set for the others stays in force for the rest of the loop.
  for (const Case& c : {Case{true, u'H', 81}, {false, u'H', 80}, {false, u'E', 100 / 1.2}}) {
    if (!c.cascading) company.ProgramParameter("FATURA", "KADEMESIZISKONTO", "E");
    MemoryDocument doc;
    doc.prm.Isk_Farkli_Hesap = c.other_way;
    TGnlKalem& line = doc.Line("A", 1, 100, 0);
    line.STra_SatIsk = 10;
    line.STra_SatIsk2 = 10;
    doc.Compute();
    EXPECT_NEAR(doc.backups[0].STra_NF, c.expected, 0.005) << c.cascading << " " << QString(c.other_way);
  }
}

TEST_F(DocumentTotalsTest, LeaveALineExemptFromDiscountsWithoutThem) {
  MemoryDocument doc;
  doc.ust.Gen_Isk[0].O = 10;
  TGnlKalem& exempt = doc.Line("A", 1, 100, 20);
  exempt.STra_SatIsk = 10;
  exempt.IskontoMuaf = u'1';
  TGnlKalem& amount = doc.Line("B", 1, 100, 0);
  amount.Isk_Flag = itTutar;
  amount.STra_SatIsk = 5;
  amount.STra_SatIsk2 = 10;
  doc.Compute();
  // The exemption covers the general discount of 10 % as well as the line's own, so the price
  // stays at 100.
  EXPECT_DOUBLE_EQ(doc.backups[0].STra_NF, 100);
  EXPECT_NEAR(doc.backups[1].STra_NF, 85.5 * 0.9, 1e-9)
      << "5 off 100, then 10 % of 95, then the general discount";
  EXPECT_DOUBLE_EQ(doc.ust.KDV, 20);
}

TEST_F(DocumentTotalsTest, TakeTheVatOutOfAVatInclusivePriceBeforeOrAfterTheDiscounts) {
  for (const QChar first : {u'E', u'H'}) {
    MemoryDocument doc;
    doc.ust.KDV_Dahilmi = true;
    doc.prm.KDVDAHILONCEKDVDUSUL = first;
    doc.Line("A", 1, 120, 20).STra_SatIsk = 10;
    doc.Compute();
    // Both orders meet at the same net price: 120 / 1.2 = 100 less 10 %, or 120 less 10 % = 108,
    // then / 1.2.
    EXPECT_NEAR(doc.backups[0].STra_NF, 90, 1e-9);
    EXPECT_DOUBLE_EQ(doc.ust.KDV, 18);
    EXPECT_DOUBLE_EQ(doc.ust.GenelToplam, 108);
  }
}

// A line of rate 0 in a withholding refund carries the VAT it was given in a row of the marker rate 99, which
// the voucher posts on the refund's own account; no amount is worked out at 99 %.
TEST_F(DocumentTotalsTest, CountAWithholdingRefundLineOfRateZeroOnlyDuringTheRun) {
  MemoryDocument doc;
  doc.ust.TevkifatIade = 1;
  doc.Line("A", 1, 100, 0).KalemDetay.KdvTutar = 5;
  doc.Line("B", 1, 100, 18).KalemDetay.KdvTutar = 18;
  doc.Compute();
  EXPECT_EQ(doc.backups[0].STra_KDV, 0);
  EXPECT_EQ(doc.backups[1].STra_KDV, 18);
  EXPECT_EQ(doc.lines[0].STra_KDV, 0);
  EXPECT_THAT(doc.VatRows(), ElementsAre(std::tuple(99.0, 100.0, 5.0), std::tuple(18.0, 100.0, 18.0)));
  EXPECT_DOUBLE_EQ(doc.ust.KDV, 23);
  EXPECT_DOUBLE_EQ(doc.ust.GenelToplam, 223);

  // Nor are the marked line's free goods given VAT at 99 %; those of a line of 18 % are, at 18 % of the
  // unit's 75 (the price of three spread over four).
  MemoryDocument free_goods;
  free_goods.ust.TevkifatIade = 1;
  free_goods.prm.MAL_FAZLASI_KDVSI = u'E';
  free_goods.Line("A", 3, 100, 0).STra_MALFISK = 1;
  free_goods.Compute();
  EXPECT_DOUBLE_EQ(free_goods.ust.MalFazlasiKdvsi, 0);
  free_goods.Line("B", 3, 100, 18).STra_MALFISK = 1;
  free_goods.Compute();
  EXPECT_DOUBLE_EQ(free_goods.ust.MalFazlasiKdvsi, 13.5);
}

// A footer cost reaches the grand total by itself, without a line to carry it and without adding
// to the gross amount.
TEST_F(DocumentTotalsTest, MakeNoVatRowsAndOnlyFooterCostsWithoutLines) {
  MemoryDocument doc;
  doc.ust.Fat_AltM[2] = 7.5;
  doc.Compute();
  EXPECT_TRUE(doc.VatRows().empty());
  EXPECT_DOUBLE_EQ(doc.ust.KDV, 0);
  EXPECT_DOUBLE_EQ(doc.ust.BrutTutar, 0);
  EXPECT_DOUBLE_EQ(doc.ust.GenelToplam, 7.5);
}

TEST_F(DocumentTotalsTest, GiveTheEighthVatRateNoRow) {
  MemoryDocument doc;
  for (int rate = 1; rate <= 8; ++rate) doc.Line("S" + QString::number(rate), 1, 100, rate);
  doc.Compute();
  EXPECT_EQ(doc.VatRows().size(), 7u);
  // The VAT of the rates 1 to 7 on 100 each is 28; the 8 of the eighth rate is not in it.
  EXPECT_DOUBLE_EQ(doc.ust.KDV, 28);
}

TEST_F(DocumentTotalsTest, KeepTheOtvOfAVatInclusiveLineOutOfItsNetPriceAndInItsVatBase) {
  MemoryDocument doc;
  doc.ust.FtIrSip = afSFat;
  doc.ust.KDV_Dahilmi = true;
  TGnlKalem& line = doc.Line("A", 2, 132, 20);
  line.OtvFlag = 1;
  line.Otvtut = 10;  // per weight unit
  line.ST_BRAGIR = 1;
  doc.Compute();
  // Per unit: 132 - 10 = 122, and 122 / 1.2 = 101.67 net. For two units the VAT is 20 % of 203.33
  // + 20, that is 44.67, and 203.33 + 20 + 44.67 makes 268.
  EXPECT_NEAR(doc.backups[0].STra_NF, 122 / 1.2, 1e-9) << "the OTV of 10 comes off before the VAT";
  EXPECT_DOUBLE_EQ(doc.backups[0].Stra_Otv, 10);
  EXPECT_DOUBLE_EQ(doc.ust.OTV, 20);
  EXPECT_DOUBLE_EQ(doc.ust.KDV, 44.67) << "the OTV is part of the VAT base";
  EXPECT_DOUBLE_EQ(doc.ust.BrutTutar, 203.33) << "the gross amount leaves the OTV out";
  EXPECT_DOUBLE_EQ(doc.ust.GenelToplam, 268);
}

// A gold line is in the total once, whatever its VAT and the free-goods VAT setting: where it bears VAT its
// labour's share is worked out apart, otherwise it counts as any other line.
TEST_F(DocumentTotalsTest, CountAGoldLineInTheTotalOnce) {
  // At 20 % the expected VAT is 28 and not the 30 that 20 % of the whole 150 would give, since the
  // gold line's VAT is worked out apart.
  const struct {
    double vat;
    QChar free_goods_vat;
    double kdv, total;
  } cases[] = {{0, u'H', 0, 150}, {0, u'E', 0, 150}, {20, u'H', 28, 178}, {20, u'E', 28, 178}};
  for (const auto& [vat, free_goods_vat, kdv, total] : cases) {
    MemoryDocument doc;
    doc.ust.FtIrSip = afSFat;
    doc.prm.Altin = u'E';
    doc.prm.MAL_FAZLASI_KDVSI = free_goods_vat;
    doc.Line("G", 1, 100, vat).BrCevrim[0] = 2;
    doc.Line("B", 1, 50, vat).BrCevrim[0] = 1;
    doc.Compute();
    const std::string input = QString("VAT %1, free goods VAT %2").arg(vat).arg(free_goods_vat).toStdString();
    EXPECT_DOUBLE_EQ(doc.ust.BrutTutar, 150) << input;
    EXPECT_DOUBLE_EQ(doc.ust.KDV, kdv) << input;
    EXPECT_DOUBLE_EQ(doc.ust.GenelToplam, total) << input;
  }
}

// The days take three digits with leading zeros, so keys compared as text keep the order of their
// days.
TEST(VadeProjeKeyTest, PadsTheDaysAndTheProject) {
  EXPECT_EQ(VadeProjeKey(5, "P1"), "005" + QString(13, u' ') + "P1");
}

TEST(KontrolNoGetirTest, GivesTheHighestLinkAboveZero) {
  MemoryDocument doc;
  // The lent document is a temporary here; it lives until the end of the full expression, long
  // enough for the totals object that works on it.
  EXPECT_EQ(DocumentTotals(*std::make_unique<TotalsDocument>(doc.Lend())).KontrolNoGetir(true), 0);
  doc.Line("A", 1, 1, 0).STra_SIPKONT = -4;
  doc.Line("B", 1, 1, 0).Stra_IrsKont = 3;
  TotalsDocument document = doc.Lend();
  // With true the order links are searched and with false the waybill links. The -4 is below zero,
  // so the order search gives 0 as if there were no link.
  EXPECT_EQ(DocumentTotals(document).KontrolNoGetir(true), 0);
  EXPECT_EQ(DocumentTotals(document).KontrolNoGetir(false), 3);
}

}  // namespace
